/*
 * Two constant tables tie the relays and digital inputs of the I/O module pages to their positions
 * in the meter's answers. The show functions walk a table, pass over rows of other page classes
 * and set the labels found by name. Connecting a page walks the relay table once more and binds
 * its buttons to the switch functions. A click takes the relay's present state from its label
 * text, so the displayed answer decides which command goes out.
 */
#include "series/varnik/VarnikIOModuleStates.h"

#include "comm/protocol/glbMain.h"
#include "series/varnik/frmVarnik.h"
#include "series/varnik/frmVarnikForm.h"
#include "shell/device/ConfirmedCommand.h"
#include "shell/device/PageClasses.h"
#include "shell/controls/StateLabels.h"
#include "shell/controls/ValueLabels.h"

#include <QAbstractButton>
#include <QLabel>

namespace {

const char *const IOModules1 = "TFrameQB_IOModules1";
const char *const IOModules2 = "TFrameQB_IOModules2";

const TVarnikRelay Relays[] = {
    {IOModules1, "SpeedM11_RO1", "LabelM11_RO1", 11, 0, 1},
    {IOModules1, "SpeedM11_RO2", "LabelM11_RO2", 11, 1, 2},
    {IOModules1, "SpeedM31_RO1", "LabelM31_RO1", 31, 2, 1},
    {IOModules1, "SpeedM31_RO2", "LabelM31_RO2", 31, 3, 2},
    {IOModules2, "SpeedM12_RO1", "LabelM12_RO1", 12, 4, 1},
    {IOModules2, "SpeedM12_RO2", "LabelM12_RO2", 12, 5, 2},
    {IOModules2, "SpeedM32_RO1", "LabelM32_RO1", 32, 6, 1},
    {IOModules2, "SpeedM32_RO2", "LabelM32_RO2", 32, 7, 2},
};

// Each first value is the previous one plus the previous count, 0, 6, 10, 14, 20, 24, so the
// groups cover values 0 to 27 without a gap. A changed count moves every later group.
const TVarnikInputGroup InputGroups[] = {
    {IOModules1, 0, "LabelM11_DI", 6, 1, 1},
    {IOModules1, 6, "LabelM21_DI", 4, 1, 2},
    {IOModules1, 10, "LabelM31_DI", 4, 1, 3},
    {IOModules2, 14, "LabelM12_DI", 6, 2, 1},
    {IOModules2, 20, "LabelM22_DI", 4, 2, 2},
    {IOModules2, 24, "LabelM32_DI", 4, 2, 3},
};

const QString OnText = QStringLiteral("ON");

QLabel *LabelOf(QWidget *Page, const QString &Name)
{
    return Page->findChild<QLabel *>(Name);
}

void SwitchRelay(TFormVarnik *View, QLabel *Label, int Module, int Coil, int Relay)
{
    if (!View || !Label)
        return;
    // Any text other than ON, an empty label included, counts as off and leads to a switch-on
    // command.
    const bool On = TValueLabels::TextOf(Label) == OnText;
    // Module and relay numbers are joined without a space: module 31 with relay 2 asks about Relay
    // 312.
    const QString Question = QStringLiteral("Are you sure you want to switch Relay %1%2 %3?")
                                 .arg(Module)
                                 .arg(Relay)
                                 .arg(On ? QStringLiteral("off") : QStringLiteral("on"));
    // Modbus function 05 sets a single coil: the value FF00 switches it on, 0000 off.
    const QString Write = QStringLiteral("01,05") + FormatHexWord(quint16(Coil))
        + (On ? QStringLiteral(",00,00") : QStringLiteral(",FF,00"));
    // The second frame reads eight coils from address 0, the whole range of the relay table.
    RunConfirmedCommand(View->Owner(), Question, {Write, QStringLiteral("01,01,00,00,00,08")});
}

}  // namespace

std::span<const TVarnikRelay> VarnikRelays()
{
    return Relays;
}

std::span<const TVarnikInputGroup> VarnikInputGroups()
{
    return InputGroups;
}

void ShowVarnikCoils(QWidget *Page, const QVector<bool> &Values)
{
    for (const TVarnikRelay &Relay : Relays) {
        if (Relay.Coil < Values.size() && PageIsOfClass(Page, Relay.PageClass))
            ShowOnOffState(LabelOf(Page, QLatin1String(Relay.Label)), Values.at(Relay.Coil));
    }
}

void ShowVarnikInputs(QWidget *Page, const QVector<bool> &Values, const TFormVarnikForm &Device)
{
    for (const TVarnikInputGroup &Group : InputGroups) {
        if (!PageIsOfClass(Page, Group.PageClass))
            continue;
        const quint16 CounterMask =
            Device.IOModulesState[std::size_t(Group.Set - 1)].DITypes[std::size_t(Group.ModuleType - 1)];
        for (int Input = 0; Input < Group.Count; ++Input) {
            const int Value = Group.FirstValue + Input;
            // A short answer leaves the remaining labels untouched. For M21 input 3, Input is 2,
            // so the value index is 6 + 2 = 8 and bit 2 of the mask marks it as a counter.
            if (Value >= Values.size() || (CounterMask >> Input) & 1)
                continue;
            const QString Name = QLatin1String(Group.LabelPrefix) + QString::number(Input + 1);
            ShowOnOffState(LabelOf(Page, Name), Values.at(Value));
        }
    }
}

void SwitchRelayOne(TFormVarnik *View, QLabel *Label, int Module, int Coil)
{
    SwitchRelay(View, Label, Module, Coil, 1);
}

void SwitchRelayTwo(TFormVarnik *View, QLabel *Label, int Module, int Coil)
{
    SwitchRelay(View, Label, Module, Coil, 2);
}

void ConnectVarnikRelayButtons(TFormVarnik *View, QWidget *Page)
{
    for (const TVarnikRelay &Relay : Relays) {
        if (!PageIsOfClass(Page, Relay.PageClass))
            continue;
        auto *Button = Page->findChild<QAbstractButton *>(QLatin1String(Relay.Button));
        QLabel *Label = LabelOf(Page, QLatin1String(Relay.Label));
        if (!Button || !Label)
            continue;
        const auto Switch = Relay.Relay == 1 ? &SwitchRelayOne : &SwitchRelayTwo;
        // The label is the context object, so Qt drops the connection when the label is destroyed.
        // Connecting the same page twice would run the command twice per click.
        QObject::connect(Button, &QAbstractButton::clicked, Label,
                         [View, Label, Switch, Module = Relay.Module, Coil = Relay.Coil] {
                             Switch(View, Label, Module, Coil);
                         });
    }
}
