/*
 * Builds the demand settings page: the intervals, the demand type, and the digital input and edge
 * that synchronise the demand. The constructor creates the controls, finishes the page and only
 * then loads the settings into them. LoadSettings and StoreSettings share the bindings of the
 * demand group, and the button passes that group's writer to UpdateGroup.
 */
#include "series/pyrel/frmQH_DemandSettings.h"

#include "platform/RadioGroup.h"
#include "series/pyrel/PyrelSettingsFields.h"
#include "shell/controls/SettingsLayout.h"

#include <QGridLayout>
#include <QGroupBox>

TFrameQH_DemandSettings::TFrameQH_DemandSettings(TFormDeviceUI *AView) : TPyrelSettingsPage(AView)
{
    setObjectName(QStringLiteral("FrameQH_DemandSettings"));
    QGridLayout *Grid = AddContent("PanelDemandSettings");
    QGroupBox *Intervals = SettingsLayout::AddGroup(Grid, "GroupBoxDemandIntervals",
                                                    QStringLiteral("Demand Intervals"), 0, 0);
    SettingsLayout::AddSpinEdit(Intervals, 0, QStringLiteral("Averaging Interval Window"), "EditDemandTime",
                                "UpDownDemandTime", 1, 60, QStringLiteral("Range: 1~60"), QStringLiteral("min"));
    SettingsLayout::AddSpinEdit(Intervals, 1, QStringLiteral("Sub-Intervals"), "EditDemandPeriod",
                                "UpDownDemandPeriod", 1, 60, QStringLiteral("Range: 1~60"), QStringLiteral("min"));
    auto *Method = new TRadioGroup(QStringLiteral("Demand Type"),
                                   {"Sliding Window Demand", "Fixed Window Demand", "Rolling Window Demand",
                                    "Thermal Demand"},
                                   Grid->parentWidget());
    Method->setObjectName(QStringLiteral("RadioGroupDemandAlgorithmic"));
    // Spans rows 0 and 1 of the second column, next to the interval group and the synchronisation
    // group.
    Grid->addWidget(Method, 0, 1, 2, 1);
    QGroupBox *Sync = SettingsLayout::AddGroup(Grid, "GroupBoxDISyncDemand",
                                               QStringLiteral("DI Triggering Demand Synchronization"), 1, 0);
    // With "Disabled" first, the item index equals the input number: index 0 is no input, index 3
    // is "DI 3". Keep that order when changing the list.
    SettingsLayout::AddCombo(Sync, 0, QStringLiteral("Selection:"), "ComboDISyncDemandSelect",
                             {"Disabled", "DI 1", "DI 2", "DI 3", "DI 4"});
    SettingsLayout::AddCombo(Sync, 1, QStringLiteral("Condition:"), "ComboDISyncDemandCondition",
                             {"From OFF to ON", "From ON to OFF", "Any Change"});
    AddButton(Grid, "ButtonSetDemandSettings", QStringLiteral("Update Device"), 2, 1,
              [this] { ButtonSetDemandSettingsClick(); });
    FinishPage({"PanelDemandSettings"});
    // Comes last because the fields can be shown only in controls that already exist.
    LoadSettings();
}

// The single source of the page's fields, used by both the load and the store.
std::span<const TFieldBinding> TFrameQH_DemandSettings::Bindings()
{
    return PyrelGroupBindings(TPyrelGroup::Demand);
}

void TFrameQH_DemandSettings::LoadSettings()
{
    LoadBindings(Bindings());
}

void TFrameQH_DemandSettings::StoreSettings()
{
    StoreBindings(Bindings());
}

// Selects the writer of the demand group; UpdateGroup carries out the update with it.
void TFrameQH_DemandSettings::ButtonSetDemandSettingsClick()
{
    UpdateGroup(&TPyrelSettingsWriters::WriteDemandSettings);
}
