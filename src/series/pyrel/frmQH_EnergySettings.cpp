/*
 * Builds the energy settings page: measuring modes, real-time energy reset, energy freezing and
 * time of use. Two kinds of action leave the page. "Update Device" passes the energy group's
 * writer to UpdateGroup, while the four command buttons ask for confirmation and use fixed request
 * strings. Most fields go through the bindings, but modes shown as two separate radio buttons go
 * through PyrelEnergyRadioPairs, so loading and storing each take two steps. On two models the
 * freeze and time-of-use groups are hidden after loading.
 */
#include "series/pyrel/frmQH_EnergySettings.h"

#include "platform/RadioGroup.h"
#include "series/pyrel/PyrelSettingsFields.h"
#include "series/pyrel/PyrelTypes.h"
#include "series/pyrel/frmPyrelForm.h"
#include "shell/device/ConfirmedCommand.h"
#include "shell/controls/PageLayout.h"
#include "shell/controls/SettingsLayout.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QTimeEdit>

namespace {

// Each entry holds the names of the two buttons and of the field they stand for. The group
// builders pick entries by index, 0 for freezing, 1 for billing and 2 for the reset, so the order
// must not change without them.
const TPyrelRadioPair PyrelEnergyRadioPairs[] = {
    {"RadioButtonEnergyFreezeMode0", "RadioButtonEnergyFreezeMode1", "EnergyFreezeMode"},
    {"RadioButtonTimeEnergySettlementMode0", "RadioButtonTimeEnergySettlementMode1", "TOUMonthlyBalanceMode"},
    {"RadioButtonTimeEnergyClearMode0", "RadioButtonTimeEnergyClearMode1", "TOUClearMode"},
};

// The energy settings block, read back after a command that changes a mode register in it.
const QString PyrelEnergyReadBack = QStringLiteral("01,03,10,28,00,14");

// Two radio buttons of the pair's names in row Row of the group's grid.
void AddPyrelEnergyPair(QGroupBox *Group, int Row, const TPyrelRadioPair &Pair, const char *First,
                        const char *Second)
{
    // The first pass makes the button named Pair.First in column 0, the second the one named
    // Pair.Second in column 1. Radio buttons with the same parent exclude one another, so each
    // pair needs a group box of its own; two pairs in one box would share a single selection.
    for (int I = 0; I < 2; ++I) {
        auto *Radio = new QRadioButton(QLatin1String(I == 0 ? First : Second), Group);
        Radio->setObjectName(QLatin1String(I == 0 ? Pair.First : Pair.Second));
        PageLayout::GridOf(Group)->addWidget(Radio, Row, I);
    }
}

}  // namespace

TFrameQH_EnergySettings::TFrameQH_EnergySettings(TFormDeviceUI *AView) : TPyrelSettingsPage(AView)
{
    setObjectName(QStringLiteral("FrameQH_EnergySettings"));
    QGridLayout *Grid = AddContent("PanelEnergySettings");
    // The radio groups take the panel as parent, since a layout itself cannot own widgets.
    QWidget *Panel = Grid->parentWidget();
    auto *Mode = new TRadioGroup(QStringLiteral("Energy Type"), {"Fundamental", "Fund. + Harm."}, Panel, 2);
    Mode->setObjectName(QStringLiteral("RadioGroupEnergyMeasureMode"));
    Grid->addWidget(Mode, 0, 0);
    auto *Method = new TRadioGroup(QStringLiteral("VA Calculation Method"),
                                   {"Method 1 (Power)", "Method 2 (Volts, I)"}, Panel, 2);
    Method->setObjectName(QStringLiteral("RadioGroupSPowerMode"));
    Grid->addWidget(Method, 1, 0);
    QGroupBox *RealTime = SettingsLayout::AddGroup(Grid, "GroupBoxRTEnergy", QStringLiteral("Real-Time Energy"), 2, 0);
    AddButton(RealTime, "ButtonRTEnergyClear", QStringLiteral("Reset Real-Time Energy"), 0, 0,
              [this] { ButtonRTEnergyClearClick(); });
    AddFreezeGroup(Grid);
    AddTimeEnergyGroup(Grid);
    AddButton(Grid, "ButtonSetEnergySettings", QStringLiteral("Update Device"), 3, 1,
              [this] { ButtonSetEnergySettingsClick(); });
    FinishPage({"PanelEnergySettings"});
    LoadSettings();
    // The groups are hidden, not left out, so their controls still exist for loading and storing
    // on these models. The schedules group lies inside the time-of-use group and is also hidden in
    // its own right, so showing the outer group again would not bring it back.
    if (Model() == xmB || Model() == xmC) {
        for (const char *Name : {"GroupBoxEnergyFreezeMode", "GroupBoxTimeEnergyZone", "GroupBoxTimeEnergy"})
            findChild<QWidget *>(QLatin1String(Name))->hide();
    }
}

// Adds the choice between freezing at once and at an assigned daily time, with the button that
// starts it. The group takes row 3, column 0, beside "Update Device" in column 1.
void TFrameQH_EnergySettings::AddFreezeGroup(QGridLayout *Grid)
{
    QGroupBox *Freeze = SettingsLayout::AddGroup(Grid, "GroupBoxEnergyFreezeMode",
                                                 QStringLiteral("Energy Freeze Mode"), 3, 0);
    // Entry 0 of the table is the freeze mode; the label and time picker in row 1 belong to its
    // "Assign" choice.
    AddPyrelEnergyPair(Freeze, 0, PyrelEnergyRadioPairs[0], "At Once", "Assign");
    SettingsLayout::AddLabel(Freeze, QStringLiteral("Daily"), 1, 0);
    PageLayout::GridOf(Freeze)->addWidget(NewTimePicker(Freeze, "TimePickerEnergyFreezeMode1"), 1, 1);
    AddButton(Freeze, "ButtonEnergyFreeze", QStringLiteral("Start Freezing"), 2, 0,
              [this] { ButtonEnergyFreezeClick(); });
}

// Time of use: the switch, the billing and reset modes, and the schedules' defaults.
void TFrameQH_EnergySettings::AddTimeEnergyGroup(QGridLayout *Grid)
{
    // Spans rows 0 to 2 of the second column, the height of the three groups on the left.
    QGroupBox *TOU = SettingsLayout::AddGroup(Grid, "GroupBoxTimeEnergy", QStringLiteral("Time-of-Use (TOU)"), 0, 1, 3, 1);
    SettingsLayout::AddCheck(TOU, 0, 0, "CheckEnabledTimeEnergy", QStringLiteral("Enable TOU"));
    // The nested groups go into the group's own grid, in rows 1 to 3 under the switch in row 0.
    QGridLayout *Inner = PageLayout::GridOf(TOU);
    QGroupBox *Billing = SettingsLayout::AddGroup(Inner, "GroupBoxTimeEnergySettlementMode",
                                                  QStringLiteral("Monthly Billing Mode"), 1, 0);
    // Entry 1 of the table is the billing mode. The day in row 2 and the time in row 3 complete
    // its "Assign" choice.
    AddPyrelEnergyPair(Billing, 0, PyrelEnergyRadioPairs[1], "End of Month", "Assign");
    SettingsLayout::AddLabel(Billing, QStringLiteral("Monthly"), 1, 0);
    SettingsLayout::AddSpinEdit(Billing, 2, QStringLiteral("Day"), "EditTimeEnergySettlementMode1_D",
                                "UpDownTimeEnergySettlementMode1_D", 1, 31, QStringLiteral("Range: 1~31"));
    PageLayout::GridOf(Billing)->addWidget(NewTimePicker(Billing, "TimePickerTimeEnergySettlementMode1"), 3, 1);
    QGroupBox *Clear = SettingsLayout::AddGroup(Inner, "GroupBoxTimeEnergyClearMode",
                                                QStringLiteral("TOU Registers Reset Mode"), 2, 0);
    // Entry 2 is the reset mode, whose assigned moment takes a month as well as a day and a time.
    // The button in row 4 is separate from "Update Device" and sends its own command.
    AddPyrelEnergyPair(Clear, 0, PyrelEnergyRadioPairs[2], "At Once", "Assign");
    SettingsLayout::AddCombo(Clear, 1, QStringLiteral("Month"), "ComboTimeEnergyClearMode1_M", MonthItems());
    SettingsLayout::AddSpinEdit(Clear, 2, QStringLiteral("Day"), "EditTimeEnergyClearMode1_D",
                                "UpDownTimeEnergyClearMode1_D", 1, 31, QStringLiteral("Range: 1~31"));
    PageLayout::GridOf(Clear)->addWidget(NewTimePicker(Clear, "TimePickerTimeEnergyClearMode1"), 3, 1);
    AddButton(Clear, "ButtonTimeEnergyClear", QStringLiteral("Start Resetting TOU"), 4, 0,
              [this] { ButtonTimeEnergyClearClick(); });
    QGroupBox *Zone = SettingsLayout::AddGroup(Inner, "GroupBoxTimeEnergyZone",
                                               QStringLiteral("TOU Schedules Settings"), 3, 0);
    AddButton(Zone, "ButtonTimeEnergyZoneSettingsDefault", QStringLiteral("Restore TOU Schedules to Defaults"),
              0, 0, [this] { ButtonTimeEnergyZoneSettingsDefaultClick(); });
}

// Covers the fields that have a single control; the two-button modes are listed in RadioPairs
// instead.
std::span<const TFieldBinding> TFrameQH_EnergySettings::Bindings()
{
    return PyrelGroupBindings(TPyrelGroup::Energy);
}

// The span refers to an array that lives as long as the program, so callers may keep it.
std::span<const TPyrelRadioPair> TFrameQH_EnergySettings::RadioPairs()
{
    return PyrelEnergyRadioPairs;
}

// The order matters: the command comes first and the read of the settings block second, so that
// the read can bring back the mode as the command left it.
QStringList TFrameQH_EnergySettings::EnergyFreezeRequests()
{
    return {QStringLiteral("01,10,10,30,00,02,04,00,00,00,01"), PyrelEnergyReadBack};
}

// A single request with no read-back, unlike the freeze and the time-of-use reset, which change a
// mode held in the settings block.
QStringList TFrameQH_EnergySettings::RTEnergyClearRequests()
{
    return {QStringLiteral("01,10,10,2A,00,01,02,00,01")};
}

QStringList TFrameQH_EnergySettings::TimeEnergyZoneDefaultRequests()
{
    return {QStringLiteral("01,10,10,29,00,01,02,00,01")};
}

// Built like the freeze requests, with the command ahead of the read-back, as this one changes a
// mode as well.
QStringList TFrameQH_EnergySettings::TimeEnergyClearRequests()
{
    return {QStringLiteral("01,10,10,35,00,02,04,00,00,00,01"), PyrelEnergyReadBack};
}

// The pairs need a call of their own because the bindings do not cover them; without it the three
// two-button modes would not follow the settings.
void TFrameQH_EnergySettings::LoadSettings()
{
    LoadBindings(Bindings());
    LoadPairs(PyrelEnergyRadioPairs);
}

// Mirrors LoadSettings step by step. A pair added to the table is picked up by both methods
// without further code.
void TFrameQH_EnergySettings::StoreSettings()
{
    StoreBindings(Bindings());
    StorePairs(PyrelEnergyRadioPairs);
}

// The requests are constants, so a mode or time chosen on the page but not yet sent with "Update
// Device" has no part in this command.
void TFrameQH_EnergySettings::ButtonEnergyFreezeClick()
{
    RunConfirmedCommand(Form(), QStringLiteral("Are you sure you want to start freezing energy?"),
                        EnergyFreezeRequests());
}

void TFrameQH_EnergySettings::ButtonRTEnergyClearClick()
{
    RunConfirmedCommand(Form(), QStringLiteral("Are you sure you want to reset real-time energy?"),
                        RTEnergyClearRequests());
}

// Restores the schedules alone; the other settings on the page are not part of the request.
void TFrameQH_EnergySettings::ButtonTimeEnergyZoneSettingsDefaultClick()
{
    RunConfirmedCommand(Form(),
                        QStringLiteral("Are you sure you want to restore TOU schedules settings to factory defaults?"),
                        TimeEnergyZoneDefaultRequests());
}

void TFrameQH_EnergySettings::ButtonTimeEnergyClearClick()
{
    RunConfirmedCommand(Form(), QStringLiteral("Are you sure you want to reset all Time of Use registers?"),
                        TimeEnergyClearRequests());
}

// The one button here that uses a settings writer in place of fixed requests.
void TFrameQH_EnergySettings::ButtonSetEnergySettingsClick()
{
    UpdateGroup(&TPyrelSettingsWriters::WriteEnergySettings);
}
