#pragma once

#include "shell/settingsfile/ValueRules.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <span>

class QWidget;
class TClockGroup;
class TEnergyLabel;
class TFormVarnikForm;

// The commands of the Varnik reading pages. Each passes the device's password gate; the buttons
// and the clock then ask Yes or No, the energy presets ask for the new value.

// A button that sends one request. With a Combo, the question names the combo's text ("%1")
// and the request ends with the combo's item index + 1 as a register.
struct TVarnikPageCommand
{
    const char *Button;
    const char *Question;
    const char *Request;
    const char *Combo = nullptr;
};
std::span<const TVarnikPageCommand> VarnikPageCommands();

QString VarnikCommandQuestion(const TVarnikPageCommand &Command, const QString &ComboText);
QStringList VarnikCommandRequests(const TVarnikPageCommand &Command, int ComboIndex);

// Connects each command button the page has (by name) to its command.
void ConnectVarnikCommands(QWidget *Page, TFormVarnikForm *Device);

// "Reset Alarm Log": the reset write of the device's firmware and the read-back of the flags;
// the command asks first.
QStringList VarnikAlarmLogResetRequests(const TFormVarnikForm &Device);
void ResetVarnikAlarmLog(TFormVarnikForm *Device);

// Energy presets. The value offered for editing: the label's text up to its unit (" k...").
QString VarnikEnergyPresetText(const QString &LabelText);
// The write of a new energy value into the pair at Register, in the resolution of the device's
// energy reading type; raises EConvertError for a text that is no number or does not fit Range,
// the values the pair holds as its page reads it.
QString VarnikEnergyPresetRequest(const TFormVarnikForm &Device, int Register, const QString &Text,
                                  ValueRules::TRegisterRange Range = ValueRules::Pair32Range);
// The write and, when the page names one, the read-back that refreshes its table.
QStringList VarnikEnergyPresetRequests(const TFormVarnikForm &Device, int Register, const QString &Text,
                                       ValueRules::TRegisterRange Range, const QString &ReadBack);
// The click on an energy label: gate, the input box, the write (and ReadBack). Cancel sends
// nothing; a text that is no number or does not fit shows the conversion error and sends
// nothing.
void PresetVarnikEnergy(TFormVarnikForm *Device, const TEnergyLabel *Label, int Register,
                        ValueRules::TRegisterRange Range = ValueRules::Pair32Range,
                        const QString &ReadBack = QString());

// The clock write of a custom time and its read-back: six registers from 0x1040 on the plain
// model and below "2.10", else seven from 0x103F starting with the weekday.
QStringList VarnikCustomClockRequests(const TFormVarnikForm &Device, const QDateTime &Time);
// "Set Device Clock": gate, question; the PC's time goes with the device's next poll, a custom
// time is queued at once.
void SetVarnikDeviceClock(TFormVarnikForm *Device, const TClockGroup *Group);
