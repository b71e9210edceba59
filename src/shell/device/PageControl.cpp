#include "shell/device/PageControl.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTabBar>
#include <QWheelEvent>

namespace {

// The next enabled tab from From in steps of Step (+1 or -1); with Wrap the search goes round,
// else it stops at the ends. -1 when there is none.
int NextEnabledTab(const QTabBar *Bar, int From, int Step, bool Wrap)
{
    const int Count = Bar->count();
    int Index = From;
    for (int Pass = 0; Pass < Count; ++Pass) {
        Index += Step;
        if (Index < 0 || Index >= Count) {
            if (!Wrap)
                return -1;
            Index = Index < 0 ? Count - 1 : 0;
        }
        if (Bar->isTabEnabled(Index))
            return Index;
    }
    return -1;
}

// The tab bar asks its control before a click or an arrow key shows another tab.
class TPageControlTabBar : public QTabBar
{
public:
    explicit TPageControlTabBar(TPageControl *Control) : QTabBar(Control), FControl(Control) {}

protected:
    void mousePressEvent(QMouseEvent *Event) override
    {
        if (Event->button() == Qt::LeftButton) {
            const int Index = tabAt(Event->position().toPoint());
            if (Index >= 0 && isTabEnabled(Index) && !FControl->CanChangeTo(Index)) {
                Event->accept();
                return;
            }
        }
        QTabBar::mousePressEvent(Event);
    }

    void keyPressEvent(QKeyEvent *Event) override
    {
        const Qt::Key Back = isRightToLeft() ? Qt::Key_Right : Qt::Key_Left;
        if (Event->key() == Qt::Key_Left || Event->key() == Qt::Key_Right) {
            const int Index = NextEnabledTab(this, currentIndex(), Event->key() == Back ? -1 : 1,
                                             false);
            if (Index >= 0 && !FControl->CanChangeTo(Index)) {
                Event->accept();
                return;
            }
        }
        QTabBar::keyPressEvent(Event);
    }

    // Tabs of this program change by click or key only.
    void wheelEvent(QWheelEvent *Event) override { Event->ignore(); }

private:
    TPageControl *FControl;
};

}  // namespace

TPageControl::TPageControl(QWidget *parent) : QTabWidget(parent)
{
    setTabBar(new TPageControlTabBar(this));
}

bool TPageControl::CanChangeTo(int NewIndex) const
{
    return NewIndex == currentIndex() || !OnChanging || OnChanging(NewIndex);
}

// Ctrl+Tab and Ctrl+Shift+Tab go round the tabs as the tab widget does, once allowed.
void TPageControl::keyPressEvent(QKeyEvent *Event)
{
    const bool Cycle = (Event->key() == Qt::Key_Tab || Event->key() == Qt::Key_Backtab)
        && (Event->modifiers() & Qt::ControlModifier) && count() > 1;
    if (Cycle) {
        const bool Backwards =
            Event->key() == Qt::Key_Backtab || (Event->modifiers() & Qt::ShiftModifier);
        const int Index = NextEnabledTab(tabBar(), currentIndex(), Backwards ? -1 : 1, true);
        if (Index >= 0 && !CanChangeTo(Index)) {
            Event->accept();
            return;
        }
    }
    QTabWidget::keyPressEvent(Event);
}
