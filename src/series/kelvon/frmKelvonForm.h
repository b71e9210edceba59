#pragma once

#include "series/kelvon/KelvonChannels.h"
#include "series/kelvon/KelvonDataLogRead.h"
#include "series/kelvon/KelvonPollTables.h"
#include "series/kelvon/KelvonReadingCapture.h"
#include "series/kelvon/KelvonSendAll.h"
#include "series/kelvon/KelvonSettingsCapture.h"
#include "series/kelvon/KelvonSettingsFields.h"
#include "series/kelvon/KelvonSettingsFile.h"
#include "series/kelvon/KelvonSettingsWriters.h"
#include "series/kelvon/KelvonTypes.h"
#include "series/kelvon/KelvonValueText.h"
#include "shell/device/frmDeviceLogic.h"

// The device window of the Kelvon DC meters of both lines ("Kelvon A", "Kelvon B"; the line is
// the SubType): the identification and its follow-up reads, the reads of the page on show and
// their rotations, the captures of every answer into the settings image and the logging values,
// the model options, the adoption of a new address, the logging cycle, the settings writers,
// the device settings file and the value texts the pages and writers use.
class TFormKelvonForm : public TFormDeviceLogic,
                       public TKelvonValueText,
                       public TKelvonChannels,
                       public TKelvonSettingsCapture,
                       public TKelvonReadingCapture,
                       public TKelvonSettingsWriters,
                       public TKelvonSettingsFile,
                       public TKelvonSendAll,
                       public TKelvonDataLogRead
{
    Q_OBJECT
public:
    TFormKelvonForm(const TProgramContext &Context, int ASubType, TViewClass AViewClass,
                    QWidget *parent = nullptr);

    // A window of the line with the Kelvon view.
    static TFormKelvonForm *New(const TProgramContext &Context, int ASubType,
                                QWidget *parent = nullptr);

    static const QString IdentificationProbe;   // TMeterIdentification::Probe()

    quint8 PendingAddress = 0;     // adopted when the meter acknowledges a write at 0x0100
    quint16 AOOutputType = 0;      // word 0 of the model options: the analog outputs' unit
    quint16 DividerUnitCode = 0;   // Kelvon A: the unit of the divider output (Umax)
    bool DataLogPresent = false;   // Kelvon B: the meter keeps a data log
    int DI1IsCounter = 0;          // Kelvon B: input 1 counts
    int DI2IsCounter = 0;
    // The 37 words of the last data-log settings read as request text; empty until one came.
    QString DataLogSettingsHex;

    TKelvonSettings Settings;

    TSettingsImage *SettingsImage() override { return &Settings; }

    // The page on show (TKelvonPage); -1 without a view or while the view shows no page.
    int ShownPage() const;
    TKelvonScheduleState ScheduleState() const;

    // The analog output in the unit the line and AOOutputType give.
    QString AnalogOutputText(double Value) const;
    QString AnalogOutputRegText(quint16 Hi, quint16 Lo) const;

    // Slots of the device-logic base.
    void FormCreate() override;
    void GetPollQuery(QString &FmtData) override;
    bool QueuePageQueries() override;
    bool QueueInitialQueries() override;
    void HandleWriteRegisters(quint16 StartAddr, quint16 DataCount) override;
    bool StartLogCycle() override;
    int LogQueryCount() const override;
    bool ImportSettingsFile(const QString &FileName, TSettingsImport &Import) override;
    void ExportSettings(const QString &FileName, bool Interactive) override;
    bool SendAllSettings() override;
    bool CommandGivenUp(const QString &Query) override;
    // Stop, or the read's page gone: a data-log read ends at once, whether the meter answers or
    // not; nothing of it goes out or is taken afterwards.
    void StopDataLogRead();

    // Captures of the identification (0xF000, 9 words) and the model options (0xF200).
    void CaptureIdentification(quint16 StartAddr, const QVector<quint16> &Values);
    void CaptureModelOptions(quint16 StartAddr, const QVector<quint16> &Values);

private:
    void CaptureRegisters(quint16 StartAddr, const QVector<quint16> &Values) override;
};
