/*
 * One constructor lays out three variants of the same settings page: it creates the groups, fills
 * the combo lists for the kind and firmware, and last hides what the connected model lacks. The
 * later steps find their controls by object name, so the groups must exist before a list is filled
 * or a group hidden. The overrides at the end adjust the base class's handling: how CT2 is shown,
 * what a hidden demand edit holds, and which writer the QD page uses.
 */
#include "series/tesmo/TesmoOldGeneralPage.h"

#include "platform/TextConvert.h"
#include "series/tesmo/frmTesmoForm.h"
#include "shell/controls/PageLayout.h"
#include "shell/controls/SettingsLayout.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>

namespace {

// The items of one class, in the order of the meter's codes.
struct TClassLists
{
    QStringList Rates;
    // Code 1 reads 2LN from QFLists but 3LL from QDLists and QCLists. Moving an item, or inserting
    // one before it, changes the meaning of the codes after it.
    QStringList Voltage;
    QStringList Current;
};

QStringList Rates(bool With57600)
{
    QStringList Items = {QStringLiteral("1200"), QStringLiteral("2400"), QStringLiteral("4800"),
                         QStringLiteral("9600"), QStringLiteral("19200"), QStringLiteral("38400")};
    // Added at the end, 57600 takes code 6 and leaves codes 0 to 5 as they are in the shorter
    // list.
    if (With57600)
        Items << QStringLiteral("57600");
    return Items;
}

TClassLists QFLists()
{
    return {Rates(false),
            {QStringLiteral("3LN"), QStringLiteral("2LN"), QStringLiteral("2LL"), QStringLiteral("3LL")},
            {QStringLiteral("3CT"), QStringLiteral("1CT"), QStringLiteral("2CT")}};
}

// The voltages are the first three of QCLists, so codes 0 to 2 read the same in both. The current
// list holds code 0 alone.
TClassLists QDLists()
{
    return {Rates(false), {QStringLiteral("3LN"), QStringLiteral("3LL"), QStringLiteral("2LL")},
            {QStringLiteral("3CT")}};
}

TClassLists QCLists()
{
    return {Rates(true),
            {QStringLiteral("3LN"), QStringLiteral("3LL"), QStringLiteral("2LL"),
             QStringLiteral("1LN"), QStringLiteral("1LL")},
            {QStringLiteral("3CT"), QStringLiteral("2CT"), QStringLiteral("1CT")}};
}

}  // namespace

TTesmoOldGeneralPage::TTesmoOldGeneralPage(TFormDeviceUI *AView, TKind AKind)
    : TTesmoGeneralPage(AView), FKind(AKind)
{
    BuildGroups();
    BuildLists();
    AddUpdateButton(FKind == TKind::QF ? "ButtonSetBaseSettings" : "ButtonSetBaseSetting", 4, 2);
    PageLayout::AddPanelButtom(this);
    HideForModel();
}

bool TTesmoOldGeneralPage::ShortLists() const
{
    // Without a form the firmware is unknown, and a QC page then takes the short lists. QF does
    // not count as short, because it has lists of its own.
    return FKind == TKind::QD || (FKind == TKind::QC && (!Form() || Form()->FirmwareGen() == fgBefore201));
}

void TTesmoOldGeneralPage::BuildGroups()
{
    AddSecurityGroup(0, 0, QStringLiteral("Range: 0~9999"));
    QGroupBox *Port = AddGroup("GroupCommunication", QStringLiteral("Communication"), 0, 1);
    AddSpinEdit(Port, 0, QStringLiteral("Address"), "EditDevAddr", "UpDownAddr", 1, 247,
                QStringLiteral("Range: 1~247"));
    // This combo and the two wiring combos start empty: their items depend on the firmware as well
    // as the kind, and BuildLists adds them.
    AddCombo(Port, 1, QStringLiteral("Baud Rate"), "ComboDevBaud", {}, QStringLiteral("bps"));
    QGroupBox *Wiring = AddGroup("GroupWiring", QStringLiteral("Wiring"), 0, 2);
    AddCombo(Wiring, 0, QStringLiteral("Voltage"), "ComboVWire", {});
    AddCombo(Wiring, 1, QStringLiteral("Current"), "ComboIWire", {});

    QGroupBox *Ratios = AddGroup("GroupRatios", QStringLiteral("PT and CT Ratios"), 1, 0);
    AddEdit(Ratios, 0, QStringLiteral("PT1"), "EditPT1", QStringLiteral("Range: 50.0~1000000.0"),
            QStringLiteral("V"));
    AddEdit(Ratios, 1, QStringLiteral("PT2"), "EditPT2", QStringLiteral("Range: 50.0~400.0"),
            QStringLiteral("V"));
    AddEdit(Ratios, 2, QStringLiteral("CT1"), "EditCT1", QStringLiteral("Range: 1~50000 or 5~50000"),
            QStringLiteral("A"));
    AddEdit(Ratios, 3, QStringLiteral("CT2"), "EditCT2", QStringLiteral("Range: 1 or 5"));
    // The unit of CT2 is a separate label with its own name, because LoadClassSettings hands that
    // name to ShowCT2Face.
    SettingsLayout::AddLabel(Ratios, QStringLiteral("A"), 3, 3, "LabelCT2Unit");

    QGroupBox *Other = AddGroup("GroupOther", QStringLiteral("Other"), 1, 1);
    AddSpinEdit(Other, 0, QStringLiteral("Turn On the Backlight"), "EditLightTime", "UpDown3", 0, 120,
                QStringLiteral("Range: 0~120"), QStringLiteral("min"));
    // HideForModel and NormaliseHiddenEdits look for this group under the same name, so a rename
    // must reach all three places.
    if (FKind != TKind::QD) {
        QGroupBox *Demand = AddGroup("GroupBox19", QStringLiteral("Demand"), 1, 2);
        AddSpinEdit(Demand, 0, QStringLiteral("Averaging Interval Window"), "EditDemandTime", "UpDown4",
                    1, 30, QStringLiteral("Range: 1~30"), QStringLiteral("min"));
    }
    AddRadioGroup("RadioGroupQMode", QStringLiteral("VAR Calculation Method"),
                  {QStringLiteral("Method 1 (True)"), QStringLiteral("Method 2 (Generalized)")}, 2, 0);
    if (FKind == TKind::QC)
        AddRadioGroup("RadioGroupVARPF", QStringLiteral("VAR/PF  Convention"),
                      {QStringLiteral("IEC"), QStringLiteral("IEEE")}, 2, 1);
    if (FKind != TKind::QF)
        AddRadioGroup("RadioGroupParity", QStringLiteral("Parity"),
                      {QStringLiteral("Even"), QStringLiteral("Odd"), QStringLiteral("None 2"),
                       QStringLiteral("None 1")},
                      3, 0, 4, 3);
}

// The lists are complete before the page loads a value, so that a code shows the item it is.
void TTesmoOldGeneralPage::BuildLists()
{
    TClassLists Lists = FKind == TKind::QF ? QFLists() : FKind == TKind::QD ? QDLists() : QCLists();
    // A QC page below "2.01" swaps the lists just chosen for those of QD, which drops 57600, 1LN,
    // 1LL and the smaller current wirings.
    if (FKind == TKind::QC && ShortLists())
        Lists = QDLists();
    findChild<QComboBox *>(QStringLiteral("ComboDevBaud"))->addItems(Lists.Rates);
    findChild<QComboBox *>(QStringLiteral("ComboVWire"))->addItems(Lists.Voltage);
    findChild<QComboBox *>(QStringLiteral("ComboIWire"))->addItems(Lists.Current);
    // Adding items to an empty combo selects the first one. Clearing that keeps the page from
    // showing 1200 or 3LN before a value has been loaded.
    for (const char *Name : {"ComboDevBaud", "ComboVWire", "ComboIWire"})
        findChild<QComboBox *>(QLatin1String(Name))->setCurrentIndex(-1);
}

void TTesmoOldGeneralPage::HideForModel()
{
    // Only a QC page from "2.01" on a meter of type lmD gets past this test. The groups are
    // hidden, not deleted, so their controls still exist and can be found by name.
    if (FKind != TKind::QC || ShortLists() || !Form() || Form()->SubType != lmD)
        return;
    findChild<QWidget *>(QStringLiteral("RadioGroupVARPF"))->hide();
    findChild<QWidget *>(QStringLiteral("GroupBox19"))->hide();
}

// Below "2.01" CT2 is an ordinary input; from "2.01" the meter reports its kind.
void TTesmoOldGeneralPage::LoadClassSettings()
{
    if (FKind != TKind::QC || !Form())
        return;
    // Below "2.01" a fixed 0 is passed and CT2Type is not consulted.
    ShowCT2Face("LabelCT2Unit", "EditCT2", Form()->FirmwareGen() == fgBefore201 ? 0 : Form()->CT2Type);
}

// A hidden demand window goes to the meter as well: it must read as an integer.
void TTesmoOldGeneralPage::NormaliseHiddenEdits()
{
    if (!HiddenByLayout("GroupBox19"))
        return;
    // Text that parses is rewritten as a plain number, so " 15 " becomes "15". Empty text or "abc"
    // becomes "1", the lowest value of the edit's range.
    auto *Edit = findChild<QLineEdit *>(QStringLiteral("EditDemandTime"));
    int Value = 0;
    Edit->setText(TextConvert::TryStrToInt(Edit->text().trimmed(), Value) ? QString::number(Value)
                                                                           : QStringLiteral("1"));
}

bool TTesmoOldGeneralPage::WriteSettings()
{
    // The QD page has a general writer of its own; QF and QC use the one the base class picks.
    if (FKind == TKind::QD)
        return Form()->WriteGeneralSettingsLD();
    return TTesmoGeneralPage::WriteSettings();
}
