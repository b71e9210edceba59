#pragma once

#include "series/varnik/VarnikDataLogCapture.h"
#include "series/varnik/VarnikDataLogCatalog.h"
#include "series/varnik/VarnikDataLogExport.h"
#include "series/varnik/VarnikDataLogReader.h"
#include "series/varnik/VarnikDataLogWriters.h"
#include "series/varnik/VarnikEventLog.h"
#include "series/varnik/VarnikLogCycle.h"
#include "series/varnik/VarnikModuleCapture.h"
#include "series/varnik/VarnikNetModuleCapture.h"
#include "series/varnik/VarnikNetModuleWriters.h"
#include "series/varnik/VarnikPollTables.h"
#include "series/varnik/VarnikReadingCapture.h"
#include "series/varnik/VarnikSettings.h"
#include "series/varnik/VarnikSettingsCapture.h"
#include "series/varnik/VarnikSettingsFile.h"
#include "series/varnik/VarnikSettingsWriters.h"
#include "series/varnik/VarnikTOUCapture.h"
#include "series/varnik/VarnikTOUWriters.h"
#include "series/varnik/VarnikTextHelpers.h"
#include "series/varnik/VarnikTypes.h"
#include "series/varnik/VarnikValueConversion.h"
#include "series/varnik/VarnikWaveform.h"
#include "series/varnik/VarnikWriteControl.h"
#include "shell/device/frmDeviceLogic.h"

#include <QStringList>

#include <array>

// The device window of one Varnik meter ("Varnik", "Varnik A", "Varnik B", "Varnik C"): the
// model and firmware state every Varnik part tests, the ratios and capture state, the settings
// image, and the register captures. The value converters, the text helpers and the captures
// of settings, modules, time of use and readings are its own operations, kept in their own units.
class TFormVarnikForm : public TFormDeviceLogic,
                        public TVarnikValueConversion,
                        public TVarnikTextHelpers,
                        public TVarnikSettingsCapture,
                        public TVarnikModuleCapture,
                        public TVarnikTOUCapture,
                        public TVarnikReadingCapture,
                        public TVarnikNetModuleCapture,
                        public TVarnikDataLogCatalog,
                        public TVarnikDataLogCapture,
                        public TVarnikDataLogWriters,
                        public TVarnikDataLogReader,
                        public TVarnikDataLogExport,
                        public TVarnikSettingsWriters,
                        public TVarnikNetModuleWriters,
                        public TVarnikTOUWriters,
                        public TVarnikWriteControl,
                        public TVarnikSettingsFile
{
    Q_OBJECT
public:
    TFormVarnikForm(const TProgramContext &Context, int ASubType, TViewClass AViewClass,
                    QWidget *parent = nullptr);

    // A window of the configured model with the Varnik view.
    static TFormVarnikForm *New(const TProgramContext &Context, int ASubType,
                                QWidget *parent = nullptr);

    // Identification (with the base's IdentText, FirmwareText, DetectedSubType).
    QString VarnikIdentText;          // the 18 characters of the identification block
    bool FirmwareBelow210 = false;    // the firmware sorts below "2.10"
    QString ModelCodeText;            // characters 1-4, printable only, as Device Information showed
    // PTRatio, CTRatio and FrequencyResolution come with the value conversion.

    // General and identification capture state.
    int CurrentInputKind = 0;         // word 0 of 0xF1F0 from firmware 3.01, else 0
    // Module capture state: IO11, IO12, IO21, IO22, IO31, IO32 answered.
    std::array<bool, 6> ModulePresent{};

    quint8 PendingDeviceAddress = 0;  // adopted when the meter acknowledges the General block

    // Drawing state the view keeps here, so that it outlives the view: the twelve words of the
    // last sequence-component block, and whether they and the phase angles (PhaseAngles, kept
    // by the capture) are there to draw.
    std::array<quint16, 12> SequenceWords{};
    bool SequenceWordsPresent = false;
    bool PhaseAnglesPresent = false;

    // Parts of two-part log items received in the open logging cycle: power demands, current
    // demands, energy totals, per-phase energies, digital-input states, digital-input counters.
    std::array<bool, 6> LogPartReceived{};

    TVarnikSettings Settings;

    TSettingsImage *SettingsImage() override { return &Settings; }

    // Register lists of data logs 1..3 (index 0..2), one register entry per line.
    std::array<QStringList, 3> DataLogRegisterLists;

    // Waveform Log and Event Log pages: the newest record known (-1: not read yet), the first
    // event record of the window in flight, the event records still to read (0: no read runs)
    // and those read, the event reading's stop request (VarnikEventLog.h), and what the Event
    // Log page reads (its combo's item: 0 the newest ten live, 1 the newest 50, 2 from a start).
    int WaveformNewest = -1;
    int EventNewest = -1;
    int EventStart = 0;
    int EventToRead = 0;
    int EventRead = 0;
    bool EventStop = false;
    int EventCountMode = 0;

    TVarnikEventState EventState() const;
    void SetEventState(const TVarnikEventState &State);
    // An event-log window given up: whether Query was one; a read that waits for it ends, told.
    bool EventWindowGivenUp(const QString &Query);
    // A running event-log read ends at once (Stop, or the meter given up: Failed, told): the
    // records read stay listed, its buttons come back, and nothing of it goes out afterwards.
    void EndEventRead(bool Failed);

    // The waveform log (VarnikWaveform.h): the capture being retrieved (its list index), its
    // sample text as assembled, the sample blocks still expected, the paged window's packet (or
    // the record of the next list window), window size, packets to read and read, whether a
    // paged retrieval runs and whether it is to end; and the list rows with their samples.
    int WaveformTarget = 0;
    QString WaveformText;
    int WaveformBlocksLeft = 0;
    int WaveformPacket = 0;
    int WaveformWindowSize = 0;
    int WaveformPacketsTotal = 0;
    int WaveformPacketsDone = 0;
    bool WaveformReading = false;
    bool WaveformStop = false;
    QVector<TVarnikWaveRow> WaveformRows;

    TVarnikWaveformState WaveformState() const;
    void SetWaveformState(const TVarnikWaveformState &State);
    // A running waveform retrieval ends at once (Stop, or the meter given up: Failed, told),
    // its windows and blocks still queued dropped.
    void EndWaveformRetrieval(bool Failed);
    // How the samples of this meter scale: its map, firmware, input type, CT2 and ratios.
    VarnikWaveSamples::TScaling WaveformScaling() const;

    // Slots of the device-logic base.
    void FormCreate() override;
    bool QueueInitialQueries() override;
    // Request scheduling and the logging cycle.
    void GetPollQuery(QString &FmtData) override;
    bool QueuePageQueries() override;
    void PollingStopped() override;
    bool StartLogCycle() override;
    int LogQueryCount() const override;
    bool AcceptsUnit254() const override { return true; }
    bool CommandGivenUp(const QString &Query) override;
    void EndRetrievals() override;
    // Writes, the device settings file, and the pause after writes the meter needs time for.
    bool SendAllSettings() override;
    void HandleWriteRegisters(quint16 StartAddr, quint16 DataCount) override;
    bool ImportSettingsFile(const QString &FileName, TSettingsImport &Import) override;
    void ExportSettings(const QString &FileName, bool Interactive) override;
    // The base's requests, each seen by the data-log capture (a header read on its way).
    bool NextLogQuery(QString &FmtData) override;
    void NextDisplayQuery(QString &FmtData) override;

    // Captures, reached through the register-block table with a block of the expected length.
    void CaptureIdentification(quint16 StartAddr, const QVector<quint16> &Values);
    void CaptureNetModuleMAC(quint16 StartAddr, const QVector<quint16> &Values);
    void CaptureFrequencyResolution(quint16 StartAddr, const QVector<quint16> &Values);
    void CaptureCurrentInputKind(quint16 StartAddr, const QVector<quint16> &Values);

protected:
    QString ConversionFirmwareText() const override { return FirmwareText; }
    QString ConversionIdentText() const override { return VarnikIdentText; }

private:
    TVarnikScheduleState ScheduleState() const;
    TVarnikLogState LogState() const;
    void DeriveLogSpectrum32();
    void CaptureRegisters(quint16 StartAddr, const QVector<quint16> &Values) override;
    void CaptureInputStates(const QVector<bool> &Values) override;
    void IdentifiedKnownModel();
};
