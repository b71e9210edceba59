// The Kelvon view: its trees by line, firmware and data log, the pages their nodes open, the
// Data Log page that holds the user while a read runs, the controls kept in step with the link,
// the refused writes and the coil and input answers.
#include "KelvonViewFixture.h"

#include "ScriptedPrompt.h"
#include "StandInPage.h"
#include "series/kelvon/KelvonDisplay.h"
#include "series/kelvon/KelvonLinkState.h"
#include "series/kelvon/KelvonPageFactory.h"
#include "series/kelvon/KelvonPageTrees.h"
#include "shell/device/PageClasses.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace {

QString KelvonTreeText(const QTreeWidget &Tree)
{
    QStringList Nodes;
    for (int I = 0; I < Tree.topLevelItemCount(); ++I)
        Nodes << Tree.topLevelItem(I)->text(0);
    return Nodes.join(QStringLiteral("; "));
}

struct KelvonTreeCase
{
    int Model;
    const char *Firmware;
    bool DataLog;
    const char *Readings;
    const char *Settings;
};

const char *const KelvonShortReadings = "Real-Time Metering; Device Information";
const char *const KelvonFullReadings = "Real-Time Metering; Data Log; Device Information";

const KelvonTreeCase KelvonTreeCases[] = {
    {kmA, "1.10", false, KelvonShortReadings, "General"},
    {kmA, "2.01", true, KelvonShortReadings, "General"},
    {kmB, "2.00", true, KelvonShortReadings, "General"},
    {kmB, "2.01", false, KelvonShortReadings, "General"},
    {kmB, "2.01", true, KelvonFullReadings, "General; Data Log"},
    {kmB, "3.00", true, KelvonFullReadings, "General; Data Log"},
};

// The 10 words of a Kelvon B's model options; word 9 says whether it keeps a data log.
QVector<quint16> KelvonOptions(quint16 DataLog)
{
    QVector<quint16> Words(10, 0);
    Words[9] = DataLog;
    return Words;
}

const QString KelvonBusy = QStringLiteral(
    "The data log is being read. Please stop reading first if you want to go to other page!");

}  // namespace

TEST_F(KelvonViewTest, EachLineFirmwareAndDataLogGetsItsTrees)
{
    for (const KelvonTreeCase &C : KelvonTreeCases) {
        SCOPED_TRACE(KelvonModelName(C.Model).toStdString() + " " + C.Firmware + (C.DataLog ? " log" : ""));
        Open(C.Model, C.Firmware, C.DataLog);
        EXPECT_EQ(KelvonTreeText(*View()->TreeViewData), QLatin1String(C.Readings));
        EXPECT_EQ(KelvonTreeText(*View()->TreeViewSettings), QLatin1String(C.Settings));
    }
}

// A later answer that reports the data log rebuilds the view with both "Data Log" nodes, and one
// that no longer reports it takes them away again.
TEST_F(KelvonViewTest, TheModelOptionsRebuildTheTreesWhenTheDataLogComesOrGoes)
{
    Open(kmB, "2.01", false);
    Form->HandleReadRegisters(0xF200, KelvonOptions(1));
    ASSERT_NE(View(), nullptr);
    EXPECT_EQ(KelvonTreeText(*View()->TreeViewData), QLatin1String(KelvonFullReadings));
    EXPECT_EQ(KelvonTreeText(*View()->TreeViewSettings), "General; Data Log");
    Form->HandleReadRegisters(0xF200, KelvonOptions(0));
    EXPECT_EQ(KelvonTreeText(*View()->TreeViewData), QLatin1String(KelvonShortReadings));
    EXPECT_EQ(KelvonTreeText(*View()->TreeViewSettings), "General");
}

TEST_F(KelvonViewTest, NodesOpenThePagesOfTheLine)
{
    struct NodeCase
    {
        int Model;
        bool Settings;
        const char *Path;
        const char *Class;
        int Page;
    };
    const NodeCase Cases[] = {
        {kmA, false, "Real-Time Metering", "TFrameQKA_RTMetering", qkRealTimeMetering},
        {kmA, false, "Device Information", "TFrameQK_DeviceInfo", qkDeviceInformation},
        {kmA, true, "General", "TFrameQKA_GeneralSettings", qkGeneralSettings},
        {kmB, false, "Real-Time Metering", "TFrameQKB_RTMetering", qkRealTimeMetering},
        {kmB, false, "Data Log", "TFrameQKB_DataLog", qkDataLog},
        {kmB, false, "Device Information", "TFrameQK_DeviceInfo", qkDeviceInformation},
        {kmB, true, "General", "TFrameQKB_GeneralSettings", qkGeneralSettings},
        {kmB, true, "Data Log", "TFrameQKB_DataLogSettings", qkDataLogSettings},
    };
    for (const NodeCase &C : Cases) {
        SCOPED_TRACE(std::string(C.Class) + " " + C.Path);
        Open(C.Model, "2.01", true);
        if (C.Settings)
            View()->PageControlIndex->setCurrentWidget(View()->TabSheetParaSet);
        Select(C.Settings ? View()->TreeViewSettings : View()->TreeViewData, C.Path);
        EXPECT_TRUE(PageIsOfClass(Page(), C.Class));
        EXPECT_EQ(View()->CurrentPageIndex, C.Page);
        EXPECT_EQ(View()->LabelSheetPath->text(),
                  QLatin1String(C.Settings ? "Settings > " : "Readings > ") + QLatin1String(C.Path));
    }
}

// The first pages: the Settings tree's, then the Readings tree's, whose reads are queued.
TEST_F(KelvonViewTest, TheFirstPagesAreShownAndRead)
{
    Open(kmB, "2.01", true);
    EXPECT_TRUE(PageIsOfClass(Page(), "TFrameQKB_RTMetering"));
    EXPECT_EQ(View()->TreeViewSettings->currentItem(), Node(View()->TreeViewSettings, "General"));
    EXPECT_TRUE(Form->PriorityQueue.contains(TFormKelvonForm::IdentificationProbe));
}

// What a refused change must leave as it was.
struct KelvonViewState
{
    int Tab;
    QTreeWidgetItem *Reading;
    QWidget *Page;
    int PageIndex;
    QString Path;
    QStringList Commands;

    bool operator==(const KelvonViewState &) const = default;
};

TEST_F(KelvonViewTest, ARunningDataLogReadKeepsTheUserOnItsPage)
{
    Open(kmB, "2.01", true);
    QTreeWidget *Tree = View()->TreeViewData;
    QTabBar *Tabs = View()->PageControlIndex->tabBar();
    Select(Tree, "Data Log");
    ASSERT_EQ(View()->CurrentPageIndex, int(qkDataLog));
    Form->DataLogReading = true;
    auto State = [this, Tree] {
        return KelvonViewState{View()->PageControlIndex->currentIndex(), Tree->currentItem(), Page(),
                               View()->CurrentPageIndex, View()->LabelSheetPath->text(),
                               Form->CommandQueue};
    };
    const KelvonViewState Before = State();

    ScriptedPrompt Prompts;
    Prompts.reply(PromptOK).reply(PromptOK);
    QTest::mouseClick(Tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                      Tree->visualItemRect(Node(Tree, "Device Information")).center());
    EXPECT_TRUE(State() == Before);
    QTest::mouseClick(Tabs, Qt::LeftButton, Qt::NoModifier, Tabs->tabRect(1).center());
    EXPECT_TRUE(State() == Before);
    EXPECT_EQ(Prompts.texts(), QStringList(2, KelvonBusy));
    for (const PromptRequest &Asked : Prompts.asked()) {
        EXPECT_EQ(Asked.caption, "Prompt");
        EXPECT_EQ(Asked.icon, PromptIcon::Information);
    }

    // The read over, the user goes where he clicks.
    Form->DataLogReading = false;
    QTest::mouseClick(Tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                      Tree->visualItemRect(Node(Tree, "Device Information")).center());
    EXPECT_EQ(View()->CurrentPageIndex, int(qkDeviceInformation));
    EXPECT_EQ(Prompts.asked().size(), 2);
}

// Another page never holds the user, whatever the flag says.
TEST_F(KelvonViewTest, OnlyTheDataLogPageHoldsTheUser)
{
    Open(kmB, "2.01", true);
    Form->DataLogReading = true;
    ScriptedPrompt Prompts;
    View()->PageControlIndex->setCurrentWidget(View()->TabSheetParaSet);
    Select(View()->TreeViewSettings, "Data Log");
    EXPECT_EQ(View()->CurrentPageIndex, int(qkDataLogSettings));
    EXPECT_TRUE(Prompts.texts().isEmpty());
}

// A stopped connection ends the read and disables the page's commands; a new view ends it too.
TEST_F(KelvonViewTest, AStoppedLinkOrANewViewEndsTheDataLogRead)
{
    Open(kmB, "2.01", true);
    Select(View()->TreeViewData, "Data Log");
    Form->DataLogReading = true;
    SetPolling(false);
    EXPECT_FALSE(Form->DataLogReading);
    EXPECT_FALSE(Control("ButtonClearDataLog")->isEnabled());
    SetPolling(true);
    EXPECT_TRUE(Control("ButtonClearDataLog")->isEnabled());
    Form->DataLogReading = true;
    Form->FreeView();
    Form->CreateView();
    EXPECT_FALSE(Form->DataLogReading);
}

// Each page's command controls are enabled exactly while the connection polls.
TEST_F(KelvonViewTest, CommandControlsFollowTheLink)
{
    struct LinkCase
    {
        int Model;
        int Page;
        const char *Controls;
    };
    const LinkCase Cases[] = {
        {kmA, qkRealTimeMetering, "LabelEp_total ButtonClearEnergy SpeedRO1 SpeedRO2"},
        {kmB, qkRealTimeMetering,
         "LabelE_imp LabelE_exp LabelE_total LabelE_net ButtonClearEnergy SpeedRO1 SpeedRO2 LabelQ_imp "
         "LabelQ_exp LabelQ_total LabelQ_net ButtonClearCharge SpeedClearDI1 SpeedClearDI2 ButtonClearMaxandMin"},
        {kmB, qkDeviceInformation, "ButtonClearRunTime ButtonResetLoadTime ButtonCaliClock"},
        {kmA, qkGeneralSettings, "ButtonUpdate ButtonChangePassword"},
        {kmB, qkGeneralSettings, "ButtonUpdate ButtonChangePassword"},
        {kmB, qkDataLogSettings, "ButtonUpdate"},
        {kmB, qkDataLog, "ButtonClearDataLog"},
    };
    for (const LinkCase &C : Cases) {
        for (bool Polling : {true, false}) {
            SCOPED_TRACE(KelvonModelName(C.Model).toStdString() + " page " + std::to_string(C.Page)
                         + (Polling ? " polling" : " stopped"));
            Open(C.Model, "2.01", true, false, Polling);
            ASSERT_TRUE(Show(C.Page));
            for (const QString &Name : QString::fromLatin1(C.Controls).split(QLatin1Char(' '))) {
                auto *Widget = Page()->findChild<QWidget *>(Name);
                ASSERT_NE(Widget, nullptr) << Name.toStdString();
                EXPECT_EQ(Widget->isEnabled(), Polling) << Name.toStdString();
            }
        }
    }
}

// Over the network the password is changed by the dialog; on a serial link it is typed.
TEST_F(KelvonViewTest, TheGeneralPagesShowThePasswordRowOfTheLink)
{
    for (int Model : {int(kmA), int(kmB)}) {
        for (bool Tcp : {true, false}) {
            SCOPED_TRACE(KelvonModelName(Model).toStdString() + (Tcp ? " TCP" : " serial"));
            Open(Model, "2.01", false, Tcp);
            ASSERT_TRUE(Show(qkGeneralSettings));
            EXPECT_EQ(Control("ButtonChangePassword")->isVisibleTo(Page()), Tcp);
            EXPECT_EQ(Control("EditPassword")->isVisibleTo(Page()), !Tcp);
            EXPECT_EQ(Control("Label388")->isVisibleTo(Page()), !Tcp);
        }
    }
}

// Code 4 to a write is the over-limit message; an exception answer to a read shows nothing.
TEST_F(KelvonViewTest, RefusedWritesAreToldAndReadsAreNot)
{
    Open(kmB, "2.01", false);
    ScriptedPrompt Prompts;
    Prompts.reply(PromptOK).reply(PromptOK);
    Form->HandleExceptionResponse(0x03, 2);
    Form->HandleExceptionResponse(0x03, 4);
    QCoreApplication::processEvents();
    EXPECT_TRUE(Prompts.asked().isEmpty());
    Form->HandleExceptionResponse(0x10, 4);
    QCoreApplication::processEvents();
    ASSERT_EQ(Prompts.asked().size(), 1);
    EXPECT_EQ(Prompts.asked().at(0).text, "Parameters are over limit. Writing failed.");
    EXPECT_EQ(Prompts.asked().at(0).caption, "Confirm");
    // Any other refusal of a write is told with its meaning, as for every family.
    Form->HandleExceptionResponse(0x10, 2);
    QCoreApplication::processEvents();
    ASSERT_EQ(Prompts.asked().size(), 2);
    EXPECT_EQ(Prompts.asked().at(1).text, "The meter refused the write (illegal data address).");
}

TEST_F(KelvonViewTest, CoilsAndInputsShowTheirStates)
{
    Open(kmA, "1.10", false);
    Form->HandleReadCoils(0, {true, false});
    Form->HandleReadInputs(0, {false, true, true, false});
    const std::pair<const char *, const char *> Expected[] = {
        {"LabelRO1", "ON"}, {"LabelRO2", "OFF"}, {"LabelDI1", "OFF"},
        {"LabelDI2", "ON"}, {"LabelDI3", "ON"},  {"LabelDI4", "OFF"}};
    for (const auto &[Name, Text] : Expected)
        EXPECT_EQ(Control<QLabel>(Name)->text(), QLatin1String(Text)) << Name;
    EXPECT_EQ(Control<QLabel>("LabelRO1")->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(Control<QLabel>("LabelRO2")->palette().color(QPalette::WindowText), QColor(0, 255, 0));
}

// A Kelvon B's counting input shows its count, which the input answers leave alone; a state
// input shows its state, and its reset button goes.
TEST_F(KelvonViewTest, ACountingInputKeepsItsCountAndItsReset)
{
    Open(kmB, "2.01", false);
    Form->DI1IsCounter = 1;
    Form->DI2IsCounter = 0;
    QVector<quint16> Words(14, 0);
    Words[11] = 42;
    Words[13] = 7;
    Form->HandleReadRegisters(0x0200, Words);
    Form->HandleReadInputs(0, {true, true});
    EXPECT_EQ(Control<QLabel>("LabelDI1")->text(), "42");
    EXPECT_EQ(Control<QLabel>("LabelDI1")->palette().color(QPalette::WindowText), QColor(Qt::blue));
    EXPECT_TRUE(Control("SpeedClearDI1")->isVisibleTo(Page()));
    EXPECT_EQ(Control<QLabel>("LabelDI2")->text(), "ON");
    EXPECT_FALSE(Control("SpeedClearDI2")->isVisibleTo(Page()));
}

TEST(KelvonPageTrees, NodesOfOtherTextsOpenNoPage)
{
    QTreeWidget Readings, Settings;
    BuildKelvonPageTrees(&Readings, &Settings, kmB, true, true);
    EXPECT_EQ(KelvonReadingsPageOfNode(nullptr), -1);
    QTreeWidgetItem Other(QStringList(QStringLiteral("General")));
    EXPECT_EQ(KelvonReadingsPageOfNode(&Other), -1);
    EXPECT_EQ(KelvonSettingsPageOfNode(&Other), int(qkGeneralSettings));
}

// The rule tables and the display decoder pass over names a page lacks, so a control renamed on
// one side only would go unnoticed. For both lines, every page of the program's view has every
// control that the rule tables name for its class and that a decoder row of its class writes.
TEST_F(KelvonViewTest, EveryPageHasWhatItsRulesAndDecodersName)
{
    const std::span<const TPageControlRule> Tables[] = {KelvonLinkStateRules(), KelvonConnectionRules()};
    int Checked = 0;
    for (int Model : {kmA, kmB}) {
        OpenWindow(Model, false, true, &NewView<TFormKelvon>, [](TFormKelvonForm &F) {
            F.FirmwareText = QStringLiteral("2.01");
            F.DataLogPresent = true;
            F.FreeView();
            F.CreateView();
        });
        for (int Index = qkRealTimeMetering; Index <= qkDataLogSettings; ++Index) {
            const char *Class = KelvonPageClassName(Index, Model);
            if (!Class || !*Class || !Show(Index))
                continue;
            SCOPED_TRACE(testing::Message() << "model " << Model << " " << Class);
            QStringList Names;
            for (const auto &Rules : Tables)
                StandIn::AddRuleControls(Names, Rules, Class);
            EXPECT_EQ(StandIn::MissingControls(Page(), Names), QStringList()) << "named by the rules";
            for (const TKelvonDisplayRow &Row : KelvonDisplayRows()) {
                if (!Row.Decode || !(Row.Lines >> Model & 1) || !Row.PageClass
                    || qstrcmp(Row.PageClass, Class) != 0)
                    continue;
                for (int Count : Row.Counts) {
                    TKelvonDisplay Display;
                    DecodeKelvonBlock(*Form, PageClassesOf(Page()), Row.Start,
                                      QVector<quint16>(Count, 0x0101), Display);
                    EXPECT_EQ(StandIn::MissingControls(Page(), StandIn::WrittenControlNames(Display.Page)),
                              QStringList())
                        << "written by the decoder row at 0x" << std::hex << Row.Start;
                }
            }
            ++Checked;
        }
        TearDown();
    }
    EXPECT_GE(Checked, 8);
}
