#pragma once

#include "shell/settingsfile/FloatReadingConversion.h"
#include "shell/settingsfile/RegisterEncoder.h"
#include "shell/settingsfile/ValueRules.h"

#include <QString>

// Parameter index of the alarm rules and the analog-output sources (0..79).
using TVarnikAlarmItem = int;

// Converters between raw Varnik register values and the texts that pages show, the settings
// image stores and files carry, and parsers from typed texts back to register values. Part of
// the Varnik device-logic form, which provides the ratios, the frequency resolution and the
// version texts they read. The readings scaled by the PT and CT ratios and the primary float
// pairs (with the float number rules) and the energy pairs are the shared ones
// (TFloatReadingConversion), the energies signed as the Varnik map keeps them; these add the
// frequency, the load type, the secondary floats, the analog outputs and the alarm items of
// Varnik meters.
//
// Raw forms: U16 and S16 take one register passed as an integer (S16 reads its low 16 bits as
// signed); pairs take the high register first.
class TVarnikValueConversion : public TFloatReadingConversion, public IRegisterTextConversion
{
public:
    TVarnikValueConversion();

    int FrequencyResolution = 0;   // 3: frequency registers count 0.1 Hz, else 0.01 Hz

    // Integer registers.
    QString FormatFrequency(int Raw) const;
    QString FormatLoadType(int Raw) const;                 // the letter
    // Register pairs (high word first).
    QString FormatCounter(quint16 Hi, quint16 Lo) const;

    // Float pairs scaled by the ratios, not filtered: NaN and infinity show as "NAN" and "INF".
    // The primary float pairs are the shared ones.
    QString FormatVoltageFloatSecondary(quint16 Hi, quint16 Lo) const;
    QString FormatCurrentFloatSecondary(quint16 Hi, quint16 Lo) const;
    QString FormatActivePowerFloatSecondary(quint16 Hi, quint16 Lo) const;
    QString FormatReactivePowerFloatSecondary(quint16 Hi, quint16 Lo) const;
    QString FormatApparentPowerFloatSecondary(quint16 Hi, quint16 Lo) const;
    QString FormatAnalogFloat(quint16 Hi, quint16 Lo, bool Current) const;

    // Plain twins without unit text.
    QString FormatFrequencyNoUnit(int Raw) const;
    QString FormatLoadTypeNoUnit(int Raw) const;           // the number, not the letter
    QString FormatAnalogMilliamps(int Raw) const;
    QString FormatAnalogVolts(int Raw) const;
    QString FormatAnalogRaw(int AnalogType, int Raw) const;
    QString FormatAlarmDelay(int Raw) const;

    // Alarm items by their scaling class; items outside the table (or their version) give "".
    QString FormatAlarmItemValue(TVarnikAlarmItem Item, int Raw) const;
    QString FormatAlarmItemNoUnit(TVarnikAlarmItem Item, int Raw) const;
    static QString OnOffText(bool Flag);

    // Active and reactive energy pairs are read signed (from "3.01"); apparent energy never is.
    bool EnergyIsSigned() const;

    // Parsers: typed text to register value, halves to the even neighbour.
    qint32 FrequencyTextToRaw(const QString &Text) const;
    qint32 LoadTypeTextToRaw(const QString &Text) const;
    qint32 IntegerTextToRaw(const QString &Text) const;
    qint32 AnalogMilliampsTextToRaw(const QString &Text) const;
    qint32 AnalogVoltsTextToRaw(const QString &Text) const;
    qint32 AnalogTextToRaw(int AnalogType, const QString &Text) const override;
    qint32 AlarmItemTextToRaw(TVarnikAlarmItem Item, const QString &Text) const override;
    bool RatiosKnown() const override { return RatiosUsable(); }
    qint32 AlarmDelayTextToRaw(const QString &Text) const override;

protected:
    // The firmware text and the identification text of the form (version in characters 9-12).
    virtual QString ConversionFirmwareText() const = 0;
    virtual QString ConversionIdentText() const = 0;
    bool EnergySigned(TEnergyKind Kind, bool Secondary) const override;

private:
    struct TAlarmItemClass;
    static const TAlarmItemClass *AlarmItemClassOf(TVarnikAlarmItem Item);
    bool AlarmItemAvailable(TVarnikAlarmItem Item) const;

    QString FormatDecimal(int Raw) const;
    QString FormatOnOff(int Raw) const;
    QString FormatAngleWord(int Raw) const;       // the register read as S16
    QString FormatSignedDecimal(int Raw) const;   // the register read as S16
    qint32 PlainIntegerTextToRaw(const QString &Text) const;
    qint32 SignedIntegerTextToRaw(const QString &Text) const;   // -32768..32767
};
