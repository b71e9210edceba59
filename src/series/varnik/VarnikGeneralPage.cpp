/*
 * Builds the controls that the General settings pages share and copies their values to and from
 * the settings image of the device form. The base constructor only creates widgets; a page class
 * then adds its own controls and calls FinishGeneralPage, which loads the image and connects the
 * buttons. Loading and storing run the common binding table first, then the wiring lists and the
 * second baud rate, then the hook of the page class. The kind chosen at construction decides
 * captions, hints and which groups exist.
 */
#include "series/varnik/VarnikGeneralPage.h"

#include "comm/poller/frmPModbus.h"
#include "platform/RadioGroup.h"
#include "series/varnik/VarnikSettingsFields.h"
#include "series/varnik/frmQB_ChangePassword.h"
#include "series/varnik/frmVarnikForm.h"
#include "shell/controls/PageLayout.h"
#include "shell/settingsfile/SettingsImageFields.h"
#include "shell/controls/SettingsLayout.h"
#include "shell/main/frmMain.h"

#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Every control of the three classes that holds its field as it stands; a class that lacks a
// control passes its row over.
const QVector<TFieldBinding> &GeneralBindings()
{
    // Built on the first call and kept for the life of the program, so all pages share one table
    // and the returned reference stays valid. It takes in only the rows of the General group.
    static const QVector<TFieldBinding> Bindings =
        SettingsKeyRows::Bindings(VarnikCodings(), VarnikGeneralRows(), {TVarnikGroup::General});
    return Bindings;
}

// The texts that differ by class: the QB page, and the QBG and QBN pages.
struct TKindTexts
{
    const char *PasswordHint;
    const char *PT1Hint;
    const char *PulseCaption[2];
    // Index 0 is the kWh row and index 1 the kvarh row, here and in PulseCaption. The two sets of
    // texts state the constant in opposite senses: with QBTexts a value of 10 reads as 10 * 0.1
    // kWh, or 1 kWh per pulse, while with NewerTexts it reads as 10 pulses per kWh.
    const char *PulseUnit[2];
    const char *PulseHint;
    const char *Directions[3];
};
const TKindTexts QBTexts = {
    "Range: 0~9999", "Range: 50.0~500000.0", {"1 Pulse =", "1 Pulse ="},
    {"* 0.1kWh", "* 0.1kvarh"}, "Range: 1~6000", {"I A Direction", "I B Direction", "I C Direction"}};
const TKindTexts NewerTexts = {
    "Range: 0~9999", "Range: 50.0~1000000.0", {"Watt:", "VAR:"}, {"Pulse/kWh", "Pulse/kvarh"},
    "Range: 1~60000", {"I L1 Direction", "I L2 Direction", "I L3 Direction"}};

void SelectItem(QComboBox *Combo, int Item)
{
    // An item outside the list clears the selection instead of showing a wrong choice, and
    // StoreSettings relies on that blank to leave the image value alone. With an empty list every
    // item ends up as -1, so the items must be added before this runs.
    Combo->setCurrentIndex(Item >= 0 && Item < Combo->count() ? Item : -1);
}

}  // namespace

// The cast gives null when the device view is not a TFormVarnikForm, which is why the other
// methods test FForm first. Settings are not loaded here: during this constructor the virtual
// wiring maps and class hooks would still resolve to the base versions, and the controls of the
// page class do not exist yet.
TVarnikGeneralPage::TVarnikGeneralPage(TFormDeviceUI *AView, TKind AKind)
    : TGeneralSettingsPage(AView), FForm(qobject_cast<TFormVarnikForm *>(Device())), FKind(AKind)
{
    BuildCommonGroups();
    BuildRadioGroups();
    auto *Update = new QPushButton(QStringLiteral("Update Device"), Groups()->parentWidget());
    Update->setObjectName(QStringLiteral("ButtonSetBaseSettings"));
    Groups()->addWidget(Update, 9, 2, Qt::AlignRight);
    PageLayout::AddPanelButtom(this);
}

void TVarnikGeneralPage::BuildCommonGroups()
{
    const TKindTexts &T = FKind == TKind::QB ? QBTexts : NewerTexts;
    AddSecurityGroup(0, 0, FKind == TKind::QBN ? QStringLiteral("Range: 0000~9999")
                                               : QLatin1String(T.PasswordHint));

    QGroupBox *Ratios = AddGroup("GroupRatios", QStringLiteral("PT and CT Ratios"), 1, 0);
    AddEdit(Ratios, 0, QStringLiteral("PT1"), "EditPT1", QLatin1String(T.PT1Hint), QStringLiteral("V"));
    AddEdit(Ratios, 1, QStringLiteral("PT2"), "EditPT2", QStringLiteral("Range: 50.0~400.0"), QStringLiteral("V"));
    AddEdit(Ratios, 2, QStringLiteral("CT1"), "EditCT1", QStringLiteral("Range: 1~50000 or 5~50000"),
            QStringLiteral("A"));
    AddEdit(Ratios, 3, QStringLiteral("CT2"), "EditCT2", QStringLiteral("Range: 1 or 5"));
    SettingsLayout::AddLabel(Ratios, QStringLiteral("A"), 3, 3, "LabelCT2Unit");

    QGroupBox *Wiring = AddGroup("GroupWiring", QStringLiteral("Wiring"), 2, 0);
    // Both wiring lists start empty. They need their items before FinishGeneralPage loads the
    // settings, or the load shows no choice in either.
    ComboVWire = AddCombo(Wiring, 0, QStringLiteral("Voltage"), "ComboVWire", {});
    ComboIWire = AddCombo(Wiring, 1, QStringLiteral("Current"), "ComboIWire", {});

    QGroupBox *Pulse = AddGroup("GroupDOPulse", QStringLiteral("DO Energy Pulse Const"), 2, 1);
    AddEdit(Pulse, 0, QLatin1String(T.PulseCaption[0]), "EditDOPulseConstP",
            QLatin1String(T.PulseHint), QLatin1String(T.PulseUnit[0]));
    AddEdit(Pulse, 1, QLatin1String(T.PulseCaption[1]), "EditDOPulseConstQ",
            QLatin1String(T.PulseHint), QLatin1String(T.PulseUnit[1]));

    QGroupBox *Other = AddGroup("GroupOther", QStringLiteral("Other"), 2, 2);
    AddSpinEdit(Other, 0, QStringLiteral("Turn On the Backlight"), "EditLightTime", "UpDownLightTime",
                0, 120, QStringLiteral("Range: 0~120"), QStringLiteral("min"));

    QGroupBox *Demand = AddGroup("GroupDemand", QStringLiteral("Demand"), 3, 0);
    AddSpinEdit(Demand, 0, QStringLiteral("Averaging Interval Window"), "EditDemandTime",
                "UpDownDemandTime", 1, 30, QStringLiteral("Range: 1~30"), QStringLiteral("min"));

    // The phase serves as the column, so the three groups stand side by side in row 4. Captions
    // vary with the kind, but the object names stay the same.
    for (int Phase = 0; Phase < 3; ++Phase) {
        const char *Names[] = {"RadioGroupIaDirection", "RadioGroupIbDirection", "RadioGroupIcDirection"};
        AddRadioGroup(Names[Phase], QLatin1String(T.Directions[Phase]),
                      {QStringLiteral("Positive"), QStringLiteral("Negative")}, 4, Phase);
    }
}

void TVarnikGeneralPage::BuildRadioGroups()
{
    AddRadioGroup("RadioGroupDemandAlgorithmic", QStringLiteral("Demand Type"),
                  {QStringLiteral("Sliding Window Demand"), QStringLiteral("Thermal Demand")}, 3, 1, 1);
    AddRadioGroup("RadioGroupVARPFConvention", QStringLiteral("VAR/PF Convention"),
                  {QStringLiteral("IEC"), QStringLiteral("IEEE")}, 3, 2);
    if (FKind != TKind::QBG)
        AddRadioGroup("RadioGroupEnergyMeasureMode", QStringLiteral("Energy Type"),
                      {QStringLiteral("Fundamental"), QStringLiteral("Fund. + Harm.")}, 5, 0);
    AddRadioGroup("RadioGroupQMode", QStringLiteral("VAR Calculation Method"),
                  {QStringLiteral("Method 1 (True)"), QStringLiteral("Method 2 (Generalized)")}, 5, 1, 1);
    AddRadioGroup("RadioGroupEnergyReadingType", QStringLiteral("Energy Reading"),
                  {QStringLiteral("Primary"), QStringLiteral("Secondary")}, 5, 2);
    // The order is the reverse of the Energy Reading group above: index 0 is Secondary here and
    // Primary there. Swapping the items to match would change what a stored index means.
    AddRadioGroup("RadioGroupRTReadingFlag", QStringLiteral("Real-Time Reading"),
                  {QStringLiteral("Secondary"), QStringLiteral("Primary")}, 6, 0);
    AddRadioGroup("RadioGroupModuleSOEEnabled", QStringLiteral("SOE Enabled"),
                  {QStringLiteral("None"), QStringLiteral("Pluvex-IO11"), QStringLiteral("Pluvex-IO21"),
                   QStringLiteral("Pluvex-IO31"), QStringLiteral("Pluvex-IO12"),
                   QStringLiteral("Pluvex-IO22"), QStringLiteral("Pluvex-IO32")},
                  7, 0, 7, 3);
}

// The communication group of the QB and QBG pages; the second baud rate only from "2.01", the
// parities (QBG) settable only from "2.10".
void TVarnikGeneralPage::BuildSerialCommunication(bool WithParities)
{
    QGroupBox *Group = AddGroup("GroupCommunication", QStringLiteral("Communication"), 0, 1);
    AddSpinEdit(Group, 0, QStringLiteral("Address"), "EditDevAddr", "UpDownDevAddr", 1, 247,
                QStringLiteral("Range: 1~247"));
    const QStringList Rates = {QStringLiteral("1200"), QStringLiteral("2400"), QStringLiteral("4800"),
                               QStringLiteral("9600"), QStringLiteral("19200"), QStringLiteral("38400")};
    AddCombo(Group, 1, QStringLiteral("Baud Rate"), "ComboDevBaud", Rates, QStringLiteral("bps"));
    SettingsLayout::AddLabel(Group, QStringLiteral("Baud Rate 2"), 2, 0, "Label5");
    auto *Baud2 = new QComboBox(Group);
    Baud2->setObjectName(QStringLiteral("ComboDevBaud2"));
    // The list begins at 4800, so its indexes run two below those of the first list: 9600 is item
    // 3 there and item 1 here.
    Baud2->addItems(Rates.mid(2));
    // Adding items to an empty combo box selects the first one; this clears it, so no rate shows
    // before one is loaded.
    Baud2->setCurrentIndex(-1);
    PageLayout::GridOf(Group)->addWidget(Baud2, 2, 1);
    SettingsLayout::AddLabel(Group, QStringLiteral("bps"), 2, 3, "Label6");
    // Without a form the firmware is unknown and the second rate stays hidden. The combo is
    // created all the same, so lookups by name still find it while loading and storing.
    const bool Baud2Shown = FForm && FForm->FirmwareAtLeast("2.01");
    for (const char *Name : {"Label5", "Label6", "ComboDevBaud2"})
        findChild<QWidget *>(QLatin1String(Name))->setVisible(Baud2Shown);
    if (!WithParities)
        return;
    const QStringList Parities = {QStringLiteral("Even"), QStringLiteral("Odd"),
                                  QStringLiteral("None 2"), QStringLiteral("None 1")};
    // Older firmware still shows the parity groups, but greyed out, unlike the second baud rate,
    // which is hidden.
    const bool Settable = FForm && FForm->FirmwareAtLeast("2.10");
    AddRadioGroup("RadioGroupParity1", QStringLiteral("Parity1"), Parities, 1, 1, 4)->setEnabled(Settable);
    AddRadioGroup("RadioGroupParity2", QStringLiteral("Parity2"), Parities, 1, 2, 4)->setEnabled(Settable);
}

// To be called from the constructor of the page class once all its controls exist and the wiring
// lists are filled. By then virtual calls reach that class's overrides, as long as no further
// class derives from it.
void TVarnikGeneralPage::FinishGeneralPage()
{
    FinishCreate({"Panel165"});
    LoadSettings();
    ShowPasswordRow();
    connect(findChild<QPushButton *>(QStringLiteral("ButtonSetBaseSettings")), &QPushButton::clicked,
            this, &TVarnikGeneralPage::ButtonSetBaseSettingsClick);
    connect(findChild<QPushButton *>(QStringLiteral("ButtonChangePassword")), &QPushButton::clicked,
            this, &TVarnikGeneralPage::ButtonChangePasswordClick);
}

void TVarnikGeneralPage::LoadSettings()
{
    if (!FForm)
        return;
    TVarnikSettings &Image = FForm->Settings;
    LoadFieldBindings(this, GeneralBindings(), TSettingsImageFields(Image));
    // The wiring lists are set apart from the binding table because a page class may map codes to
    // items in its own way. With the default map code 2 selects item 2, and a code beyond the list
    // leaves the combo blank.
    SelectItem(ComboVWire, VoltageItemOf(Image.Int(u"VoltageWiring")));
    SelectItem(ComboIWire, CurrentItemOf(Image.Int(u"CurrentWiring")));
    // The logic's second-baud-rate flag travels with the combo's enabled state.
    if (auto *Baud2 = findChild<QComboBox *>(QStringLiteral("ComboDevBaud2")))
        Baud2->setEnabled(Image.Bool(u"Baudrate2Enabled"));
    // Comes last, so a page class can adjust what the common steps have already put in the
    // controls.
    LoadClassSettings();
}

// What the controls hold now, read from the widgets themselves.
void TVarnikGeneralPage::StoreSettings()
{
    if (!FForm)
        return;
    TSettingsImageFields Fields(FForm->Settings);
    StoreFieldBindings(this, GeneralBindings(), Fields);
    // A wiring code with no item shows none and stays the meter's own.
    TVarnikSettings &Image = FForm->Settings;
    if (!ShowsNoChoice(ComboVWire))
        Image.SetInt(u"VoltageWiring", VoltageWiringOf(ComboVWire->currentIndex()));
    if (!ShowsNoChoice(ComboIWire))
        Image.SetInt(u"CurrentWiring", CurrentWiringOf(ComboIWire->currentIndex()));
    // Asks whether the combo would be enabled if the page itself were, so a page or window
    // disabled for the moment does not turn the flag off. Plain isEnabled() would give false then,
    // and the image would lose the setting.
    if (auto *Baud2 = findChild<QComboBox *>(QStringLiteral("ComboDevBaud2")))
        Image.SetBool(u"Baudrate2Enabled", Baud2->isEnabledTo(this));
    // Runs after the common fields, so a value the page class writes to the same field wins.
    StoreClassSettings();
}

void TVarnikGeneralPage::ButtonSetBaseSettingsClick()
{
    // The lambda captures the form pointer by value rather than the page, so the write itself
    // reads no member of this page.
    TFormVarnikForm *Device = FForm;
    if (Device)
        UpdateDevice([Device] { return Device->WriteGeneralSettings(); });
}

// The meter may be identified anew while the dialog is open, and a rebuilt view frees this page
// with the dialog: neither is touched once the dialog has gone.
void TVarnikGeneralPage::ButtonChangePasswordClick()
{
    if (!FForm)
        return;
    // Keep this the last statement: the page may already be freed when the call returns, so
    // reading a member after it would be invalid.
    ShowOwnedDialog(new TFormQBChangepassword(this, FForm));
}
