/*
 * Gives digital states their text and colour, and turns a meter's exception answer to a register
 * write into a message for the user.
 */
#include "shell/StateLabels.h"

#include "platform/Prompt.h"

#include <QLabel>

namespace {

const unsigned char FuncWriteRegisters = 0x10;
const int ExceptionOverLimit = 4;   // what a meter answers to a value out of range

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
    // The colour is changed in a copy of the label's own palette, so its other colours stay as
    // they were; the label takes the change only through setPalette.
    QPalette Palette = Label->palette();
    Palette.setColor(QPalette::WindowText, On ? QColor(Qt::red) : QColor(0, 255, 0));
    Label->setPalette(Palette);
}

void ShowOverLimitMessage(unsigned char FuncCode, int ExceptionCode)
{
    if (FuncCode != FuncWriteRegisters || ExceptionCode != ExceptionOverLimit)
        return;
    Prompt::postMessage(QStringLiteral("Confirm"),
                        QStringLiteral("Parameters are over limit. Writing failed."),
                        PromptIcon::Information);
}
