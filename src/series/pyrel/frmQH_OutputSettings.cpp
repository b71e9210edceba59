/*
 * Builds the digital output and relay fields and moves their values in two ways: most through the
 * bindings of the group DigitalIO, the relay modes through pairs of radio buttons. The fields are
 * tied to both tables by object name, so the names given while building have to agree with the
 * tables. LoadSettings and StoreSettings each run both ways, and the button passes the group's
 * writer to UpdateGroup.
 */
#include "series/pyrel/frmQH_OutputSettings.h"

#include "platform/RadioGroup.h"
#include "series/pyrel/PyrelSettingsFields.h"
#include "shell/controls/PageLayout.h"
#include "shell/controls/SettingsLayout.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>

namespace {

// Each row names the two buttons of one relay, mode 0 first, then the setting they share.
// AddRelayGroup composes the same button names from its numbers, so a change of either needs the
// other.
const TPyrelRadioPair PyrelOutputPairs[] = {
    {"RadioButtonRO1Output0", "RadioButtonRO1Output1", "RO1Output"},
    {"RadioButtonRO2Output0", "RadioButtonRO2Output1", "RO2Output"},
};

const QStringList PyrelDOOutputItems = {QStringLiteral("None"), QStringLiteral("Ep_imp"),
                                        QStringLiteral("Ep_exp"), QStringLiteral("Eq_imp"),
                                        QStringLiteral("Eq_exp")};

}  // namespace

TFrameQH_OutputSettings::TFrameQH_OutputSettings(TFormDeviceUI *AView) : TPyrelSettingsPage(AView)
{
    setObjectName(QStringLiteral("FrameQH_OutputSettings"));
    QGridLayout *Grid = AddContent("PanelOutputSettings");
    QWidget *Panel = Grid->parentWidget();
    auto *DOType = new TRadioGroup(QStringLiteral("DO Type"), {"Energy Pulse", "Alarm"}, Panel, 2);
    DOType->setObjectName(QStringLiteral("RadioGroupDOWorkings"));
    Grid->addWidget(DOType, 0, 0);
    // Spans rows 1 and 2 of column 0, beside the two relay groups stacked in column 1.
    QGroupBox *Pulse = SettingsLayout::AddGroup(Grid, "GroupBoxDOPulse", QStringLiteral("DO Energy Pulse Mode"), 1, 0, 2, 1);
    SettingsLayout::AddCombo(Pulse, 0, QStringLiteral("DO1 Output"), "ComboDO1Output", PyrelDOOutputItems);
    SettingsLayout::AddCombo(Pulse, 1, QStringLiteral("DO2 Output"), "ComboDO2Output", PyrelDOOutputItems);
    SettingsLayout::AddEdit(Pulse, 2, QStringLiteral("Pulse Width"), "EditDOPulseWidth",
                            QStringLiteral("Range: 20~1000"), QStringLiteral("ms"));
    SettingsLayout::AddEdit(Pulse, 3, QStringLiteral("1 Pulse ="), "EditDOPulseConst",
                            QStringLiteral("Range: 1~6000"), QStringLiteral("* 0.1kWh/kvarh"));
    auto *ROType = new TRadioGroup(QStringLiteral("RO Type"), {"Relay Control", "Alarm"}, Panel, 2);
    ROType->setObjectName(QStringLiteral("RadioGroupROWorkings"));
    Grid->addWidget(ROType, 0, 1);
    AddRelayGroup(Grid, 1, 1, 1);
    AddRelayGroup(Grid, 2, 2, 1);
    AddButton(Grid, "ButtonSetOutputSettings", QStringLiteral("Update Device"), 3, 1,
              [this] { ButtonSetOutputSettingsClick(); });
    FinishPage({"PanelOutputSettings"});
    // Runs last because the bindings and pairs need the fields built above.
    LoadSettings();
}

void TFrameQH_OutputSettings::AddRelayGroup(QGridLayout *Grid, int Relay, int Row, int Column)
{
    // Kept in a local variable so that the pointer from constData() stays valid during the call
    // below.
    const QByteArray Name = "GroupBoxRO" + QByteArray::number(Relay) + "Output";
    QGroupBox *Group = SettingsLayout::AddGroup(Grid, Name.constData(),
                                                QStringLiteral("RO%1 Output Mode").arg(Relay), Row, Column);
    const char *const Captions[] = {"Latch", "Momentary"};
    for (int Mode = 0; Mode < 2; ++Mode) {
        // Both buttons have the same parent, so Qt lets only one of them be checked at a time.
        auto *Radio = new QRadioButton(QLatin1String(Captions[Mode]), Group);
        // Relay 2 with Mode 1 gives RadioButtonRO2Output1, the second name in that relay's row of
        // PyrelOutputPairs.
        Radio->setObjectName(QStringLiteral("RadioButtonRO%1Output%2").arg(Relay).arg(Mode));
        PageLayout::GridOf(Group)->addWidget(Radio, 0, Mode);
    }
    const QByteArray Edit = "EditRO" + QByteArray::number(Relay) + "PulseWidth";
    SettingsLayout::AddEdit(Group, 1, QStringLiteral("On Time"), Edit.constData(),
                            QStringLiteral("Range: 50~3000"), QStringLiteral("ms"));
}

std::span<const TFieldBinding> TFrameQH_OutputSettings::Bindings()
{
    return PyrelGroupBindings(TPyrelGroup::DigitalIO);
}

std::span<const TPyrelRadioPair> TFrameQH_OutputSettings::RadioPairs()
{
    return PyrelOutputPairs;
}

void TFrameQH_OutputSettings::LoadSettings()
{
    // The bindings and the pairs are separate tables; leaving out either call would leave part of
    // the page unfilled.
    LoadBindings(Bindings());
    LoadPairs(PyrelOutputPairs);
}

void TFrameQH_OutputSettings::StoreSettings()
{
    StoreBindings(Bindings());
    StorePairs(PyrelOutputPairs);
}

void TFrameQH_OutputSettings::ButtonSetOutputSettingsClick()
{
    UpdateGroup(&TPyrelSettingsWriters::WriteDigitalIOSettings);
}
