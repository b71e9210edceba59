#pragma once

#include "series/tesmo/TesmoLogCycle.h"
#include "series/tesmo/TesmoNetModuleCapture.h"
#include "series/tesmo/TesmoPollTables.h"
#include "series/tesmo/TesmoReadingCapture.h"
#include "series/tesmo/TesmoSettings.h"
#include "series/tesmo/TesmoSettingsCapture.h"
#include "series/tesmo/TesmoSettingsFile.h"
#include "series/tesmo/TesmoSendAll.h"
#include "series/tesmo/TesmoSettingsWriters.h"
#include "series/tesmo/TesmoNetModuleWriters.h"
#include "series/tesmo/TesmoTOUWriters.h"
#include "series/tesmo/TesmoTypes.h"
#include "series/tesmo/TesmoValueConversion.h"
#include "shell/settingsfile/MeterTextHelpers.h"
#include "shell/device/frmDeviceLogic.h"

#include <array>

// The device window of every Tesmo meter ("Tesmo A" .. "Tesmo D") in the three register maps its
// firmware selects: the identification and what follows from it, the requests of the page on
// show and of the logging cycles, the captures of every answer into the settings image, the
// ratios that scale the meter's integer readings and the logging arrays, the adoption of a new
// address, the settings writers, and the value conversions and text helpers the pages and
// writers use.
class TFormTesmoForm : public TFormDeviceLogic,
                       public TTesmoValueConversion,
                       public TMeterTextHelpers,
                       public TTesmoSettingsCapture,
                       public TTesmoNetModuleCapture,
                       public TTesmoReadingCapture,
                       public TTesmoSettingsFile,
                       public TTesmoSettingsWriters,
                       public TTesmoTOUWriters,
                       public TTesmoNetModuleWriters,
                       public TTesmoSendAll
{
    Q_OBJECT
public:
    TFormTesmoForm(const TProgramContext &Context, int ASubType, TViewClass AViewClass,
                   QWidget *parent = nullptr);

    // A window of the configured model with the Tesmo view.
    static TFormTesmoForm *New(const TProgramContext &Context, int ASubType,
                               QWidget *parent = nullptr);

    static const QString IdentificationProbe;   // TMeterIdentification::Probe()

    // PTRatio, CTRatio and I4Ratio come with the value conversion.
    double PT2Value = 0.0;    // PT secondary as read (register / 10)
    double CT2Value = 0.0;    // CT secondary as read, 1.0 for a low-signal input
    double CT42Value = 0.0;   // the fourth current's CT secondary, likewise
    int CT2Type = 0;          // CT secondary type: 0 (none reported), 100, 333 or 200
    bool LLWiring = false;    // the voltage wiring is line to line
    int DeviceEnergyReadingType = 0;   // from "3.01": 1 = secondary
    quint8 PendingAddress = 0;         // adopted when the meter acknowledges an address write
    // The five phase angles of the block at 0x238C, tenths of a degree, signed.
    std::array<int, 5> PhaseAngleWords{};
    bool PhaseAnglesValid = false;   // an answer of the angles reached the Phase Angles page
    // The sequence components of the block at 0x2380 (TSequenceComponents), and whether one has
    // been received: the Sequence Component page draws from them.
    std::array<int, 12> SequenceComponents{};
    bool SequenceValid = false;
    // Reads of the open logging cycle already answered, for the items that take several.
    std::array<bool, 14> LogPartsReceived{};

    TTesmoSettings Settings;

    TSettingsImage *SettingsImage() override { return &Settings; }

    // The register map of FirmwareText.
    TTesmoFirmwareGen FirmwareGen() const { return TesmoFirmwareGenOf(FirmwareText); }

    // The page on show (TTesmoPage); -1 without a view or while the view shows no page.
    int ShownPage() const;
    TTesmoScheduleState ScheduleState() const;
    TTesmoLogState LogState() const;

    // Slots of the device-logic base.
    void FormCreate() override;
    void GetPollQuery(QString &FmtData) override;
    bool QueuePageQueries() override;
    bool QueueInitialQueries() override;
    void HandleWriteRegisters(quint16 StartAddr, quint16 DataCount) override;
    bool AcceptsUnit254() const override { return true; }
    bool StartLogCycle() override;
    int LogQueryCount() const override;
    bool ImportSettingsFile(const QString &FileName, TSettingsImport &Import) override;
    void ExportSettings(const QString &FileName, bool Interactive) override;
    bool SendAllSettings() override;

    // The four pulse-input channels the logger titles its columns with, from the PulseInputs
    // group: name, category, ratio text, unit; no name for an input used as a state input.
    void RebuildPulseInputChannels();

    // Captures of the identification (0xF000, 9 words) and the CT secondary type (0xF080 or
    // 0xF0C0, 6 words).
    void CaptureIdentification(quint16 StartAddr, const QVector<quint16> &Values);
    void CaptureCT2Type(quint16 StartAddr, const QVector<quint16> &Values);

protected:
    QString ConversionFirmwareText() const override { return FirmwareText; }

private:
    void CaptureRegisters(quint16 StartAddr, const QVector<quint16> &Values) override;
    void CaptureInputStates(const QVector<bool> &Values) override;
    void IdentifiedKnownModel();
    void AdoptLogLayout(TTesmoFirmwareGen Gen);
    QStringList FollowUpReads() const;
    void DeriveLogSpectrum32();
};
