#pragma once

#include <QPointer>
#include <QVector>
#include <QWidget>

#include <memory>

class QFrame;
class QLabel;
class QSplitter;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TFormDeviceLogic;
class TPageControl;
class TSettingsPage;
class TTimer;
class TVetoSelectionModel;

// The device view: two page trees ("Readings", "Settings") on the left, the path of the shown
// page and the host of the one page frame on show on the right. Series views build the trees,
// map nodes to page indexes, create the pages and decode polled blocks into the shown page.
// Created through NewView<T>() so that the series' overrides run during creation.
class TFormDeviceUI : public QWidget
{
    Q_OBJECT
public:
    explicit TFormDeviceUI(TFormDeviceLogic *AOwner);
    ~TFormDeviceUI() override;

    // Finishes creation once the series object is complete: builds the trees and arms the timer
    // that shows the first pages.
    void AfterConstruction();

    TFormDeviceLogic *Owner() const { return FOwner; }

    // Controls.
    QFrame *Panel1;
    QSplitter *Splitter1;
    QTabWidget *PageControlIndex;
    QWidget *TabSheetDataView;
    QTreeWidget *TreeViewData;
    QWidget *TabSheetParaSet;
    QTreeWidget *TreeViewSettings;
    QWidget *Panel56;
    QLabel *LabelSheetPath;
    QTabWidget *PageControlData;
    QWidget *PageHost;
    TTimer *TimerOnShow;

    QPointer<QWidget> CurrentPage;   // the page frame on show, owned by the view
    int CurrentPageIndex = 0;
    bool Navigating = false;          // GoToSettingsPage is selecting a node

    void TimerOnShowTimer();
    void PageControlIndexChange();
    void ShowPage(int PageIndex);
    void ShowSheetPath(QTreeWidgetItem *Node);
    static QString GetNodePath(const QTreeWidgetItem *Node);
    static QTreeWidgetItem *FindNodeByPath(QTreeWidget *TreeView, const QString &Path);
    static void SelectFirstNode(QTreeWidget *TreeView, int Level);
    // The node SelectFirstNode selects: the first top-level node, followed down its first
    // children Level times (-1: to a leaf); nullptr for an empty tree.
    static QTreeWidgetItem *FirstNode(QTreeWidget *TreeView, int Level);
    static void DeleteNodes(QTreeWidget *TreeView, const QString &Text, bool Exact);
    // A node added at the top level, or under the last top-level node named Parent (nothing
    // when there is none).
    static void AddNodeUnder(QTreeWidget *TreeView, const char *Text, const char *Parent);
    void ShowExplorerBar(bool Visible);
    // The page on show takes the main window's text size in place, when it took one when it was
    // made: laid out anew, its readings, texts and choices kept, nothing read or converted again.
    void ApplyTextSizeToPage(int Size);

    // Tree change handlers: the node's page (PageOfNode) on show, and the reads of a Readings
    // page queued; a Settings page reads nothing while sending all settings walks the pages
    // through GoToSettingsPage (which queues its own requests).
    virtual void TreeViewDataChange(QTreeWidgetItem *Node);
    virtual void TreeViewSettingsChange(QTreeWidgetItem *Node);
    // The series' page of a node of the Settings tree (Settings) or of the Readings tree; below
    // 0 (all a view without pages has) none.
    virtual int PageOfNode(bool Settings, const QTreeWidgetItem *Node);
    // What those handlers share once the series mapped Node to PageIndex: the page on show with
    // Node's path, and its reads queued when QueueReads. A node without a page (below 0) changes
    // nothing.
    void ShowNodePage(QTreeWidgetItem *Node, int PageIndex, bool QueueReads);
    // Asked before the user shows the other tab, and before the Readings tree's current node
    // moves to Node (whoever moves it); clearing AllowChange keeps everything as it is. Both
    // refuse to leave a page on which a read of the data log runs (DataLogReadRuns), with
    // DataLogReadingText; the Settings tree is reached only through the tab, so these two guard
    // every way off that page.
    virtual void PageControlIndexChanging(bool &AllowChange);
    virtual void TreeViewDataChanging(QTreeWidgetItem *Node, bool &AllowChange);
    static const QString DataLogReadingText;

    // Slots of the series.
    // A read of the data log runs on the page on show; none here.
    virtual bool DataLogReadRuns() const;
    virtual void BuildPageTrees();
    // Selects the first page of each tree; on a polling connection the device then queues
    // its initial queries.
    virtual void SelectFirstPages();
    // P: the device's connection polls.
    bool Polling() const;
    // Page frames derive from TPageFrame (PageFrame.h), which parents them to PageHost and
    // gives them the main window's text size.
    virtual QWidget *CreatePage(int PageIndex);
    virtual void PageCreated();
    virtual void UpdateLinkState();
    virtual void ShowExceptionResponse(quint8 FuncCode, int AExceptionCode);
    virtual void ShowCoils(quint16 StartAddr, const QVector<bool> &Values);
    virtual void ShowInputs(quint16 StartAddr, const QVector<bool> &Values);
    virtual void ShowRegisters(quint16 StartAddr, const QVector<quint16> &Values);
    virtual void ShowWriteDone(quint16 StartAddr, quint16 DataCount);
    // Around a settings file's import and export: the settings page on show, when it is one of
    // SettingsPageClasses(), loads the image anew or stores its controls into it. The store is
    // false when the page refused what it holds: the export then writes nothing.
    virtual void RefreshSettingsPage();
    virtual bool StoreSettingsPage();
    // The series' settings pages that take part in that relay, as a list of class names.
    virtual const char *SettingsPageClasses() const;
    virtual void GoToSettingsPage(const QString &Path);

    static constexpr int ExplorerBarWidth = 184;
    // The width the explorer bar takes when shown: ExplorerBarWidth, or what its trees need to
    // show every node text whole, as far as the view has room beside its page.
    int FittedExplorerBarWidth() const;

protected:
    void changeEvent(QEvent *Event) override;

private:
    bool RefuseLeavingDataLog();
    void BuildControls();
    void FillPageHost();
    TSettingsPage *ShownSettingsPage() const;
    QTreeWidget *TreeOfTab(int TabIndex) const;

    TFormDeviceLogic *FOwner;
    TPageControl *FPageControl = nullptr;           // PageControlIndex
    TVetoSelectionModel *FDataSelection = nullptr;  // the selection of TreeViewData
};

// The view class of a series: creates the view with its device window as owner and parent.
using TViewClass = TFormDeviceUI *(*)(TFormDeviceLogic *AOwner);

template <class TView>
TFormDeviceUI *NewView(TFormDeviceLogic *AOwner)
{
    std::unique_ptr<TView> View(new TView(AOwner));
    View->AfterConstruction();
    return View.release();
}
