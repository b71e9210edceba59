#pragma once

#include "shell/device/PageFrame.h"

class QLabel;
class QPushButton;
class QTreeWidget;
class TFormVarnikForm;
class TQvAlarmTrend;

// Waveform Log: the captures the meter holds, one row each; Retrieve reads the samples of the
// selected capture (48 blocks on the legacy map, 121 windows with progress and Stop on the
// paged map), the plot shows a retrieved capture around its trigger, Save writes it as text,
// CSV or workbook, and two commands capture waveforms now and clear the log. The list and the
// retrieval are the state machine of VarnikWaveform.h, kept in the device; the rows' sample
// texts stay there, and the list shows only whether a row has them.
class TFrameQBV_Waveform : public TPageFrame
{
    Q_OBJECT
public:
    explicit TFrameQBV_Waveform(TFormDeviceUI *AView);

    // The selected row shown again: with samples, Save enabled and the capture plotted; else
    // Save disabled and the plot hidden.
    void ListViewWaveSelectItem();
    void ButtonReadWaveClick();
    void ButtonStopClick();
    void ButtonRecCurWaveClick();
    void ButtonClearLogClick();
    void ButtonSaveWaveClick();
    void PlotWaveform();
    // A paged retrieval over: progress hidden, Stop disabled, the selected row shown again.
    void EndRetrieval();
    // The list is complete, or a legacy capture has arrived: Retrieve may be used again.
    void EnableRead();

    // The list index of the selected row; -1 when none.
    int SelectedRow() const;

private:
    void AddControls();
    void AddPlotPanel();
    void SetupTrend();
    void ShowPlot(bool Shown);
    int SegmentSamples() const;

    TFormVarnikForm *FForm;
    bool FPaged = false;
    QTreeWidget *FList = nullptr;
    QPushButton *FRead = nullptr;
    QPushButton *FStop = nullptr;
    QPushButton *FSave = nullptr;
    QWidget *FProgress = nullptr;
    QLabel *FCaption = nullptr;
    TQvAlarmTrend *FTrend = nullptr;
};
