#pragma once

#include <QString>
#include <stdexcept>

// A workbook cannot be read, written or changed as asked: a damaged or foreign file, a sheet
// that does not exist, a file that cannot be saved. The message says which and where.
class EWorkbookError : public std::runtime_error
{
public:
    explicit EWorkbookError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

// Refuses a damaged file: "The file is damaged (<what>)."
[[noreturn]] inline void ThrowDamagedWorkbook(const char *what)
{
    throw EWorkbookError(QStringLiteral("The file is damaged (%1).").arg(QLatin1String(what)));
}
