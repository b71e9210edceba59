#pragma once

#include <QDialog>
#include <QVector>

class QLabel;
class QProgressBar;
class TFormPortManager;
class TTimer;

// "Testing Connection": opens every connection of the Connection Manager whose master is not
// open, one row per tick, before Connect starts polling. Its tests show no error box: Connect
// names the connections that could not start. Ends with OK once every row has been tested and
// no network test is still waiting for its connect; closed by the user it ends without OK and
// Connect does nothing.
class TFormTestConnect : public QDialog
{
    Q_OBJECT
public:
    explicit TFormTestConnect(TFormPortManager *PortManager, QWidget *parent = nullptr);

    TFormPortManager *const PortManager;
    QLabel *LabelProgress;
    QLabel *LabelTested;
    QProgressBar *ProgressBar1;
    TTimer *TimerTest;

    int TotalCount = 0;    // rows when the dialog was created
    int TestedCount = 0;   // rows open or tested so far
    int RowIndex = 0;      // the row the next tick looks at

    // Some row has not been tested yet: Connect shows the dialog only then.
    bool Needed() const { return TestedCount < TotalCount; }

    void FormShow();
    void TimerTestTimer();

protected:
    void showEvent(QShowEvent *Event) override;
    void done(int Result) override;

private:
    bool TestsPending() const;
    void ShowCounts();
    void Finish();

    QVector<bool> FToTest;   // per row: still to be tested by this dialog
};

// The name the dialog has elsewhere.
using TFormTestConnnetion = TFormTestConnect;
