#pragma once

#include "shell/device/PageFrame.h"

class QLabel;
class QPushButton;
class TFormPyrelForm;
class TQvTrend;

// Readings > Trending Log: Retrieve reads the meter's whole ring of 336 records (the
// retrieval, PyrelLogRetrieval.h, keeps its state in the device), the graph draws the six
// voltages and currents of the records, 15 pixels per record, and Save writes the log
// (PyrelTrendFile.h) as text, CSV or workbook. A new visit shows no graph until the next
// retrieval.
class TFrameQH_Trend : public TPageFrame
{
    Q_OBJECT
public:
    explicit TFrameQH_Trend(TFormDeviceUI *AView);

    void ButtonReadTrendClick();
    void ButtonSaveTrendClick();
    // The graph from the device's retrieved records, interval and newest time.
    void ShowTrend();
    // The retrieval has completed with this page on show.
    void TrendRetrieved();
    // The retrieval has failed: it may be started again.
    void EnableRead();

private:
    void AddButtons();
    void AddGraphPanel();
    void ShowGraph(bool Shown);

    TFormPyrelForm *FForm;
    QPushButton *FRead = nullptr;
    QPushButton *FSave = nullptr;
    QLabel *FCaption = nullptr;
    TQvTrend *FTrend = nullptr;
};
