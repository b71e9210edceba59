#pragma once

#include "series/varnik/VarnikDataLogCapture.h"
#include "series/varnik/VarnikDataLogCatalog.h"
#include "series/varnik/VarnikDataLogExport.h"
#include "series/varnik/VarnikDataLogReader.h"
#include "series/varnik/VarnikDataLogWriters.h"
#include "series/varnik/VarnikNetModuleCapture.h"
#include "series/varnik/VarnikSettings.h"
#include "series/varnik/VarnikTextHelpers.h"
#include "series/varnik/VarnikTypes.h"
#include "series/varnik/VarnikValueConversion.h"
#include "shell/frmDeviceLogic.h"

#include <QStringList>

#include <array>

// The configuration of one I/O module set as last read from the meter: digital-input type words
// of the 1x, 2x and 3x module, the 2x module's analog-output type and sources, the 3x module's
// analog-input type.
struct TVarnikIOModuleState
{
    std::array<quint16, 3> DITypes{};
    quint16 AOType = 0;
    std::array<quint16, 2> AOObjects{};
    quint16 AIType = 0;
};

// The device window of one Varnik meter ("Varnik", "Varnik A", "Varnik B", "Varnik C"): the
// model and firmware state every Varnik part tests, the ratios and capture state, the settings
// image, and the register captures. The value converters and the text helpers are its own
// operations, kept in their own units.
class TFormVarnikForm : public TFormDeviceLogic,
                        public TVarnikValueConversion,
                        public TVarnikTextHelpers,
                        public TVarnikNetModuleCapture,
                        public TVarnikDataLogCatalog,
                        public TVarnikDataLogCapture,
                        public TVarnikDataLogWriters,
                        public TVarnikDataLogReader,
                        public TVarnikDataLogExport
{
    Q_OBJECT
public:
    TFormVarnikForm(int ASubType, TViewClass AViewClass, QWidget *parent = nullptr);

    // A window of the configured model with the Varnik view.
    static TFormVarnikForm *New(int ASubType, QWidget *parent = nullptr);

    // Identification (with the base's IdentText, FirmwareText, DetectedSubType).
    QString VarnikIdentText;          // the 18 characters of the identification block
    bool FirmwareBelow210 = false;    // the firmware sorts below "2.10"
    // PTRatio, CTRatio and FrequencyResolution come with the value conversion.

    // General and identification capture state.
    int CurrentInputKind = 0;         // word 0 of 0xF1F0 from firmware 3.01, else 0
    int EnergyReadingKind = 0;        // the meter's energy reading type; 1: secondary

    // Module configuration of the module sets 1 and 2.
    std::array<TVarnikIOModuleState, 2> IOModulesState{};

    // Module capture state: IO11, IO12, IO21, IO22, IO31, IO32 answered.
    std::array<bool, 6> ModulePresent{};

    quint8 PendingDeviceAddress = 0;  // adopted when the meter acknowledges the General block

    // Parts of two-part log items received in the open logging cycle: power demands, current
    // demands, energy totals, per-phase energies, digital-input states, digital-input counters.
    std::array<bool, 6> LogPartReceived{};

    TVarnikSettings Settings;

    // Register lists of data logs 1..3 (index 0..2), one register entry per line.
    std::array<QStringList, 3> DataLogRegisterLists;

    // Firmware gates on FirmwareText; every gate of the series goes through these.
    bool FirmwareAtLeast(const char *Literal) const;
    bool FirmwareBelow(const char *Literal) const;
    bool FirmwareInRange(const char *From, const char *To) const;   // [From, To)

    // Slots of the device-logic base.
    void FormCreate() override;
    bool QueueInitialQueries() override;
    void HandleReadRegisters(quint16 StartAddr, const QVector<quint16> &Values) override;
    bool AcceptsUnit254() const override { return true; }
    void AfterResponse() override;

    // Captures, reached through the register-block table with a block of the expected length.
    void CaptureIdentification(quint16 StartAddr, const QVector<quint16> &Values);
    void CaptureNetModuleMAC(quint16 StartAddr, const QVector<quint16> &Values);
    void CaptureFrequencyResolution(quint16 StartAddr, const QVector<quint16> &Values);
    void CaptureCurrentInputKind(quint16 StartAddr, const QVector<quint16> &Values);

protected:
    QString ConversionFirmwareText() const override { return FirmwareText; }
    QString ConversionIdentText() const override { return VarnikIdentText; }

private:
    void CaptureRegisters(quint16 StartAddr, const QVector<quint16> &Values);
    void IdentifiedKnownModel();
    void IdentifiedUnknownModel();
};
