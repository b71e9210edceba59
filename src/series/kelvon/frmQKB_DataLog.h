#pragma once

#include "shell/controls/DataLogStartRow.h"
#include "shell/device/PageFrame.h"

#include <QVector>

#include <optional>

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;
class TFormKelvonForm;
struct TKelvonDataLogStep;

// Readings > Data Log of a Kelvon B: the state of the meter's log, a range of its records read
// window by window into the grid with progress, remaining time and Stop, the log's clearing,
// and the grid saved as text, CSV or workbook. The read itself is the device's
// (TKelvonDataLogRead): the page hands it the answers the view passes on and shows what each
// step reports.
class TFrameQKB_DataLog : public TPageFrame
{
    Q_OBJECT
public:
    explicit TFrameQKB_DataLog(TFormDeviceUI *AView);

    // The cells grow with the text size: none at 8 points.
    void FitToTextSize() override;

    void ComboReadRecordsCountChange(int Index);
    void ButtonReadClick();
    void ButtonStopClick();
    void ButtonClearDataLogClick();
    void ButtonSaveToFileClick();
    void UpdateReadControls();

    // A block the view passes on while the page is on show: the status (0x0700), the layout
    // (0x0500) or a window answer (0x0600).
    void ShowDataLogBlock(quint16 StartAddr, const QVector<quint16> &Values);

    // The grid writers: text (TAB) and CSV up to the first empty row, workbook with every row.
    bool SaveGridAsText(const QString &FileName) const;
    bool SaveGridAsCsv(const QString &FileName) const;
    bool SaveGridAsExcel(const QString &FileName) const;

private:
    void AddStatusPanel();
    void AddReadPanel();
    void AddGrid();
    void SwitchToRecordEntry();
    void SwitchToTimeEntry();
    int LoggingInterval() const;
    TDateTime FirstRecordTime() const;
    qint64 FirstRecordNo() const;
    void ShowStatus(const QVector<quint16> &Values);
    void Apply(const TKelvonDataLogStep &Step);
    void SetHeader(const QStringList &Header);
    int AnswerTime() const;
    bool Polling() const;

    TFormKelvonForm *FForm;
    QComboBox *FCombo = nullptr;
    std::optional<TDataLogStartRow> FStartRow;
    QPushButton *FRead = nullptr;
    QPushButton *FStop = nullptr;
    QPushButton *FSave = nullptr;
    QLabel *FDescription = nullptr;
    QProgressBar *FProgress = nullptr;
    QLabel *FRemaining = nullptr;
    QTableWidget *FGrid = nullptr;
};
