/*
 * Edits the meter's general settings: communication, wiring, ratios, backlight, demand window,
 * digital outputs and relays. The constructor builds the groups, loads the settings image into
 * them and then connects the buttons. Most fields pass between controls and image through a shared
 * binding table; the two relay modes are radio pairs and are copied by hand in both directions.
 * One button writes the general settings to the meter, the other opens a separate dialog for the
 * password. Without an Ostrelin form, loading, storing and both buttons do nothing.
 */
#include "series/ostrelin/frmQA_BaseSettings.h"

#include "platform/RadioGroup.h"
#include "series/ostrelin/frmOstrelin.h"
#include "series/ostrelin/frmOstrelinForm.h"
#include "series/ostrelin/frmQA_ChangePassword.h"
#include "shell/settingsfile/MeterTextHelpers.h"
#include "shell/controls/PageLayout.h"
#include "shell/settingsfile/SettingsBindings.h"
#include "shell/settingsfile/SettingsImageFields.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace {

const QStringList OstrelinDOOutputs = {"None",     "Ep_imp", "Ep_exp",   "Eq_imp", "Eq_exp",
                                       "Ep_total", "Ep_net", "Eq_total", "Eq_net"};

// Relay 1 gives "RO1Output". Loading and storing both take the key from here, so they cannot drift
// apart.
QString OstrelinRelayKey(int Relay)
{
    return QStringLiteral("RO%1Output").arg(Relay);
}

}  // namespace

TFrameQA_BaseSettings::TFrameQA_BaseSettings(TFormDeviceUI *AView)
    : TGeneralSettingsPage(AView), FForm(qobject_cast<TFormOstrelinForm *>(Device()))
{
    setObjectName(QStringLiteral("FrameQA_BaseSettings"));
    AddSecurityGroup(0, 0, QStringLiteral("Range: 0~9999"));
    QGroupBox *Port = AddGroup("GroupCommunication", QStringLiteral("Communication"), 0, 1);
    // The form adopts a new address only within the same 1 to 247, so a change of these bounds has
    // to be made there and in the hint as well.
    AddSpinEdit(Port, 0, QStringLiteral("Address"), "EditDevAddr", "UpDownAddr", 1, 247,
                QStringLiteral("Range: 1~247"));
    AddCombo(Port, 1, QStringLiteral("Baud Rate"), "ComboDevBaud",
             {"600", "1200", "2400", "4800", "9600", "19200", "38400"}, QStringLiteral("bps"));
    QGroupBox *Wiring = AddGroup("GroupWiring", QStringLiteral("Wiring"), 0, 2);
    AddCombo(Wiring, 0, QStringLiteral("Voltage"), "ComboVWire", {"3LN", "2LN", "2LL"});
    AddCombo(Wiring, 1, QStringLiteral("Current"), "ComboIWire", {"3CT", "1CT", "2CT"});
    QGroupBox *Ratios = AddGroup("GroupRatios", QStringLiteral("PT and CT Ratios"), 1, 0);
    // These three scale the readings: the PT ratio is PT1 / PT2, the CT ratio CT1 over the nominal
    // secondary current. PT1 10000 with PT2 100 gives 100; CT1 500 on a 5 A input gives 100. There
    // is no field for the secondary current because the form takes it, 5 A or 1 A, from the
    // identification.
    AddEdit(Ratios, 0, QStringLiteral("PT1"), "EditPT1", QStringLiteral("Range: 100~500000"), QStringLiteral("V"));
    AddEdit(Ratios, 1, QStringLiteral("PT2"), "EditPT2", QStringLiteral("Range: 100~400"), QStringLiteral("V"));
    AddEdit(Ratios, 2, QStringLiteral("CT1"), "EditCT1", QStringLiteral("Range: 5~10000"), QStringLiteral("A"));
    QGroupBox *Other = AddGroup("GroupOther", QStringLiteral("Other"), 1, 1);
    AddSpinEdit(Other, 0, QStringLiteral("Turn On the Backlight"), "EditLightTime", "UpDownLight", 0, 120,
                QString(), QStringLiteral("min"));
    QGroupBox *Demand = AddGroup("GroupDemand", QStringLiteral("Demand"), 1, 2);
    AddSpinEdit(Demand, 0, QStringLiteral("Averaging Interval Window"), "EditDemandTime", "UpDownDemand",
                1, 30, QString(), QStringLiteral("min"));
    AddRadioGroup("RadioGroupDOType", QStringLiteral("DO Type"), {"Energy Pulse", "Alarm"}, 2, 0);
    QGroupBox *Pulse = AddGroup("GroupDOPulse", QStringLiteral("DO Energy Pulse Mode"), 2, 1, 1, 2);
    AddCombo(Pulse, 0, QStringLiteral("DO 1 Output"), "ComboDO1Output", OstrelinDOOutputs);
    AddCombo(Pulse, 1, QStringLiteral("DO 2 Output"), "ComboDO2Output", OstrelinDOOutputs);
    AddEdit(Pulse, 2, QStringLiteral("Pulse Width"), "EditPulseWidth", QStringLiteral("Range: 20~1000"),
            QStringLiteral("ms"));
    // Entered in tenths: 10 means one pulse for each 1 kWh or kvarh, and the range 1 to 6000
    // covers 0.1 to 600.
    AddEdit(Pulse, 3, QStringLiteral("1 Pulse ="), "EditPulseConst", QStringLiteral("Range: 1~6000"),
            QStringLiteral("* 0.1kWh/kvarh"));
    AddRelayGroup(1, 3, 0);
    AddRelayGroup(2, 3, 1);
    auto *Update = new QPushButton(QStringLiteral("Update Device"), Groups()->parentWidget());
    Update->setObjectName(QStringLiteral("ButtonSetBaseSettings"));
    Groups()->addWidget(Update, 4, 2, Qt::AlignRight);
    PageLayout::AddPanelButtom(this);
    FinishCreate({"Panel165"});
    // Needs the controls above, the relay groups included, because their radio buttons are looked
    // up by name.
    LoadSettings();
    ShowPasswordRow();
    // The demand group is hidden, not left out, so its controls exist on the other models too.
    if (!FForm || FForm->SubType != omS)
        Demand->hide();
    connect(Update, &QPushButton::clicked, this, &TFrameQA_BaseSettings::ButtonSetBaseSettingsClick);
    // The button is found by name, so this has to stay after the groups are built.
    connect(findChild<QPushButton *>(QStringLiteral("ButtonChangePassword")), &QPushButton::clicked, this,
            &TFrameQA_BaseSettings::ButtonChangePasswordClick);
}

// Builds the names from the relay number: relay 2 gets "GroupRO2Output", "RadioButtonRO2Latch",
// "RadioButtonRO2Momentary" and "EditRO2OnTime". LoadSettings and StoreSettings spell out the
// radio names again, so a change here has to be made there too.
void TFrameQA_BaseSettings::AddRelayGroup(int Relay, int Row, int Column)
{
    // Held in a local so that the pointer from constData stays valid during the call.
    const QByteArray Name = "GroupRO" + QByteArray::number(Relay) + "Output";
    QGroupBox *Group = AddGroup(Name.constData(), QStringLiteral("RO%1 Output Mode").arg(Relay), Row, Column);
    int Mode = 0;
    for (const char *Caption : {"Latch", "Momentary"}) {
        auto *Radio = new QRadioButton(QLatin1String(Caption), Group);
        Radio->setObjectName(QStringLiteral("RadioButtonRO%1%2").arg(Relay).arg(QLatin1String(Caption)));
        PageLayout::GridOf(Group)->addWidget(Radio, 0, Mode++);
    }
    const QByteArray Edit = "EditRO" + QByteArray::number(Relay) + "OnTime";
    AddEdit(Group, 1, QStringLiteral("On Time"), Edit.constData(), QStringLiteral("Range: 50~3000"),
            QStringLiteral("ms"));
}

std::span<const TFieldBinding> TFrameQA_BaseSettings::Bindings()
{
    // Static so that the span handed out stays valid after the return; the list is built on the
    // first call.
    static const QVector<TFieldBinding> List =
        SettingsKeyRows::Bindings(OstrelinCodings(), OstrelinKeyRows(), {TOstrelinGroup::General});
    return List;
}

void TFrameQA_BaseSettings::LoadSettings()
{
    if (!FForm)
        return;
    LoadFieldBindings(this, Bindings(), TSettingsImageFields(FForm->Settings));
    // The order of each pair carries the meaning: Latch stands at position 0 and Momentary at 1,
    // the same as the stored modes.
    for (int Relay = 1; Relay <= 2; ++Relay)
        // Latch 0, Momentary 1 and above, neither for none.
        CheckRadioAt(FForm->Settings.Int(OstrelinRelayKey(Relay)),
                     {findChild<QRadioButton *>(QStringLiteral("RadioButtonRO%1Latch").arg(Relay)),
                      findChild<QRadioButton *>(QStringLiteral("RadioButtonRO%1Momentary").arg(Relay))});
}

void TFrameQA_BaseSettings::StoreSettings()
{
    if (!FForm)
        return;
    TSettingsImageFields Fields(FForm->Settings);
    StoreFieldBindings(this, Bindings(), Fields);
    for (int Relay = 1; Relay <= 2; ++Relay) {
        const QString Key = OstrelinRelayKey(Relay);
        // The held mode goes in along with the two buttons, since the buttons alone cannot tell a
        // 1 from a higher value: both show as Momentary.
        FForm->Settings.SetInt(
            Key, TMeterTextHelpers::StoredRadioPair(
                     FForm->Settings.Int(Key),
                     findChild<const QRadioButton *>(QStringLiteral("RadioButtonRO%1Latch").arg(Relay)),
                     findChild<const QRadioButton *>(QStringLiteral("RadioButtonRO%1Momentary").arg(Relay))));
    }
}

void TFrameQA_BaseSettings::ButtonSetBaseSettingsClick()
{
    // The General block starts at 0x0100. When the meter acknowledges a write there, the form
    // takes over its pending address, if that is 1 to 247, and holds polling for a settling time.
    if (FForm)
        UpdateDevice([this] { return FForm->WriteGeneralSettings(); });
}

void TFrameQA_BaseSettings::ButtonChangePasswordClick()
{
    // The password takes its own path: the dialog queues a write of the first word of the General
    // block and a read-back of the block, so the other fields on this page are not sent with it.
    if (FForm)
        ShowOwnedDialog(new TFormQAChangePassword(this, FForm));
}
