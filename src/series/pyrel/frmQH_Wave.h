#pragma once

#include "shell/device/PageFrame.h"

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TFormPyrelForm;
class TQvAlarmTrend;

// Readings > Waveform Log: the headers of the meter's five captures, polled; Retrieve reads the
// samples of the selected capture (PyrelLogRetrieval.h) into the row's "Data" cell, where they
// stay while the page is shown and the row's header does not change; the graph draws the
// selected row's samples around the trigger; Save writes them (PyrelWaveformFile.h) as text,
// CSV or workbook; Capture Waveform asks the meter for a new capture.
class TFrameQH_Wave : public TPageFrame
{
    Q_OBJECT
public:
    explicit TFrameQH_Wave(TFormDeviceUI *AView);

    // Columns of the list after "No.".
    enum { ColumnTime = 1, ColumnMs = 2, ColumnReason = 3, ColumnData = 4 };
    // The samples a row holds, kept in its "Data" cell under this role ("Yes" shown).
    static constexpr int SamplesRole = Qt::UserRole;
    static QString Samples(const QTreeWidgetItem *Item);
    static void SetSamples(QTreeWidgetItem *Item, const QString &Samples);

    void ListViewWaveSelectItem();
    void ButtonReadWaveClick();
    void ButtonSaveWaveClick();
    void ButtonRecCurWaveClick();
    // The graph of the selected row.
    void ShowWave();
    // The samples of record Slot have come with this page on show.
    void WaveRetrieved(int Slot, const QString &Data);
    // The retrieval has failed: it may be started again.
    void EnableRead();

    // The index of the selected row; -1 when none.
    int SelectedRow() const;

private:
    void AddButtons();
    void AddGraphPanel();
    void ShowGraph(bool Shown);
    void ListViewWaveItemChanged(QTreeWidgetItem *Item, int Column);

    TFormPyrelForm *FForm;
    QTreeWidget *FList = nullptr;
    QPushButton *FRead = nullptr;
    QPushButton *FSave = nullptr;
    QLabel *FCaption = nullptr;
    TQvAlarmTrend *FTrend = nullptr;
};
