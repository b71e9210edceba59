/*
 * Builds the two-pane device view: a bar with two page trees on the left, and on the right a path
 * label above a host for one page at a time. Making a tree node current drives everything: the
 * change handler asks PageOfNode for a page index, and ShowNodePage replaces CurrentPage through
 * ShowPage, writes the path and may queue reads. Construction has two phases, since the trees and
 * pages come from virtual methods: the constructor builds and wires the controls,
 * AfterConstruction fills the trees, and a timer then selects the first pages. Tab changes and
 * moves in the Readings tree first pass veto callbacks, which refuse while a data log read runs.
 */
#include "shell/device/frmDeviceUI.h"

#include "comm/poller/frmPModbus.h"
#include "platform/Prompt.h"
#include "platform/Timer.h"
#include "shell/device/PageClasses.h"
#include "shell/device/PageControl.h"
#include "shell/fit/PageHostFit.h"
#include "shell/fit/TextSize.h"
#include "shell/device/SettingsPage.h"
#include "shell/controls/StateLabels.h"
#include "shell/controls/VetoSelectionModel.h"
#include "shell/device/frmDeviceLogic.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Both trees are made here so that they sit alike in their sheets. FittedExplorerBarWidth relies
// on that when it applies the margins measured on the shown tree to the other one.
QTreeWidget *NewPageTree(const char *Name, QWidget *Sheet)
{
    auto *Tree = new QTreeWidget(Sheet);
    Tree->setObjectName(QLatin1String(Name));
    Tree->setHeaderHidden(true);
    Tree->setColumnCount(1);
    Tree->setIndentation(19);
    Tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Tree->setSelectionMode(QAbstractItemView::SingleSelection);
    auto *Layout = new QVBoxLayout(Sheet);
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->addWidget(Tree);
    return Tree;
}

QWidget *NewNamedWidget(const char *Name, QWidget *Parent)
{
    auto *W = new QWidget(Parent);
    W->setObjectName(QLatin1String(Name));
    return W;
}

// The colour the style fills the pane of Tabs with in a colour group; invalid when it does not
// fill the pane with one opaque colour.
QColor PaneColour(const QTabWidget *Tabs, QPalette::ColorGroup Group)
{
    // The pane is drawn off screen into a 64 by 64 image, because a style offers no direct way to
    // ask for this colour. The state flags are set by hand so that each colour group can be drawn
    // whatever state the widget is in now.
    QStyleOptionTabWidgetFrame Option;
    Option.initFrom(Tabs);
    Option.palette.setCurrentColorGroup(Group);
    Option.state.setFlag(QStyle::State_Enabled, Group != QPalette::Disabled);
    Option.state.setFlag(QStyle::State_Active, Group == QPalette::Active);
    Option.rect = QRect(0, 0, 64, 64);
    QImage Pane(Option.rect.size(), QImage::Format_ARGB32_Premultiplied);
    // Starting from transparent makes a pane that the style leaves unpainted, or paints
    // translucently, show up as alpha below 255 in the last test.
    Pane.fill(Qt::transparent);
    QPainter Painter(&Pane);
    Tabs->style()->drawPrimitive(QStyle::PE_FrameTabWidget, &Option, &Painter, Tabs);
    Painter.end();
    const QColor Inside = Pane.pixelColor(32, 32);
    // The samples lie 8 pixels in from each edge (63 - 8 = 55), clear of a thin frame line. A
    // gradient or texture makes at least one of them likely to differ from the centre.
    for (const QPoint Point : {QPoint(8, 8), QPoint(55, 8), QPoint(8, 55), QPoint(55, 55)}) {
        if (Pane.pixelColor(Point) != Inside)
            return QColor();
    }
    return Inside.alpha() == 255 ? Inside : QColor();
}

}  // namespace

TFormDeviceUI::TFormDeviceUI(TFormDeviceLogic *AOwner) : QWidget(AOwner), FOwner(AOwner)
{
    setObjectName(QStringLiteral("FormDeviceUI"));
    BuildControls();
    TimerOnShow = new TTimer(this);
    TimerOnShow->setObjectName(QStringLiteral("TimerOnShow"));
    TimerOnShow->setInterval(100);
    TimerOnShow->OnTimer = [this] { TimerOnShowTimer(); };

    // Connected only after BuildControls, because adding the first tab already emits
    // currentChanged, and the handlers would then run on a half-built view.
    connect(TreeViewData, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *Node) { TreeViewDataChange(Node); });
    connect(TreeViewSettings, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *Node) { TreeViewSettingsChange(Node); });
    connect(PageControlIndex, &QTabWidget::currentChanged, this,
            [this] { PageControlIndexChange(); });

    // The index of the tab asked for is ignored: the refusal depends on what runs on the present
    // page, not on the target.
    FPageControl->OnChanging = [this](int) {
        bool AllowChange = true;
        PageControlIndexChanging(AllowChange);
        return AllowChange;
    };
    FDataSelection = TVetoSelectionModel::InstallOn(TreeViewData);
    FDataSelection->OnChanging = [this](const QModelIndex &NewIndex) {
        bool AllowChange = true;
        TreeViewDataChanging(TreeViewData->itemFromIndex(NewIndex), AllowChange);
        return AllowChange;
    };
}

TFormDeviceUI::~TFormDeviceUI()
{
    // The trees and tabs are destroyed after this object: none of them may call back into it.
    disconnect(TreeViewData, nullptr, this, nullptr);
    disconnect(TreeViewSettings, nullptr, this, nullptr);
    disconnect(PageControlIndex, nullptr, this, nullptr);
    FPageControl->OnChanging = nullptr;
    FDataSelection->OnChanging = nullptr;
    // Deleted here rather than left to the QWidget base destructor, so that the page goes while
    // this view's own members still exist. The series' part of the object is already gone by now,
    // so virtual calls end in this class.
    delete CurrentPage;
}

void TFormDeviceUI::BuildControls()
{
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Box | QFrame::Plain);
    auto *Outer = new QVBoxLayout(this);
    Outer->setContentsMargins(0, 0, 0, 0);
    Outer->addWidget(Panel1);

    Splitter1 = new QSplitter(Qt::Horizontal, Panel1);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    auto *PanelLayout = new QHBoxLayout(Panel1);
    PanelLayout->setContentsMargins(0, 0, 0, 0);
    PanelLayout->addWidget(Splitter1);

    // One widget behind two pointers: FPageControl gives access to OnChanging, PageControlIndex is
    // the plain QTabWidget that the rest of the code uses.
    FPageControl = new TPageControl(Splitter1);
    PageControlIndex = FPageControl;
    PageControlIndex->setObjectName(QStringLiteral("PageControlIndex"));
    TabSheetDataView = NewNamedWidget("TabSheetDataView", PageControlIndex);
    TreeViewData = NewPageTree("TreeViewData", TabSheetDataView);
    PageControlIndex->addTab(TabSheetDataView, QStringLiteral("Readings"));
    TabSheetParaSet = NewNamedWidget("TabSheetParaSet", PageControlIndex);
    TreeViewSettings = NewPageTree("TreeViewSettings", TabSheetParaSet);
    PageControlIndex->addTab(TabSheetParaSet, QStringLiteral("Settings"));

    Panel56 = NewNamedWidget("Panel56", Splitter1);
    LabelSheetPath = new QLabel(Panel56);
    LabelSheetPath->setObjectName(QStringLiteral("LabelSheetPath"));
    LabelSheetPath->setFixedHeight(20);
    LabelSheetPath->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    PageControlData = new QTabWidget(Panel56);
    PageControlData->setObjectName(QStringLiteral("PageControlData"));
    PageControlData->setMinimumSize(50, 50);
    // With its bar hidden the tab control serves only as a framed pane; it holds a single tab, the
    // scroll area.
    PageControlData->tabBar()->hide();
    // A page never gets less than its layout's minimum: at large text sizes, or in a small
    // window, the user scrolls to what does not fit instead of seeing it cut or squeezed.
    auto *HostScroll = new QScrollArea(PageControlData);
    HostScroll->setObjectName(QStringLiteral("PageHostScroll"));
    HostScroll->setFrameShape(QFrame::NoFrame);
    // Resizable means that PageHost grows with the viewport, but stops shrinking at its layout's
    // minimum size, where the scroll bars take over.
    HostScroll->setWidgetResizable(true);
    // The pane shows through where PageHost does not paint it itself.
    HostScroll->viewport()->setAutoFillBackground(false);
    PageHost = NewNamedWidget("PageHost", HostScroll);
    auto *HostLayout = new QVBoxLayout(PageHost);
    HostLayout->setContentsMargins(0, 0, 0, 0);
    HostScroll->setWidget(PageHost);
    PageControlData->addTab(HostScroll, QString());
    auto *RightLayout = new QVBoxLayout(Panel56);
    RightLayout->setContentsMargins(0, 0, 0, 0);
    RightLayout->addWidget(LabelSheetPath);
    RightLayout->addWidget(PageControlData);

    // This order is relied on elsewhere: index 0 is the explorer bar and index 1 the page panel,
    // in the stretch factor below as well as in ShowExplorerBar and TimerOnShowTimer.
    Splitter1->addWidget(PageControlIndex);
    Splitter1->addWidget(Panel56);
    // Only the page panel has a stretch factor, so extra window width goes to the page and the bar
    // keeps its size.
    Splitter1->setStretchFactor(1, 1);
    Splitter1->setSizes({ExplorerBarWidth, 600});
    FillPageHost();
}

// PageHost paints the pane's colour itself: a label of the page repainting then paints the
// page host, the page and its panel, not the tab control and the windows behind them. With a
// style whose pane is no plain colour PageHost stays transparent.
void TFormDeviceUI::FillPageHost()
{
    QPalette Palette = PageHost->palette();
    for (const QPalette::ColorGroup Group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const QColor Colour = PaneColour(PageControlData, Group);
        // One colour group without a plain colour is enough to give up. The palette is set only
        // after the loop, so PageHost never gets a partly changed one.
        if (!Colour.isValid()) {
            PageHost->setAutoFillBackground(false);
            return;
        }
        Palette.setColor(Group, QPalette::Window, Colour);
    }
    PageHost->setPalette(Palette);
    PageHost->setAutoFillBackground(true);
}

// The tab control takes a new palette after its view: the colour is read once it has.
void TFormDeviceUI::changeEvent(QEvent *Event)
{
    QWidget::changeEvent(Event);
    // FillPageHost sets the palette of PageHost, a child, which sends no PaletteChange to this
    // view, so the update does not trigger itself again.
    if (Event->type() == QEvent::StyleChange || Event->type() == QEvent::PaletteChange)
        QMetaObject::invokeMethod(this, [this] { FillPageHost(); }, Qt::QueuedConnection);
}

void TFormDeviceUI::AfterConstruction()
{
    CurrentPage = nullptr;
    CurrentPageIndex = 0;
    // A virtual call that has to wait until here: during the base constructor it would have
    // reached the empty BuildPageTrees of this class instead of the series' override.
    BuildPageTrees();
    TimerOnShow->setEnabled(true);
}

void TFormDeviceUI::TimerOnShowTimer()
{
    // Stopped first, so that the work below runs once and not at every 100 ms interval.
    TimerOnShow->setEnabled(false);
    for (QTreeWidget *Tree : {TreeViewSettings, TreeViewData}) {
        Tree->expandAll();
        if (Tree->topLevelItemCount() > 0)
            Tree->scrollToItem(Tree->topLevelItem(0));
    }
    SelectFirstPages();
    // A bar of width 0 is hidden and stays so. Otherwise it is fitted now, when the trees are
    // filled and the controls have had time to be laid out.
    if (Splitter1->sizes().value(0) > 0)
        ShowExplorerBar(true);
}

int TFormDeviceUI::FittedExplorerBarWidth() const
{
    // The least part of the view the page keeps beside the explorer bar.
    const double PageShare = 0.6;
    int Needed = ExplorerBarWidth;
    // What the bar puts round a tree's texts: the tab pane, the tree's frame, a scroll bar. The
    // trees sit alike in their tabs, and only the one on show has been laid out to tell it.
    const QTreeWidget *Shown = TreeOfTab(PageControlIndex->currentIndex());
    // Everything in the tab control's width that is not tree viewport counts as surround. The
    // floor of 0 covers widths that are not yet meaningful before layout.
    const int Round = std::max(PageControlIndex->width() - (Shown ? Shown : TreeViewData)->viewport()->width(), 0);
    for (QTreeWidget *Tree : {TreeViewData, TreeViewSettings}) {
        const QFontMetrics Metrics = Tree->fontMetrics();
        for (QTreeWidgetItemIterator It(Tree); *It; ++It) {
            // Depth counts the indentation steps left of the text. With a decorated root a
            // second-level node has 2 steps, so at an indentation of 19 its text starts 38 pixels
            // in.
            int Depth = Tree->rootIsDecorated() ? 1 : 0;
            for (const QTreeWidgetItem *Up = (*It)->parent(); Up; Up = Up->parent())
                ++Depth;
            const int Text = Depth * Tree->indentation() + Metrics.horizontalAdvance((*It)->text(0))
                           + 2 * Tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, Tree) + 2;
            Needed = std::max(Needed, Text + Round);
        }
    }
    // The bar may take 40 percent of the splitter, but never drops below ExplorerBarWidth. At a
    // width of 1000, Room is 400: a need of 250 gives 250, a need of 450 gives 400. At a width of
    // 400, Room is 160 and the result is still 184.
    const int Room = int(Splitter1->width() * (1 - PageShare));
    return std::max(ExplorerBarWidth, std::min(Needed, Room));
}

// Tabs are recognised by their sheet rather than by a fixed number, so the mapping holds if the
// tabs are reordered. Callers must expect nullptr for a tab that has no tree.
QTreeWidget *TFormDeviceUI::TreeOfTab(int TabIndex) const
{
    if (TabIndex == PageControlIndex->indexOf(TabSheetDataView))
        return TreeViewData;
    if (TabIndex == PageControlIndex->indexOf(TabSheetParaSet))
        return TreeViewSettings;
    return nullptr;
}

void TFormDeviceUI::PageControlIndexChange()
{
    QTreeWidget *Tree = TreeOfTab(PageControlIndex->currentIndex());
    if (!Tree)
        return;
    QTreeWidgetItem *Node = Tree->currentItem();
    // No node is current until one has been selected; the first leaf is then taken, and its
    // selection shows the page.
    if (!Node) {
        SelectFirstNode(Tree, -1);
        return;
    }
    // Selecting the node again shows its page anew through the tree's change handler.
    Tree->setCurrentItem(nullptr);
    Tree->setCurrentItem(Node);
}

void TFormDeviceUI::ShowPage(int PageIndex)
{
    // The old page goes before the new one is made. If CreatePage returns nullptr, the host stays
    // empty and CurrentPageIndex keeps its former value, so test CurrentPage before trusting the
    // index.
    delete CurrentPage;
    CurrentPage = nullptr;
    QWidget *Page = CreatePage(PageIndex);
    if (!Page)
        return;
    CurrentPage = Page;
    CurrentPageIndex = PageIndex;
    PageHost->layout()->addWidget(Page);
    TPageHostFit::Install(PageHost, Page);
    Page->show();
    // Comes last, so that PageCreated and the UpdateLinkState it calls find CurrentPage set and
    // the page in its layout.
    PageCreated();
}

void TFormDeviceUI::ApplyTextSizeToPage(int Size)
{
    // A page for which AppliedTextSize reports nothing above 0 is left alone.
    if (CurrentPage && AppliedTextSize(CurrentPage) > 0)
        ApplyTextSizeTo(CurrentPage, Size);
}

void TFormDeviceUI::ShowNodePage(QTreeWidgetItem *Node, int PageIndex, bool QueueReads)
{
    if (PageIndex < 0)
        return;
    ShowPage(PageIndex);
    ShowSheetPath(Node);
    // Queued after ShowPage, so that the owner finds the new page in place and not the one just
    // deleted.
    if (QueueReads)
        Owner()->QueuePageReads();
}

void TFormDeviceUI::ShowSheetPath(QTreeWidgetItem *Node)
{
    if (!Node)
        return;
    // Kept only for a node that belongs to neither tree.
    QString Tab = QStringLiteral("??");
    if (Node->treeWidget() == TreeViewData)
        Tab = PageControlIndex->tabText(PageControlIndex->indexOf(TabSheetDataView));
    else if (Node->treeWidget() == TreeViewSettings)
        Tab = PageControlIndex->tabText(PageControlIndex->indexOf(TabSheetParaSet));
    LabelSheetPath->setText(Tab + QStringLiteral(" > ") + GetNodePath(Node));
}

// Climbs from the node to the root, putting each text in front: a node B under A gives "A > B". A
// null node gives an empty path. FindNodeByPath compares against this exact form, so the separator
// must stay the same for callers that pass paths.
QString TFormDeviceUI::GetNodePath(const QTreeWidgetItem *Node)
{
    QStringList Texts;
    for (; Node; Node = Node->parent())
        Texts.prepend(Node->text(0));
    return Texts.join(QStringLiteral(" > "));
}

void TFormDeviceUI::AddNodeUnder(QTreeWidget *TreeView, const char *Text, const char *Parent)
{
    const QStringList Texts(QString::fromLatin1(Text));
    if (!Parent) {
        TreeView->addTopLevelItem(new QTreeWidgetItem(Texts));
        return;
    }
    // Searched from the end, so that among top-level nodes of the same name the one added last
    // gets the child. Deeper nodes are not looked at, so this method builds at most two levels.
    for (int I = TreeView->topLevelItemCount() - 1; I >= 0; --I) {
        QTreeWidgetItem *Node = TreeView->topLevelItem(I);
        if (Node->text(0) == QLatin1String(Parent)) {
            Node->addChild(new QTreeWidgetItem(Texts));
            return;
        }
    }
}

// Path is what GetNodePath returns, without the tab name that ShowSheetPath puts in front. The
// match is exact, and of nodes with equal paths the first in tree order wins.
QTreeWidgetItem *TFormDeviceUI::FindNodeByPath(QTreeWidget *TreeView, const QString &Path)
{
    for (QTreeWidgetItemIterator It(TreeView); *It; ++It)
        if (GetNodePath(*It) == Path)
            return *It;
    return nullptr;
}

QTreeWidgetItem *TFormDeviceUI::FirstNode(QTreeWidget *TreeView, int Level)
{
    QTreeWidgetItem *Node = TreeView->topLevelItem(0);
    if (!Node)
        return nullptr;
    // Level 0 stops at the top-level node, 1 at its first child. The counter starts at 0 and
    // rises, so -1 is never met and the walk ends at a leaf. A branch shorter than Level also ends
    // at its leaf.
    for (int NodeLevel = 0; NodeLevel != Level && Node->childCount() > 0; ++NodeLevel)
        Node = Node->child(0);
    return Node;
}

void TFormDeviceUI::SelectFirstNode(QTreeWidget *TreeView, int Level)
{
    // Making the node current runs the tree's change handler, which shows the page. If it is
    // current already, Qt reports no change and nothing happens.
    if (QTreeWidgetItem *Node = FirstNode(TreeView, Level))
        TreeView->setCurrentItem(Node);
}

void TFormDeviceUI::DeleteNodes(QTreeWidget *TreeView, const QString &Text, bool Exact)
{
    // Each deletion takes the node's whole subtree along, so the search starts again from the top
    // on what is left. With Exact false, "Log" removes both "Data Log" and "Log 2"; with Exact
    // true, only nodes reading exactly "Log".
    for (;;) {
        QTreeWidgetItem *Found = nullptr;
        for (QTreeWidgetItemIterator It(TreeView); *It && !Found; ++It) {
            const QString NodeText = (*It)->text(0);
            if (Exact ? NodeText == Text : NodeText.contains(Text))
                Found = *It;
        }
        if (!Found)
            return;
        delete Found;
    }
}

void TFormDeviceUI::ShowExplorerBar(bool Visible)
{
    const QList<int> Sizes = Splitter1->sizes();
    // The total is kept and only its division changes: sizes of 184 and 816 with a fitted width of
    // 250 become 250 and 750, and hiding the bar gives 0 and 1000. The minimum of 1 keeps the page
    // side from getting a size of zero or less.
    const int Total = Sizes.value(0) + Sizes.value(1);
    const int Width = Visible ? FittedExplorerBarWidth() : 0;
    Splitter1->setSizes({Width, qMax(Total - Width, 1)});
}

void TFormDeviceUI::TreeViewDataChange(QTreeWidgetItem *Node)
{
    ShowNodePage(Node, PageOfNode(false, Node), true);
}

void TFormDeviceUI::TreeViewSettingsChange(QTreeWidgetItem *Node)
{
    ShowNodePage(Node, PageOfNode(true, Node), !Navigating);
}

// Overrides must cope with a null Node: PageControlIndexChange and GoToSettingsPage clear the
// current item before selecting it again, and the change handlers pass that null on. A result
// below 0 then leaves the page on show until the node is selected.
int TFormDeviceUI::PageOfNode(bool, const QTreeWidgetItem *)
{
    return -1;
}

const QString TFormDeviceUI::DataLogReadingText = QStringLiteral(
    "The data log is being read. Please stop reading first if you want to go to other page!");

void TFormDeviceUI::PageControlIndexChanging(bool &AllowChange)
{
    // AllowChange is only ever cleared here, never set, so a refusal made earlier by an override
    // stands.
    if (RefuseLeavingDataLog())
        AllowChange = false;
}

void TFormDeviceUI::TreeViewDataChanging(QTreeWidgetItem *, bool &AllowChange)
{
    if (RefuseLeavingDataLog())
        AllowChange = false;
}

// Besides answering, this tells the user why, so call it only when a change is really being
// attempted. DataLogReadRuns is the query without the message.
bool TFormDeviceUI::RefuseLeavingDataLog()
{
    if (!DataLogReadRuns())
        return false;
    Prompt::message(QStringLiteral("Prompt"), DataLogReadingText, PromptIcon::Information);
    return true;
}

bool TFormDeviceUI::DataLogReadRuns() const
{
    return false;
}

void TFormDeviceUI::BuildPageTrees() {}

void TFormDeviceUI::SelectFirstPages()
{
    // Settings come first and Readings last, because each selection replaces the page of the one
    // before: the Readings page is the one left on show.
    SelectFirstNode(TreeViewSettings, -1);
    SelectFirstNode(TreeViewData, -1);
    if (Polling())
        Owner()->QueueInitialQueries();
}

bool TFormDeviceUI::Polling() const
{
    // A device may have no connection at all, which counts as not polling.
    return Owner()->Connection && Owner()->Connection->IsPolling();
}

QWidget *TFormDeviceUI::CreatePage(int)
{
    return nullptr;
}

void TFormDeviceUI::PageCreated()
{
    UpdateLinkState();
}

void TFormDeviceUI::UpdateLinkState() {}

// Every refused write is told, once the answer has been handled (never inside the poller's call).
void TFormDeviceUI::ShowExceptionResponse(quint8 FuncCode, int AExceptionCode)
{
    ShowWriteRefusedMessage(FuncCode, AExceptionCode);
}

// This and the three handlers below drop the answer by default; a series overrides those whose
// data its pages display.
void TFormDeviceUI::ShowCoils(quint16, const QVector<bool> &) {}

void TFormDeviceUI::ShowInputs(quint16, const QVector<bool> &) {}

void TFormDeviceUI::ShowRegisters(quint16, const QVector<quint16> &) {}

void TFormDeviceUI::ShowWriteDone(quint16, quint16) {}

void TFormDeviceUI::RefreshSettingsPage()
{
    // An edit being typed in loses the focus and commits its text.
    PageControlIndex->setFocus();
    // Loading follows the change of focus, so an edit committed late cannot overwrite the values
    // just loaded.
    if (TSettingsPage *Page = ShownSettingsPage())
        Page->LoadSettings();
}

bool TFormDeviceUI::StoreSettingsPage()
{
    // The focus moves first for the sake of the export: text still being typed is committed to its
    // control before the page stores its controls.
    PageControlIndex->setFocus();
    TSettingsPage *Page = ShownSettingsPage();
    // With no settings page on show there is nothing to store, which counts as success and lets
    // the export go on.
    return !Page || Page->StoreSettingsForExport();
}

const char *TFormDeviceUI::SettingsPageClasses() const
{
    return "";
}

TSettingsPage *TFormDeviceUI::ShownSettingsPage() const
{
    return PageIsOfAnyClass(CurrentPage, SettingsPageClasses()) ? TSettingsPage::Of(CurrentPage)
                                                                : nullptr;
}

void TFormDeviceUI::GoToSettingsPage(const QString &Path)
{
    QTreeWidgetItem *Node = FindNodeByPath(TreeViewSettings, Path);
    if (!Node)
        return;
    // Clears the flag on leaving the method by whatever path. It resets to false instead of
    // restoring the former value, so calls must not be nested.
    struct NavigatingScope
    {
        bool &Flag;
        explicit NavigatingScope(bool &F) : Flag(F) { Flag = true; }
        ~NavigatingScope() { Flag = false; }
    } Scope(Navigating);
    {
        // Switching the tab here is not a user's switch: it shows no page by itself.
        QSignalBlocker Blocker(PageControlIndex);
        PageControlIndex->setCurrentWidget(TabSheetParaSet);
    }
    // A node already selected is selected anew, so that its page replaces the one on show.
    if (TreeViewSettings->currentItem() == Node)
        TreeViewSettings->setCurrentItem(nullptr);
    // The change handler runs inside this call, while Navigating is still true; that is how
    // TreeViewSettingsChange knows not to queue reads. Deferring the selection would lose this.
    TreeViewSettings->setCurrentItem(Node);
}
