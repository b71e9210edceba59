// The alarm, I/O module, network module and waveform settings pages of the Varnik view: their
// lists by firmware, the rules that tie controls together, the commands they queue, and the
// copy between the controls and the settings image.
#include "VarnikViewFixture.h"
#include "VarnikWriterTestSupport.h"

#include "ScriptedPrompt.h"
#include "series/varnik/VarnikAlarmItems.h"
#include "series/varnik/VarnikIOKeyRows.h"
#include "series/varnik/frmQB_IOModules1Settings.h"
#include "series/varnik/frmQB_NetModuleSettings2.h"
#include "series/varnik/frmVarnik.h"
#include "shell/controls/IPAddressEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <span>
#include <tuple>
#include <utility>

using namespace VarnikTest;

namespace {

// Tests that go through several cases call OpenPage and TearDown in each round, so every case
// starts on a new window. The framework calls TearDown once more after the body, so it has to bear
// being called twice in a row.
class VarnikModuleSettingsPages : public VarnikViewTest
{
protected:
    void OpenPage(int PageIndex, const char *Firmware, int Model = imB, bool Tcp = false)
    {
        // A failed assertion in here ends only this helper, not the test that called it.
        Open(Model, QLatin1String(Firmware), Tcp, true, &NewView<TFormVarnik>);
        ASSERT_TRUE(Show(PageIndex));
    }
    TSettingsPage *Settings() const { return TSettingsPage::Of(Page()); }
    // Gives null if the page has no combo box of that name; a control of another type with the
    // name does not count.
    QComboBox *Combo(const QString &Name) const { return Page()->findChild<QComboBox *>(Name); }
    QLineEdit *Edit(const QString &Name) const { return Page()->findChild<QLineEdit *>(Name); }
    // Yes to the question; the requests the click queued.
    QStringList Click(const char *Button, ScriptedPrompt &Prompts)
    {
        // Opening the page may have queued commands of its own, so the queue is emptied before the
        // click. The answer must be lined up before it too, because the question is asked while
        // click() runs.
        Form->CommandQueue.clear();
        Prompts.reply(PromptYes);
        Control<QPushButton>(Button)->click();
        return Form->CommandQueue;
    }
};

// Whether the control shows the button face (an input that does not apply), else the window colour.
bool Greyed(const QWidget *Control)
{
    // Looks at the colour alone and says nothing about whether the control is enabled: the unused
    // slope points are greyed but enabled, the automatic IP edits both greyed and disabled.
    return Control->palette().color(QPalette::Base) == QApplication::palette(Control).color(QPalette::Button);
}

}  // namespace

// ---- alarm ----

TEST_F(VarnikModuleSettingsPages, AlarmItemListsFollowTheFirmware)
{
    // The versions sit on both sides of each change: 48 items before 1.40, three more from there,
    // and another 29 from 3.01, which makes 80.
    const std::pair<const char *, int> Cases[] = {{"1.39", 48}, {"1.40", 51}, {"3.00", 51}, {"3.01", 80}};
    for (const auto &[Firmware, Count] : Cases) {
        SCOPED_TRACE(Firmware);
        OpenPage(qbAlarmSettings, Firmware);
        // The first and the last of the sixteen rules stand for the rest.
        for (int Rule : {1, 16})
            EXPECT_EQ(Combo(QStringLiteral("ComboAlarmVar%1").arg(Rule))->count(), Count);
        const QComboBox *First = Combo(QStringLiteral("ComboAlarmVar1"));
        // Longer lists add entries at the end, so these positions hold for every firmware in the
        // table. The settings keep an item as its index, so an entry inserted further up would
        // make a stored code show another item.
        EXPECT_EQ(First->itemText(0), "Frequency (Hz)");
        EXPECT_EQ(First->itemText(13), "I N (A)");
        EXPECT_EQ(First->itemText(21), "VAR Total (kvar)");
        EXPECT_EQ(First->itemText(29), "Pwr Factor Total");
        EXPECT_EQ(First->itemText(32), "Load Type (Integer)");
        EXPECT_EQ(First->itemText(41), "AI 311 (Integer)");
        EXPECT_EQ(First->itemText(47), "VA Demand (kVA)");
        if (Count > 48) {
            EXPECT_EQ(First->itemText(50), "Dmd I C (A)");
        }
        if (Count > 51) {
            EXPECT_EQ(First->itemText(51), "Reverse Phase Sequence");
            EXPECT_EQ(First->itemText(79), "DI 324");
        }
        // The "none" entry and eight more. The condition texts begin with two blanks, which the
        // comparisons in this file have to include.
        EXPECT_EQ(Combo(QStringLiteral("ComboAlarmOutputRO_3"))->count(), 9);
        EXPECT_EQ(Combo(QStringLiteral("ComboAlarmCondition3"))->itemText(1), "  =");
        TearDown();
    }
}

// An item the firmware's list lacks shows nothing and goes back as the meter's own code; the
// relay "none" entry (index 0) is an entry.
TEST_F(VarnikModuleSettingsPages, AnAlarmItemWithoutAnEntryKeepsTheMetersCode)
{
    OpenPage(qbAlarmSettings, "1.39");
    // Firmware 1.39 lists items 0 to 47, so 50 has no entry and 47 is the last that has one.
    Form->Settings.SetInt(u"AlarmRule2Items", 50);
    Form->Settings.SetInt(u"AlarmRule3Items", 47);
    Form->Settings.SetInt(u"AlarmRule3ToRO", 0);
    Form->Settings.SetInt(u"AlarmRule4Operator", 7);
    Settings()->LoadSettings();
    // Index -1 means that nothing is selected. Storing must take it as "leave the key alone";
    // writing it as a value would replace the meter's 50 by -1.
    EXPECT_EQ(Combo(QStringLiteral("ComboAlarmVar2"))->currentIndex(), -1);
    Settings()->StoreSettings();
    EXPECT_EQ(Form->Settings.Int(u"AlarmRule2Items"), 50);
    EXPECT_EQ(Form->Settings.Int(u"AlarmRule3Items"), 47);
    EXPECT_EQ(Form->Settings.Int(u"AlarmRule3ToRO"), 0);
    EXPECT_EQ(Form->Settings.Int(u"AlarmRule4Operator"), 7);
}

// Loading applies what the item rules show and hide, and keeps the meter's condition and
// setpoint; the user's pick of an item applies the rule's values as well.
TEST_F(VarnikModuleSettingsPages, AlarmItemRulesRunOnLoadAndOnChange)
{
    OpenPage(qbAlarmSettings, "3.01");
    // Three kinds of item: 51 is the reverse phase sequence, 60 a digital input and 9 a measured
    // value. Their conditions and setpoints differ from what a user's pick would set, so a rule
    // that overwrites them on loading shows up.
    Form->Settings.SetInt(u"AlarmRule1Items", 51);
    Form->Settings.SetInt(u"AlarmRule1Operator", 2);
    Form->Settings.SetStr(u"AlarmRule1TargetValue", QStringLiteral("12"));
    Form->Settings.SetInt(u"AlarmRule2Items", 60);
    Form->Settings.SetInt(u"AlarmRule2Operator", 0);
    Form->Settings.SetStr(u"AlarmRule2TargetValue", QStringLiteral("1"));
    Form->Settings.SetInt(u"AlarmRule3Items", 9);
    Form->Settings.SetInt(u"AlarmRule3Operator", 2);
    Settings()->LoadSettings();

    EXPECT_TRUE(Combo(QStringLiteral("ComboAlarmCondition1"))->isHidden());
    // The condition is hidden but keeps the loaded index 2, and the setpoint keeps its 12. A pick
    // of the same item further down resets both to 0.
    EXPECT_EQ(Combo(QStringLiteral("ComboAlarmCondition1"))->currentIndex(), 2);
    EXPECT_TRUE(Edit(QStringLiteral("EditAlarmTarget1"))->isHidden());
    EXPECT_EQ(Edit(QStringLiteral("EditAlarmTarget1"))->text(), "12");

    // A digital input shows its condition but locks it, and only the setpoint can be edited. The
    // loaded \"  >\" stays although a pick of such an item would set \"  =\".
    EXPECT_FALSE(Combo(QStringLiteral("ComboAlarmCondition2"))->isHidden());
    EXPECT_EQ(Combo(QStringLiteral("ComboAlarmCondition2"))->currentText(), "  >");
    EXPECT_FALSE(Combo(QStringLiteral("ComboAlarmCondition2"))->isEnabled());
    EXPECT_TRUE(Edit(QStringLiteral("EditAlarmTarget2"))->isEnabled());
    EXPECT_EQ(Edit(QStringLiteral("EditAlarmTarget2"))->text(), "1");

    EXPECT_TRUE(Combo(QStringLiteral("ComboAlarmCondition3"))->isEnabled());
    EXPECT_EQ(Combo(QStringLiteral("ComboAlarmCondition3"))->currentText(), "  <");

    // Stored untouched: the meter's values go back.
    Settings()->StoreSettings();
    // Hidden and locked controls are stored like the others, so each must still hold what was
    // loaded.
    EXPECT_EQ(Form->Settings.Int(u"AlarmRule1Operator"), 2);
    EXPECT_EQ(Form->Settings.Str(u"AlarmRule1TargetValue"), "12");
    EXPECT_EQ(Form->Settings.Int(u"AlarmRule2Operator"), 0);

    // The user picks the reverse phase sequence and a digital input: the rules set their values.
    Combo(QStringLiteral("ComboAlarmVar3"))->setCurrentIndex(51);
    // Rule 3 was loaded with condition 2, so index 0 here comes from the pick and not from the
    // settings.
    EXPECT_TRUE(Combo(QStringLiteral("ComboAlarmCondition3"))->isHidden());
    EXPECT_EQ(Combo(QStringLiteral("ComboAlarmCondition3"))->currentIndex(), 0);
    EXPECT_EQ(Edit(QStringLiteral("EditAlarmTarget3"))->text(), "0");
    // Going straight from the reverse phase sequence to a digital input has to undo the hiding as
    // well as set and lock the condition.
    Combo(QStringLiteral("ComboAlarmVar3"))->setCurrentIndex(60);
    EXPECT_FALSE(Combo(QStringLiteral("ComboAlarmCondition3"))->isHidden());
    EXPECT_EQ(Combo(QStringLiteral("ComboAlarmCondition3"))->currentText(), "  =");
    EXPECT_FALSE(Combo(QStringLiteral("ComboAlarmCondition3"))->isEnabled());

    // Back to a measured item: both shown with the values the rule left, the condition free.
    Combo(QStringLiteral("ComboAlarmVar1"))->setCurrentIndex(0);
    // Rule 1 was loaded with item 51 and never picked before, so its setpoint is still the loaded
    // 12.
    EXPECT_FALSE(Combo(QStringLiteral("ComboAlarmCondition1"))->isHidden());
    EXPECT_FALSE(Edit(QStringLiteral("EditAlarmTarget1"))->isHidden());
    EXPECT_EQ(Edit(QStringLiteral("EditAlarmTarget1"))->text(), "12");
    Combo(QStringLiteral("ComboAlarmVar2"))->setCurrentIndex(5);
    EXPECT_TRUE(Combo(QStringLiteral("ComboAlarmCondition2"))->isEnabled());
}

TEST_F(VarnikModuleSettingsPages, AlarmUpdateDeviceStoresAndQueuesTheBlockAndItsReadBack)
{
    OpenPage(qbAlarmSettings, "3.01");
    // Starts from an image whose values are all valid, so that the three changes below are the
    // ones that matter to the words checked.
    FillValidImage(Form->Settings);
    Settings()->LoadSettings();
    Control<QCheckBox>("CheckEnabledAlarm")->setChecked(true);
    Control<QCheckBox>("CheckEnabledAlarm7And8")->setChecked(true);
    Edit(QStringLiteral("EditAlarmDelay16"))->setText(QStringLiteral("250"));
    ScriptedPrompt Prompts;
    const QStringList Queued = Click("ButtonSetAlarmSettings", Prompts);
    EXPECT_EQ(Prompts.texts(), QStringList{TSettingsPage::UpdateQuestion()});
    // Two writes carry the block and the read-back comes last, so the meter is asked for its
    // values after it has been given the new ones. The read covers 88 registers, 0x1046 to 0x109D.
    ASSERT_EQ(Queued.size(), 3);
    EXPECT_EQ(Queued.at(2), ReadText(0x1046, 88));
    const QMap<int, int> Words = WrittenWords(Queued);
    EXPECT_EQ(Words.value(0x1046), 1);
    // The enabling bits go by pairs of rules: 1 and 2 have bit 0, so 7 and 8 have bit 3 and the
    // word is 8.
    EXPECT_EQ(Words.value(0x1049), 1 << 3);
    // Each rule takes five registers from 0x104E. Rule 16 has index 15 and its delay is the fourth
    // register, so the address is 0x104E + 75 + 3 = 0x109C.
    EXPECT_EQ(Words.value(0x104E + 5 * 15 + 3), 25);   // 250 ms in 10 ms steps
}

// ---- I/O modules ----

TEST_F(VarnikModuleSettingsPages, ModuleTypeCommandByModelFlagAndEnabling)
{
    struct Case
    {
        const char *Name;
        int Model;
        int First, Third;   // the items chosen (-1: none)
        const char *Flag;
        bool FirstEnabled;
        QStringList Expected;
    };
    const QString ReadBack = QStringLiteral("01,03,F2,00,00,03");
    // The first list is written to F200 and the third to F202, with function B0 on imBase and 6A
    // on the other models here. The last byte for the third list follows the flag, 30 for \"0\"
    // and 31 for \"1\"; with an empty flag that write is left out. The read-back of three
    // registers is queued in every case.
    const Case Cases[] = {
        {"VarnikA", imA, 1, 0, "1", true,
         {"01,6A,F2,00,00,01,02,44,30", "01,6A,F2,02,00,01,02,43,31", ReadBack}},
        {"VarnikC", imC, 0, 1, "0", true,
         {"01,6A,F2,00,00,01,02,41,30", "01,6A,F2,02,00,01,02,46,30", ReadBack}},
        {"Varnik", imBase, 0, 1, "1", true,
         {"01,B0,F2,00,00,01,02,41,30", "01,B0,F2,02,00,01,02,46,31", ReadBack}},
        {"EmptyFlag", imA, 1, 0, "", true, {"01,6A,F2,00,00,01,02,44,30", ReadBack}},
        {"NothingChosen", imB, -1, -1, "1", true, {ReadBack}},
        {"DisabledList", imA, 1, -1, "1", false, {ReadBack}},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Name);
        OpenPage(qbIOModules1Settings, "3.01", C.Model);
        // The lists are enabled first so that a choice can be made in them, whatever the model.
        Form->ModulePresent.fill(true);
        View()->EnableModuleTypeCombos();
        Combo(QStringLiteral("ComboIOM1_Type"))->setCurrentIndex(C.First);
        Combo(QStringLiteral("ComboIOM3_Type"))->setCurrentIndex(C.Third);
        Control<QLabel>("LabelIOM3_AIFlag")->setText(QLatin1String(C.Flag));
        // Disabling comes after the choice, so the first list still has index 1 selected. The
        // command must pass it over because it is disabled, not because it is empty.
        if (!C.FirstEnabled) {
            Form->ModulePresent.fill(false);
            View()->EnableModuleTypeCombos();
        }
        ScriptedPrompt Prompts;
        EXPECT_EQ(Click("ButtonModuleType", Prompts), C.Expected);
        EXPECT_EQ(Prompts.texts(), QStringList{TSettingsPage::UpdateQuestion()});
        TearDown();
    }
}

// The meter's read-back of the types chooses the lists and the flag.
TEST_F(VarnikModuleSettingsPages, ModuleTypeReadBackSelectsTheLists)
{
    OpenPage(qbIOModules1Settings, "3.01", imA);
    // The words are those the type command writes: 44,30 at F200 is the first list's second entry,
    // and 46,31 at F202 is the third list's second entry with flag \"1\". The word between them is
    // 0 and changes neither list.
    View()->ShowRegisters(0xF200, {0x4430, 0, 0x4631});
    EXPECT_EQ(Combo(QStringLiteral("ComboIOM1_Type"))->currentText(), "Pluvex-IO12");
    EXPECT_EQ(Combo(QStringLiteral("ComboIOM3_Type"))->currentText(), "Pluvex-IO32");
    EXPECT_EQ(Control<QLabel>("LabelIOM3_AIFlag")->text(), "1");
    // The label is hidden and serves as storage: it carries the flag from the read-back to the
    // next type command.
    EXPECT_TRUE(Control<QLabel>("LabelIOM3_AIFlag")->isHidden());
    ScriptedPrompt Prompts;
    // With No for an answer the click must queue nothing, not even the read-back.
    Prompts.reply(PromptNo);
    Form->CommandQueue.clear();
    Control<QPushButton>("ButtonModuleType")->click();
    EXPECT_TRUE(Form->CommandQueue.isEmpty());
}

TEST_F(VarnikModuleSettingsPages, RelayOutputModeIsARadioPairWithNone)
{
    for (int Set : {1, 2}) {
        SCOPED_TRACE(Set);
        OpenPage(Set == 1 ? qbIOModules1Settings : qbIOModules2Settings, "3.01");
        // Both pages have the same controls and keys, told apart by the set number: M31_ on the
        // first page and M32_ on the second.
        const QString Key = QStringLiteral("M3%1_ROOutput").arg(Set);
        auto *Latch = Control<QRadioButton>(QStringLiteral("RadioButtonM3%1_ROOutput0").arg(Set).toLatin1().constData());
        auto *Momentary = Control<QRadioButton>(QStringLiteral("RadioButtonM3%1_ROOutput1").arg(Set).toLatin1().constData());
        ASSERT_NE(Latch, nullptr);
        ASSERT_NE(Momentary, nullptr);
        // A code past the pair shows as its second button and goes back as the meter's own.
        const std::tuple<int, int, int> Cases[] = {{0, 0, 0}, {1, 1, 1}, {3, 1, 3}, {-1, -1, -1}, {0, 0, 0}};
        // The order of the rows matters. The -1 follows a checked button, so the page has to clear
        // a pair that normally keeps one button checked, and the last 0 shows that the pair can be
        // set again afterwards.
        for (const auto &[Loaded, Shown, Stored] : Cases) {
            SCOPED_TRACE(Loaded);
            Form->Settings.SetInt(Key, Loaded);
            Settings()->LoadSettings();
            EXPECT_EQ(Latch->isChecked(), Shown == 0);
            EXPECT_EQ(Momentary->isChecked(), Shown == 1);
            Settings()->StoreSettings();
            EXPECT_EQ(Form->Settings.Int(Key), Stored);
        }
        TearDown();
    }
}

TEST_F(VarnikModuleSettingsPages, SlopeShadingGreysTheUnusedPoints)
{
    OpenPage(qbIOModules2Settings, "3.01");
    struct Case
    {
        int Slope;
        bool Point2, Point3;
    };
    // True means greyed. Slope 0 needs points 1 and 4 only, slope 1 also point 2, and slope 2 all
    // four. Without a valid slope nothing is greyed.
    const Case Cases[] = {{0, true, true}, {1, false, true}, {2, false, false}, {-1, false, false}};
    for (int Output : {1, 2}) {
        for (const Case &C : Cases) {
            SCOPED_TRACE(std::to_string(Output) + " " + std::to_string(C.Slope));
            // Only one output's slope changes at a time, and the page is loaded again for each, so
            // the shading must follow the new value in both directions.
            Form->Settings.SetInt(QStringLiteral("M22_AO%1Slope").arg(Output), C.Slope);
            Settings()->LoadSettings();
            for (const char *Range : {"Input", "Output"}) {
                auto Point = [&](int N) {
                    return Edit(QStringLiteral("EditM22_AO%1%2Point%3").arg(Output).arg(QLatin1String(Range)).arg(N));
                };
                EXPECT_FALSE(Greyed(Point(1)));
                EXPECT_EQ(Greyed(Point(2)), C.Point2);
                EXPECT_EQ(Greyed(Point(3)), C.Point3);
                EXPECT_FALSE(Greyed(Point(4)));
                // Greying is a hint only: the point can still be edited.
                EXPECT_TRUE(Point(2)->isEnabled());
            }
        }
    }
    // The user's choice shades at once.
    Combo(QStringLiteral("ComboM22_AO1Slope"))->setCurrentIndex(0);
    // Output 1 was last loaded with slope -1, which greys nothing, so the shade must come from the
    // pick itself without another load.
    EXPECT_TRUE(Greyed(Edit(QStringLiteral("EditM22_AO1InputPoint3"))));
}

TEST_F(VarnikModuleSettingsPages, IOModuleFirmwareGates)
{
    struct Case
    {
        const char *Firmware;
        bool TypesEnabled, CurveShown;
    };
    // Two separate limits: the type lists are enabled from 1.40, and the curve box is shown from
    // 3.01. Each has a version just below it in the table.
    for (const Case &C : {Case{"1.39", false, false}, Case{"1.40", true, false}, Case{"3.00", true, false},
                          Case{"3.01", true, true}}) {
        for (int Set : {1, 2}) {
            SCOPED_TRACE(std::string(C.Firmware) + " " + std::to_string(Set));
            OpenPage(Set == 1 ? qbIOModules1Settings : qbIOModules2Settings, C.Firmware);
            EXPECT_EQ(Combo(QStringLiteral("ComboM2%1_AOType").arg(Set))->isEnabled(), C.TypesEnabled);
            EXPECT_EQ(Combo(QStringLiteral("ComboM3%1_AIType").arg(Set))->isEnabled(), C.TypesEnabled);
            // On older firmware the type list is disabled but still on view, unlike the curve box,
            // which is hidden.
            EXPECT_FALSE(Combo(QStringLiteral("ComboM3%1_AIType").arg(Set))->isHidden());
            EXPECT_EQ(Control(QStringLiteral("GroupBoxM2%1_AOCurve").arg(Set).toLatin1().constData())->isHidden(), !C.CurveShown);
            // The lists for the module types are on the first page only, so the lookup has to give
            // null on the second.
            EXPECT_EQ(Control("ComboIOM1_Type") != nullptr, Set == 1);
            // Thirty channels, 0 to 29, with the power factor total last; it has the same position
            // in the alarm item list.
            EXPECT_EQ(Combo(QStringLiteral("ComboM2%1_AO1RawCh").arg(Set))->count(), 30);
            EXPECT_EQ(Combo(QStringLiteral("ComboM2%1_AO2RawCh").arg(Set))->itemText(29), "Pwr Factor Total");
            TearDown();
        }
    }
}

// ---- network modules ----

TEST_F(VarnikModuleSettingsPages, AutomaticIPGreysTheAddressEditsAndManualGivesThemBack)
{
    // The two pages have controls of the same names and differ in the prefix of their settings
    // keys, so one body tests both.
    const std::pair<int, const char *> Pages[] = {{qbNetModuleSettings, "MNet_"}, {qbBACnetModuleSettings, "MBACnet_"}};
    const char *const Edits[] = {"MaskEditIP", "MaskEditSubnet", "MaskEditGateway", "MaskEditDNS1", "MaskEditDNS2"};
    for (const auto &[Index, Prefix] : Pages) {
        SCOPED_TRACE(Prefix);
        OpenPage(Index, "3.01");
        const QString P = QLatin1String(Prefix);
        Form->Settings.SetBool(P + QStringLiteral("AutoIP"), true);
        // Each part of an address is padded with blanks to three characters, the form the edits
        // show and the settings keep.
        Form->Settings.SetStr(P + QStringLiteral("IPAddr"), QStringLiteral("192.168.  1.  5"));
        Form->Settings.SetStr(P + QStringLiteral("DNS2"), QStringLiteral("  8.  8.  4.  4"));
        Settings()->LoadSettings();
        EXPECT_TRUE(Control<QRadioButton>("RadioAutoIP")->isChecked());
        for (const char *Name : Edits) {
            EXPECT_FALSE(Control(Name)->isEnabled()) << Name;
            EXPECT_TRUE(Greyed(Control(Name))) << Name;
        }
        // A real click, so the page's own handling of the radio buttons runs and not only a change
        // of state.
        Control<QRadioButton>("RadioManualIP")->click();
        for (const char *Name : Edits) {
            EXPECT_TRUE(Control(Name)->isEnabled()) << Name;
            EXPECT_FALSE(Greyed(Control(Name))) << Name;
        }
        // Greying and disabling must not have cleared the edits. The gateway was left unset, so it
        // shows the empty mask with its three points.
        EXPECT_EQ(Control<TIPAddressEdit>("MaskEditIP")->IPText(), "192.168.  1.  5");
        EXPECT_EQ(Control<TIPAddressEdit>("MaskEditDNS2")->IPText(), "  8.  8.  4.  4");
        EXPECT_EQ(Control<TIPAddressEdit>("MaskEditGateway")->IPText(), "   .   .   .   ");
        Settings()->StoreSettings();
        // The switch to manual reaches the settings only when the page is stored, together with
        // the unchanged address.
        EXPECT_FALSE(Form->Settings.Bool(P + QStringLiteral("AutoIP")));
        EXPECT_EQ(Form->Settings.Str(P + QStringLiteral("IPAddr")), "192.168.  1.  5");
        TearDown();
    }
}

TEST_F(VarnikModuleSettingsPages, RestoreToDefaultsQueuesTheRestoreAndItsReadBackOnly)
{
    struct Case
    {
        int Page;
        const char *Question;
        QStringList Expected;
    };
    // Each restore writes 2 to the module's restart register, 0x101A or 0x040F, and then reads the
    // settings back: 13 registers from 0x0102 or 20 from 0x0400.
    const Case Cases[] = {
        {qbNetModuleSettings,
         "Are you sure you want to restart Pluvex-Net module and restore all Net Module Settings to "
         "factory defaults?",
         {"01,10,10,1A,00,01,02,00,02", "01,03,01,02,00,0D"}},
        {qbBACnetModuleSettings,
         "Are you sure you want to restart Pluvex-BACnet module and restore all BACnet Module "
         "Settings to factory defaults?",
         {"01,10,04,0F,00,01,02,00,02", "01,03,04,00,00,14"}},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Page);
        OpenPage(C.Page, "3.01");
        ScriptedPrompt Prompts;
        // The whole queue is compared, so a write of the page's settings would fail here; it would
        // put the old values over the restored defaults.
        EXPECT_EQ(Click("ButtonResetInitiallization", Prompts), C.Expected);
        EXPECT_EQ(Prompts.texts(), QStringList{QLatin1String(C.Question)});
        EXPECT_EQ(Prompts.asked().value(0).caption, "Confirm");
        ScriptedPrompt No;
        No.reply(PromptNo);
        // Removes the two commands of the confirmed click, so an empty queue afterwards shows that
        // the refusal added none.
        Form->CommandQueue.clear();
        Control<QPushButton>("ButtonResetInitiallization")->click();
        EXPECT_TRUE(Form->CommandQueue.isEmpty());
        TearDown();
    }
}

TEST_F(VarnikModuleSettingsPages, SmtpPasswordHintByFirmware)
{
    // The length does not simply grow with the version: 3.15 allows 32 characters, 3.25 goes back
    // to 12 and 3.31 allows 32 again. One lower limit could not give these results.
    const std::pair<const char *, const char *> Cases[] = {
        {"3.14", "At most 12 chars (ASCII)"}, {"3.15", "At most 32 chars (ASCII)"},
        {"3.25", "At most 12 chars (ASCII)"}, {"3.31", "At most 32 chars (ASCII)"},
    };
    for (const auto &[Firmware, Hint] : Cases) {
        SCOPED_TRACE(Firmware);
        // The function is checked by itself and then as the tooltip, which shows that the page
        // passes it the firmware of its own window.
        EXPECT_EQ(TFrameQB_NetModuleSettings2::SmtpPasswordHint(QLatin1String(Firmware)), Hint);
        OpenPage(qbNetModule2Settings, Firmware);
        EXPECT_EQ(Edit(QStringLiteral("EditSMTPUserPassword"))->toolTip(), Hint);
        EXPECT_EQ(Edit(QStringLiteral("EditSMTPUserPassword"))->echoMode(), QLineEdit::Password);
        EXPECT_EQ(Edit(QStringLiteral("EditPassword"))->echoMode(), QLineEdit::Password);
        // These controls have to exist and be hidden; the page still creates them.
        EXPECT_TRUE(Control("ComboLanguage")->isHidden());
        EXPECT_TRUE(Control("CheckTOUCurrMonth")->isHidden());
        EXPECT_TRUE(Control("CheckTOUBillEvent")->isHidden());
        TearDown();
    }
}

// ---- waveform ----

TEST_F(VarnikModuleSettingsPages, WaveTriggerOutsideTheListKeepsTheMetersCode)
{
    OpenPage(qbWaveformSettings, "3.01", imC);
    // Four entries, codes 0 to 3. Code 5 below therefore has none, and code 3 is the last one,
    // \"Any Change\".
    EXPECT_EQ(Combo(QStringLiteral("ComboDI314"))->count(), 4);
    Form->Settings.SetInt(u"DI111Wave", 5);
    Form->Settings.SetInt(u"DI314Wave", 3);
    Settings()->LoadSettings();
    // Nothing selected means that storing leaves the code alone, as with the alarm items.
    EXPECT_EQ(Combo(QStringLiteral("ComboDI111"))->currentIndex(), -1);
    EXPECT_EQ(Combo(QStringLiteral("ComboDI314"))->currentText(), "Any Change");
    Settings()->StoreSettings();
    EXPECT_EQ(Form->Settings.Int(u"DI111Wave"), 5);
    EXPECT_EQ(Form->Settings.Int(u"DI314Wave"), 3);
}

TEST_F(VarnikModuleSettingsPages, AnUncheckedWaveTriggerKeepsAndWritesItsThresholds)
{
    OpenPage(qbWaveformSettings, "3.01", imC);
    FillValidImage(Form->Settings);
    Form->Settings.SetBool(u"VSagEnabled", true);
    Form->Settings.SetStr(u"VSagLevel", QStringLiteral("80"));
    Form->Settings.SetStr(u"VSagHalfcycle", QStringLiteral("10"));
    Form->Settings.SetStr(u"RatedIWave", QStringLiteral("5"));
    Settings()->LoadSettings();
    // Unchecking must leave the level edit filled, because the update takes the threshold from
    // there.
    Control<QCheckBox>("CheckVSag")->setChecked(false);
    EXPECT_EQ(Edit(QStringLiteral("EditSAGLevel"))->text(), "80");
    ScriptedPrompt Prompts;
    const QStringList Queued = Click("ButtonUpdate", Prompts);
    // One write and the read-back of 13 registers from 0x8001.
    ASSERT_EQ(Queued.size(), 2);
    EXPECT_EQ(Queued.at(1), "01,03,80,01,00,0D");
    const QMap<int, int> Words = WrittenWords(Queued);
    // Only the enabling word goes to 0; the level and the half cycles follow it with their values.
    // The rated current is sent in thousandths, so 5 becomes 5000.
    EXPECT_EQ(Words.value(0x8005), 0);
    EXPECT_EQ(Words.value(0x8006), 80);
    EXPECT_EQ(Words.value(0x8007), 10);
    EXPECT_EQ(Words.value(0x800B), 5000);
    // The click also stores the page into the settings, so the image agrees with what was queued.
    EXPECT_FALSE(Form->Settings.Bool(u"VSagEnabled"));
}

// ---- every page: load then store leaves the image as it was ----

namespace {

// Every field of the image set to a value its control shows: texts distinct and short (the
// addresses padded, the MS/TP rate one of the list's), flags alternating, indexes 1.
void FillDistinct(TVarnikSettings &Image)
{
    for (int I = 0; I < VarnikFieldCount(); ++I) {
        const TVarnikFieldInfo &Field = VarnikSettingsFields().at(I);
        switch (Field.Type) {
        case TVarnikFieldType::String:
            // Address fields are known by their keys and get a padded address. Field 7 would hold
            // \"  7.  0.  0. 12\"; the remainder by 256 keeps the first part within 0 to 255.
            if (Field.Key.endsWith(QLatin1String("IPAddr")) || Field.Key.contains(QLatin1String("DNS"))
                || Field.Key.endsWith(QLatin1String("SubnetMask")) || Field.Key.endsWith(QLatin1String("Gateway")))
                Image.SetValue(I, QStringLiteral("%1.  0.  0. 12").arg(I % 256, 3));
            else
                Image.SetValue(I, QStringLiteral("t%1").arg(I));
            break;
        case TVarnikFieldType::Integer: Image.SetValue(I, 1); break;
        // Neighbouring fields get opposite values when both are flags, so a mix-up between them
        // shows.
        case TVarnikFieldType::Boolean: Image.SetValue(I, I % 2 == 0); break;
        default: break;
        }
    }
    // These two come after the loop because it has given them a plain text, which a list of rates
    // or a MAC address could not show.
    Image.SetStr(u"MBACnet_Baudrate", QStringLiteral("38400"));
    Image.SetStr(u"NetModuleMACText", QStringLiteral("00-11-22-33-44-55"));
}

}  // namespace

TEST_F(VarnikModuleSettingsPages, LoadThenStoreLeavesTheImageAsItWas)
{
    // Some pages are opened with firmware that disables or hides part of their controls: 3.00 has
    // no curve box, and 1.39 also locks the type lists. Those controls must give their values back
    // as well.
    const std::pair<int, const char *> Pages[] = {
        {qbAlarmSettings, "3.01"},       {qbIOModules1Settings, "3.01"}, {qbIOModules1Settings, "3.00"},
        {qbIOModules2Settings, "1.39"},  {qbNetModuleSettings, "3.01"},  {qbNetModule2Settings, "3.31"},
        {qbBACnetModuleSettings, "3.01"}, {qbWaveformSettings, "3.01"},
    };
    for (const auto &[Index, Firmware] : Pages) {
        SCOPED_TRACE(std::to_string(Index) + " " + Firmware);
        OpenPage(Index, Firmware, imC);
        // The image belongs to the window, so it can be filled only after OpenPage and has to be
        // filled again for each page.
        FillDistinct(Form->Settings);
        const TVarnikSettings Before = Form->Settings;
        Settings()->LoadSettings();
        Settings()->StoreSettings();
        // Compares every field of the image and not just those of the open page, so a page that
        // writes to another page's key is caught too.
        for (int I = 0; I < VarnikFieldCount(); ++I)
            EXPECT_EQ(Form->Settings.Value(I), Before.Value(I)) << VarnikSettingsFields().at(I).Key.toStdString();
        TearDown();
    }
}

// Every control a settings key's row names is on the page that edits it: a page passes over a
// control it lacks, which would leave its key as the image holds it, without a word.
TEST_F(VarnikModuleSettingsPages, EveryControlAKeyRowNamesIsOnItsPage)
{
    const std::pair<int, std::span<const TVarnikKeyRow>> Pages[] = {
        {qbIOModules1Settings, VarnikModuleRows(1)}, {qbIOModules2Settings, VarnikModuleRows(2)},
        {qbWaveformSettings, VarnikWaveformRows()},  {qbAlarmSettings, VarnikAlarmRows()},
        {qbDataLog1Settings, VarnikDataLogRows(0)},  {qbDataLog2Settings, VarnikDataLogRows(1)},
        {qbDataLog3Settings, VarnikDataLogRows(2)},
    };
    for (const auto &[Index, Rows] : Pages) {
        SCOPED_TRACE(std::to_string(Index));
        OpenPage(Index, "3.01", imC);
        // Rows without a control are skipped, so the count makes sure that a table with no named
        // control at all does not pass unnoticed.
        int Bound = 0;
        for (const TVarnikKeyRow &Row : Rows)
            if (Row.Control) {
                ++Bound;
                EXPECT_NE(Page()->findChild<QWidget *>(QLatin1String(Row.Control)), nullptr)
                    << Row.Key << " " << Row.Control;
            }
        EXPECT_GT(Bound, 0);
        TearDown();
    }
}

// A meter's texts of control characters, bytes from 0x80 and blanks at their ends come back from
// the network module page as it loaded them, so Update Device sends the meter its own words.
TEST_F(VarnikModuleSettingsPages, TheNetModulePageKeepsTextsOfAnyBytes)
{
    OpenPage(qbNetModule2Settings, "3.31", imC);
    const struct
    {
        const char16_t *Key;
        QString Text;
    } Texts[] = {
        {u"MNet2_DeviceDescription", QStringLiteral("a\u0001b\u001F\u007F\u00FF ")},
        {u"MNet2_MailFrom", QStringLiteral("  \u0080\u009F\u00A0x\t")},
        {u"MNet2_MailSubject", QStringLiteral("line\r\nbreak")},
        {u"MNet2_MailServer", QStringLiteral("\u00FF\u00FF\u00FF\u00FF")},
    };
    for (const auto &T : Texts)
        Form->Settings.SetStr(T.Key, T.Text);
    // The texts pass through the edits here. A page that trimmed blanks, dropped control
    // characters or joined the two lines of the subject would return a different text.
    Settings()->LoadSettings();
    Settings()->StoreSettings();
    for (const auto &T : Texts)
        EXPECT_EQ(Form->Settings.Str(T.Key), T.Text) << QString::fromUtf16(T.Key).toStdString();
}
