// The Pyrel view with its pages: the energy preset, the link state and the wiring on the
// Real-Time pages, the inputs and outputs, the decoder's answers on the page on show and the
// node stamps.
#include "PyrelViewFixture.h"
#include "ScriptedPrompt.h"
#include "MouseClick.h"
#include "StandInPage.h"

#include "series/pyrel/PyrelDisplay.h"
#include "series/pyrel/PyrelLinkState.h"
#include "series/pyrel/PyrelPageFactory.h"
#include "series/pyrel/PyrelPageTrees.h"
#include "series/pyrel/PyrelTypes.h"
#include "series/pyrel/frmQH_RTEnergy.h"
#include "shell/controls/EnergyLabel.h"
#include "shell/device/PageClasses.h"

#include <QLabel>
#include <QLocale>

namespace {

const char *const PyrelLNLabels[17] = {
    "LabelVa_float", "LabelVb_float", "LabelVc_float", "LabelVnavg_float", "LabelPa_float",
    "LabelPb_float", "LabelPc_float", "LabelQa_float", "LabelQb_float", "LabelQc_float",
    "LabelSa_float", "LabelSb_float", "LabelSc_float", "LabelPFa_float", "LabelPFb_float",
    "LabelPFc_float", "LabelIn_float"};

class PyrelPagesTest : public PyrelEnglishPagesTest
{
protected:


    // The energy page with Text in its Ep_imp label; the queue emptied of the page's reads.
    TEnergyLabel *EnergyLabel(const QString &Text)
    {
        ShowPath("Energy > Real-Time");
        auto *Label = Control<TEnergyLabel>("LabelEp_pos");
        if (Label)
            Label->setText(Text);
        Form->CommandQueue.clear();
        return Label;
    }

    // The requests one preset with the typed answer (Cancel when Typed is null) queues.
    QStringList Preset(const QString &Typed, const QString &Shown = QStringLiteral("12.5 kWh"))
    {
        TEnergyLabel *Label = EnergyLabel(Shown);
        EXPECT_NE(Label, nullptr);
        if (!Label)
            return {};
        ScriptedPrompt Prompts;
        Prompts.setDefault(PromptOK);
        if (Typed.isNull())
            Prompts.reply(PromptCancel);
        else
            Prompts.replyText(Typed);
        Click(Label);
        FAsked = Prompts.asked();
        return Form->CommandQueue;
    }

    QList<PromptRequest> FAsked;
};

}  // namespace

TEST_F(PyrelPagesTest, APresetWritesTheTypedEnergyToTheLabelsPair)
{
    Open(xmD, false);
    EXPECT_EQ(Preset(QStringLiteral("123.4")), QStringList({"01,10,11,B2,00,02,04,00,00,04,D2"}));
    ASSERT_FALSE(FAsked.isEmpty());
    EXPECT_EQ(FAsked.first().caption, "Initializing energy (Are you sure?)");
    EXPECT_EQ(FAsked.first().value, "12.5");
    EXPECT_EQ(PyrelEnergyPresetRequest(*Form, 0x11C2, QStringLiteral("0")),
              "01,10,11,C2,00,02,04,00,00,00,00");
    // The scheduler puts the device's address into the request.
    EXPECT_EQ(TFormDeviceLogic::SubstituteAddress(Form->CommandQueue.value(0), 5),
              "05,10,11,B2,00,02,04,00,00,04,D2");
}

TEST_F(PyrelPagesTest, APresetRoundsHalvesToEven)
{
    Open(xmD, false);
    EXPECT_EQ(Preset(QStringLiteral("10.25")), QStringList({"01,10,11,B2,00,02,04,00,00,00,66"}));
    EXPECT_EQ(Preset(QStringLiteral("10.26")), QStringList({"01,10,11,B2,00,02,04,00,00,00,67"}));
}

// A negative value or one beyond the unsigned pair would wrap to a huge count in the meter.
TEST_F(PyrelPagesTest, APresetTheMeterCannotHoldQueuesNothing)
{
    Open(xmD, false);
    for (const char *Typed : {"---", "-1", "429496729.6", "abc"}) {
        EXPECT_TRUE(Preset(QLatin1String(Typed)).isEmpty()) << Typed;
        ASSERT_EQ(FAsked.size(), 2) << Typed;   // the input box, then the conversion message
        EXPECT_EQ(FAsked.last().caption, "Error") << Typed;
    }
    EXPECT_EQ(Preset(QStringLiteral("429496729.5")),
              QStringList({"01,10,11,B2,00,02,04,FF,FF,FF,FF"}));
    EXPECT_TRUE(Preset(QString()).isEmpty());
    EXPECT_EQ(FAsked.size(), 1);
}

TEST_F(PyrelPagesTest, EveryEnergyLabelCarriesItsRegister)
{
    Open(xmD, false);
    ShowPath("Energy > Real-Time");
    for (const TPyrelEnergyRow &Row : PyrelEnergyRows) {
        auto *Label = Control<TEnergyLabel>(Row.Name);
        ASSERT_NE(Label, nullptr) << Row.Name;
        EXPECT_EQ(Label->Tag, Row.Register) << Row.Name;
    }
}

TEST_F(PyrelPagesTest, TheEnergyLabelsFollowTheLink)
{
    Open(xmD, false, true);
    ShowPath("Energy > Real-Time");
    for (const TPyrelEnergyRow &Row : PyrelEnergyRows)
        EXPECT_TRUE(Control<QLabel>(Row.Name)->isEnabled()) << Row.Name;
    SetPolling(false);
    for (const TPyrelEnergyRow &Row : PyrelEnergyRows)
        EXPECT_FALSE(Control<QLabel>(Row.Name)->isEnabled()) << Row.Name;
    Form->CommandQueue.clear();
    ScriptedPrompt Prompts;   // a disabled label takes no click: no prompt at all
    Click(Control<QLabel>("LabelEp_pos"));
    EXPECT_TRUE(Prompts.asked().isEmpty());
    EXPECT_TRUE(Form->CommandQueue.isEmpty());
}

TEST_F(PyrelPagesTest, FrozenEnergyLabelsTakeNoClicks)
{
    Open(xmD, false);
    ShowPath("Energy > Frozen Energy > Real-Time");
    ASSERT_TRUE(PageIsOfClass(Page(), "TFrameQH_RTEnergyFreeze"));
    ASSERT_NE(Control<QLabel>("LabelEs_frz"), nullptr);
    EXPECT_EQ(Control<TEnergyLabel>("LabelEs_frz"), nullptr);
    ScriptedPrompt Prompts;
    Click(Control<QLabel>("LabelEp_pos_frz"));
    EXPECT_TRUE(Prompts.asked().isEmpty());
}

TEST_F(PyrelPagesTest, ALineToLineWiringDisablesTheLineToNeutralValues)
{
    Open(xmD, false);
    ASSERT_TRUE(PageIsOfClass(Page(), "TFrameQH_Base"));
    QVector<quint16> General(19, 0);
    General[3] = 2;
    View()->ShowRegisters(0x1000, General);
    for (const char *Name : PyrelLNLabels)
        EXPECT_FALSE(Control<QLabel>(Name)->isEnabled()) << Name;
    EXPECT_TRUE(Control<QLabel>("LabelVab_float")->isEnabled());
    EXPECT_TRUE(Control<QLabel>("LabelIa_float")->isEnabled());
    General[3] = 0;
    View()->ShowRegisters(0x1000, General);
    for (const char *Name : PyrelLNLabels)
        EXPECT_TRUE(Control<QLabel>(Name)->isEnabled()) << Name;
}

// The wiring is the device's: a view made anew (the window minimised and restored) with the link
// stopped shows the line-to-line panels before any General block comes again.
TEST_F(PyrelPagesTest, AViewMadeAnewShowsTheWiringTheDeviceRead)
{
    Open(xmD, false);
    QVector<quint16> General(19, 0);
    General[3] = 2;
    Form->HandleReadRegisters(0x1000, General);
    SetPolling(false);
    Form->FreeView();
    Form->CreateView();
    Clock.advance(100);
    ASSERT_TRUE(PageIsOfClass(Page(), "TFrameQH_Base"));
    for (const char *Name : PyrelLNLabels)
        EXPECT_FALSE(Control<QLabel>(Name)->isEnabled()) << Name;
    ShowPath("Phase Angles");
    ASSERT_TRUE(PageIsOfClass(Page(), "TFrameQH_PhaseAngle"));
    EXPECT_FALSE(Control<QWidget>("PanelPhaseAngleLL")->isHidden());
    EXPECT_TRUE(Control<QWidget>("PanelPhaseAngleLN")->isHidden());
}

TEST_F(PyrelPagesTest, TheRealTimeBlockFillsThePageOnShowOnly)
{
    Open(xmD, false);
    Form->PTRatio = 100;
    QVector<quint16> Words(66, 0);
    Words[2] = 0x4366;   // 230.0
    View()->ShowRegisters(0x4000, Words);
    EXPECT_EQ(Control<QLabel>("LabelVa_float")->text(), Form->FormatVoltageFloat(0x4366, 0));
    View()->ShowRegisters(0x4000, Words.mid(1));
    ShowPath("Energy > Real-Time");
    View()->ShowRegisters(0x4000, Words);   // another page: dropped
    EXPECT_EQ(Control<QLabel>("LabelVa_float"), nullptr);
}

TEST_F(PyrelPagesTest, AFreezeStampRenamesTheNodeAndRebuildsThePageOnce)
{
    Open(xmD, false);
    ShowPath("Energy > Frozen Energy > Cumulative TOU > A");
    ShowPath("Energy > Frozen Energy > Real-Time");
    QWidget *Before = Page();
    ASSERT_NE(Before, nullptr);
    const QVector<quint16> Stamp = {2025, 1, 31, 0, 0, 0};
    View()->ShowRegisters(0x11C4, Stamp);
    QWidget *Rebuilt = Page();
    EXPECT_NE(Rebuilt, Before);
    EXPECT_EQ(View()->LabelSheetPath->text(),
              "Readings > Energy > Frozen Energy(2025-01-31 00:00:00) > Real-Time");
    View()->ShowRegisters(0x11C4, Stamp);
    EXPECT_EQ(Page(), Rebuilt);
    QTreeWidgetItem *A = Node(View()->TreeViewData,
                              "Energy > Frozen Energy(2025-01-31 00:00:00) > Cumulative TOU > A");
    ASSERT_NE(A, nullptr);
    View()->TreeViewData->setCurrentItem(A);
    EXPECT_EQ(PyrelPageOfNode(TPyrelTree::Readings, A), qhFrozenCumulativeTOUA);
    EXPECT_EQ(View()->LabelSheetPath->text(),
              "Readings > Energy > Frozen Energy(2025-01-31 00:00:00) > Cumulative TOU > A");
}

TEST_F(PyrelPagesTest, CoilsAndInputsReachOnlyTheDigitalPage)
{
    Open(xmD, false);
    auto *Label = new QLabel(Page());
    Label->setObjectName(QStringLiteral("LabelDO1"));
    Label->setText(QStringLiteral("unchanged"));
    View()->ShowCoils(0, {true, false});
    View()->ShowInputs(0, {true, false, true, false});
    EXPECT_EQ(Label->text(), "unchanged");
}

// The rule tables and the display decoder pass over names a page lacks, so a control renamed on
// one side only would go unnoticed (a command left clickable on a stopped link, a value never
// shown). For every model, every page has every control that the view's rule tables name for
// its class and that a decoder row of its class writes.
TEST_F(PyrelViewTest, EveryPageHasWhatItsRulesAndDecodersName)
{
    const std::span<const TPageControlRule> Tables[] = {PyrelLinkStateRules(), PyrelWiringRules()};
    int Checked = 0;
    for (int Model = xmA; Model <= xmD; ++Model) {
        Open(Model);
        for (int Index = 0; Index < PyrelPageCount; ++Index) {
            const char *Class = PyrelPageClassName(Index);
            if (!Class || !*Class || !Show(Index))
                continue;
            SCOPED_TRACE(testing::Message() << "model " << Model << " " << Class);
            QStringList Names;
            for (const auto &Rules : Tables)
                StandIn::AddRuleControls(Names, Rules, Class);
            EXPECT_EQ(StandIn::MissingControls(Page(), Names), QStringList()) << "named by the rules";
            for (const TPyrelDisplayRow &Row : PyrelDisplayRows()) {
                if (!Row.Decode || !Row.PageClasses || !StandIn::NamesClass(Row.PageClasses, Class))
                    continue;
                TPyrelDisplay Display;
                DecodePyrelBlock(*Form, PageClassesOf(Page()), Row.Start,
                                 QVector<quint16>(Row.Count, 0x0101), Display);
                EXPECT_EQ(StandIn::MissingControls(Page(), StandIn::WrittenControlNames(Display.Page)),
                          QStringList())
                    << "written by the decoder row at 0x" << std::hex << Row.Start;
            }
            ++Checked;
        }
        TearDown();
    }
    EXPECT_GT(Checked, 100);
}
