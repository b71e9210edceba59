#pragma once

#include "series/pyrel/PyrelLogCycle.h"
#include "series/pyrel/PyrelReadingCapture.h"
#include "series/pyrel/PyrelResponseCapture.h"
#include "series/pyrel/PyrelSendAll.h"
#include "series/pyrel/PyrelSettings.h"
#include "series/pyrel/PyrelSettingsFile.h"
#include "series/pyrel/PyrelSettingsWriters.h"
#include "series/pyrel/PyrelTypes.h"
#include "series/pyrel/PyrelValueConversion.h"
#include "shell/device/frmDeviceLogic.h"
#include "platform/DateTime.h"

#include <array>

class TFormPyrel;

// The device window of every Pyrel meter ("Pyrel A" .. "Pyrel D"): the requests of the page on
// show in their rotation, the one-shot reads of a page, the reads that start the polling and the
// clock-set write. Queues, caption, counters, the password gate, list exports and the logger are
// the device-logic base's; Pyrel meters differ from the other families only in the rules they
// set there: failed writes (functions 05 and 0x10) are never repeated, a retry keeps the link,
// the view stays while the model is unknown, and a wrong password has a text of its own. The
// settings writers, the send-all and the device settings file work on its settings image.
class TFormPyrelForm : public TFormDeviceLogic,
                       public TPyrelValueConversion,
                       public TPyrelResponseCapture,
                       public TPyrelReadingCapture,
                       public TPyrelSettingsWriters,
                       public TPyrelSettingsFile,
                       public TPyrelSendAll
{
    Q_OBJECT
public:
    TFormPyrelForm(const TProgramContext &Context, int AModel, TViewClass AViewClass,
                   QWidget *parent = nullptr);

    // A window of the model (xmA .. xmD) with the Pyrel view.
    static TFormPyrelForm *New(const TProgramContext &Context, int AModel,
                               QWidget *parent = nullptr);

    // The configured model (the base's SubType).
    TPyrelModel Model() const { return TPyrelModel(SubType); }

    // Reads still outstanding of a waveform or trending log retrieval; given up when the
    // polling stops.
    int WaveformReadsPending = 0;
    int TrendReadsPending = 0;
    // ---- the trending and waveform log retrievals (PyrelLogRetrieval.h) ----
    // The waveform record being read and its samples as they come.
    int WaveSlot = 0;
    QString WaveData;
    // The newest record number N of the last trending retrieval, the time of that record, and
    // the records as they come (PyrelTrendRecords.h).
    int TrendStartRecord = 0;
    TDateTime TrendNewestTime = 0;
    QString TrendData;

    // The meter's settings as last read, typed or imported; the writers build from it.
    TPyrelSettings Settings;
    TSettingsImage *SettingsImage() override { return &Settings; }
    // The address the last General settings write sent; adopted when the meter acknowledges it.
    quint8 PendingAddress = 0;
    // The drawing state of the Sequence Component and Phase Angles pages, as the last answers
    // gave it.
    std::array<qint16, 12> SequenceComponents{};
    bool SequenceValid = false;
    std::array<qint16, 9> PhaseAngles{};
    bool PhaseAnglesValid = false;

    // The page on show (TPyrelPage); -1 without a view.
    int ShownPage() const;
    // The Pyrel view, when the window has one.
    TFormPyrel *PyrelView() const;

    // Slots of the device-logic base.
    void FormCreate() override;
    void GetPollQuery(QString &FmtData) override;
    bool QueuePageQueries() override;
    bool QueueInitialQueries() override;
    void NextDisplayQuery(QString &FmtData) override;
    void PollingStopped() override;
    void AfterResponse() override;
    bool CommandGivenUp(const QString &Query) override;
    void ShowWrongPassword() override;
    bool StartLogCycle() override;
    int LogQueryCount() const override;
    bool ImportSettingsFile(const QString &FileName, TSettingsImport &Import) override;
    void ExportSettings(const QString &FileName, bool Interactive) override;
    bool SendAllSettings() override;
    void HandleWriteRegisters(quint16 StartAddr, quint16 DataCount) override;

private:
    void CaptureRegisters(quint16 StartAddr, const QVector<quint16> &Values) override;
    void CheckLogRetrieval();
    TPyrelLogState LogState() const;
};
