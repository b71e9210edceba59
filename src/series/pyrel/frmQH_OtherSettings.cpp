/*
 * Builds the page's fields in code and moves their values through one list of bindings, the group
 * Other. Loading and storing both use that list, and the button hands the matching writer to
 * UpdateGroup of the base page.
 */
#include "series/pyrel/frmQH_OtherSettings.h"

#include "platform/RadioGroup.h"
#include "series/pyrel/PyrelSettingsFields.h"
#include "series/pyrel/PyrelTypes.h"
#include "shell/controls/SettingsLayout.h"

#include <QGridLayout>
#include <QGroupBox>

TFrameQH_OtherSettings::TFrameQH_OtherSettings(TFormDeviceUI *AView) : TPyrelSettingsPage(AView)
{
    setObjectName(QStringLiteral("FrameQH_OtherSettings"));
    QGridLayout *Grid = AddContent("PanelOtherSettings");
    auto *MaxMin = new TRadioGroup(QStringLiteral("Max and Min Recording Mode"), {"Monthly", "Daily"},
                                   Grid->parentWidget(), 2);
    MaxMin->setObjectName(QStringLiteral("RadioGroupMaxMinStat"));
    Grid->addWidget(MaxMin, 0, 0);
    QGroupBox *Trend = SettingsLayout::AddGroup(Grid, "GroupBoxTrend", QStringLiteral("Trending Settings"), 1, 0);
    SettingsLayout::AddSpinEdit(Trend, 0, QStringLiteral("Logging Data Interval"), "EditRecordInterval",
                                "UpDownRecordInterval", 1, 60, QStringLiteral("Range: 1~60"), QStringLiteral("min"));
    AddButton(Grid, "ButtonSetOtherSettings", QStringLiteral("Update Device"), 2, 0,
              [this] { ButtonSetOtherSettingsClick(); });
    FinishPage({"PanelOtherSettings"});
    // Comes after the fields are built, as loading fills them from the bindings.
    LoadSettings();
    // The group is hidden rather than left out, so its field exists on a Pyrel B too and
    // Bindings(), which ignores the model, serves each model alike.
    if (Model() == xmB)
        Trend->hide();
}

std::span<const TFieldBinding> TFrameQH_OtherSettings::Bindings()
{
    return PyrelGroupBindings(TPyrelGroup::Other);
}

void TFrameQH_OtherSettings::LoadSettings()
{
    LoadBindings(Bindings());
}

void TFrameQH_OtherSettings::StoreSettings()
{
    StoreBindings(Bindings());
}

void TFrameQH_OtherSettings::ButtonSetOtherSettingsClick()
{
    UpdateGroup(&TPyrelSettingsWriters::WriteOtherSettings);
}
