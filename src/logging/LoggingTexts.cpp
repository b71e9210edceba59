/*
 * Builds the fixed English messages of the logging code and turns the exception being handled into
 * text, which relies on an exception being in flight.
 */
#include "logging/LoggingTexts.h"

#include "logging/ELogFileError.h"
#include "platform/EWorkbookError.h"

#include <exception>

namespace {

const QString CrLf = QStringLiteral("\r\n");

}  // namespace

QString LogBudgetMessage(const QString &ConnectionName)
{
    return QStringLiteral("Too many monitoring devices and options in list. Please disable some "
                          "devices in '%1', or change the Logging Data Interval to a greater "
                          "value, or deselect some Logging Items.")
        .arg(ConnectionName);
}

QString LogExcelWarning()
{
    return QStringLiteral(
               "Attention: Never double click any EXCEL files (including data log files) on your "
               "computer when data logging is active, otherwise it may cause the software to "
               "become unstable and produce inaccurate results (such as out-of-order and loss of "
               "data etc.). ")
        + CrLf + CrLf + QStringLiteral("The correct options to open the excel files are: ") + CrLf
        + CrLf
        + QStringLiteral(
            "1) Start the spreadsheet application by itself first, not by opening a file. When "
            "its main window is open, click 'File > Open' and choose the desired files in the "
            "dialog box. ")
        + CrLf + CrLf
        + QStringLiteral("2) Or copy the desired files to another computer and open them on that "
                         "computer. ");
}

// Rethrows the exception in flight to learn its type; with none in flight, the bare throw ends the
// program through std::terminate. The two specific handlers stand before the one for
// std::exception, which would catch their errors first if those classes derive from it.
QString CurrentErrorText()
{
    try {
        throw;
    } catch (const ELogFileError &Error) {
        return Error.Message;
    } catch (const EWorkbookError &Error) {
        return Error.message();
    } catch (const std::exception &Error) {
        return QString::fromLocal8Bit(Error.what());
    } catch (...) {
        // An exception of another type offers no text that could be read here, so callers have to
        // expect an empty string.
        return QString();
    }
}

