#pragma once

#include "platform/DateTime.h"
#include "shell/controls/DataLogStartRow.h"
#include "shell/device/PageFrame.h"

#include <optional>

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;
class TFormVarnikForm;
struct TVarnikDataLogBlock;

// Readings > Data Log of a "Varnik A", "Varnik B" or "Varnik C": the state of the meter's three
// data logs, and a range of one log's records read window by window into the grid, with
// progress, remaining time and Stop, then saved as text, CSV or workbook. The reading itself is
// the device's (TVarnikDataLogReader): the page sets the range, and the blocks the view hands it
// (ShowDataLogBlock) fill the grid and lead the reading on. While a read runs, Stop is enabled,
// which is how the view knows not to leave the page.
class TFrameQBG_DataLog : public TPageFrame
{
    Q_OBJECT
public:
    explicit TFrameQBG_DataLog(TFormDeviceUI *AView);
    ~TFrameQBG_DataLog() override;

    // The grid's cells grow with the text size.
    void FitToTextSize() override;

    static constexpr int NewestRecords = 50;

    void ComboDataCountChange(int Mode);
    void ButtonReadAllClick();
    // Clicked: asks first. Called by the page (a read that ended or failed): does not ask.
    void ButtonStopReadingClick(bool Clicked = true);
    void ButtonSaveClick();
    // Sets the device's range for the read mode (0 newest 50, 1 1000, 2 64000 records) from the
    // start record typed; false with a message when the start record lies outside 1..used (a text
    // that is no number raises the conversion error).
    bool SetReadRange(int Mode);

    // A window block or a status block, as the display decoder read it (VarnikDataLogDisplay.h).
    void ShowDataLogBlock(const TVarnikDataLogBlock &Block);

    // The range of a read mode for Used records and the 1-based start record: 0-based offsets,
    // both included.
    static void ReadRange(int Mode, qint64 Used, qint64 Start, qint64 &First, qint64 &Last);
    // The start record of a picked time T, with the first record at F and c minutes a record.
    static qint64 StartRecordOfTime(TDateTime T, TDateTime F, int Interval);
    // The time of the start record typed, never before 2000-01-01 (also for no number).
    static TDateTime TimeOfStartRecord(const QString &StartText, TDateTime F, int Interval);
    // "Remaining hh:mm:ss" after a window of Window records at Offset of the range First, Total
    // records long, on a network (Tcp) or serial connection polling every QueryInterval ms.
    static QString RemainingText(qint64 Total, qint64 First, qint64 Offset, int Window,
                                 int QueryInterval, bool Tcp);

private:
    void AddTopPanel();
    void AddLogGroups();
    void AddGrid();
    // Read, both combos and the start edit usable; Stop, progress and remaining time not.
    void RestoreControls();
    // The read ended by itself (polling stopped, a memory state, no answer): Reason shown.
    void EndRead(const QString &Reason);
    void SetUpGrid(int LogIndex, qint64 Rows);
    void ShowWindow(const TVarnikDataLogBlock &Block);
    void ShowStatus(const TVarnikDataLogBlock &Block);
    void ShowProgress(qint64 Offset, int Window);
    QString LogLabelText(const char *Name, int LogIndex) const;
    int ChosenLogInterval() const;

    TFormVarnikForm *FForm;
    QComboBox *FLogCombo = nullptr;
    QComboBox *FCountCombo = nullptr;
    std::optional<TDataLogStartRow> FStartRow;
    QPushButton *FRead = nullptr;
    QPushButton *FStop = nullptr;
    QLabel *FDescription = nullptr;
    QProgressBar *FProgress = nullptr;
    QLabel *FRemaining = nullptr;
    QTableWidget *FGrid = nullptr;
};
