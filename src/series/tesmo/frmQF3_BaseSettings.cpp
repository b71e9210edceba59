/*
 * Builds the settings page from group boxes on a grid and adapts it to the meter model. The
 * constructor creates every group for every model first, and LayOutForModel then hides those the
 * model lacks, so code that looks up an edit by its object name finds it on each model. After a
 * load, LoadClassSettings refreshes the mirrored half-cycle edit and the CT secondaries.
 * NormaliseHiddenEdits puts valid numbers into the hidden edits, which the user cannot correct.
 * The object names tie all this together and must agree between the builders and the tables.
 */
#include "series/tesmo/frmQF3_BaseSettings.h"

#include "platform/TextConvert.h"
#include "series/tesmo/frmTesmoForm.h"
#include "shell/controls/PageLayout.h"
#include "shell/controls/SettingsLayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace {

// Both ports use this list. Its first entry, 1200, is also the fallback of NormaliseHiddenEdits,
// so a new rate put in front would change that fallback.
QStringList Rates()
{
    return {QStringLiteral("1200"), QStringLiteral("2400"), QStringLiteral("4800"), QStringLiteral("9600"),
            QStringLiteral("19200"), QStringLiteral("38400"), QStringLiteral("57600")};
}

QStringList Parities()
{
    return {QStringLiteral("Even"), QStringLiteral("Odd"), QStringLiteral("None 2"), QStringLiteral("None 1")};
}

// One check box of the seal group. Name becomes the object name, by which the hidden lists refer
// to the box.
struct TSealCheck
{
    const char *Name;
    const char *Caption;
};
// The array order is the row order on the page. The last box is hidden on every model but lmC, and
// standing last it leaves no gap between the others.
const TSealCheck SealChecks[] = {
    {"CheckDeviceRunTime", "Device Run-Time"},
    {"CheckCommCh1", "Communication Channel 1"},
    {"CheckDICounters", "DI Counters"},
    {"CheckCommCh2", "Communication Channel 2"},
    {"CheckClockandTOU", "Device Clock + TOU Related"},
};

// What each model lacks. A Tesmo A has no rated values and no thresholds; a Tesmo D keeps only
// the first port, the ratios, the radio groups but VAR/PF, two seal options and "Other".
const char *const HiddenOfA =
    "CheckClockandTOU GroupBoxRatedValue GroupBoxVoltageSag GroupBoxVoltageFail GroupBoxOverCurrent";
const char *const HiddenOfB = "CheckClockandTOU";
// The two literals join into one string, so the blank that ends the first one is needed to keep
// GroupBoxWiringCheck and GroupBoxCommCh2 apart.
const char *const HiddenOfD =
    "RadioGroupVARPF CheckDICounters CheckCommCh2 CheckClockandTOU GroupBoxDemand GroupBoxWiringCheck "
    "GroupBoxCommCh2 GroupBoxRatedValue GroupBoxVoltageSag GroupBoxVoltageFail GroupBoxOverCurrent";

// The edits of a hidden group go to the meter as well: each must read as a number. An integer
// edit takes the integer its text reads as, a decimal edit the number in general form; a text
// that is no number takes the default.
struct THiddenEdit
{
    // The row takes effect only when HiddenByLayout reports this group as hidden.
    const char *Group;
    const char *Edit;
    // Chooses the parser in ValidNumberText. When false, Default is converted to int, so it should
    // be a whole number.
    bool Decimal;
    double Default;
};
// Each default lies within the range that its edit shows as a hint. EditOverIHalfcycle has no row,
// because a new text in EditSAGHalfcycle is copied to it through textChanged.
const THiddenEdit HiddenEdits[] = {
    {"GroupBoxDemand", "EditDemandCycle", false, 15},
    {"GroupBoxDemand", "EditDemandSubCycle", false, 1},
    {"GroupBoxWiringCheck", "EditWiringPF", true, 1.0},
    {"GroupBoxCommCh2", "EditDevAddr2", false, 1},
    {"GroupBoxRatedValue", "EditRatedU", false, 400},
    {"GroupBoxRatedValue", "EditRatedI", true, 5.0},
    {"GroupBoxVoltageSag", "EditSAGLevel", false, 50},
    {"GroupBoxVoltageSag", "EditSAGHalfcycle", false, 10},
    {"GroupBoxVoltageFail", "EditVFailLevel", false, 20},
    {"GroupBoxOverCurrent", "EditOverILevel", false, 100},
};

// Returns a text that is always a number. With Decimal false and Default 15, " 20 " is trimmed and
// gives "20", while "abc" or an empty text gives "15". Ranges are not checked here, so "300" stays
// "300" even for an address.
QString ValidNumberText(const QString &Text, bool Decimal, double Default)
{
    if (Decimal) {
        double Value = 0;
        return TextConvert::FloatToStr(TextConvert::TryStrToFloat(Text.trimmed(), Value) ? Value : Default);
    }
    int Value = 0;
    return QString::number(TextConvert::TryStrToInt(Text.trimmed(), Value) ? Value : int(Default));
}

}  // namespace

TFrameQF3_BaseSettings::TFrameQF3_BaseSettings(TFormDeviceUI *AView) : TTesmoGeneralPage(AView)
{
    setObjectName(QStringLiteral("FrameQF3_BaseSettings"));
    BuildPortGroups();
    BuildRatioGroups();
    BuildSealGroup();
    BuildDemandAndWiringCheck();
    BuildRadioGroups();
    BuildThresholdGroups();
    AddUpdateButton("ButtonSetBaseSetting", 8, 2);
    PageLayout::AddPanelButtom(this);
    // EditSAGHalfcycle must exist by now, as findChild gives null for an unknown name and nothing
    // would be connected.
    connect(findChild<QLineEdit *>(QStringLiteral("EditSAGHalfcycle")), &QLineEdit::textChanged, this,
            &TFrameQF3_BaseSettings::EditSAGHalfcycleChange);
    // Comes after all builders, because it hides widgets that it looks up by name.
    LayOutForModel();
    FinishGeneralPage();
}

void TFrameQF3_BaseSettings::BuildPortGroups()
{
    AddSecurityGroup(0, 0, QStringLiteral("Range: 0~9999"));
    QGroupBox *One = AddGroup("GroupBoxCommCh1", QStringLiteral("Communication Channel 1"), 0, 1);
    // The limits are given twice, as numbers for the spin control and as text in the hint, and
    // have to be changed together. The same holds for the other spin edits on this page.
    AddSpinEdit(One, 0, QStringLiteral("Address"), "EditDevAddr", "UpDown5", 1, 247,
                QStringLiteral("Range: 1~247"));
    AddCombo(One, 1, QStringLiteral("Baud Rate"), "ComboBaudrate", Rates(), QStringLiteral("bps"));
    AddCombo(One, 2, QStringLiteral("Parity"), "ComboParity", Parities());
    // Repeats the rows of the first channel, with a 2 at the end of each object name. On a model D
    // this group is hidden and NormaliseHiddenEdits looks after its address and baud rate.
    QGroupBox *Two = AddGroup("GroupBoxCommCh2", QStringLiteral("Communication Channel 2"), 0, 2);
    AddSpinEdit(Two, 0, QStringLiteral("Address"), "EditDevAddr2", "UpDown6", 1, 247,
                QStringLiteral("Range: 1~247"));
    AddCombo(Two, 1, QStringLiteral("Baud Rate"), "ComboBaudrate2", Rates(), QStringLiteral("bps"));
    AddCombo(Two, 2, QStringLiteral("Parity"), "ComboParity2", Parities());
}

void TFrameQF3_BaseSettings::BuildRatioGroups()
{
    QGroupBox *Wiring = AddGroup("GroupBoxWiring", QStringLiteral("Wiring"), 1, 0);
    AddCombo(Wiring, 0, QStringLiteral("Voltage"), "ComboVWire",
             {QStringLiteral("3LN"), QStringLiteral("3LL"), QStringLiteral("2LL"), QStringLiteral("1LN"),
              QStringLiteral("1LL")});
    AddCombo(Wiring, 1, QStringLiteral("Current"), "ComboIWire",
             {QStringLiteral("3CT"), QStringLiteral("2CT"), QStringLiteral("1CT")});

    // Spans two grid rows, so it stands beside both the Wiring group and the Other group in the
    // first column.
    QGroupBox *Ratios = AddGroup("GroupBoxRatios", QStringLiteral("PT and CT Ratios"), 1, 1, 2, 1);
    const QString CT1Hint = QStringLiteral("Range: 1~50000 or 5~50000");
    AddEdit(Ratios, 0, QStringLiteral("PT1"), "EditPT1", QStringLiteral("Range: 50.0~1000000.0"),
            QStringLiteral("V"));
    AddEdit(Ratios, 1, QStringLiteral("PT2"), "EditPT2", QStringLiteral("Range: 50.0~400.0"),
            QStringLiteral("V"));
    AddEdit(Ratios, 2, QStringLiteral("CT1"), "EditCT1", CT1Hint, QStringLiteral("A"));
    AddEdit(Ratios, 3, QStringLiteral("CT2"), "EditCT2", QStringLiteral("Range: 1 or 5"));
    // This unit is a label with a name of its own, unlike the units passed to AddEdit, because
    // LoadClassSettings hands that name to ShowCT2Face. LabelCT42Unit is made the same way.
    SettingsLayout::AddLabel(Ratios, QStringLiteral("A"), 3, 3, "LabelCT2Unit");
    AddEdit(Ratios, 4, QStringLiteral("CT41"), "EditCT41", CT1Hint, QStringLiteral("A"));
    AddEdit(Ratios, 5, QStringLiteral("CT42"), "EditCT42", QStringLiteral("Range: 1 or 5"));
    SettingsLayout::AddLabel(Ratios, QStringLiteral("A"), 5, 3, "LabelCT42Unit");

    QGroupBox *Other = AddGroup("GroupBoxOther", QStringLiteral("Other"), 2, 0);
    AddSpinEdit(Other, 0, QStringLiteral("Turn On the Backlight"), "EditLightTime", "UpDown3", 0, 120,
                QStringLiteral("Range: 0~120"), QStringLiteral("min"));
}

void TFrameQF3_BaseSettings::BuildSealGroup()
{
    QGroupBox *Seals =
        AddGroup("GroupBoxSeals", QStringLiteral("Non-Standard Seal Options of Seals"), 1, 2);
    int Row = 0;
    // Row goes up by one with each box. After the five boxes it is 5, which places the note
    // directly below them, and a longer array moves the note down by itself.
    for (const TSealCheck &Seal : SealChecks)
        SettingsLayout::AddCheck(Seals, Row++, 0, Seal.Name, QLatin1String(Seal.Caption));
    SettingsLayout::AddLabel(Seals, QStringLiteral("Note: Some parameters cannot be set when seals "
                                                   "status is sealed!"),
                             Row, 0, "LabelSealNote");
}

void TFrameQF3_BaseSettings::BuildDemandAndWiringCheck()
{
    QGroupBox *Demand = AddGroup("GroupBoxDemand", QStringLiteral("Demand"), 2, 2);
    AddCombo(Demand, 0, QStringLiteral("Type"), "ComboDemandType",
             {QStringLiteral("Sliding Window Demand"), QStringLiteral("Fixed Window Demand"),
              QStringLiteral("Rolling Window Demand"), QStringLiteral("Thermal Demand")});
    AddSpinEdit(Demand, 1, QStringLiteral("Averaging Interval Window"), "EditDemandCycle", "UpDown1", 1,
                30, QStringLiteral("Range: 1~30"), QStringLiteral("min"));
    AddSpinEdit(Demand, 2, QStringLiteral("Sub-Interval"), "EditDemandSubCycle", "UpDown2", 1, 30,
                QStringLiteral("Range: 1~30"), QStringLiteral("min"));

    // Only the expected power factor of this group needs a row in HiddenEdits, since the check box
    // and the combo hold no free text.
    QGroupBox *Check = AddGroup("GroupBoxWiringCheck", QStringLiteral("Wiring Check"), 5, 1);
    SettingsLayout::AddCheck(Check, 0, 1, "CheckWiringCheck", QStringLiteral("Enabled"));
    AddEdit(Check, 1, QStringLiteral("Expected Power Factor"), "EditWiringPF",
            QStringLiteral("Range: -1.0~1.0"));
    AddCombo(Check, 2, QStringLiteral("Expected Load Type"), "ComboWiringLoadType",
             {QStringLiteral("R"), QStringLiteral("L"), QStringLiteral("C")});
}

void TFrameQF3_BaseSettings::BuildRadioGroups()
{
    // One list serves the three direction groups, so their options keep the same order.
    const QStringList Directions = {QStringLiteral("Positive"), QStringLiteral("Negative")};
    AddRadioGroup("RadioGroupIaDirection", QStringLiteral("I L1 Direction"), Directions, 3, 0);
    AddRadioGroup("RadioGroupIbDirection", QStringLiteral("I L2 Direction"), Directions, 3, 1);
    AddRadioGroup("RadioGroupIcDirection", QStringLiteral("I L3 Direction"), Directions, 3, 2);
    AddRadioGroup("RadioGroupINValueType", QStringLiteral("I N Value"),
                  {QStringLiteral("Calculated"), QStringLiteral("Measured")}, 4, 0);
    AddRadioGroup("RadioGroupEnergyType", QStringLiteral("Energy Reading"),
                  {QStringLiteral("Primary"), QStringLiteral("Secondary")}, 4, 1);
    AddRadioGroup("RadioGroupQMode", QStringLiteral("VAR Calculation Method"),
                  {QStringLiteral("Method 1 (True)"), QStringLiteral("Method 2 (Generalized)")}, 4, 2);
    // Hidden on a model D, yet without a row in HiddenEdits, as that table covers line edits only.
    AddRadioGroup("RadioGroupVARPF", QStringLiteral("VAR/PF  Convention"),
                  {QStringLiteral("IEC"), QStringLiteral("IEEE")}, 5, 0);
}

// HiddenOfA and HiddenOfD name all four of these groups, so their six editable values each have a
// row in HiddenEdits. A new edit in one of them needs a row there too.
void TFrameQF3_BaseSettings::BuildThresholdGroups()
{
    QGroupBox *Rated = AddGroup("GroupBoxRatedValue", QString(), 5, 2);
    AddEdit(Rated, 0, QStringLiteral("Rated Voltage:"), "EditRatedU", QStringLiteral("Range: 50~400"),
            QStringLiteral("V"));
    AddEdit(Rated, 1, QStringLiteral("Rated Current:"), "EditRatedI", QStringLiteral("Range: 0.5~5"),
            QStringLiteral("A"));
    QGroupBox *Sag = AddGroup("GroupBoxVoltageSag", QStringLiteral("Voltage Sag"), 6, 0);
    AddEdit(Sag, 0, QStringLiteral("Level Threshold:"), "EditSAGLevel", QStringLiteral("Range: 20~100"),
            QStringLiteral("%"));
    AddEdit(Sag, 1, QStringLiteral("Half-cycle Threshold:"), "EditSAGHalfcycle",
            QStringLiteral("Range: 4~200"), QStringLiteral("Half-cycle"));
    QGroupBox *Fail = AddGroup("GroupBoxVoltageFail", QStringLiteral("Voltage Fail"), 6, 1);
    AddEdit(Fail, 0, QStringLiteral("Threshold:"), "EditVFailLevel", QStringLiteral("Range: 20~100"),
            QStringLiteral("%"));
    QGroupBox *Over = AddGroup("GroupBoxOverCurrent", QStringLiteral("Over-Current"), 6, 2);
    AddEdit(Over, 0, QStringLiteral("Level Threshold:"), "EditOverILevel", QStringLiteral("Range: 50~150"),
            QStringLiteral("%"));
    // Read-only stops typing but not setText, so EditSAGHalfcycleChange can still fill this edit.
    AddEdit(Over, 1, QStringLiteral("Half-cycle Threshold:"), "EditOverIHalfcycle",
            QStringLiteral("Range: 4~200"), QStringLiteral("Half-cycle"))
        ->setReadOnly(true);
}

void TFrameQF3_BaseSettings::LayOutForModel()
{
    // Without a form the page is laid out as lmC, which hides nothing. A model that is none of
    // lmA, lmB and lmC takes the list of a Tesmo D.
    const int Model = Form() ? Form()->SubType : lmC;
    const char *Hidden = Model == lmA ? HiddenOfA : Model == lmB ? HiddenOfB : Model == lmC ? "" : HiddenOfD;
    // SkipEmptyParts makes the empty list of lmC yield no name at all instead of one empty name.
    // Each listed name must belong to a widget that the builders made, because the result of
    // findChild is used directly.
    for (const QString &Name : QString::fromLatin1(Hidden).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        findChild<QWidget *>(Name)->hide();
}

// Runs on textChanged, which Qt also emits when code sets the text, so loaded and normalised
// values are mirrored as well as typed ones.
void TFrameQF3_BaseSettings::EditSAGHalfcycleChange()
{
    findChild<QLineEdit *>(QStringLiteral("EditOverIHalfcycle"))
        ->setText(findChild<QLineEdit *>(QStringLiteral("EditSAGHalfcycle"))->text());
}

void TFrameQF3_BaseSettings::LoadClassSettings()
{
    // Copies the text explicitly, because textChanged does not fire when a load leaves
    // EditSAGHalfcycle with the text it already had.
    EditSAGHalfcycleChange();
    // Both CT secondaries follow the one CT2Type of the form. The form must exist here, unlike in
    // LayOutForModel, which has a fallback.
    ShowCT2Face("LabelCT2Unit", "EditCT2", Form()->CT2Type);
    ShowCT2Face("LabelCT42Unit", "EditCT42", Form()->CT2Type);
}

// A hidden second port without a baud rate takes the first one.
void TFrameQF3_BaseSettings::NormaliseHiddenEdits()
{
    for (const THiddenEdit &Row : HiddenEdits) {
        // Edits in visible groups are left exactly as the user typed them.
        if (!HiddenByLayout(Row.Group))
            continue;
        auto *Edit = findChild<QLineEdit *>(QLatin1String(Row.Edit));
        Edit->setText(ValidNumberText(Edit->text(), Row.Decimal, Row.Default));
    }
    auto *Baud2 = findChild<QComboBox *>(QStringLiteral("ComboBaudrate2"));
    // An index below 0 means that nothing is selected. Index 0 is the first entry of Rates(),
    // 1200, and not the rate chosen for the first port. A rate that is already selected is kept.
    if (HiddenByLayout("GroupBoxCommCh2") && Baud2->currentIndex() < 0)
        Baud2->setCurrentIndex(0);
}
