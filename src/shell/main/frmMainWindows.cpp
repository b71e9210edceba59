// The device windows as the main window arranges them: the limit on open windows, cascading,
// tiling and minimising, the explorer bar and the text size of their pages.
#include "shell/main/frmMain.h"

#include "comm/poller/DeviceWindow.h"
#include "shell/fit/TextSize.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScopedValueRollback>

#include <algorithm>

namespace {

bool IsMinimized(const IDeviceWindow *Device)
{
    const QMdiSubWindow *Sub = SubWindowOf(Device);
    return Sub && Sub->isMinimized();
}

// Qt activates a sub-window as it minimises it; the window the user works in stays active.
// While the active window is maximised, activating another one maximises that one instead of
// minimising it, and activating the first again restores it: the area is told not to maximise
// on activation for the while.
void MinimizeInBackground(QMdiArea *Area, QMdiSubWindow *Sub)
{
    QMdiSubWindow *Active = Area->currentSubWindow();
    const bool Maximizing = !Area->testOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    Area->setOption(QMdiArea::DontMaximizeSubWindowOnActivation, true);
    Sub->showMinimized();
    if (Active && Active != Sub && Area->currentSubWindow() != Active)
        Area->setActiveSubWindow(Active);
    Area->setOption(QMdiArea::DontMaximizeSubWindowOnActivation, !Maximizing);
}

}  // namespace

// Form, when given, has just lost activation: beyond the limit it is minimised. Every minimised
// device window then gives back its view; activating it builds a new one. The active window
// keeps its view even when minimised: the user has just chosen it.
void TFormZorletta::LimitOpenWindows(IDeviceWindow *Form)
{
    if (FLimiting)
        return;
    const QScopedValueRollback<bool> Limiting(FLimiting, true);
    const QList<IDeviceWindow *> Windows = DeviceWindows();
    if (Form && Windows.contains(Form)) {
        const auto Open = std::count_if(Windows.begin(), Windows.end(),
                                        [](const IDeviceWindow *D) { return !IsMinimized(D); });
        QMdiSubWindow *Sub = SubWindowOf(Form);
        if (Open > MaxMDIChildCount && Sub && !Sub->isMinimized())
            MinimizeInBackground(MdiArea, Sub);
    }
    IDeviceWindow *Active = ActiveDeviceWindow();
    for (IDeviceWindow *Device : Windows)
        if (Device != Active && IsMinimized(Device) && Device->HasView())
            Device->FreeView();
}

// The action has toggled its checked state already.
void TFormZorletta::WindowExplorerBarExecute()
{
    const bool Visible = WindowExplorerBar->isChecked();
    for (IDeviceWindow *Device : DeviceWindows())
        if (Device->HasView())
            Device->ShowExplorerBar(Visible);
}

// Minimised windows among the most recently active come back, up to the limit of open windows;
// then the open ones are cascaded.
void TFormZorletta::WindowCascadeExecute()
{
    const QList<IDeviceWindow *> Windows = DeviceWindows();
    int Open = int(std::count_if(Windows.begin(), Windows.end(),
                                 [](const IDeviceWindow *D) { return !IsMinimized(D); }));
    const int Limit = std::min(int(Windows.size()), MaxMDIChildCount);
    for (int i = 0; i < Limit; ++i) {
        if (IsMinimized(Windows.at(i)) && Open < Limit) {
            SubWindowOf(Windows.at(i))->showNormal();
            ++Open;
        }
    }
    MdiArea->cascadeSubWindows();
}

// From the last in the window list to the first; the area lines up the minimised windows.
void TFormZorletta::WindowMinimizeAllExecute()
{
    const QList<QMdiSubWindow *> Children = MdiArea->subWindowList(QMdiArea::ActivationHistoryOrder);
    for (QMdiSubWindow *Sub : Children)
        Sub->showMinimized();
}

void TFormZorletta::WindowTileHorizontalExecute()
{
    TileDeviceWindows(Qt::Vertical);
}

void TFormZorletta::WindowTileVerticalExecute()
{
    TileDeviceWindows(Qt::Horizontal);
}

// The open windows side by side along Orientation, each the full extent across it; a row at
// the bottom stays free for the minimised ones.
void TFormZorletta::TileDeviceWindows(Qt::Orientation Orientation)
{
    QList<QMdiSubWindow *> Open;
    bool AnyMinimized = false;
    for (QMdiSubWindow *Sub : MdiArea->subWindowList(QMdiArea::ActivationHistoryOrder)) {
        if (Sub->isMinimized())
            AnyMinimized = true;
        else if (Sub->isVisible())
            Open.prepend(Sub);
    }
    if (Open.isEmpty())
        return;
    QRect Area = MdiArea->viewport()->rect();
    if (AnyMinimized)
        Area.setBottom(Area.bottom() - Open.first()->minimumSizeHint().height());
    const int Count = int(Open.size());
    for (int i = 0; i < Count; ++i) {
        QMdiSubWindow *Sub = Open.at(i);
        if (Sub->isMaximized())
            Sub->showNormal();
        QRect Cell = Area;
        if (Orientation == Qt::Horizontal) {
            Cell.setLeft(Area.left() + Area.width() * i / Count);
            Cell.setRight(Area.left() + Area.width() * (i + 1) / Count - 1);
        } else {
            Cell.setTop(Area.top() + Area.height() * i / Count);
            Cell.setBottom(Area.top() + Area.height() * (i + 1) / Count - 1);
        }
        Sub->setGeometry(Cell);
    }
}

void TFormZorletta::TextSizeExecute(int Size)
{
    if (Size < 1 || Size > TextSizeCount)
        return;
    TextSizeActions[Size - 1]->setChecked(true);
    TextSize = Size;
    NextTextSize = Size % TextSizeCount + 1;
    // The pages on show are laid out anew for the size, not built again: building would read
    // and convert their settings and readings anew, and what that finds wrong would raise boxes
    // over whichever window is active.
    for (IDeviceWindow *Device : DeviceWindows()) {
        Device->SetTextSize(Size);
        if (Device->HasView())
            Device->ApplyTextSizeToPage();
    }
}

void TFormZorletta::ToolTextSize1Click()
{
    TextSizeExecute(NextTextSize);
}
