// The General settings pages of the Tesmo view: four classes by firmware and model, their lists
// whose item indexes are the meter's codes, the CT secondary display, the hidden groups of the
// page from "3.01" and what their edits store, "Update Device", and the change-password dialog.
#include "PasswordDialogEntry.h"
#include "TesmoViewFixture.h"
#include "TesmoWriterTestSupport.h"

#include "ScriptedPrompt.h"
#include "platform/RadioGroup.h"
#include "series/tesmo/TesmoGeneralPage.h"
#include "series/tesmo/TesmoPage.h"
#include "series/tesmo/frmQC_ChangePassword.h"
#include "shell/device/ChangePasswordDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace TesmoTest;

namespace {

// Fixture for the tests that need an open view. It opens the General page for a model and firmware
// and gives short access to its widgets; the dialog tests further down that need no page do
// without it.
class TesmoGeneralPages : public TesmoViewTest
{
protected:

    // The firmware and whatever Prepare sets go in through the callback of OpenWindow, ahead of
    // showing the page, because the page's class and layout depend on them. Prepare runs after the
    // firmware is set. The method returns void because ASSERT_TRUE can only be used in such a
    // function.
    void OpenGeneral(int Model, const char *Firmware, bool Tcp = false,
                     const std::function<void(TFormTesmoForm &)> &Prepare = {})
    {
        OpenWindow(Model, Tcp, true, &NewView<TFormTesmo>, [&](TFormTesmoForm &F) {
            F.FirmwareText = QLatin1String(Firmware);
            if (Prepare)
                Prepare(F);
        });
        ASSERT_TRUE(Show(lpGeneralSettings));
    }
    // Null when the current page is of another kind, so the result is only good while a General
    // page is shown.
    TTesmoGeneralPage *General() const { return qobject_cast<TTesmoGeneralPage *>(Page()); }
    QComboBox *Combo(const char *Name) const { return Control<QComboBox>(Name); }
    QLineEdit *Edit(const char *Name) const { return Control<QLineEdit>(Name); }
    // A missing control counts as hidden, which suits the classes that lack a group altogether. A
    // test that needs the control to exist must check that separately. Visibility is measured
    // against the page, so the window itself need not be on screen.
    bool Hidden(const char *Name) const
    {
        QWidget *W = Control(Name);
        return !W || !W->isVisibleTo(Page());
    }
};

// A null combo gives an empty list, so a missing combo fails the comparison with a readable
// message instead of crashing.
QStringList Items(const QComboBox *Combo)
{
    QStringList Out;
    for (int I = 0; Combo && I < Combo->count(); ++I)
        Out << Combo->itemText(I);
    return Out;
}

}  // namespace

// A code is an item index: the same code shows a different caption on each class, a baud rate
// or a code not in the list shows nothing and goes back as the meter's own, and what the page
// shows goes back.
TEST_F(TesmoGeneralPages, EachClassLoadsAndStoresTheMetersCodes)
{
    struct Case
    {
        int Model;
        const char *Firmware;
        const char *Class;
        const char *Baud;   // the combo's name
        QStringList Rates, Voltage, Current;
        const char *Voltage1;   // the caption of VoltageWiring 1
        bool Has57600;
    };
    const QStringList Six = {"1200", "2400", "4800", "9600", "19200", "38400"};
    // The seventh rate is appended, so the first six keep their indexes and one index means the
    // same rate in either list.
    const QStringList Seven = Six + QStringList{"57600"};
    // The class alone does not fix the lists: the QC page has six rates and three voltage wirings
    // on "2.00", but seven and five on "2.50". Code 1 of the voltage wiring reads "2LN" on the QF
    // page and "3LL" on the others.
    const Case Cases[] = {
        {lmA, "2.00", "TFrameQF_BaseSettings", "ComboDevBaud", Six, {"3LN", "2LN", "2LL", "3LL"},
         {"3CT", "1CT", "2CT"}, "2LN", false},
        {lmD, "1.50", "TFrameQD_BaseSettings", "ComboDevBaud", Six, {"3LN", "3LL", "2LL"}, {"3CT"},
         "3LL", false},
        {lmC, "2.00", "TFrameQC_BaseSettings", "ComboDevBaud", Six, {"3LN", "3LL", "2LL"}, {"3CT"},
         "3LL", false},
        {lmA, "2.50", "TFrameQC_BaseSettings", "ComboDevBaud", Seven,
         {"3LN", "3LL", "2LL", "1LN", "1LL"}, {"3CT", "2CT", "1CT"}, "3LL", true},
        {lmB, "3.01", "TFrameQF3_BaseSettings", "ComboBaudrate", Seven,
         {"3LN", "3LL", "2LL", "1LN", "1LL"}, {"3CT", "2CT", "1CT"}, "3LL", true},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(testing::Message() << C.Class << " " << C.Model << " " << C.Firmware);
        OpenGeneral(C.Model, C.Firmware);
        ASSERT_TRUE(PageIsOfClass(Page(), C.Class));
        EXPECT_EQ(Items(Combo(C.Baud)), C.Rates);
        EXPECT_EQ(Items(Combo("ComboVWire")), C.Voltage);
        EXPECT_EQ(Items(Combo("ComboIWire")), C.Current);

        TTesmoSettings &S = Form->Settings;
        // This rate is missing from the shorter lists, so there the combo stays empty and the
        // store below has to keep the rate the meter gave.
        S.SetStr(u"Baudrate", QStringLiteral("57600"));
        S.SetStr(u"CT1", QStringLiteral("200"));
        S.SetStr(u"BacklightTime", QStringLiteral("30"));
        S.SetInt(u"VoltageWiring", 1);
        S.SetInt(u"CurrentWiring", 7);   // no such item
        S.SetInt(u"PowerQCalculationMethod", 1);
        S.SetInt(u"Parity", 2);
        General()->LoadSettings();
        EXPECT_EQ(Combo("ComboVWire")->currentText(), C.Voltage1);
        EXPECT_EQ(Combo("ComboIWire")->currentIndex(), -1);
        EXPECT_EQ(Combo(C.Baud)->currentText(), C.Has57600 ? "57600" : "");
        EXPECT_EQ(Edit("EditCT1")->text(), "200");
        EXPECT_TRUE(Control<TRadioGroup>("RadioGroupQMode")->Button(1)->isChecked());

        // Stored with no edit in between, so each field must come back as it was. For
        // CurrentWiring the combo stands at -1, and writing that index instead of the 7 would
        // change the meter's setting.
        General()->StoreSettings();
        EXPECT_EQ(S.Str(u"Baudrate"), "57600");
        EXPECT_EQ(S.Int(u"VoltageWiring"), 1);
        EXPECT_EQ(S.Int(u"CurrentWiring"), 7);
        EXPECT_EQ(S.Str(u"BacklightTime"), "30");

        // What the user changes goes to the fields, read from the widgets as they stand.
        Combo("ComboVWire")->setCurrentIndex(2);
        // Index 3 is "9600" in both rate lists, so one expectation fits every class. In the same
        // way index 2 of the voltage wiring exists even in the three-item lists.
        Combo(C.Baud)->setCurrentIndex(3);
        Edit("EditPT1")->setText(QStringLiteral("10000.5"));
        Control<TRadioGroup>("RadioGroupQMode")->Button(0)->click();
        General()->StoreSettings();
        EXPECT_EQ(S.Int(u"VoltageWiring"), 2);
        EXPECT_EQ(S.Str(u"Baudrate"), "9600");
        EXPECT_EQ(S.Str(u"PT1"), "10000.5");
        EXPECT_EQ(S.Int(u"PowerQCalculationMethod"), 0);
        // The parity where the class has one (a radio group, a list from "3.01"), else untouched.
        EXPECT_EQ(S.Int(u"Parity"), 2);
        TearDown();
    }
}

// Only the QC page shows VAR/PF; a Tesmo D from "2.01" lacks it and the demand window, whose
// hidden edit is stored as an integer ("1" when it is none).
TEST_F(TesmoGeneralPages, QCForATesmoDFrom201HidesVARPFAndDemand)
{
    struct Case
    {
        int Model;
        const char *Firmware;
        bool DemandShown, VARPFShown;
        const char *Typed, *Stored;
    };
    // The fallback to an integer belongs to the QC page of a Tesmo D. On "2.50" both "abc" and an
    // empty text become "1" while "12" stays. On "1.50" the same model has the QD page, which does
    // not show the group either but gives "abc" back untouched.
    const Case Cases[] = {
        {lmD, "2.50", false, false, "abc", "1"}, {lmD, "2.50", false, false, "12", "12"},
        {lmD, "2.50", false, false, "", "1"},    {lmC, "2.50", true, true, "abc", "abc"},
        {lmA, "2.00", true, false, "abc", "abc"}, {lmD, "1.50", false, false, "abc", "abc"},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(testing::Message() << C.Model << " " << C.Firmware << " " << C.Typed);
        OpenGeneral(C.Model, C.Firmware);
        // Hidden also covers a page that has no such group, so the test holds whichever way a
        // class leaves it out.
        EXPECT_EQ(!Hidden("GroupBox19"), C.DemandShown);
        EXPECT_EQ(!Hidden("RadioGroupVARPF"), C.VARPFShown);
        Form->Settings.SetStr(u"DemandWndInterval", QLatin1String(C.Typed));
        General()->LoadSettings();
        General()->StoreSettings();
        EXPECT_EQ(Form->Settings.Str(u"DemandWndInterval"), C.Stored);
        TearDown();
    }
}

// CT2 by the meter's current input: QC from "2.01" and the page from "3.01" (CT2 and CT42).
TEST_F(TesmoGeneralPages, CT2ShowsTheMetersCurrentInput)
{
    struct Case
    {
        int Model;
        const char *Firmware;
        int Type;
        const char *Unit;
        bool ReadOnly;
        const char *Hint;
    };
    // The types 100 and 333 make a read-only millivolt field and 200 an editable milliampere one.
    // Other values, such as 0 and 5 here, fall back to the ordinary input in amperes with a range
    // of 1 or 5.
    const Case Cases[] = {
        {lmC, "2.50", 333, "mV", true, "Equivalent to 1 A"},
        {lmC, "2.50", 100, "mV", true, "Equivalent to 1 A"},
        {lmC, "2.50", 200, "mA", false, "Equivalent to 1 A"},
        {lmC, "2.50", 0, "A", false, "Range: 1 or 5"},
        {lmC, "2.00", 333, "A", false, "Range: 1 or 5"},   // below "2.01" always an ordinary input
        {lmA, "2.00", 333, "A", false, "Range: 1 or 5"},   // QF
        {lmD, "1.50", 100, "A", false, "Range: 1 or 5"},   // QD
        {lmB, "3.01", 100, "mV", true, "Equivalent to 1 A"},
        {lmD, "3.01", 333, "mV", true, "Equivalent to 1 A"},
        {lmA, "3.01", 200, "mA", false, "Equivalent to 1 A"},
        {lmC, "3.01", 5, "A", false, "Range: 1 or 5"},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(testing::Message() << C.Model << " " << C.Firmware << " " << C.Type);
        // The type goes in through Prepare because the page must show it as soon as it opens; this
        // test never calls LoadSettings.
        OpenGeneral(C.Model, C.Firmware, false, [&C](TFormTesmoForm &F) { F.CT2Type = C.Type; });
        const bool New = C.Firmware[0] == '3';
        for (const auto &[Label, Name] : {std::pair{"LabelCT2Unit", "EditCT2"}, std::pair{"LabelCT42Unit", "EditCT42"}}) {
            // Below "3.01" the second field must not exist at all, which is stricter than hidden,
            // and its unit label is then skipped too.
            if (!New && std::string(Name) == "EditCT42") {
                EXPECT_EQ(Control(Name), nullptr);
                continue;
            }
            SCOPED_TRACE(Name);
            EXPECT_EQ(Control<QLabel>(Label)->text(), C.Unit);
            EXPECT_EQ(Edit(Name)->isReadOnly(), C.ReadOnly);
            EXPECT_EQ(Edit(Name)->toolTip(), C.Hint);
            // A read-only field takes the button colour as its background and an editable one the
            // normal base colour. Both are compared with the application palette for that widget,
            // so the test does not depend on the style or theme.
            EXPECT_EQ(Edit(Name)->palette().color(QPalette::Base),
                      QApplication::palette(Edit(Name)).color(C.ReadOnly ? QPalette::Button : QPalette::Base));
        }
        TearDown();
    }
}

// From "3.01" the model decides the groups; "Update Device" keeps its place below the others.
TEST_F(TesmoGeneralPages, The301PageShowsTheGroupsOfTheModel)
{
    // These stay visible even on a Tesmo D, which hides every optional group.
    const char *const Always =
        "GroupSecurity GroupBoxCommCh1 GroupBoxWiring GroupBoxRatios RadioGroupIaDirection "
        "RadioGroupIbDirection RadioGroupIcDirection RadioGroupINValueType RadioGroupEnergyType "
        "RadioGroupQMode CheckDeviceRunTime CheckCommCh1 GroupBoxOther GroupBoxSeals LabelSealNote "
        "ButtonSetBaseSetting EditCT41 EditCT42";
    struct Case
    {
        int Model;
        const char *Shown;
        const char *Hidden;
    };
    // A Tesmo C hides nothing and a Tesmo D all the optional groups; A and B lie between. They
    // differ in the rated values and the thresholds, which B shows and A hides.
    const Case Cases[] = {
        {lmA, "GroupBoxDemand GroupBoxWiringCheck GroupBoxCommCh2 RadioGroupVARPF CheckDICounters CheckCommCh2",
         "CheckClockandTOU GroupBoxRatedValue GroupBoxVoltageSag GroupBoxVoltageFail GroupBoxOverCurrent"},
        {lmB, "GroupBoxRatedValue GroupBoxVoltageSag GroupBoxVoltageFail GroupBoxOverCurrent GroupBoxDemand",
         "CheckClockandTOU"},
        {lmC, "CheckClockandTOU GroupBoxRatedValue GroupBoxOverCurrent GroupBoxCommCh2", ""},
        {lmD, "",
         "RadioGroupVARPF CheckDICounters CheckCommCh2 CheckClockandTOU GroupBoxDemand GroupBoxWiringCheck "
         "GroupBoxCommCh2 GroupBoxRatedValue GroupBoxVoltageSag GroupBoxVoltageFail GroupBoxOverCurrent"},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Model);
        OpenGeneral(C.Model, "3.01");
        ASSERT_TRUE(PageIsOfClass(Page(), "TFrameQF3_BaseSettings"));
        // The two lists are joined by a space, so for a Tesmo D, with nothing in Shown, the text
        // ends in one. Without skipping empty parts this would yield an empty name, which Hidden
        // reports as missing.
        for (const QString &Name : (QString::fromLatin1(Always) + ' ' + QLatin1String(C.Shown)).split(' ', Qt::SkipEmptyParts))
            EXPECT_FALSE(Hidden(Name.toLatin1().constData())) << Name.toStdString();
        for (const QString &Name : QString::fromLatin1(C.Hidden).split(' ', Qt::SkipEmptyParts)) {
            // Hidden is true for a missing control as well, so the control has to be found first
            // for the next check to mean anything.
            ASSERT_NE(Control(Name.toLatin1().constData()), nullptr) << Name.toStdString();
            EXPECT_TRUE(Hidden(Name.toLatin1().constData())) << Name.toStdString();
        }
        TearDown();
    }
}

// The edits of hidden groups are written as well: each stores the number it reads as, or its
// default; shown edits are stored as typed.
TEST_F(TesmoGeneralPages, HiddenEditsStoreANumberOrTheirDefault)
{
    struct Field
    {
        const char *Key;
        const char *Typed;
        const char *StoredOnD;   // every group of these is hidden on a Tesmo D
    };
    // Each text but one fails to read as a number and gives way to the field's own default: the
    // unfinished exponent "1e" becomes 20 and the lone "-" becomes 1. The exception is "4 00",
    // which reads as 400 despite the space.
    const Field Fields[] = {
        {"DemandWndInterval", "x", "15"}, {"DemandSubCycle", "", "1"},  {"WiringCheckPF", "-", "1"},
        {"Address2", "two", "1"},         {"RatedU", "4 00", "400"},    {"RatedI", "abc", "5"},
        {"SAGLevel", "?", "50"},          {"SAGHalfcycle", "", "10"},   {"VFailLevel", "1e", "20"},
        {"OverILevel", "ten", "100"},
    };
    OpenGeneral(lmD, "3.01");
    for (const Field &F : Fields)
        Form->Settings.SetStr(QString::fromLatin1(F.Key), QLatin1String(F.Typed));
    // A null rate selects nothing in the second port's combo, and as that port is hidden on a
    // Tesmo D the store falls back to "1200".
    Form->Settings.SetStr(u"Baudrate2", QString());
    // The ratios are shown on a Tesmo D, so this text must come back exactly, which proves that
    // the defaults apply to hidden fields only.
    Form->Settings.SetStr(u"CT1", QStringLiteral("not shown as a number"));
    General()->LoadSettings();
    General()->StoreSettings();
    for (const Field &F : Fields)
        EXPECT_EQ(Form->Settings.Str(QString::fromLatin1(F.Key)), F.StoredOnD) << F.Key;
    EXPECT_EQ(Form->Settings.Str(u"Baudrate2"), "1200");
    // The sag half-cycle was empty and took its default of 10. Seeing it in this edit shows that
    // the defaults reach the page's widgets and not just the settings.
    EXPECT_EQ(Edit("EditOverIHalfcycle")->text(), "10");   // the mirror follows
    EXPECT_EQ(Form->Settings.Str(u"CT1"), "not shown as a number");
    TearDown();

    // Numbers stay numbers, in general form; a Tesmo A hides only the rated values and thresholds.
    OpenGeneral(lmA, "3.01");
    // The first three are hidden on a Tesmo A and are rewritten: "0.50" becomes "0.5", " 230"
    // loses its space and "+8" its sign. The last two are shown there, so "x" and "0.50" stay as
    // they are.
    const std::pair<const char *, const char *> Numbers[] = {
        {"RatedI", "0.50"}, {"RatedU", " 230"}, {"SAGHalfcycle", "+8"}, {"DemandWndInterval", "x"},
        {"WiringCheckPF", "0.50"}};
    for (const auto &[Key, Typed] : Numbers)
        Form->Settings.SetStr(QString::fromLatin1(Key), QLatin1String(Typed));
    General()->LoadSettings();
    General()->StoreSettings();
    EXPECT_EQ(Form->Settings.Str(u"RatedI"), "0.5");
    EXPECT_EQ(Form->Settings.Str(u"RatedU"), "230");
    EXPECT_EQ(Form->Settings.Str(u"SAGHalfcycle"), "8");
    EXPECT_EQ(Form->Settings.Str(u"DemandWndInterval"), "x");   // shown: as typed
    EXPECT_EQ(Form->Settings.Str(u"WiringCheckPF"), "0.50");
    TearDown();

    // A Tesmo C shows everything: nothing is changed.
    OpenGeneral(lmC, "3.01");
    // The same "0.50" that a Tesmo A shortens stays whole here, since the rated values are shown
    // on a Tesmo C.
    Form->Settings.SetStr(u"RatedI", QStringLiteral("0.50"));
    General()->LoadSettings();
    General()->StoreSettings();
    EXPECT_EQ(Form->Settings.Str(u"RatedI"), "0.50");
}

// The over-current half-cycle only mirrors the voltage sag's, at once and on load.
TEST_F(TesmoGeneralPages, TheOverCurrentHalfCycleMirrorsTheSagHalfCycle)
{
    OpenGeneral(lmC, "3.01");
    Form->Settings.SetStr(u"SAGHalfcycle", QStringLiteral("12"));
    General()->LoadSettings();
    EXPECT_EQ(Edit("EditOverIHalfcycle")->text(), "12");
    EXPECT_TRUE(Edit("EditOverIHalfcycle")->isReadOnly());
    // The old text is selected so that the keys replace it; otherwise "40" would be added to the
    // "12".
    Edit("EditSAGHalfcycle")->setFocus();
    Edit("EditSAGHalfcycle")->selectAll();
    QTest::keyClicks(Edit("EditSAGHalfcycle"), "40");
    EXPECT_EQ(Edit("EditOverIHalfcycle")->text(), "40");
    // The edit is read-only, so the key is ignored and the mirrored value stays.
    QTest::keyClicks(Edit("EditOverIHalfcycle"), "9");
    EXPECT_EQ(Edit("EditOverIHalfcycle")->text(), "40");
    // The seal boxes, the load type and the second port go to their fields.
    Control<QCheckBox>("CheckClockandTOU")->setChecked(true);
    Combo("ComboWiringLoadType")->setCurrentIndex(2);
    Combo("ComboParity2")->setCurrentIndex(3);
    // Index 6 is the seventh rate, "57600", and a rate is stored as its text. The parity and the
    // load type are stored as the item's index.
    Combo("ComboBaudrate2")->setCurrentIndex(6);
    General()->StoreSettings();
    EXPECT_EQ(Form->Settings.Str(u"SAGHalfcycle"), "40");
    EXPECT_TRUE(Form->Settings.Bool(u"SealsClockandTOU"));
    EXPECT_EQ(Form->Settings.Int(u"WiringCheckLoadType"), 2);
    EXPECT_EQ(Form->Settings.Int(u"Parity2"), 3);
    EXPECT_EQ(Form->Settings.Str(u"Baudrate2"), "57600");
}

// Over the network the password is changed by the dialog; on a serial link it is typed, masked.
TEST_F(TesmoGeneralPages, ThePasswordRowFollowsTheConnection)
{
    for (const bool Tcp : {false, true}) {
        // One pair for each page class, QF, QD, QC and the one from "3.01", so the rule is checked
        // on all four under both kinds of link.
        for (const auto &[Model, Firmware] : {std::pair{lmA, "2.00"}, std::pair{lmD, "1.50"},
                                              std::pair{lmC, "2.50"}, std::pair{lmD, "3.01"}}) {
            SCOPED_TRACE(testing::Message() << Tcp << " " << Model << " " << Firmware);
            OpenGeneral(Model, Firmware, Tcp);
            // The button and the edit with its label exclude each other: exactly one way to change
            // the password is offered on any link.
            EXPECT_EQ(Control("ButtonChangePassword")->isHidden(), !Tcp);
            EXPECT_EQ(Control("EditPassword")->isHidden(), Tcp);
            EXPECT_EQ(Control("Label388")->isHidden(), Tcp);
            EXPECT_EQ(Edit("EditPassword")->echoMode(), QLineEdit::Password);
            EXPECT_EQ(Edit("EditPassword")->toolTip(), "Range: 0~9999");
            TearDown();
        }
    }
}

// The commands are there only while the connection polls.
TEST_F(TesmoGeneralPages, TheCommandsFollowThePolling)
{
    // The update button has a different name on the QF page and on the page from "3.01", so the
    // name is part of the case.
    for (const auto &[Model, Firmware, Button] :
         {std::tuple{lmB, "2.00", "ButtonSetBaseSettings"}, std::tuple{lmC, "3.01", "ButtonSetBaseSetting"}}) {
        SCOPED_TRACE(Firmware);
        // Opened over the network because the change-password button is hidden on a serial link.
        OpenGeneral(Model, Firmware, true);
        EXPECT_TRUE(Control(Button)->isEnabled());
        EXPECT_TRUE(Control("ButtonChangePassword")->isEnabled());
        SetPolling(false);
        EXPECT_FALSE(Control(Button)->isEnabled());
        EXPECT_FALSE(Control("ButtonChangePassword")->isEnabled());
        TearDown();
    }
}

// "Update Device": No stores and sends nothing; Yes stores what was typed (no focus change
// needed) and queues the model's writer; the oldest Tesmo D has its own.
TEST_F(TesmoGeneralPages, UpdateDeviceStoresThePageAndQueuesTheWriterOfTheModel)
{
    struct Case
    {
        int Model;
        const char *Firmware;
        const char *Button;
        const char *Shapes;
    };
    // A shape gives write or read, the first register in hex and the count in decimal. On the
    // oldest Tesmo D the writes cover 0x0100 to 0x010B and the single register 0x0112, and the
    // read of 19 registers from 0x0100 ends exactly at 0x0112. Each sequence reads back after its
    // writes, so the order matters too.
    const Case Cases[] = {
        {lmA, "2.00", "ButtonSetBaseSettings", "W0100x13 R0100x13"},
        {lmD, "1.50", "ButtonSetBaseSetting", "W0100x12 W0112x1 R0100x19"},
        {lmC, "2.50", "ButtonSetBaseSetting", "W0100x20 R0100x20"},
        {lmD, "3.01", "ButtonSetBaseSetting", "W1000x4 W1004x16 W1025x1 R1000x45 R1080x6"},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(testing::Message() << C.Model << " " << C.Firmware);
        OpenGeneral(C.Model, C.Firmware);
        TTesmoSettings &S = Form->Settings;
        // Every numeric field gets a valid number first, so the writer has no reason to refuse any
        // of them and the case depends only on the shapes.
        for (const char *Key : {"Password", "PT1", "PT2", "CT1", "CT2", "CT41", "CT42", "BacklightTime",
                                "DemandWndInterval", "DemandSubCycle", "Address2", "WiringCheckPF",
                                "RatedU", "RatedI", "SAGLevel", "SAGHalfcycle", "VFailLevel", "OverILevel"})
            S.SetStr(QString::fromLatin1(Key), QStringLiteral("5"));
        S.SetStr(u"Address", QStringLiteral("5"));
        // A rate has to be an item of the list to be selected, so the common "5" would not do
        // here.
        S.SetStr(u"Baudrate", QStringLiteral("9600"));
        S.SetStr(u"Baudrate2", QStringLiteral("9600"));
        General()->LoadSettings();
        // Another window is made active so the edit gets no ordinary change of focus, and click()
        // does not move the focus either. The page therefore has to read the text straight from
        // the edit when it stores.
        QWidget Other;
        Other.show();
        QApplication::setActiveWindow(&Other);
        Edit("EditCT1")->setFocus();
        Edit("EditCT1")->selectAll();
        QTest::keyClicks(Edit("EditCT1"), "300");
        Form->CommandQueue.clear();
        {
            ScriptedPrompt Prompts;
            Prompts.reply(PromptNo);
            Control<QPushButton>(C.Button)->click();
            EXPECT_EQ(Prompts.texts(), QStringList{TSettingsPage::UpdateQuestion()});
            EXPECT_EQ(Prompts.asked().value(0).caption, "Confirm");
            // The edit already holds "300" here, so a "5" in the settings shows that nothing is
            // stored before the question is answered with Yes.
            EXPECT_EQ(S.Str(u"CT1"), "5");
            EXPECT_TRUE(Form->CommandQueue.isEmpty());
        }
        ScriptedPrompt Prompts;
        Prompts.reply(PromptYes);
        Control<QPushButton>(C.Button)->click();
        EXPECT_EQ(Prompts.pending(), 0);
        EXPECT_EQ(S.Str(u"CT1"), "300");
        // Compared as one joined text, so a missing, extra or reordered request fails as well as a
        // wrong length.
        EXPECT_EQ(RequestShapes(Form->CommandQueue).join(' '), QLatin1String(C.Shapes));
        // The address typed on the page is kept as pending, matching the "5" put in the Address
        // field above.
        EXPECT_EQ(Form->PendingAddress, 5);
        TearDown();
    }
}

// A refused address shows its message and queues nothing; the image keeps what it held before the
// click, and the page what was typed, to be put right.
TEST_F(TesmoGeneralPages, AnAddressOutsideTheRangeQueuesNothing)
{
    OpenGeneral(lmC, "2.50");
    // The settings start at "5" and the edit gets "50", so the two can be told apart after the
    // refusal.
    Form->Settings.SetStr(u"CT1", QStringLiteral("5"));
    General()->LoadSettings();
    // 247 is the highest device address in Modbus, so 248 is the first value beyond the range.
    Edit("EditDevAddr")->setText(QStringLiteral("248"));
    Edit("EditCT1")->setText(QStringLiteral("50"));
    Form->CommandQueue.clear();
    ScriptedPrompt Prompts;
    // The Yes answers the update question and the OK closes the refusal, so the address is judged
    // only after the user has confirmed.
    Prompts.reply(PromptYes).reply(PromptOK);
    Control<QPushButton>("ButtonSetBaseSetting")->click();
    EXPECT_EQ(Prompts.texts(), (QStringList{TSettingsPage::UpdateQuestion(), "Invalid device address"}));
    EXPECT_TRUE(Form->CommandQueue.isEmpty());
    // The address was never set, so empty is its value before the click. Together with CT1 it
    // shows that a refused update leaves no field half stored, not even one that was valid.
    EXPECT_EQ(Form->Settings.Str(u"Address"), "");
    EXPECT_EQ(Form->Settings.Str(u"CT1"), "5");
    EXPECT_EQ(Edit("EditDevAddr")->text(), "248");
    EXPECT_EQ(Edit("EditCT1")->text(), "50");
}

// ---- the change-password dialog ----

namespace {

struct PasswordCase
{
    // The name becomes the suffix of the test's name, so it must be unique and made of letters,
    // digits or underscores.
    const char *Name;
    int Model;
    const char *Firmware;
    const char *Old, *New, *Repeat;
    const char *Refusal;   // nullptr: accepted
    // Empty for a refused change, otherwise the write of the one password register followed by the
    // read of the whole block.
    QStringList Queued;
};

const char *const WrongOld = "Old password is incorrect";
const char *const Inconsistent = "The new password entered twice is inconsistent";
const char *const OutOfRange = "The new password must be 0000~9999.";

// The new password is written as a number: "1234" is 04D2, "9999" is 270F, and "42" and "0042"
// would be the same 002A. The old one is compared as text, so "42" does not match "0042" in
// WrongOld. The read back uses the block length of the map, for example 13 registers (0D) on an
// old Tesmo B and 45 (2D) from "3.01", the same lengths that "Update Device" reads.
const PasswordCase PasswordCases[] = {
    {"OldAandB", lmB, "2.00", "0042", "1234", "1234", nullptr,
     {"01,10,01,00,00,01,02,04,D2", "01,03,01,00,00,0D"}},
    {"OldC", lmC, "2.00", "0042", "0007", "0007", nullptr,
     {"01,10,01,00,00,01,02,00,07", "01,03,01,00,00,14"}},
    {"OldD", lmD, "1.50", "0042", "9999", "9999", nullptr,
     {"01,10,01,00,00,01,02,27,0F", "01,03,01,00,00,13"}},
    {"From201", lmA, "2.50", "0042", "42", "42", nullptr,
     {"01,10,01,00,00,01,02,00,2A", "01,03,01,00,00,14"}},
    {"From201D", lmD, "2.01", "0042", "0", "0", nullptr,
     {"01,10,01,00,00,01,02,00,00", "01,03,01,00,00,14"}},
    {"From301", lmD, "3.01", "0042", "2024", "2024", nullptr,
     {"01,10,10,00,00,01,02,07,E8", "01,03,10,00,00,2D"}},
    {"WrongOld", lmC, "3.01", "42", "1234", "1234", WrongOld, {}},
    {"RepeatDiffers", lmC, "3.01", "0042", "1234", "1243", Inconsistent, {}},
    {"Negative", lmC, "3.01", "0042", "-1", "-1", OutOfRange, {}},
    {"Empty", lmC, "2.50", "0042", "", "", OutOfRange, {}},
    {"Letters", lmA, "2.00", "0042", "12a4", "12a4", OutOfRange, {}},
};

// Kept apart from the view fixture because the dialog needs only a form and a link, with no window
// or page.
class TesmoChangePassword : public ::testing::TestWithParam<PasswordCase>
{
};

}  // namespace

TEST_P(TesmoChangePassword, QueuesTheWriteAndReadBackOfTheMap)
{
    const PasswordCase &C = GetParam();
    // Declared before the form, which is given its address, so that it is destroyed after it. The
    // dialog comes last for the same reason, as it is given the form.
    Link Network(true, true);
    auto F = NewForm(C.Model, &Network, nullptr);
    F->FirmwareText = QLatin1String(C.Firmware);
    F->DevicePassword = QStringLiteral("0042");
    // The expected requests start with 01 although this address is 9, so they do not follow
    // DevAddr; it shows up only in PendingAddress after an accepted change.
    F->DevAddr = 9;
    // The values 33 and true differ from the 9 and false of an accepted change, so a refusal can
    // be seen to leave both alone.
    F->PendingAddress = 33;
    F->PasswordGiven = true;
    TFormQC_ChangePassword Dialog(nullptr, F.get());
    EXPECT_EQ(Dialog.windowTitle(), "Change Password");
    for (QLineEdit *Edit : {Dialog.EditOldPassword, Dialog.EditNewPassword, Dialog.EditRepeatPassword}) {
        // QLineEdit also cuts text set by code to this length, so longer passwords cannot be tried
        // through the dialog and are tested directly on IsNewPassword below.
        EXPECT_EQ(Edit->maxLength(), 4);
        EXPECT_EQ(Edit->echoMode(), QLineEdit::Password);
        EXPECT_EQ(Edit->toolTip(), "Range: 0000~9999");
    }
    Dialog.EditOldPassword->setText(QLatin1String(C.Old));
    Dialog.EditNewPassword->setText(QLatin1String(C.New));
    Dialog.EditRepeatPassword->setText(QLatin1String(C.Repeat));

    ScriptedPrompt Prompts;
    // Any prompt is answered with OK, so an unexpected one cannot block an accepted case; it is
    // then caught by the check that nothing was asked.
    Prompts.setDefault(PromptOK);
    Dialog.ButtonOK->click();
    EXPECT_EQ(Dialog.result(), QDialog::Accepted);   // OK closes in every case
    // A refusal shows one message at most, and since the dialog closes anyway, the untouched queue
    // and form are what prove that nothing was changed.
    if (C.Refusal) {
        EXPECT_EQ(Prompts.texts(), QStringList{QLatin1String(C.Refusal)});
        EXPECT_EQ(Prompts.asked().value(0).caption, "Confirm");
        EXPECT_TRUE(F->CommandQueue.isEmpty());
        EXPECT_EQ(F->PendingAddress, 33);
        EXPECT_TRUE(F->PasswordGiven);
        return;
    }
    EXPECT_TRUE(Prompts.asked().isEmpty());
    EXPECT_EQ(F->CommandQueue, C.Queued);
    // The change goes to the device's current address, so the pending 33 must not survive it.
    EXPECT_EQ(F->PendingAddress, 9);
    // An accepted change clears the flag, so the form no longer counts the old password as given.
    EXPECT_FALSE(F->PasswordGiven);
}

INSTANTIATE_TEST_SUITE_P(Passwords, TesmoChangePassword, ::testing::ValuesIn(PasswordCases),
                         [](const ::testing::TestParamInfo<PasswordCase> &Info) {
                             // GoogleTest builds the test's full name from this, so a failure
                             // names the case instead of its index.
                             return std::string(Info.param.Name);
                         });

// A password the meter cannot take is refused, whatever reaches the edit: the low 16 bits of
// "-1" would be 65535, which no password prompt could ever match again.
TEST(TesmoNewPassword, OnlyOneToFourDigitsAreANewPassword)
{
    // Leading zeros and fewer than four digits are both allowed, and "0" and "9999" are the ends
    // of the range.
    for (const char *Text : {"0", "42", "0042", "9999"})
        EXPECT_TRUE(TChangePasswordDialog::IsNewPassword(QLatin1String(Text))) << Text;
    // The characters are judged and not the converted number: " 12" and "+12" would convert to 12,
    // yet both are refused, as is "12345" for its length.
    for (const char *Text : {"", "-1", "12345", "65535", " 12", "1.5", "+12"})
        EXPECT_FALSE(TChangePasswordDialog::IsNewPassword(QLatin1String(Text))) << Text;
}

// The page opens the dialog over itself and frees it afterwards, also when the page goes while
// the dialog is open.
TEST_F(TesmoGeneralPages, ChangePasswordOpensTheDialogOverThePage)
{
    OpenGeneral(lmC, "3.01", true);
    Form->DevicePassword = QStringLiteral("0007");
    Form->CommandQueue.clear();
    // The pointer turns null when the dialog is destroyed, which is how the test sees that it was
    // freed.
    QPointer<QDialog> Shown;
    // The hook stands in for running the dialog modally, so the test can act while it is open; the
    // value it returns is the dialog's result.
    General()->ExecDialog = [&](QDialog &Dialog) {
        Shown = &Dialog;
        EXPECT_EQ(Dialog.parentWidget(), Page());
        EXPECT_EQ(Dialog.windowTitle(), "Change Password");
        return EnterPasswords(Dialog, QStringLiteral("0007"),
                              QStringLiteral("2024"), QStringLiteral("2024"));
    };
    Control<QPushButton>("ButtonChangePassword")->click();
    // Null as soon as click() returns, so the dialog does not wait for the page to be freed with
    // it.
    EXPECT_TRUE(Shown.isNull());
    EXPECT_EQ(Form->CommandQueue, (QStringList{"01,10,10,00,00,01,02,07,E8", "01,03,10,00,00,2D"}));

    // Here the page is replaced while its own click handler is still waiting for the dialog. The
    // dialog is the page's child and may go with it, so the handler must not touch either one
    // unchecked afterwards.
    General()->ExecDialog = [&](QDialog &Dialog) {
        Shown = &Dialog;
        Show(lpRealTimeMetering);
        // The page holds this hook, so after the switch it returns a constant and uses nothing it
        // captured.
        return int(QDialog::Rejected);
    };
    Control<QPushButton>("ButtonChangePassword")->click();
    EXPECT_TRUE(Shown.isNull());
    // Shows that the switch made from inside the dialog really took place, so the page was indeed
    // left while the dialog was open.
    EXPECT_EQ(View()->CurrentPageIndex, int(lpRealTimeMetering));
}
