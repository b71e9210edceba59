/*
 * Sends commands to a meter only after the device's password check and a Yes from the user.
 * SwitchRelay derives both the question and the request from a label's text and hands them to
 * RunConfirmedCommand, which puts the request in the device's command queue.
 */
#include "shell/device/ConfirmedCommand.h"

#include "platform/Prompt.h"
#include "shell/device/frmDeviceLogic.h"
#include "shell/controls/ValueLabels.h"

#include <QLabel>

bool ConfirmCommand(const QString &Question, const char *Caption)
{
    return Prompt::message(QLatin1String(Caption), Question, PromptIcon::Question,
                           PromptYes | PromptNo, PromptYes)
        == PromptYes;
}

bool RunConfirmedCommand(TFormDeviceLogic *Device, const QString &Question,
                         const QStringList &Requests, const char *Caption)
{
    if (!Device || !Device->CheckPassword())
        return false;
    if (!ConfirmCommand(Question, Caption))
        return false;
    Device->QueueCommand(Requests);
    return true;
}

static bool RelaySwitchIsOn(const QString &LabelText)
{
    return LabelText == QLatin1String("ON");
}

QString RelaySwitchQuestion(int Relay, const QString &LabelText)
{
    return QStringLiteral("Are you sure you want to switch Relay %1 %2?")
        .arg(Relay)
        .arg(RelaySwitchIsOn(LabelText) ? QStringLiteral("off") : QStringLiteral("on"));
}

// The coil is zero-based and padded to two digits: relay 2 with the label ON gives
// 01,05,00,01,00,00, and with any other text 01,05,00,01,FF,00.
QString RelaySwitchWrite(int Relay, const QString &LabelText)
{
    return QStringLiteral("01,05,00,%1,%2")
        .arg(Relay - 1, 2, 10, QLatin1Char('0'))
        .arg(RelaySwitchIsOn(LabelText) ? QStringLiteral("00,00") : QStringLiteral("FF,00"));
}

void SwitchRelay(TFormDeviceLogic *Device, int Relay, const QLabel *Label, const char *Caption)
{
    if (!Device || !Label)
        return;
    // Read once, so the question and the write agree even if the label changes while the box is
    // open.
    const QString Text = TValueLabels::TextOf(Label);
    RunConfirmedCommand(Device, RelaySwitchQuestion(Relay, Text), {RelaySwitchWrite(Relay, Text)},
                        Caption);
}
