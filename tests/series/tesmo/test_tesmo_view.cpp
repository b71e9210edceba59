// The Tesmo view's page set-up: command controls by link state, the password and MAC controls
// by link, the wiring, the digital states, the over-limit message and the settings relay.
#include "TesmoViewFixture.h"

#include "ScriptedPrompt.h"
#include "series/tesmo/TesmoDisplay.h"
#include "series/tesmo/TesmoLinkState.h"
#include "series/tesmo/TesmoPage.h"
#include "series/tesmo/TesmoPageFactory.h"

#include <QCoreApplication>
#include <QLabel>

namespace {

// Reads the WindowText role of the palette, the one a QLabel draws plain text with, so the colour
// checks below depend on the display code setting that role.
QColor TextColour(const QLabel *Label)
{
    return Label->palette().color(QPalette::WindowText);
}

// Every page index and register map that shows a class, once per class: the model that has it.
struct ShownClass
{
    QString Class;
    // Page, Model and Firmware are the arguments that bring the class up again through Open and
    // Show.
    int Page;
    int Model;
    QString Firmware;
};

// Tries the three firmware texts, newest first, with each model and page index, and keeps the
// first combination that yields a class name. For page 0, "3.01" with lmA gives TFrameQC_Base, lmB
// and lmC repeat it and are skipped, lmD adds TFrameQD_Base, and TFrameQF_Base turns up later with
// "2.50" and lmA.
QVector<ShownClass> EveryClass()
{
    QVector<ShownClass> Classes;
    QStringList Seen;
    const char *const Firmwares[] = {"3.01", "2.50", "2.00"};
    for (const char *Firmware : Firmwares) {
        for (int Model = lmA; Model <= lmD; ++Model) {
            for (int Page = 0; Page < TesmoPageCount; ++Page) {
                const QString Class = QLatin1String(
                    TesmoPageClassName(Page, TesmoFirmwareGenOf(QLatin1String(Firmware)), Model));
                // Without this check the polling test would open a window again for each model and
                // map that shares a class.
                if (Seen.contains(Class))
                    continue;
                Seen << Class;
                Classes << ShownClass{Class, Page, Model, QLatin1String(Firmware)};
            }
        }
    }
    return Classes;
}

// The controls the link-state table gates on a class.
QStringList GatedControls(const QString &Class)
{
    // The result is empty when no rule names the class, and a loop over it then checks nothing;
    // tests that rely on a gated control assert that the list is not empty.
    QStringList Names;
    StandIn::AddRuleControls(Names, TesmoLinkStateRules(), Class.toLatin1().constData());
    return Names;
}

}  // namespace

// Every class of page: its gated controls follow polling, at once, both ways.
TEST_F(TesmoViewTest, GatedControlsFollowPolling)
{
    const QVector<ShownClass> Classes = EveryClass();
    EXPECT_EQ(Classes.size(), StandIn::TesmoStandInClasses().size());
    for (const ShownClass &C : Classes) {
        SCOPED_TRACE(C.Class.toStdString());
        Open(C.Model, C.Firmware, false, true);
        ASSERT_TRUE(Show(C.Page));
        // The names to check are looked up by class, so the page on screen has to be of that class
        // before its controls are compared.
        ASSERT_TRUE(PageIsOfClass(Page(), C.Class.toLatin1().constData()));
        // Line-to-line wiring disables per-phase controls by itself. Clearing it leaves polling as
        // the one condition that changes here.
        Form->LLWiring = false;
        SetPolling(true);
        for (const QString &Name : GatedControls(C.Class))
            EXPECT_TRUE(Control(Name.toLatin1().constData())->isEnabled()) << Name.toStdString();
        // The same page stays open, so this also shows that controls already enabled are disabled
        // at once, without the page being shown again.
        SetPolling(false);
        for (const QString &Name : GatedControls(C.Class))
            EXPECT_FALSE(Control(Name.toLatin1().constData())->isEnabled()) << Name.toStdString();
        // Each pass opens a window of its own and has to close it. GoogleTest runs TearDown once
        // more after the test body, so the fixture must accept a second call.
        TearDown();
    }
}

// Saving works without a connection: no Save button is gated.
TEST(TesmoLinkState, NoSaveButtonIsGated)
{
    // Row.Controls is one text that can name several controls, so a substring search covers them
    // together. It also catches longer names that contain "Save".
    for (const TPageControlRule &Row : TesmoLinkStateRules())
        EXPECT_FALSE(QString::fromLatin1(Row.Controls).contains(QLatin1String("Save"))) << Row.Controls;
}

// The program's pages have every control their rows gate.
TEST_F(TesmoViewTest, TheProgramsPagesHaveTheirGatedControls)
{
    const std::pair<int, const char *> Pages[] = {{lpRealTimeMetering, "TFrameQC_Base"},
                                                  {lpDigitalIO, "TFrameQC_DIDO"}};
    OpenProgram(lmC, QStringLiteral("3.01"));
    for (const auto &[Index, Class] : Pages) {
        SCOPED_TRACE(Class);
        ASSERT_TRUE(Show(Index));
        const QStringList Names = GatedControls(QLatin1String(Class));
        // An empty list would let the inner loop pass without checking a single control.
        ASSERT_FALSE(Names.isEmpty());
        for (const QString &Name : Names) {
            QWidget *Gated = Control(Name.toLatin1().constData());
            // The pointer is used right below, so a missing control has to end the test here with
            // its name.
            ASSERT_NE(Gated, nullptr) << Name.toStdString();
            EXPECT_TRUE(Gated->isEnabled());
            SetPolling(false);
            EXPECT_FALSE(Gated->isEnabled());
            // Polling goes back on so that the next name again starts from an enabled control, as
            // the first check in the loop expects.
            SetPolling(true);
            EXPECT_TRUE(Gated->isEnabled());
        }
    }
}

// The rule tables and the display decoder pass over names a page lacks, so a control renamed on
// one side only would go unnoticed (a command left clickable on a stopped link, a value never
// shown). On every model and map, every page the program shows has every control that the
// view's rule tables name for its class and that a decoder row of its class writes.
TEST_F(TesmoViewTest, EveryPageHasWhatItsRulesAndDecodersName)
{
    // The names of these four tables are merged for each page class, so a rule that names a
    // missing control is caught whichever table holds it.
    const std::span<const TPageControlRule> Tables[] = {
        TesmoLinkStateRules(), TesmoModuleDashRules(), TesmoConnectionRules(), TesmoWiringRules()};
    int Checked = 0;
    for (const char *Firmware : {"2.00", "2.50", "3.01"}) {
        const TTesmoFirmwareGen Gen = TesmoFirmwareGenOf(QLatin1String(Firmware));
        for (int Model = lmA; Model <= lmD; ++Model) {
            OpenProgram(Model, QLatin1String(Firmware));
            for (int Index = 0; Index < TesmoPageCount; ++Index) {
                const char *Class = TesmoPageClassName(Index, Gen, Model);
                if (!Class || !*Class)
                    continue;
                SCOPED_TRACE(testing::Message() << Firmware << " model " << Model << " " << Class);
                ASSERT_TRUE(Show(Index));
                QStringList Names;
                for (const auto &Rules : Tables)
                    StandIn::AddRuleControls(Names, Rules, Class);
                // Comparing with an empty list makes a failure print the names of the missing
                // controls and not just a count.
                EXPECT_EQ(StandIn::MissingControls(Page(), Names), QStringList()) << "named by the rules";
                for (const TTesmoDisplayRow &Row : TesmoDisplayRows()) {
                    // A row counts for this page if it has a decoder and its class list names the
                    // page's class; other rows write nothing here.
                    if (!Row.Decode || !Row.PageClasses || !StandIn::NamesClass(Row.PageClasses, Class))
                        continue;
                    // A row that accepts any length still needs a concrete block to decode. 124
                    // words stay within the 125 registers that one Modbus read can return.
                    const int Count = Row.Count == TesmoAnyCount ? 124 : Row.Count;
                    for (quint16 Start : TesmoDisplayRowStarts(Row)) {
                        // One row can have several start addresses, and not each of them belongs
                        // to the register map under test.
                        if (!TesmoDisplayRowHolds(Row, Start, Count, Gen))
                            continue;
                        const bool Module = Start == 0xF010 || Start == 0xF025;
                        // A new result for each block, so that names written by an earlier block
                        // cannot be blamed on this one.
                        TTesmoDisplay Display;
                        DecodeTesmoBlock(*Form, PageClassesOf(Page()), Start,
                                         QVector<quint16>(Count, Module ? 0x4531 : 0x0101), Display);
                        EXPECT_EQ(StandIn::MissingControls(Page(), StandIn::WrittenControlNames(Display.Page)),
                                  QStringList())
                            << "written by the decoder row at 0x" << std::hex << Start;
                    }
                }
                // Counts pages, not rows. Twelve combinations of model and firmware with up to 24
                // pages give at most 288, and the bound at the end fails the test if the skips
                // above ever drop most of them.
                ++Checked;
            }
            TearDown();
        }
    }
    EXPECT_GT(Checked, 100);
}

// The module labels of the Device Information pages below "3.01" read "--" when polling starts.
TEST_F(TesmoViewTest, PollingStartsWithDashesInTheModuleLabels)
{
    Open(lmA, QStringLiteral("2.50"), false, false);
    ASSERT_TRUE(Show(lpDeviceInformation));
    // A text that differs from the dashes, so the test can tell a label that was reset from one
    // left alone. Stopping must leave it; starting must replace it.
    Control<QLabel>("LabelModuleType")->setText(QStringLiteral("Net"));
    SetPolling(false);
    EXPECT_EQ(Control<QLabel>("LabelModuleType")->text(), "Net");
    SetPolling(true);
    for (const char *Name : {"LabelModuleType", "LabelMoHardVersion", "LabelMoSoftVersion", "LabelProfibusAddr"})
        EXPECT_EQ(Control<QLabel>(Name)->text(), "--") << Name;
}

TEST_F(TesmoViewTest, TheGeneralPageShowsThePasswordControlsOfItsLink)
{
    struct Case
    {
        const char *Firmware;
        int Model;
        bool Tcp;
    };
    // The cases mix maps, models and both link kinds, since the choice of controls has to follow
    // the link alone.
    for (const Case &C : {Case{"3.01", lmC, true}, Case{"3.01", lmC, false}, Case{"2.50", lmA, true},
                          Case{"2.00", lmB, false}, Case{"2.00", lmD, true}}) {
        SCOPED_TRACE(testing::Message() << C.Firmware << " " << C.Model << " " << C.Tcp);
        Open(C.Model, QLatin1String(C.Firmware), C.Tcp, false);
        ASSERT_TRUE(Show(lpGeneralSettings));
        // isHidden reports the control's own hide flag. isVisible would also depend on whether the
        // parent window is on screen.
        EXPECT_EQ(!Control("ButtonChangePassword")->isHidden(), C.Tcp);
        EXPECT_EQ(!Control("Label388")->isHidden(), !C.Tcp);
        EXPECT_EQ(!Control("EditPassword")->isHidden(), !C.Tcp);
        TearDown();
    }
    // Without a connection the page keeps what its form gives it.
    Open(lmC, QStringLiteral("3.01"), true, false);
    // The connection is removed before the page is shown, so page set-up finds no link to judge
    // by. Both kinds of password control then stay visible, which neither link kind would give.
    Form->Connection = nullptr;
    ASSERT_TRUE(Show(lpGeneralSettings));
    EXPECT_FALSE(Control("ButtonChangePassword")->isHidden());
    EXPECT_FALSE(Control("EditPassword")->isHidden());
}

TEST_F(TesmoViewTest, TheNetModulePageShowsTheMACAddressOnNetworkLinksOnly)
{
    for (bool Tcp : {true, false}) {
        SCOPED_TRACE(Tcp);
        Open(lmC, QStringLiteral("3.01"), Tcp, true);
        // Both settings start at the opposite of the expected result. With a TCP link they begin
        // false and must end true, so a page set-up that left them alone would fail.
        Form->Settings.SetBool(u"MNet_ShowMACLabel", !Tcp);
        Form->Settings.SetBool(u"MNet_ShowMACValue", !Tcp);
        ASSERT_TRUE(Show(lpNetModuleSettings));
        EXPECT_EQ(Form->Settings.Bool(u"MNet_ShowMACLabel"), Tcp);
        EXPECT_EQ(Form->Settings.Bool(u"MNet_ShowMACValue"), Tcp);
        EXPECT_EQ(!Control("LabelMACAddr")->isHidden(), Tcp);
        EXPECT_EQ(!Control("LabelMACAddrCaption")->isHidden(), Tcp);
        TearDown();
    }
}

// A line-to-line wiring greys the per-phase values; a General block re-applies the wiring.
TEST_F(TesmoViewTest, TheWiringGreysThePerPhaseValues)
{
    struct Case
    {
        int Model;
        const char *Firmware;
        // Greyed and Kept are lists of label names separated by spaces, split at the start of each
        // pass.
        const char *Greyed;
        const char *Kept;
    };
    // The labels differ by page class. LabelIn is greyed on the Tesmo A page but stays enabled on
    // the Tesmo D page.
    const Case Cases[] = {
        {lmA, "2.50", "LabelVa LabelPc LabelQb LabelSa LabelPFc LabelIn", "LabelVab LabelIa LabelPsum"},
        {lmC, "3.01", "LabelVa LabelVnavg LabelSc LabelPFa", "LabelVlavg LabelIa LabelQsum"},
        {lmD, "3.01", "LabelPa LabelQc LabelSb", "LabelIa LabelPsum LabelIn"},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Firmware);
        Open(C.Model, QLatin1String(C.Firmware), false, true, &NewView<TFormTesmo>);
        const QStringList Greyed = QString::fromLatin1(C.Greyed).split(QLatin1Char(' '));
        const QStringList Kept = QString::fromLatin1(C.Kept).split(QLatin1Char(' '));
        // Setting the flag does not touch the page by itself. The General block shown next is what
        // applies it.
        Form->LLWiring = true;
        // The start and length are those of the map's General block: 45 words at 0x1000 from
        // "3.01", 20 words at 0x0100 below. The words are zero, as QVector value-initialises them.
        View()->ShowRegisters(C.Firmware[0] == '3' ? 0x1000 : 0x0100,
                              QVector<quint16>(C.Firmware[0] == '3' ? 45 : 20));
        for (const QString &Name : Greyed)
            EXPECT_FALSE(Control(Name.toLatin1().constData())->isEnabled()) << Name.toStdString();
        for (const QString &Name : Kept)
            EXPECT_TRUE(Control(Name.toLatin1().constData())->isEnabled()) << Name.toStdString();
        // This time no block arrives. The labels must come back enabled through the page being
        // shown again.
        Form->LLWiring = false;
        ASSERT_TRUE(Show(lpRealTimeMetering));   // a new page takes the wiring too
        for (const QString &Name : Greyed)
            EXPECT_TRUE(Control(Name.toLatin1().constData())->isEnabled()) << Name.toStdString();
        TearDown();
    }
}

TEST_F(TesmoViewTest, ThePhaseAnglePageShowsThePanelOfTheWiring)
{
    Open(lmC, QStringLiteral("3.01"), false, true);
    // The flag is set before the page is shown, which tests the choice made during set-up. The
    // second half changes it on the open page and needs ShowWiringPanels to swap the panels.
    Form->LLWiring = true;
    ASSERT_TRUE(Show(lpPhaseAngles));
    EXPECT_TRUE(Control("PanelPhaseAngleLN")->isHidden());
    EXPECT_FALSE(Control("PanelPhaseAngleLL")->isHidden());
    Form->LLWiring = false;
    View()->ShowWiringPanels();
    EXPECT_FALSE(Control("PanelPhaseAngleLN")->isHidden());
    EXPECT_TRUE(Control("PanelPhaseAngleLL")->isHidden());
}

// The per-phase energies follow the wiring through the link state.
TEST_F(TesmoViewTest, TheRealTimeEnergyPagesPhaseLabelsFollowTheWiringAndTheLink)
{
    Open(lmC, QStringLiteral("3.01"), false, true);
    ASSERT_TRUE(Show(lpEnergyRealTime));
    EXPECT_TRUE(Control("LabelEpa_imp")->isEnabled());
    // The link state is left as it was, so the wiring change alone has to grey the phase labels.
    // The total, LabelEp_imp, stays enabled as proof that the page as a whole was not disabled.
    Form->LLWiring = true;
    View()->ShowWiringPanels();
    EXPECT_FALSE(Control("LabelEpa_imp")->isEnabled());
    EXPECT_FALSE(Control("LabelEsc")->isEnabled());
    EXPECT_TRUE(Control("LabelEp_imp")->isEnabled());
}

TEST_F(TesmoViewTest, DigitalStatesShowOnInRedAndOffInLime)
{
    const QColor Red(255, 0, 0), Lime(0, 255, 0);
    OpenProgram(lmC, QStringLiteral("3.01"));
    ASSERT_TRUE(Show(lpDigitalIO));
    // The states alternate, so a label that took its neighbour's value would show the wrong text
    // and colour.
    Form->HandleReadInputs(0, {true, false, true, false, true});
    const std::pair<const char *, bool> Inputs[] = {
        {"LabelDI1", true}, {"LabelDI2", false}, {"LabelDI3", true}, {"LabelDI4", false}};
    for (const auto &[Name, On] : Inputs) {
        EXPECT_EQ(Control<QLabel>(Name)->text(), On ? "ON" : "OFF") << Name;
        EXPECT_EQ(TextColour(Control<QLabel>(Name)), On ? Red : Lime) << Name;
    }
    // A single coil value sets DO 1 only.
    Control<QLabel>("LabelDO2")->setText(QStringLiteral("kept"));
    Form->HandleReadCoils(0, {true});
    EXPECT_EQ(Control<QLabel>("LabelDO1")->text(), "ON");
    EXPECT_EQ(Control<QLabel>("LabelDO2")->text(), "kept");
    // With more than one value the second output is written too. The first coil also changes from
    // on to off, which shows that the label is refreshed in both directions.
    Form->HandleReadCoils(0, {false, true, true});
    EXPECT_EQ(Control<QLabel>("LabelDO1")->text(), "OFF");
    EXPECT_EQ(Control<QLabel>("LabelDO2")->text(), "ON");

    // Another page drops the states.
    ASSERT_TRUE(Show(lpRealTimeMetering));
    // The page now shown has no such labels, so both handlers must cope with targets that do not
    // exist. The null result below confirms that the labels are gone.
    Form->HandleReadInputs(0, {true, true, true, true});
    Form->HandleReadCoils(0, {true, true});
    EXPECT_EQ(Control<QLabel>("LabelDI1"), nullptr);
}

TEST_F(TesmoViewTest, TheTesmoBRealTimePageBelow201ShowsTheInputStates)
{
    OpenProgram(lmB, QStringLiteral("2.00"));
    // No page is selected first: this class must already be showing after the program opens, with
    // its input panel visible.
    ASSERT_TRUE(PageIsOfClass(Page(), "TFrameQF_Base"));
    EXPECT_FALSE(Control("Panel20")->isHidden());
    Form->HandleReadInputs(0, {false, true, false, true});
    EXPECT_EQ(Control<QLabel>("LabelDI2")->text(), "ON");
    EXPECT_EQ(Control<QLabel>("LabelDI3")->text(), "OFF");
}

TEST_F(TesmoViewTest, EveryRefusedWriteIsShown)
{
    Open(lmC, QStringLiteral("3.01"), false, true);
    ScriptedPrompt Prompts;
    // A default answer lets each message close by itself, so the test can count the messages
    // afterwards.
    Prompts.setDefault(PromptOK);
    Form->HandleExceptionResponse(0x10, 4);
    EXPECT_TRUE(Prompts.asked().isEmpty());   // posted: shown once the answer is handled
    // Runs the posted message. Until the event loop turns, the exception handler has returned
    // without opening a dialog.
    QCoreApplication::processEvents();
    ASSERT_EQ(Prompts.asked().size(), 1);
    EXPECT_EQ(Prompts.asked().at(0).text, "Parameters are over limit. Writing failed.");
    EXPECT_EQ(Prompts.asked().at(0).caption, "Confirm");
    // Function 0x03 is a read, and its refusal must stay silent. It is handled together with a
    // refused write before events run, so a total of two messages, not three, proves that the read
    // added none.
    Form->HandleExceptionResponse(0x03, 4);
    Form->HandleExceptionResponse(0x10, 2);
    QCoreApplication::processEvents();
    ASSERT_EQ(Prompts.asked().size(), 2);
    // The text depends on the exception code: 4 gives the over-limit message above, 2 the one
    // about the address.
    EXPECT_EQ(Prompts.asked().at(1).text, "The meter refused the write (illegal data address).");
    EXPECT_EQ(Prompts.asked().at(1).caption, "Confirm");
}

// Import and export reach the settings page on show; other pages only lose the focus.
TEST_F(TesmoViewTest, TheSettingsRelayReachesOnlySettingsPages)
{
    Open(lmC, QStringLiteral("3.01"), false, true);
    const std::pair<int, bool> Pages[] = {{lpGeneralSettings, true},  {lpDigitalIOSettings, true},
                                          {lpTOUSettings, true},      {lpTOUHolidaySettings, true},
                                          {lpNetModuleSettings, true}, {lpNetModule2Settings, true},
                                          {lpPulseInputSettings, true}, {lpRealTimeMetering, false},
                                          {lpMaxAndMin, false}};
    for (const auto &[Index, Relayed] : Pages) {
        SCOPED_TRACE(Index);
        ASSERT_TRUE(Show(Index));
        View()->RefreshSettingsPage();
        // Storing twice and refreshing once gives the two counters different targets, so a relay
        // that mixed up the calls would show 1 and 2 the wrong way round. It also shows that
        // repeated stores are passed on, not merged.
        View()->StoreSettingsPage();
        View()->StoreSettingsPage();
        EXPECT_EQ(StandInPage()->Loads, Relayed ? 1 : 0);
        EXPECT_EQ(StandInPage()->Stores, Relayed ? 2 : 0);
    }
}

// A settings block reloads the settings page of its class only.
TEST_F(TesmoViewTest, ASettingsBlockReloadsThePageOfItsClass)
{
    Open(lmC, QStringLiteral("3.01"), false, true);
    ASSERT_TRUE(Show(lpDigitalIOSettings));
    // 17 words at 0x1900 is the Digital I/O block of this map, and it causes exactly one load.
    View()->ShowRegisters(0x1900, QVector<quint16>(17));
    EXPECT_EQ(StandInPage()->Loads, 1);
    View()->ShowRegisters(0x03C0, QVector<quint16>(13));   // another map's block
    // The start address is right but the block is one word short, so it must not reload the page.
    // Start and length both have to match.
    View()->ShowRegisters(0x1900, QVector<quint16>(16));
    EXPECT_EQ(StandInPage()->Loads, 1);
}
