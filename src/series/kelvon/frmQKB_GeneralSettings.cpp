/*
 * Builds the general settings page of a Kelvon B out of the group helpers of its base page and
 * names the setting rows bound to it. The constructor places the groups in a grid three columns
 * wide; AddOutputGroups and AddAlarmGroup add the parts that repeat for two analog outputs and two
 * relays, composing the object names from a prefix and a number. LineBindings supplies the fields
 * for the controls, and WriteSettings passes the writing on to the form.
 */
#include "series/kelvon/frmQKB_GeneralSettings.h"

#include "platform/RadioGroup.h"
#include "series/kelvon/frmKelvonForm.h"
#include "shell/controls/PageLayout.h"
#include "shell/controls/SettingsLayout.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>

namespace {

const QString KelvonPercentRange = QStringLiteral("Range: 0~100");

}  // namespace

TFrameQKB_GeneralSettings::TFrameQKB_GeneralSettings(TFormDeviceUI *AView) : TKelvonGeneralPage(AView)
{
    setObjectName(QStringLiteral("FrameQKB_GeneralSettings"));
    AddSecurityGroup(0, 0, QStringLiteral("Range: 0~9999"));
    QGroupBox *Port = AddGroup("GroupCommunication", QStringLiteral("Communication"), 0, 1);
    AddSpinEdit(Port, 0, QStringLiteral("Address"), "EditDevAddr", "UpDownAddr", 1, 247,
                QStringLiteral("Range: 1~247"));
    AddCombo(Port, 1, QStringLiteral("Baud Rate"), "ComboDevBaud",
             {"1200", "2400", "4800", "9600", "19200", "38400"}, QStringLiteral("bps"));
    AddRadioGroup("RadioGroupParity", QStringLiteral("Parity"), {"Even", "Odd", "None 2", "None 1"},
                  1, 1, 4);
    QGroupBox *Voltage = AddGroup("GroupVoltage", QStringLiteral("Voltage"), 0, 2);
    // AddEdit gets the range as hint text alone, while AddSpinEdit is also passed its limits as
    // numbers. Changing the text here changes what the user reads, not a limit.
    AddEdit(Voltage, 0, QStringLiteral("Rated Input"), "EditVMaxInput", QStringLiteral("Range: 5~1200"),
            QStringLiteral("V"));
    AddRadioGroup("RadioGroupVSensorType", QStringLiteral("Sensor Type"), {"0~5V", "0~4V"}, 1, 2);
    QGroupBox *Current = AddGroup("GroupCurrent", QStringLiteral("Current"), 2, 0);
    AddEdit(Current, 0, QStringLiteral("Rated Input"), "EditIMaxInput", QStringLiteral("Range: 20~50000"),
            QStringLiteral("A"));
    AddEdit(Current, 1, QStringLiteral("Divider Output"), "EditIDividerOutput",
            QStringLiteral("Range: 50~100"), QStringLiteral("mV"));
    AddRadioGroup("RadioGroupISensorType", QStringLiteral("Sensor Type"),
                  {"0~5V/4~20mA", "0~4V/4~12~20mA"}, 3, 0);
    // Takes columns 1 and 2 of grid row 2, beside the Current group in column 0.
    AddOutputGroups();
    QGroupBox *Other = AddGroup("GroupOther", QStringLiteral("Other"), 1, 0);
    AddSpinEdit(Other, 0, QStringLiteral("Backlight Adjustment"), "EditLightTime", "UpDown3", 1, 5,
                QStringLiteral("Range: 1~5"));
    AddRelayModeGroup(1, 4, 0, QStringLiteral("Range: 300~5000"));
    AddRelayModeGroup(2, 4, 1, QStringLiteral("Range: 300~5000"));
    AddAlarmGroup();
    AddRadioGroup("RadioGroupDI1Type", QStringLiteral("DI 1 Type"), {"State", "Counter"}, 6, 0, 2);
    AddRadioGroup("RadioGroupDI2Type", QStringLiteral("DI 2 Type"), {"State", "Counter"}, 6, 1, 2);
    AddUpdateButton(7, 2);
    // With older firmware, or without a Kelvon form, the two groups are hidden but still exist, so
    // a lookup by name finds them. The null test must stay first, since the firmware is asked
    // through that pointer.
    if (!Form() || !Form()->FirmwareAtLeast(KelvonNewFirmware))
        for (const char *Name : {"RadioGroupDI1Type", "RadioGroupDI2Type"})
            findChild<QWidget *>(QLatin1String(Name))->hide();
    FinishGeneralPage();
}

// The output number goes into the names and the grid column: output 1 gives GroupAO1,
// ComboAO1Channel, ComboAO1HLOpt and EditAO1HighLimit in column 1. Renaming a part here renames
// the control for both outputs.
void TFrameQKB_GeneralSettings::AddOutputGroups()
{
    for (int Output = 1; Output <= 2; ++Output) {
        const QByteArray AO = "AO" + QByteArray::number(Output);
        QGroupBox *Group = AddGroup(("Group" + AO).constData(), QStringLiteral("Raw Channel of AO%1").arg(Output),
                                    2, Output);
        AddCombo(Group, 0, QString(), ("Combo" + AO + "Channel").constData(), {"Voltage", "Current", "Watt"});
        // The composed names are held as QByteArray, not as char pointers, because the temporaries
        // they come from are gone once the array is initialised.
        const struct
        {
            const char *Caption;
            QByteArray Option;
            QByteArray Edit;
        } Limits[] = {{"Hight Limit", "Combo" + AO + "HLOpt", "Edit" + AO + "HighLimit"},
                      {"Low Limit", "Combo" + AO + "LLOpt", "Edit" + AO + "LowLimit"}};
        // Row 0 holds the channel choice, so the high limit goes to row 1 and the low limit to row
        // 2.
        int Row = 1;
        for (const auto &Limit : Limits) {
            AddCombo(Group, Row, QLatin1String(Limit.Caption), Limit.Option.constData(), {" +", " -", " +-"});
            auto *Edit = new QLineEdit(Group);
            Edit->setObjectName(QLatin1String(Limit.Edit));
            Edit->setToolTip(KelvonPercentRange);
            PageLayout::GridOf(Group)->addWidget(Edit, Row, 2);
            SettingsLayout::AddLabel(Group, QStringLiteral("%"), Row, 3);
            ++Row;
        }
    }
}

// Lays the alarms out as a table: captions in row 0 from column 1, and each relay in the row of
// its own number with its label in column 0.
void TFrameQKB_GeneralSettings::AddAlarmGroup()
{
    QGroupBox *Alarm = AddGroup("GroupROAlarm", QStringLiteral("RO Alarm Limit"), 5, 0, 1, 3);
    QGridLayout *Grid = PageLayout::GridOf(Alarm);
    int Column = 1;
    for (const char *Caption : {"Alarm Channel", "Setting", "Setpoint", "Delay (sec)"})
        SettingsLayout::AddLabel(Alarm, QLatin1String(Caption), 0, Column++);
    for (int Relay = 1; Relay <= 2; ++Relay) {
        const QByteArray RO = "RO" + QByteArray::number(Relay);
        SettingsLayout::AddLabel(Alarm, QLatin1String(RO), Relay, 0);
        // Captures by reference, including the loop's Relay as the row, so it is meant for use
        // within the same pass.
        auto AddList = [&](const QByteArray &Name, const QStringList &Items, int At) {
            auto *Combo = new QComboBox(Alarm);
            Combo->setObjectName(QLatin1String(Name));
            Combo->addItems(Items);
            // Adding items to an empty combo box selects the first one; -1 takes that back, so no
            // choice is shown before a value is set.
            Combo->setCurrentIndex(-1);
            Grid->addWidget(Combo, Relay, At);
        };
        AddList("Combo" + RO + "AlarmVar", {"None", "Voltage (V)", "Current (A)", "Watt   (kW)"}, 1);
        AddList("Combo" + RO + "AlarmOperator", {"  <", "  >"}, 2);
        const std::pair<QByteArray, const char *> Edits[] = {
            {"Edit" + RO + "AlarmSetpoint", "Range: The same as reading data"},
            {"Edit" + RO + "AlarmDelay", "Range: 0~255"}};
        // Columns 1 and 2 hold the two combo boxes, so the setpoint goes to column 3 and the delay
        // to column 4.
        int At = 3;
        for (const auto &[Name, Hint] : Edits) {
            auto *Edit = new QLineEdit(Alarm);
            Edit->setObjectName(QLatin1String(Name));
            Edit->setToolTip(QLatin1String(Hint));
            Grid->addWidget(Edit, Relay, At++);
        }
    }
}

std::span<const TFieldBinding> TFrameQKB_GeneralSettings::LineBindings()
{
    // Static so that the returned span stays valid after the call; the rows are put together once,
    // from the general group and the one particular to the B.
    static const QVector<TFieldBinding> Bindings = SettingsKeyRows::Bindings(
        KelvonCodings(), KelvonKeyRows(kmB), {TKelvonGroup::General, TKelvonGroup::GeneralB});
    return Bindings;
}

bool TFrameQKB_GeneralSettings::WriteSettings()
{
    return Form()->WriteGeneralSettingsB();
}
