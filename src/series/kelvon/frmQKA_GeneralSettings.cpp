/*
 * Builds the page on which the General settings of a Kelvon A are edited and leaves the writing of
 * them to the form. The constructor sets the groups out in three rows of three, puts the update
 * button in a fourth row and closes the page only after that. The field bindings do not come from
 * this layout but from the key rows of line A, through LineBindings.
 */
#include "series/kelvon/frmQKA_GeneralSettings.h"

#include "series/kelvon/frmKelvonForm.h"

#include <QComboBox>
#include <QGroupBox>

namespace {

// Shared by both analog output limits and the alarm setpoint, whose range follows the measured
// value instead of fixed numbers.
const QString KelvonSameAsReading = QStringLiteral("Range: The same as reading data");

}  // namespace

TFrameQKA_GeneralSettings::TFrameQKA_GeneralSettings(TFormDeviceUI *AView) : TKelvonGeneralPage(AView)
{
    setObjectName(QStringLiteral("FrameQKA_GeneralSettings"));
    AddSecurityGroup(0, 0, QStringLiteral("Range: 0~9999"));
    QGroupBox *Port = AddGroup("GroupCommunication", QStringLiteral("Communication"), 0, 1);
    // The bounds stand here twice, as the limits of the control and in the hint text, so a change
    // must touch both. TFormKelvonForm::HandleWriteRegisters adopts a pending address only within
    // the same 1 to 247.
    AddSpinEdit(Port, 0, QStringLiteral("Address"), "EditDevAddr", "UpDownAddr", 1, 247,
                QStringLiteral("Range: 1~247"));
    AddCombo(Port, 1, QStringLiteral("Baud Rate"), "ComboDevBaud",
             {"1200", "2400", "4800", "9600", "19200"}, QStringLiteral("bps"));
    QGroupBox *AO = AddGroup("GroupAO", QStringLiteral("Raw Channel of AO"), 0, 2);
    AddCombo(AO, 0, QString(), "ComboAO", {"Voltage", "Current", "Watt"});
    AddEdit(AO, 1, QStringLiteral("Hight Limit"), "EditHighLimit", KelvonSameAsReading);
    AddEdit(AO, 2, QStringLiteral("Low Limit"), "EditLowLimit", KelvonSameAsReading);
    QGroupBox *Other = AddGroup("GroupOther", QStringLiteral("Other"), 1, 0);
    AddSpinEdit(Other, 0, QStringLiteral("Turn On the Backlight"), "EditLightTime", "UpDown3", 0, 120,
                QStringLiteral("Range: 0~120"), QStringLiteral("min"));
    AddRelayModeGroup(1, 1, 1, QStringLiteral("Range: 30~5000"));
    AddRelayModeGroup(2, 1, 2, QStringLiteral("Range: 30~5000"));
    QGroupBox *Divider = AddGroup("GroupDivider", QStringLiteral("Current Divider"), 2, 0);
    AddEdit(Divider, 0, QStringLiteral("Input I-max"), "EditImax", QStringLiteral("Range: 1~9999"),
            QStringLiteral("A"));
    // No unit text is given here, unlike I-max: the form keeps the unit of this output in
    // DividerUnitCode, taken from the model options.
    AddEdit(Divider, 1, QStringLiteral("Output U-max"), "EditUmax", QStringLiteral("Range: 1~100, 0:None"));
    QGroupBox *Alarm = AddGroup("GroupAlarm", QStringLiteral("Alarm Limit"), 2, 1);
    AddCombo(Alarm, 0, QStringLiteral("Alarm Channel"), "ComboAlarmVar",
             {"None", "Voltage (V)", "Current (A)", "Watt    (W)"})
        ->setToolTip(QStringLiteral("Channel name and unit"));
    AddCombo(Alarm, 1, QStringLiteral("Setting"), "ComboAlarmOperator", {"  <", "  >"});
    AddEdit(Alarm, 2, QStringLiteral("Setpoint"), "EditAlarmSetpoint", KelvonSameAsReading);
    AddEdit(Alarm, 3, QStringLiteral("Delay (sec)"), "EditAlarmDelay", QStringLiteral("Range: 0~255"));
    AddCombo(Alarm, 4, QStringLiteral("==>>"), "ComboAlarmOutput", {"RO1", "RO2", "RO1 & RO2"});
    QGroupBox *Sensor = AddGroup("GroupVSensor", QStringLiteral("Voltage Sensor"), 2, 2);
    AddEdit(Sensor, 0, QStringLiteral("Input"), "EditVSensorInput", QStringLiteral("Range: 5~1500"),
            QStringLiteral("V"));
    AddEdit(Sensor, 1, QStringLiteral("Output"), "EditVSensorOutput", QStringLiteral("Range: 5"),
            QStringLiteral("V"));
    AddUpdateButton(3, 2);
    FinishGeneralPage();
}

std::span<const TFieldBinding> TFrameQKA_GeneralSettings::LineBindings()
{
    // Built on the first call and kept until the program ends, because the returned span only
    // points into this list and does not own it.
    static const QVector<TFieldBinding> Bindings = SettingsKeyRows::Bindings(
        KelvonCodings(), KelvonKeyRows(kmA), {TKelvonGroup::General, TKelvonGroup::GeneralA});
    return Bindings;
}

bool TFrameQKA_GeneralSettings::WriteSettings()
{
    return Form()->WriteGeneralSettingsA();
}
