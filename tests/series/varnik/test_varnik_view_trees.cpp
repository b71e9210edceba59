// The Varnik view's page trees per model, the pages their nodes open, the page factory's choice
// of the General page, and the guard that keeps the user on a data-log page while it is read.
#include "VarnikViewFixture.h"
#include "VarnikWriterTestSupport.h"

#include "ScriptedPrompt.h"
#include "platform/EConvertError.h"
#include "series/varnik/VarnikPageFactory.h"
#include "series/varnik/VarnikPageTrees.h"

#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTreeWidgetItemIterator>

using namespace VarnikTest;

namespace {

// Every node of a tree as its path, in tree order.
QStringList Paths(QTreeWidget *Tree)
{
    QStringList Out;
    // The iterator goes depth first and gives a parent before its children, so the list checks the
    // order of the nodes as well as their presence.
    for (QTreeWidgetItemIterator It(Tree); *It; ++It)
        Out << TFormDeviceUI::GetNodePath(*It);
    return Out;
}

// The full Readings tree in its expected order, group nodes included. The model cases name what is
// missing from it, so a new page is entered here and in the cases of the models that lack it.
const QStringList AllReadings = {
    "Real-Time Metering", "Energy", "Energy > Real-Time", "Energy > Current Month TOU",
    "Energy > Prior Month TOU", "Harmonics", "Harmonics > THD", "Harmonics > Voltage Spectrum",
    "Harmonics > Current Spectrum", "Sequence Component", "Phase Angles", "I/O Modules *1",
    "I/O Modules *2", "Max and Min", "SOE Log", "Alarm Log", "Waveform Log", "Event Log",
    "Data Log", "System Status", "Device Information"};
const QStringList AllSettings = {
    "Power Meter", "Power Meter > General", "Power Meter > I/O Modules *1",
    "Power Meter > I/O Modules *2", "Power Meter > Alarm", "Power Meter > Waveform",
    "Power Meter > Net Module", "Power Meter > Net Module 2", "Power Meter > BACnet Module",
    "Power Meter > Data Log 1", "Power Meter > Data Log 2", "Power Meter > Data Log 3",
    "Power Meter > TOU", "Power Meter > Ten Years Holiday", "Pulse Input", "Analog Input"};

// Works on its own copy of the list and keeps the order of what remains, so the result can be
// compared directly with the paths of a tree. A path that is not in the list is passed over
// silently.
QStringList Without(QStringList All, const QStringList &Gone)
{
    for (const QString &Path : Gone)
        All.removeAll(Path);
    return All;
}

// One model with the paths it lacks from the full lists. Empty lists mean that the model has every
// page.
struct TreeCase
{
    int Model;
    QStringList ReadingsGone;
    QStringList SettingsGone;
};

class VarnikViewTrees : public VarnikViewTest, public ::testing::WithParamInterface<TreeCase>
{
};

}  // namespace

// Checks the trees as the opened form builds them. The firmware text is empty, so the model alone
// decides which nodes are there.
TEST_P(VarnikViewTrees, HoldThePagesOfTheModel)
{
    const TreeCase &C = GetParam();
    Open(C.Model, QString(), false, false);
    EXPECT_EQ(Paths(View()->TreeViewData), Without(AllReadings, C.ReadingsGone));
    EXPECT_EQ(Paths(View()->TreeViewSettings), Without(AllSettings, C.SettingsGone));
}

// The Energy and Power Meter groups stay for all models, even where some of their pages go. The
// plain numbers 4 and -1 show that a model without a row of its own keeps the full trees.
INSTANTIATE_TEST_SUITE_P(
    Models, VarnikViewTrees,
    ::testing::Values(
        TreeCase{imBase,
                 {"Energy > Current Month TOU", "Energy > Prior Month TOU", "Waveform Log",
                  "Event Log", "Data Log"},
                 {"Power Meter > Waveform", "Power Meter > Data Log 1", "Power Meter > Data Log 2",
                  "Power Meter > Data Log 3", "Power Meter > TOU", "Power Meter > Ten Years Holiday"}},
        TreeCase{imA,
                 {"Energy > Current Month TOU", "Energy > Prior Month TOU", "Waveform Log",
                  "Event Log"},
                 {"Power Meter > Waveform", "Power Meter > TOU", "Power Meter > Ten Years Holiday"}},
        TreeCase{imB, {"Waveform Log", "Event Log"}, {"Power Meter > Waveform"}},
        TreeCase{imC,
                 {"Energy > Current Month TOU", "Energy > Prior Month TOU"},
                 {"Power Meter > TOU", "Power Meter > Ten Years Holiday"}},
        TreeCase{4, {}, {}}, TreeCase{-1, {}, {}}),
    [](const ::testing::TestParamInfo<TreeCase> &Info) {
        // GoogleTest allows letters, digits and underscores in these names, so the minus sign is
        // spelled out: -1 becomes ModelMinus1 and 4 becomes Model4.
        const int Model = Info.param.Model;
        return Model < 0 ? std::string("ModelMinus") + std::to_string(-Model)
                         : "Model" + std::to_string(Model);
    });

// Every page node opens the page whose path the device logic keeps for it; group nodes and
// texts under another parent open nothing.
TEST(VarnikPageTrees, NodesMapToTheirPages)
{
    QTreeWidget Readings;
    QTreeWidget Settings;
    // Built straight into two bare tree widgets, with no form or link. Model 4 gives the full
    // trees, so every page index has a node to be reached from.
    BuildVarnikPageTrees(&Readings, &Settings, 4);
    int Pages = 0;
    for (QTreeWidget *Tree : {&Readings, &Settings}) {
        // The tree kind goes along with the node, since a text such as "I/O Modules *1" is found
        // in both trees and stands for a different page in each.
        const TVarnikTree Kind = Tree == &Readings ? TVarnikTree::Readings : TVarnikTree::Settings;
        const QString Tab = Tree == &Readings ? QStringLiteral("Readings > ") : QStringLiteral("Settings > ");
        for (QTreeWidgetItemIterator It(Tree); *It; ++It) {
            const QString Path = TFormDeviceUI::GetNodePath(*It);
            SCOPED_TRACE(Path.toStdString());
            const int Page = VarnikPageOfNode(Kind, *It);
            // A node with children is a group and must map to -1. It is left out of the count,
            // which holds pages alone.
            if ((*It)->childCount() > 0) {
                EXPECT_EQ(Page, -1);
                continue;
            }
            // Goes from node to index and back to a path. An index that belongs to another page
            // would give another path and fail here.
            EXPECT_EQ(VarnikPagePath(Page), Tab + Path);
            ++Pages;
        }
    }
    // The full lists have 19 Readings and 15 Settings nodes without children, 34 in all. Since
    // each one led back to its own path, an equal count means that no page index is left without a
    // node.
    EXPECT_EQ(Pages, VarnikPageCount);

    // The same texts elsewhere open nothing.
    QTreeWidget Other;
    // The lookup needs the right parent and the exact text. "Real-Time" counts under Energy but
    // not under Harmonics, "General" needs Power Meter above it, and the lower-case metering text
    // does not match. The items belong to their tree, which deletes them.
    auto *Group = new QTreeWidgetItem(&Other, {QStringLiteral("Harmonics")});
    auto *RealTime = new QTreeWidgetItem(Group, {QStringLiteral("Real-Time")});
    auto *Lone = new QTreeWidgetItem(&Other, {QStringLiteral("General")});
    auto *Metering = new QTreeWidgetItem(&Other, {QStringLiteral("real-time metering")});
    EXPECT_EQ(VarnikPageOfNode(TVarnikTree::Readings, RealTime), -1);
    EXPECT_EQ(VarnikPageOfNode(TVarnikTree::Settings, Lone), -1);
    EXPECT_EQ(VarnikPageOfNode(TVarnikTree::Readings, Metering), -1);
    EXPECT_EQ(VarnikPageOfNode(TVarnikTree::Settings, Settings.topLevelItem(0)), -1);
    // A null node gives -1 like a group does, so a caller need not check for an empty selection
    // first.
    EXPECT_EQ(VarnikPageOfNode(TVarnikTree::Readings, nullptr), -1);
}

// Opening selects a node in each tree, the Settings one first. The Readings node comes last and so
// decides which page is left on show.
TEST_F(VarnikViewTest, FirstPagesAreGeneralThenRealTimeMetering)
{
    Open(imB, QString(), false, true);
    EXPECT_EQ(View()->TreeViewSettings->currentItem(), Node(View()->TreeViewSettings, "Power Meter > General"));
    EXPECT_EQ(View()->TreeViewData->currentItem(), Node(View()->TreeViewData, "Real-Time Metering"));
    EXPECT_EQ(View()->CurrentPageIndex, int(qbRealTimeMetering));
    EXPECT_TRUE(PageIsOfClass(Page(), "TFrameQB_Base"));
    EXPECT_EQ(Page()->parentWidget(), View()->PageHost);
    EXPECT_EQ(View()->LabelSheetPath->text(), "Readings > Real-Time Metering");
    // The General reads, then the real-time reads of each selection, then those of the start.
    EXPECT_EQ(Form->CommandQueue, VarnikPageQueries(qbGeneralSettings, State())
                                      + VarnikPageQueries(qbRealTimeMetering, State())
                                      + VarnikPageQueries(qbRealTimeMetering, State()));
    // The start also puts one read into the priority queue: function 03 from address F0,00 for
    // nine registers.
    EXPECT_EQ(Form->PriorityQueue, QStringList{"99,03,F0,00,00,09"});
}

TEST_F(VarnikViewTest, GroupNodesKeepThePageAndOnlyEnergyRealTimeOpensTheEnergyPage)
{
    Open(imB, QStringLiteral("3.01"), false, true);
    QTreeWidget *Tree = View()->TreeViewData;
    // Kept as a pointer, so the later checks prove that the very same page object is still there
    // and not a new one of the same class.
    QWidget *Shown = Page();
    const QString Path = View()->LabelSheetPath->text();
    Form->CommandQueue.clear();
    for (const char *Group : {"Energy", "Harmonics"}) {
        Tree->setCurrentItem(Node(Tree, Group));
        EXPECT_EQ(Page(), Shown) << Group;
        EXPECT_EQ(View()->LabelSheetPath->text(), Path);
    }
    View()->PageControlIndex->setCurrentWidget(View()->TabSheetParaSet);
    // Changing to the Settings tab opened another page, so the page to compare with is taken again
    // before the Power Meter group is tried.
    Shown = Page();
    View()->TreeViewSettings->setCurrentItem(Node(View()->TreeViewSettings, "Power Meter"));
    EXPECT_EQ(Page(), Shown);
    // Drops the reads queued by the tab change, so that the last check sees the reads of the
    // energy page alone.
    Form->CommandQueue.clear();

    // The tab was last set to Settings, yet choosing a node in the Readings tree opens its page
    // and moves the path to Readings.
    Tree->setCurrentItem(Node(Tree, "Energy > Real-Time"));
    EXPECT_EQ(View()->CurrentPageIndex, int(qbEnergyRealTime));
    EXPECT_TRUE(PageIsOfClass(Page(), "TFrameQB_Energy"));
    EXPECT_EQ(View()->LabelSheetPath->text(), "Readings > Energy > Real-Time");
    EXPECT_EQ(Form->CommandQueue, VarnikPageQueries(qbEnergyRealTime, State()));
}

TEST(VarnikPageFactory, TheGeneralPageByFirmwareAndModel)
{
    struct Case
    {
        const char *Firmware;
        int Model;
        const char *Class;
    };
    // With 3.01 and 5.01 the model does not matter. With 2.50 or an empty text imA, imB and imC
    // share one class, and imBase as well as the numbers 9 and -1 get the other.
    const Case Cases[] = {
        {"3.01", imBase, "TFrameQBN_BaseSettings"}, {"3.01", imA, "TFrameQBN_BaseSettings"},
        {"3.01", imB, "TFrameQBN_BaseSettings"},    {"3.01", imC, "TFrameQBN_BaseSettings"},
        {"3.01", 9, "TFrameQBN_BaseSettings"},      {"2.50", imBase, "TFrameQB_BaseSettings"},
        {"2.50", imA, "TFrameQBG_BaseSettings"},    {"2.50", imB, "TFrameQBG_BaseSettings"},
        {"2.50", imC, "TFrameQBG_BaseSettings"},    {"2.50", 9, "TFrameQB_BaseSettings"},
        {"", imBase, "TFrameQB_BaseSettings"},      {"", imA, "TFrameQBG_BaseSettings"},
        {"", imB, "TFrameQBG_BaseSettings"},        {"", imC, "TFrameQBG_BaseSettings"},
        {"", -1, "TFrameQB_BaseSettings"},          {"5.01", imC, "TFrameQBN_BaseSettings"},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(std::string(C.Firmware) + " model " + std::to_string(C.Model));
        EXPECT_STREQ(VarnikPageClassName(qbGeneralSettings, QLatin1String(C.Firmware), C.Model), C.Class);
    }
    EXPECT_STREQ(VarnikPageClassName(qbRealTimeMetering, QString(), imA), "TFrameQB_Base");
    EXPECT_STREQ(VarnikPageClassName(qbBACnetModuleSettings, QString(), imA),
                 "TFrameQBN_BACnetModuleSettings");
    // One below and one past the valid range 0 to VarnikPageCount - 1: both give null, so a caller
    // has to check before using the name as text.
    EXPECT_EQ(VarnikPageClassName(-1, QString(), imA), nullptr);
    EXPECT_EQ(VarnikPageClassName(VarnikPageCount, QString(), imA), nullptr);
}

// A class that is not built gives no page, and the view keeps none.
TEST(VarnikPageFactory, AClassNotBuiltGivesNoPage)
{
    // Declared before the form that uses it, so it is destroyed after it.
    Link Serial(false, false);
    auto F = NewForm(imB, QStringLiteral("3.01"), &Serial);
    // Runs from -1 up to and including VarnikPageCount, so an invalid index is tried at both ends.
    for (int Index = -1; Index <= VarnikPageCount; ++Index) {
        const char *Class = VarnikPageClassName(Index, F->FirmwareText, F->SubType);
        // The null check comes first because strcmp must not be given the null name of an invalid
        // index.
        const bool Built = Class && std::any_of(VarnikPageClasses().begin(), VarnikPageClasses().end(),
                                                [Class](const TPageClassRow &Row) {
                                                    return std::strcmp(Row.ClassName, Class) == 0;
                                                });
        F->View->ShowPage(Index);
        // The same form goes through all indexes, so a page without a built class also has to
        // clear the page shown before it, not just fail to make its own.
        EXPECT_EQ(F->View->CurrentPage != nullptr, Built) << Index;
    }
}

// ---- leaving a data-log page while it is read ----

namespace {

const QString DataLogBusy = QStringLiteral(
    "The data log is being read. Please stop reading first if you want to go to other page!");

// What a refused change must leave as it was.
struct ViewState
{
    int Tab;
    QTreeWidgetItem *Reading;
    QTreeWidgetItem *Setting;
    QList<QTreeWidgetItem *> Selected;
    QWidget *Page;
    int PageIndex;
    QString Path;
    QStringList Commands;
    QStringList Priority;
};

// The values are matched to the fields of ViewState by position, so both have to be kept in the
// same order.
ViewState StateOf(TFormVarnikForm &F)
{
    TFormDeviceUI *V = F.View;
    return {V->PageControlIndex->currentIndex(), V->TreeViewData->currentItem(),
            V->TreeViewSettings->currentItem(), V->TreeViewData->selectedItems(),
            V->CurrentPage,  V->CurrentPageIndex, V->LabelSheetPath->text(),
            F.CommandQueue,  F.PriorityQueue};
}

// Uses EXPECT throughout, so one refused change reports every part that moved. Equal queues show
// that not even the reads of the refused page were sent.
void ExpectSame(const ViewState &A, const ViewState &B)
{
    EXPECT_EQ(A.Tab, B.Tab);
    EXPECT_EQ(A.Reading, B.Reading);
    EXPECT_EQ(A.Setting, B.Setting);
    EXPECT_EQ(A.Selected, B.Selected);
    EXPECT_EQ(A.Page, B.Page);
    EXPECT_EQ(A.PageIndex, B.PageIndex);
    EXPECT_EQ(A.Path, B.Path);
    EXPECT_EQ(A.Commands, B.Commands);
    EXPECT_EQ(A.Priority, B.Priority);
}

// Sends a real mouse press and release, so the change goes through the same events as a user's
// click and not through a setter such as setCurrentItem.
void Click(QWidget *Target, QPoint At)
{
    QTest::mouseClick(Target, Qt::LeftButton, Qt::NoModifier, At);
}

}  // namespace

// Tries the four ways to leave the page, mouse and keyboard on both the tabs and the tree. Each
// must show the message once and put everything back, the selection in the tree included.
TEST_F(VarnikViewTest, ARunningDataLogReadKeepsTheUserOnItsPage)
{
    Open(imA, QStringLiteral("3.01"), false, true);
    QTreeWidget *Tree = View()->TreeViewData;
    QTabBar *Tabs = View()->PageControlIndex->tabBar();
    Tree->setCurrentItem(Node(Tree, "Data Log"));
    ASSERT_TRUE(PageIsOfClass(Page(), "TFrameQBG_DataLog"));
    auto *Stop = Control<QPushButton>("ButtonStopReading");
    ASSERT_NE(Stop, nullptr);
    // An enabled Stop button is what marks the log as being read. The link state keeps this button
    // off, so the test enables it by hand, and does so before the state is recorded.
    Stop->setEnabled(true);
    const ViewState Before = StateOf(*Form);

    ScriptedPrompt Prompts;
    // One reply for each of the four attempts below.
    Prompts.reply(PromptOK).reply(PromptOK).reply(PromptOK).reply(PromptOK);
    Click(Tabs, Tabs->tabRect(1).center());
    ExpectSame(StateOf(*Form), Before);
    // Item rectangles are given in the coordinates of the viewport, so the click has to go there
    // and not to the tree widget itself.
    Click(Tree->viewport(), Tree->visualItemRect(Node(Tree, "Real-Time Metering")).center());
    ExpectSame(StateOf(*Form), Before);
    // Up would move from Data Log to Alarm Log, the node above it for this model, which has no
    // Waveform Log or Event Log.
    QTest::keyClick(Tree, Qt::Key_Up);
    ExpectSame(StateOf(*Form), Before);
    QTest::keyClick(Tabs, Qt::Key_Right);
    ExpectSame(StateOf(*Form), Before);
    // Exactly four equal texts: no attempt was let through silently and none asked twice.
    EXPECT_EQ(Prompts.texts(), QStringList(4, DataLogBusy));
    for (const PromptRequest &Asked : Prompts.asked()) {
        EXPECT_EQ(Asked.caption, "Prompt");
        EXPECT_EQ(Asked.icon, PromptIcon::Information);
    }

    // Stopped, the page lets the user go.
    Stop->setEnabled(false);
    Click(Tree->viewport(), Tree->visualItemRect(Node(Tree, "Real-Time Metering")).center());
    EXPECT_EQ(View()->CurrentPageIndex, int(qbRealTimeMetering));
    // The selection must hold the new node alone, with nothing left over from the refused
    // attempts.
    EXPECT_EQ(Tree->selectedItems(), QList<QTreeWidgetItem *>{Node(Tree, "Real-Time Metering")});
    Tree->setCurrentItem(Node(Tree, "Data Log"));
    // Looked up again, because the earlier pointer was taken from the page shown then, and Data
    // Log has been left and chosen anew since.
    Control<QPushButton>("ButtonStopReading")->setEnabled(false);
    Click(Tabs, Tabs->tabRect(1).center());
    EXPECT_EQ(View()->PageControlIndex->currentWidget(), View()->TabSheetParaSet);
    EXPECT_TRUE(PageIsOfClass(Page(), "TFrameQBN_BaseSettings"));
    // Still the four boxes from before, so neither of the two allowed changes asked anything.
    EXPECT_EQ(Prompts.asked().size(), 4);
}

// Other pages never hold the user, whatever buttons named so they have.
TEST_F(VarnikViewTest, OnlyTheDataLogPageHoldsTheUser)
{
    Open(imA, QStringLiteral("3.01"), false, true);
    QTabBar *Tabs = View()->PageControlIndex->tabBar();
    // A new button is enabled by default, so this page now has the name and the state that would
    // hold the user on the data log page. The page owns the button and deletes it.
    auto *Stop = new QPushButton(Page());
    Stop->setObjectName(QStringLiteral("ButtonStopReading"));
    ScriptedPrompt Prompts;
    Click(Tabs, Tabs->tabRect(1).center());
    EXPECT_EQ(View()->PageControlIndex->currentWidget(), View()->TabSheetParaSet);
    // No reply was scripted and no box came up, so the page class is looked at as well as the
    // button.
    EXPECT_TRUE(Prompts.texts().isEmpty());
}

// The Settings pages that SendAllSettings lands on read nothing of their own.
TEST_F(VarnikViewTest, SendAllSettingsWalkingTheSettingsTreeQueuesNoPageReads)
{
    Open(imB, QStringLiteral("3.01"), false, true);
    FillValidImage(Form->Settings);
    // The one bad value in an otherwise valid image. "ten" is not a number, so the send stops with
    // EConvertError while the alarm settings are being written.
    Form->Settings.SetStr(u"AlarmRule9Delay", QStringLiteral("ten"));
    Form->CommandQueue.clear();
    Form->PriorityQueue.clear();

    // The same send without a view queues what the writers queue, nothing more.
    auto Bare = NewForm(imB, QStringLiteral("3.01"), Link.get());
    Bare->FreeView();
    FillValidImage(Bare->Settings);
    Bare->Settings.SetStr(u"AlarmRule9Delay", QStringLiteral("ten"));

    ScriptedPrompt Prompts;
    Prompts.setDefault(PromptNo);
    EXPECT_THROW(Form->SendAllSettings(), EConvertError);
    EXPECT_THROW(Bare->SendAllSettings(), EConvertError);

    EXPECT_EQ(View()->PageControlIndex->currentWidget(), View()->TabSheetParaSet);
    // The view is left on the alarm page, where the send was broken off.
    EXPECT_EQ(View()->CurrentPageIndex, int(qbAlarmSettings));
    EXPECT_TRUE(PageIsOfClass(Page(), "TFrameQB_AlarmSettings"));
    EXPECT_EQ(View()->LabelSheetPath->text(), "Settings > Power Meter > Alarm");
    // The flag must be down again even though the send ended in an exception. Left up, it could
    // keep the user's next choice of a node from reading its page.
    EXPECT_FALSE(View()->Navigating);
    // Equal queues prove that walking through the Settings pages added no reads, whatever the
    // writers queued before the exception.
    EXPECT_EQ(Form->CommandQueue, Bare->CommandQueue);
    EXPECT_FALSE(Form->CommandQueue.contains("01,03,10,46,00,58"));
    // The link belongs to the fixture and was just lent to this form, so it is let go before the
    // form is destroyed at the end of the test.
    Bare->Connection = nullptr;

    // The user's own choice of a Settings node reads its page.
    Form->CommandQueue.clear();
    // The view stands on the alarm page, so this is a real change of node, and it queues the
    // General reads that the walk left out.
    View()->TreeViewSettings->setCurrentItem(Node(View()->TreeViewSettings, "Power Meter > General"));
    EXPECT_EQ(Form->CommandQueue, VarnikPageQueries(qbGeneralSettings, State()));
}
