/*
 * Builds the requests of the reading pages' commands and hands them to the shared routines that
 * ask and send. A button command starts as a row of one table; its question and request are
 * completed from the combo only at the click, so both match the selection of that moment. The
 * alarm log, energy and clock commands choose registers or scaling from the device's own data
 * instead. Where a read-back goes with a write, it stands after it in the returned list.
 */
#include "series/varnik/VarnikPageCommands.h"

#include "comm/protocol/glbMain.h"
#include "platform/Prompt.h"
#include "series/varnik/VarnikPollTables.h"
#include "series/varnik/frmVarnikForm.h"
#include "shell/device/ClockCommand.h"
#include "shell/controls/ClockGroup.h"
#include "shell/device/ConfirmedCommand.h"
#include "shell/controls/EnergyLabel.h"
#include "shell/device/EnergyPreset.h"

#include <QAbstractButton>
#include <QComboBox>

namespace {

// Each request is a text of hex bytes: unit and function, start register, register count, byte
// count, data. The demand reset thus writes the value 1 to the single register 0x100F. The row
// with a combo leaves off its data.
const TVarnikPageCommand Commands[] = {
    {"ButtonResetDemand", "Are you sure you want to reset demand registers?",
     "01,10,10,0F,00,01,02,00,01"},
    {"ButtonClearEnergy", "Are you sure you want to reset energy?", "01,10,10,16,00,01,02,00,01"},
    {"ButtonClearRunTime", "Are you sure you want to reset Device Run-Time?",
     "01,10,10,11,00,01,02,00,01"},
    {"ButtonRestartNetModule", "Are you sure you want to restart Pluvex-Net module?",
     "01,10,10,1A,00,01,02,00,01"},
    {"ButtonClearMaxMin", "Are you sure you want to reset maximum and minimum registers?",
     "01,10,10,10,00,01,02,00,0A"},
    // Modules 1 IO11, 2 IO21, 3 IO31, 4 IO12, 5 IO22, 6 IO32: the order of the combo.
    {"ButtonResetDICounters", "Are you sure you want to reset DI Counters of %1 module?",
     "01,10,10,1C,00,01,02", "ComboDIModule"},
};

}  // namespace

std::span<const TVarnikPageCommand> VarnikPageCommands()
{
    return Commands;
}

QString VarnikCommandQuestion(const TVarnikPageCommand &Command, const QString &ComboText)
{
    const QString Question = QLatin1String(Command.Question);
    // Only a combo's question holds %1; for the others QString::arg would warn about a missing
    // place marker.
    return Command.Combo ? Question.arg(ComboText) : Question;
}

QStringList VarnikCommandRequests(const TVarnikPageCommand &Command, int ComboIndex)
{
    // A combo's row stops after the byte count, and its value counts from one: the fourth item,
    // index 3, sends 4.
    QString Request = QLatin1String(Command.Request);
    if (Command.Combo)
        Request += FormatHexWord(quint16(ComboIndex + 1));
    return {Request};
}

void ConnectVarnikCommands(QWidget *Page, TFormVarnikForm *Device)
{
    for (const TVarnikPageCommand &Command : Commands) {
        auto *Button = Page->findChild<QAbstractButton *>(QLatin1String(Command.Button));
        if (!Button)
            continue;
        const QComboBox *Combo =
            Command.Combo ? Page->findChild<QComboBox *>(QLatin1String(Command.Combo)) : nullptr;
        // The combo is read at the click, not while connecting. Command is captured by reference,
        // which holds only because the rows have static storage. With Page as context object the
        // connection ends with the page.
        QObject::connect(Button, &QAbstractButton::clicked, Page, [Device, &Command, Combo] {
            const QString Text = Combo ? Combo->currentText() : QString();
            const int Index = Combo ? Combo->currentIndex() : 0;
            RunConfirmedCommand(Device, VarnikCommandQuestion(Command, Text),
                                VarnikCommandRequests(Command, Index));
        });
    }
}

// Below "3.01" the sixteen flag registers from 0x101E are cleared; later meters take the reset
// code 10 at 0x1021. The flags and pointers are read back either way.
QStringList VarnikAlarmLogResetRequests(const TFormVarnikForm &Device)
{
    // Sixteen registers are 0x10 in the register count and 32 bytes, 0x20, in the byte count, so
    // the number of repeated zeros must change together with both.
    const QString Reset = Device.FirmwareBelow("3.01")
                              ? QStringLiteral("01,10,10,1E,00,10,20") + QStringLiteral(",00").repeated(32)
                              : QStringLiteral("01,10,10,21,00,01,02,00,0A");
    return {Reset, QStringLiteral("01,03,10,2E,00,0A")};
}

void ResetVarnikAlarmLog(TFormVarnikForm *Device)
{
    if (Device)
        RunConfirmedCommand(Device, QStringLiteral("Are you sure you want to reset all Alarm Log flags?"),
                            VarnikAlarmLogResetRequests(*Device));
}

QString VarnikEnergyPresetText(const QString &LabelText)
{
    return EnergyPreset::PresetText(LabelText);
}

QString VarnikEnergyPresetRequest(const TFormVarnikForm &Device, int Register, const QString &Text,
                                  ValueRules::TRegisterRange Range)
{
    const qint32 Raw = Device.EnergyReadingKind == 1 ? Device.SecondaryEnergyTextToRaw(Text, Range)
                                                     : Device.EnergyTextToRaw(Text, Range);
    return EnergyPreset::PairWrite(quint16(Register), Raw);
}

QStringList VarnikEnergyPresetRequests(const TFormVarnikForm &Device, int Register, const QString &Text,
                                       ValueRules::TRegisterRange Range, const QString &ReadBack)
{
    QStringList Requests{VarnikEnergyPresetRequest(Device, Register, Text, Range)};
    if (!ReadBack.isEmpty())
        Requests << ReadBack;
    return Requests;
}

void PresetVarnikEnergy(TFormVarnikForm *Device, const TEnergyLabel *Label, int Register,
                        ValueRules::TRegisterRange Range, const QString &ReadBack)
{
    if (!Device)
        return;
    // ReadBack is captured by reference, so Run has to call this before PresetVarnikEnergy
    // returns.
    EnergyPreset::Run(Device, Label, [Device, Register, Range, &ReadBack](const QString &Text) {
        return VarnikEnergyPresetRequests(*Device, Register, Text, Range, ReadBack);
    });
}

QStringList VarnikCustomClockRequests(const TFormVarnikForm &Device, const QDateTime &Time)
{
    // One choice serves both the write and the read-back, so they cover the same registers. Either
    // form ends at 0x1045: six from 0x1040 or seven from 0x103F.
    const bool Short = VarnikClockIsShort({Device.FirmwareText, Device.SubType,
                                           Device.FirmwareBelow210, false});
    return {VarnikClockSetQuery(Time, Short),
            Short ? QStringLiteral("01,03,10,40,00,06") : QStringLiteral("01,03,10,3F,00,07")};
}

void SetVarnikDeviceClock(TFormVarnikForm *Device, const TClockGroup *Group)
{
    SetDeviceClock(Device, Group, [Device](const TClockGroup &Picked) {
        return VarnikCustomClockRequests(*Device, Picked.CustomTime());
    });
}
