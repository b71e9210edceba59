/*
 * Puts digital states on labels and tells the user of refused writes. The state functions build on
 * each other, from text to one label to a page's list of labels. For exceptions,
 * ShowWriteRefusedMessage first drops function codes that are not writes, then posts the text
 * chosen by the exception code.
 */
#include "shell/controls/StateLabels.h"

#include "platform/Prompt.h"

#include <QLabel>

#include <algorithm>
#include <iterator>

namespace {

// Function codes that write to the meter: the standard writes and the meters' own 0x6A and 0xB0.
const unsigned char WriteFunctions[] = {0x05, 0x06, 0x0F, 0x10, 0x6A, 0xB0};
const int ExceptionOverLimit = 4;   // what a meter answers to a value out of range

bool IsWriteFunction(unsigned char FuncCode)
{
    return std::find(std::begin(WriteFunctions), std::end(WriteFunctions), FuncCode)
        != std::end(WriteFunctions);
}

}  // namespace

QString OnOffText(bool On)
{
    return On ? QStringLiteral("ON") : QStringLiteral("OFF");
}

void ShowOnOffState(QLabel *Label, bool On)
{
    if (!Label)
        return;
    Label->setText(OnOffText(On));
    // Changing a copy of the label's palette leaves its other colours as they were.
    QPalette Palette = Label->palette();
    Palette.setColor(QPalette::WindowText, On ? QColor(Qt::red) : QColor(0, 255, 0));
    Label->setPalette(Palette);
}

void ShowOnOffStates(QWidget *Page, std::span<const char *const> Labels, const QVector<bool> &Values)
{
    if (!Page)
        return;
    // The shorter list ends the loop: with four labels and three values, the fourth label is left
    // alone.
    for (size_t I = 0; I < Labels.size() && qsizetype(I) < Values.size(); ++I) {
        // findChild gives null for a name the page lacks, and ShowOnOffState ignores a null label.
        if (Labels[I])
            ShowOnOffState(Page->findChild<QLabel *>(QLatin1String(Labels[I])), Values.at(I));
    }
}

QString ExceptionMeaningText(int ExceptionCode)
{
    switch (ExceptionCode) {
    case 1: return QStringLiteral("illegal function");
    case 2: return QStringLiteral("illegal data address");
    case 3: return QStringLiteral("illegal data value");
    case 4: return QStringLiteral("server device failure");
    default: return QStringLiteral("code %1").arg(ExceptionCode);
    }
}

QString WriteRefusedText(int ExceptionCode)
{
    // Code 4 is caught before the general wording, so a refused write never reads "server device
    // failure"; code 2 gives "The meter refused the write (illegal data address)."
    if (ExceptionCode == ExceptionOverLimit)
        return QStringLiteral("Parameters are over limit. Writing failed.");
    return QStringLiteral("The meter refused the write (%1).").arg(ExceptionMeaningText(ExceptionCode));
}

void ShowWriteRefusedMessage(unsigned char FuncCode, int ExceptionCode)
{
    // An exception to function 0x03, for example, ends here, since that code is not in
    // WriteFunctions.
    if (!IsWriteFunction(FuncCode))
        return;
    Prompt::postMessage(QStringLiteral("Confirm"), WriteRefusedText(ExceptionCode),
                        PromptIcon::Information);
}
