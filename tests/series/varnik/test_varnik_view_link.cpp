// The Varnik view keeps the controls of the page on show in step with the link, the fitted
// modules and the wiring: tables of page class, controls and rule, applied by control name.
#include "VarnikViewFixture.h"

#include "series/varnik/VarnikLinkState.h"
#include "series/varnik/VarnikPageFactory.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <set>

using namespace VarnikTest;

namespace {

// Every page index with a firmware and model that give it, the three General pages included.
struct PageChoice
{
    int Page;
    int Model;
    const char *Firmware;
};

// Firmware 3.01 gives each page index one class. The General page has two more classes below that,
// picked by model, so it is added twice with firmware 2.50: once for imB and once for imBase.
std::vector<PageChoice> AllPageClasses()
{
    std::vector<PageChoice> Out;
    for (int Page = 0; Page < VarnikPageCount; ++Page)
        Out.push_back({Page, imB, "3.01"});
    Out.push_back({qbGeneralSettings, imB, "2.50"});
    Out.push_back({qbGeneralSettings, imBase, "2.50"});
    return Out;
}

}  // namespace

// Starting and stopping the connection flips every control the link table lists, on every
// page class at once; the Stop buttons of the log pages stay off.
TEST_F(VarnikViewTest, StartAndStopFlipEveryListedControl)
{
    // One form serves every page class; the loop changes its model and firmware instead of opening
    // it anew.
    Open(imB, QStringLiteral("3.01"), true, true);
    std::set<std::string> Classes;
    for (const PageChoice &C : AllPageClasses()) {
        // Model and firmware have to be in place before Show, because the class of the General
        // page is chosen from them when the page is made.
        Form->SubType = C.Model;
        SetFirmware(QLatin1String(C.Firmware));
        ASSERT_TRUE(Show(C.Page)) << C.Page;
        const char *Class = VarnikPageClassName(C.Page, Form->FirmwareText, Form->SubType);
        // Starting, stopping and starting again checks the flip in both directions on a page that
        // stays on show.
        for (bool Polling : {true, false, true}) {
            SetPolling(Polling);
            for (const TPageControlRule &Row : VarnikLinkStateRules()) {
                // A row may name several page classes, and one page may match several rows, so all
                // rows are tried for each page.
                if (!PageIsOfAnyClass(Page(), Row.PageClasses))
                    continue;
                // Collected for the check after the loops: a table row whose class no page choice
                // reaches would otherwise pass without being tested.
                Classes.insert(Class);
                for (const QString &Name : QString::fromLatin1(Row.Controls).split(' ')) {
                    SCOPED_TRACE(std::string(Class) + " " + Name.toStdString());
                    QWidget *Control = Page()->findChild<QWidget *>(Name);
                    ASSERT_NE(Control, nullptr);
                    // A row with vrAlwaysOff expects its controls disabled even while polling; the
                    // other rows follow polling directly.
                    EXPECT_EQ(Control->isEnabled(), Polling && Row.Rule != vrAlwaysOff);
                }
            }
        }
    }
    // Every class of the table has been seen.
    for (const TPageControlRule &Row : VarnikLinkStateRules())
        for (const QByteArray &Class : QByteArray(Row.PageClasses).split(' '))
            EXPECT_TRUE(Classes.count(Class.toStdString())) << Class.constData();
}

// Controls of the pages by their names, as the pages name them.
TEST_F(VarnikViewTest, LinkStateNamesThePagesControls)
{
    struct Case
    {
        int Page;
        const char *Controls;
    };
    // The names are written out here rather than taken from VarnikLinkStateRules. A control that
    // drops out of that table fails here, whereas a walk over the table would just stop looking at
    // it.
    const Case Cases[] = {
        {qbRealTimeMetering, "ButtonResetDemand"},
        {qbEnergyRealTime, "LabelEp_pos LabelEs ButtonClearEnergy LabelEpa_imp LabelEsc_en"},
        {qbCurrentMonthTOU, "LabelEp_pos_sharp LabelEp_neg_peak Eq_L_trough Eq_C_total LabelEs_even "
                            "ButtonClearSharp ButtonClearValley ButtonClearTotal"},
        {qbPriorMonthTOU, "LabelEp_pos_sharp_last Eq_C_total_last LabelEs_even_last"},
        {qbIOModules2, "SpeedM12_RO2 SpeedM32_RO1"},
        {qbSystemStatus, "ButtonCaliClock ButtonRestartNetModule"},
        {qbGeneralSettings, "ButtonSetBaseSettings ButtonChangePassword"},
        {qbIOModules1Settings, "ButtonSetIOModules1Settings ButtonModuleType"},
        {qbBACnetModuleSettings, "ButtonSetBACnetModuleSettings ButtonResetInitiallization"},
        {qbDataLog3Settings, "ButtonUpdate"},
        {qbTenYearsHoliday, "ButtonSetTOUHolidaySetting"},
    };
    Open(imB, QStringLiteral("3.01"), false, true);
    for (const Case &C : Cases) {
        ASSERT_TRUE(Show(C.Page));
        for (const QString &Name : QString::fromLatin1(C.Controls).split(' ')) {
            SCOPED_TRACE(Name.toStdString());
            QWidget *Control = Page()->findChild<QWidget *>(Name);
            ASSERT_NE(Control, nullptr);
            // Off is checked first and on second, so a control that the link state does not reach
            // fails at the first check if it starts out enabled.
            SetPolling(false);
            EXPECT_FALSE(Control->isEnabled());
            SetPolling(true);
            EXPECT_TRUE(Control->isEnabled());
        }
    }
    // The prior month has the tariff labels only; both gate their incremental labels too.
    ASSERT_TRUE(Show(qbPriorMonthTOU));
    // Control gives null for a name the page does not have, which shows that the clear buttons
    // belong to the current month page alone of these two.
    EXPECT_EQ(Control("ButtonClearSharp"), nullptr);
    // Fixed counts for the two tariff pages, 55 and 50 names; adding or removing a control in
    // either list changes its number and has to be matched here.
    EXPECT_EQ(StandIn::VarnikControlNames("TFrameQBT_SumTimeEnergy").size(), 55);
    EXPECT_EQ(StandIn::VarnikControlNames("TFrameQBT_UltimoTimeEnergy").size(), 50);
}

// Per-phase energies need a neutral, so the wiring can keep them off while the link is up. The
// totals do not depend on it and stay enabled.
TEST_F(VarnikViewTest, ALineToLineWiringKeepsThePerPhaseEnergiesOff)
{
    Open(imB, QStringLiteral("3.01"), false, true);
    // Set before the page is shown, so that Show itself has to apply the wiring to the new page.
    Form->LineToLineWiring = true;
    ASSERT_TRUE(Show(qbEnergyRealTime));
    for (const char *Name : {"LabelEpa_imp", "LabelEqb_C", "LabelEsc_en"})
        EXPECT_FALSE(Control(Name)->isEnabled()) << Name;
    EXPECT_TRUE(Control("LabelEp_total")->isEnabled());

    // The wiring read back as line-to-neutral: the energy page follows it.
    Form->LineToLineWiring = false;
    // Applies the changed flag to the energy page already on show, without choosing the page
    // again.
    View()->ShowWiringPanels();
    for (const char *Name : {"LabelEpa_imp", "LabelEqb_C", "LabelEsc_en"})
        EXPECT_TRUE(Control(Name)->isEnabled()) << Name;
}

// Two conditions must meet to turn the page off: a TCP link and firmware below 2.10. With 2.00 the
// button is off over TCP but on over serial, and 2.10 itself already counts as new enough.
TEST_F(VarnikViewTest, NetModule2BelowFirmware210IsOffOverTcpAndOnOverSerial)
{
    struct Case
    {
        bool Tcp;
        const char *Firmware;
        bool Enabled;
    };
    for (const Case C : {Case{true, "2.00", false}, Case{false, "2.00", true},
                         Case{true, "2.10", true}, Case{false, "2.10", true}}) {
        SCOPED_TRACE(std::string(C.Firmware) + (C.Tcp ? " TCP" : " serial"));
        Open(imB, QLatin1String(C.Firmware), C.Tcp, true);
        ASSERT_TRUE(Show(qbNetModule2Settings));
        EXPECT_EQ(Control("ButtonSetNetModuleSettings")->isEnabled(), C.Enabled);
        // The stored flag must agree with the button, so both are checked after showing the page
        // and again after polling stops.
        EXPECT_EQ(Form->Settings.Bool(u"NetModule2WriteEnabled"), C.Enabled);
        SetPolling(false);
        // Stopping turns the button and the flag off in all four cases, including those where link
        // and firmware allow the write.
        EXPECT_FALSE(Control("ButtonSetNetModuleSettings")->isEnabled());
        EXPECT_FALSE(Form->Settings.Bool(u"NetModule2WriteEnabled"));
        TearDown();
    }
}

// The Net Module's writes-enabled flag follows polling and enables the module reset.
TEST_F(VarnikViewTest, NetModuleWritesFollowPolling)
{
    Open(imB, QStringLiteral("3.01"), true, true);
    ASSERT_TRUE(Show(qbNetModuleSettings));
    EXPECT_TRUE(Form->Settings.Bool(u"NetModuleWriteEnabled"));
    EXPECT_TRUE(Control("ButtonResetInitiallization")->isEnabled());
    SetPolling(false);
    EXPECT_FALSE(Form->Settings.Bool(u"NetModuleWriteEnabled"));
    EXPECT_FALSE(Control("ButtonResetInitiallization")->isEnabled());
    EXPECT_FALSE(Control("ButtonSetNetModuleSettings")->isEnabled());

    // Another page leaves the flags alone.
    ASSERT_TRUE(Show(qbGeneralSettings));
    // The flag was cleared by the stop on the Net Module page. Polling starts again while the
    // General page is on show, so nothing sets the flag and it stays false.
    SetPolling(true);
    EXPECT_FALSE(Form->Settings.Bool(u"NetModuleWriteEnabled"));
}

TEST_F(VarnikViewTest, GeneralPagesShowThePasswordEditOnSerialAndChangePasswordOnTcp)
{
    struct Case
    {
        bool Tcp;
        const char *Firmware;
        int Model;
    };
    // Covers the three General page classes, each over serial and over TCP: 3.01 gives the first,
    // 2.50 with imB the second, and imBase below 3.01 the third. An empty firmware text is handled
    // like the old one.
    for (const Case C : {Case{false, "3.01", imB}, Case{true, "3.01", imB}, Case{false, "2.50", imB},
                         Case{true, "2.50", imB}, Case{false, "2.50", imBase}, Case{true, "", imBase}}) {
        SCOPED_TRACE(std::string(C.Firmware) + (C.Tcp ? " TCP" : " serial") + " model "
                     + std::to_string(C.Model));
        Open(C.Model, QLatin1String(C.Firmware), C.Tcp, false);
        ASSERT_TRUE(Show(qbGeneralSettings));
        // isHidden tells whether the control itself was hidden. isVisible would also be false
        // whenever the window around it is not on screen.
        EXPECT_EQ(Control("ButtonChangePassword")->isHidden(), !C.Tcp);
        EXPECT_EQ(Control("Label388")->isHidden(), C.Tcp);
        EXPECT_EQ(Control("EditPassword")->isHidden(), C.Tcp);
        TearDown();
    }

    // Without a connection nothing is changed.
    Open(imB, QStringLiteral("3.01"), true, false);
    // With no connection there is neither serial nor TCP to choose by, so the password edit and
    // the button both stay visible.
    Form->Connection = nullptr;
    ASSERT_TRUE(Show(qbGeneralSettings));
    for (const char *Name : {"ButtonChangePassword", "Label388", "EditPassword"})
        EXPECT_FALSE(Control(Name)->isHidden()) << Name;
}

TEST_F(VarnikViewTest, TheNetModuleMacAddressShowsFromFirmware201OverTcp)
{
    struct Case
    {
        bool Tcp;
        const char *Firmware;
        bool Shown;
    };
    // The first row is the lowest firmware that shows the address, the second is just below it.
    // Serial hides the address even with 3.01.
    for (const Case C : {Case{true, "2.01", true}, Case{true, "2.00", false},
                         Case{false, "3.01", false}}) {
        SCOPED_TRACE(std::string(C.Firmware) + (C.Tcp ? " TCP" : " serial"));
        Open(imB, QLatin1String(C.Firmware), C.Tcp, true);
        // Both flags start at the opposite of the expected value, so they can match only if
        // showing the page writes them.
        Form->Settings.SetBool(u"NetModuleMACLabelVisible", !C.Shown);
        Form->Settings.SetBool(u"NetModuleMACTextVisible", !C.Shown);
        ASSERT_TRUE(Show(qbNetModuleSettings));
        EXPECT_EQ(Form->Settings.Bool(u"NetModuleMACLabelVisible"), C.Shown);
        EXPECT_EQ(Form->Settings.Bool(u"NetModuleMACTextVisible"), C.Shown);
        EXPECT_EQ(Control("LabelMACAddr")->isHidden(), !C.Shown);
        EXPECT_EQ(Control("LabelMACAddrCaption")->isHidden(), !C.Shown);
        TearDown();
    }
}

// Module presence wins over polling for the relay buttons: it is applied after the link state.
TEST_F(VarnikViewTest, ModulesEnableTheirControls)
{
    Open(imB, QStringLiteral("3.01"), false, true);
    // Entries run IO11, IO12, IO21, IO22, IO31, IO32, so each page uses every other one: 0, 2 and
    // 4 for the first page, 1, 3 and 5 for the second.
    Form->ModulePresent = {true, false, false, true, false, true};   // IO11, IO22, IO32
    ASSERT_TRUE(Show(qbIOModules1));
    EXPECT_TRUE(Control("SpeedM11_RO1")->isEnabled());
    EXPECT_TRUE(Control("LabelM11_DI6")->isEnabled());
    // IO31 is not fitted, so its relay button is off although the link state alone would enable
    // it. Applying the two in the other order would turn it on again.
    EXPECT_FALSE(Control("SpeedM31_RO1")->isEnabled());
    EXPECT_FALSE(Control("LabelM31_AI2")->isEnabled());
    EXPECT_FALSE(Control("LabelM21_AO1")->isEnabled());
    ASSERT_TRUE(Show(qbIOModules2));
    EXPECT_FALSE(Control("SpeedM12_RO2")->isEnabled());
    EXPECT_TRUE(Control("LabelM22_DI4")->isEnabled());
    EXPECT_TRUE(Control("SpeedM32_RO2")->isEnabled());

    // The module block arrives: the functions act on their own page only.
    Form->ModulePresent = {false, false, false, false, false, false};
    // The second page is on show here, so this call changes nothing: LabelM22_DI4 stays enabled
    // although IO22 is now marked as gone. The call for the second page then turns it off.
    View()->EnableIOModules1Page();
    EXPECT_TRUE(Control("LabelM22_DI4")->isEnabled());
    View()->EnableIOModules2Page();
    EXPECT_FALSE(Control("LabelM22_DI4")->isEnabled());

    struct Case
    {
        std::array<bool, 6> Present;   // IO11, IO12, IO21, IO22, IO31, IO32
        bool Type1;
        bool Type3;
    };
    // The type box of a position is enabled when either of its two modules is fitted: IO11 or IO12
    // for the first, IO31 or IO32 for the third. The second row also has IO21 and IO22 fitted,
    // which must not enable the first box.
    for (const Case &C : {Case{{false, true, false, false, false, false}, true, false},
                          Case{{false, false, true, true, false, true}, false, true},
                          Case{{true, false, false, false, true, false}, true, true},
                          Case{{}, false, false}}) {
        Form->ModulePresent = C.Present;
        ASSERT_TRUE(Show(qbIOModules1Settings));
        EXPECT_EQ(Control("ComboIOM1_Type")->isEnabled(), C.Type1);
        EXPECT_EQ(Control("ComboIOM3_Type")->isEnabled(), C.Type3);
    }
}

// Two effects of one flag: on the phase angle page exactly one of the two panels is shown, while
// on the metering page the line-to-neutral values stay visible but are disabled under line-to-line
// wiring.
TEST_F(VarnikViewTest, TheWiringChoosesThePhaseAnglePanelAndTheLineToNeutralValues)
{
    Open(imB, QStringLiteral("3.01"), false, true);
    for (bool LineToLine : {true, false}) {
        SCOPED_TRACE(LineToLine ? "LL" : "LN");
        Form->LineToLineWiring = LineToLine;
        ASSERT_TRUE(Show(qbPhaseAngles));
        EXPECT_EQ(Control("PanelPhaseAngleLN")->isHidden(), LineToLine);
        EXPECT_EQ(Control("PanelPhaseAngleLL")->isHidden(), !LineToLine);
        // The page is chosen again in each round, so each wiring is applied to a newly shown page.
        ASSERT_TRUE(Show(qbRealTimeMetering));
        for (const char *Name : {"LabelVa_float", "LabelVnavg_float", "LabelPFc_float", "LabelIn_float"})
            EXPECT_EQ(Control(Name)->isEnabled(), !LineToLine) << Name;
    }
}
