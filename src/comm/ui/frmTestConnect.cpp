/*
 * Walks the rows of the connection manager on a single-shot timer, starts a test for those that
 * need one, and closes with OK when no row shows the testing status any more. The constructor
 * notes which rows need a test, showing the dialog starts the timer, and a tick looks at one row
 * and rearms the timer itself. When the counter has reached the total, the same tick handler goes
 * on as the poll for tests still under way.
 */
#include "comm/ui/frmTestConnect.h"

#include "comm/ui/frmPortManager.h"
#include "platform/Timer.h"

#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>

namespace {

const int TickMs = 50;

}  // namespace

TFormTestConnect::TFormTestConnect(TFormPortManager *PortManager, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint),
      PortManager(PortManager)
{
    setObjectName(QStringLiteral("FormTestConnnetion"));
    setWindowTitle(QStringLiteral("Testing Connection"));
    LabelProgress = new QLabel(QStringLiteral(" being testing..."), this);
    LabelProgress->setObjectName(QStringLiteral("LabelProgress"));
    LabelTested = new QLabel(this);
    LabelTested->setObjectName(QStringLiteral("LabelTested"));
    LabelTested->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *LabelHaveBeen = new QLabel(QStringLiteral("have been tested."), this);
    LabelHaveBeen->setObjectName(QStringLiteral("LabelHaveBeenTested"));
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    TimerTest = new TTimer(this);
    TimerTest->setObjectName(QStringLiteral("TimerTest"));
    TimerTest->setInterval(TickMs);
    // The next tick is armed only when the handler is done with its row, so a slow TestConnection
    // call is not overtaken by another tick.
    TimerTest->setSingleShot(true);
    TimerTest->OnTimer = [this] { TimerTestTimer(); };

    auto *Grid = new QGridLayout(this);
    Grid->addWidget(LabelProgress, 0, 0, 1, 2);
    Grid->addWidget(LabelTested, 1, 0);
    Grid->addWidget(LabelHaveBeen, 1, 1);
    Grid->addWidget(ProgressBar1, 2, 0, 1, 2);

    // A connection whose master is open needs no test; one that failed before, or whose port
    // went away, is tested again.
    TotalCount = PortManager->RowCount();
    // With five rows of which two need no test, TestedCount starts at 2 and the dialog opens
    // showing "2/5".
    for (int Row = 0; Row < TotalCount; ++Row) {
        FToTest.append(PortManager->NeedsTest(Row));
        if (!FToTest.last())
            ++TestedCount;
    }
}

// Showing the dialog again restarts the walk at row 0, but TestedCount and FToTest keep their
// state, so rows already tested are passed over.
void TFormTestConnect::showEvent(QShowEvent *Event)
{
    FormShow();
    QDialog::showEvent(Event);
}

// Accepting, rejecting and closing the dialog end here, so stopping the timer keeps a late tick
// from testing another row.
void TFormTestConnect::done(int Result)
{
    TimerTest->stop();
    QDialog::done(Result);
}

void TFormTestConnect::FormShow()
{
    RowIndex = 0;
    ProgressBar1->setMaximum(TotalCount);
    ProgressBar1->setValue(TestedCount);
    LabelProgress->clear();
    ShowCounts();
    TimerTest->start();
}

void TFormTestConnect::ShowCounts()
{
    ProgressBar1->setValue(TestedCount);
    LabelTested->setText(QStringLiteral("%1/%2").arg(TestedCount).arg(TotalCount));
}

bool TFormTestConnect::TestsPending() const
{
    for (int Row = 0; Row < PortManager->RowCount(); ++Row) {
        if (PortManager->RowText(Row, ccStatus) == TFormPortManager::StatusTesting)
            return true;
    }
    return false;
}

// Polling may start only once every connect under way has come to an end.
void TFormTestConnect::Finish()
{
    if (TestsPending())
        TimerTest->start();
    else
        accept();
}

void TFormTestConnect::TimerTestTimer()
{
    TimerTest->stop();
    // The second condition also ends the walk when a marked row no longer needs its test: that row
    // is not counted, TestedCount stays below TotalCount, and RowIndex runs past the last row.
    if (PortManager->RowCount() == 0 || RowIndex >= PortManager->RowCount())
        return Finish();
    // Each row once: one that fails stays unopened while the dialog waits for the others.
    if (RowIndex < FToTest.size() && FToTest.at(RowIndex) && PortManager->NeedsTest(RowIndex)) {
        // Cleared before the test, because the waiting ticks stay on this RowIndex and would
        // otherwise test a failed row again.
        FToTest[RowIndex] = false;
        LabelProgress->setText(QStringLiteral("'%1' is being testing...")
                                   .arg(PortManager->RowName(RowIndex)));
        ++TestedCount;
        // Connect names every connection that could not start in one message afterwards.
        PortManager->TestConnection(RowIndex, false);
    }
    if (TestedCount < TotalCount) {
        ++RowIndex;
        ShowCounts();
        TimerTest->start();
        return;
    }
    ShowCounts();
    ProgressBar1->setValue(TotalCount);
    LabelProgress->setText(QStringLiteral("All the connnections have been tested."));
    Finish();
}
