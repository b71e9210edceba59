#pragma once

#include "series/ostrelin/OstrelinReadingCapture.h"
#include "series/ostrelin/OstrelinSendAll.h"
#include "series/ostrelin/OstrelinSettings.h"
#include "series/ostrelin/OstrelinSettingsCapture.h"
#include "series/ostrelin/OstrelinSettingsFile.h"
#include "series/ostrelin/OstrelinSettingsWriters.h"
#include "series/ostrelin/OstrelinTypes.h"
#include "series/ostrelin/OstrelinValueConversion.h"
#include "series/ostrelin/OstrelinPollTables.h"
#include "shell/device/frmDeviceLogic.h"

#include <array>

// The device window of the classic meters ("Ostrelin", "Ostrelin S"): the identification from
// the block at 0x0510 and what follows from it, the reads of the page on show and of the
// logging cycles, the captures of every answer into the settings image and the logging arrays,
// the ratios that scale the meter's readings, the adoption of a new address, the settings
// writers, the device settings file and the value conversions the pages use.
class TFormOstrelinForm : public TFormDeviceLogic,
                          public TOstrelinValueConversion,
                          public TOstrelinSettingsCapture,
                          public TOstrelinReadingCapture,
                          public TOstrelinSettingsWriters,
                          public TOstrelinSettingsFile,
                          public TOstrelinSendAll
{
    Q_OBJECT
public:
    TFormOstrelinForm(const TProgramContext &Context, int ASubType, TViewClass AViewClass,
                      QWidget *parent = nullptr);

    // A window of the configured model with the Ostrelin view.
    static TFormOstrelinForm *New(const TProgramContext &Context, int ASubType,
                                  QWidget *parent = nullptr);

    // PTRatio (PT1 / PT2) and CTRatio (CT1 / Ct2Nominal) come with the value conversion.
    double Pt2Nominal = 0.0;       // PT2 as read at 0x0107
    double Ct2Nominal = 0.0;       // 5.0, or 1.0 for a 1 A input; 0 until identified
    bool LineToLineWiring = false; // the voltage wiring is "2LL"
    quint8 PendingAddress = 0;     // adopted when the meter acknowledges a write at 0x0100
    // The phase angles of the block at 0x039D, tenths of a degree, signed (the view's).
    std::array<qint32, 8> PhaseAngleValues{};
    bool PhaseAnglesReceived = false;

    TOstrelinSettings Settings;

    TSettingsImage *SettingsImage() override { return &Settings; }

    // The page on show (TOstrelinPage); -1 without a view or while the view shows no page.
    int ShownPage() const;
    TOstrelinLogState LogState() const;

    // Slots of the device-logic base.
    void FormCreate() override;
    TIdentTextLayout IdentTextLayout() const override;
    void GetPollQuery(QString &FmtData) override;
    bool QueuePageQueries() override;
    bool QueueInitialQueries() override;
    void HandleWriteRegisters(quint16 StartAddr, quint16 DataCount) override;
    bool StartLogCycle() override;
    int LogQueryCount() const override;
    bool ImportSettingsFile(const QString &FileName, TSettingsImport &Import) override;
    void ExportSettings(const QString &FileName, bool Interactive) override;
    bool SendAllSettings() override;

    // The identification block at 0x0510 (9 words).
    void CaptureIdentification(quint16 StartAddr, const QVector<quint16> &Values);

private:
    void CaptureRegisters(quint16 StartAddr, const QVector<quint16> &Values) override;
};
