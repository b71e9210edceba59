#pragma once

#include "shell/RegisterEncoder.h"
#include "shell/ValueRules.h"

#include <QString>

// Parameter index of the alarm rules and the analog-output sources (0..79).
using TVarnikAlarmItem = int;

// Converters between raw Varnik register values and the texts that pages show, the settings
// image stores and files carry, and parsers from typed texts back to register values. Part of
// the Varnik device-logic form, which provides the ratios, the frequency resolution and the
// version texts they read.
//
// Raw forms: U16 and S16 take one register passed as an integer (S16 reads its low 16 bits as
// signed); pairs take the high register first. Numbers use the locale's decimal separator.
//
// A ratio that is 0 (or otherwise unusable) is never divided by: the converters that scale by
// it give an empty text and the parsers raise EConvertError. Parsers also raise EConvertError
// for a text that is not a number and for a value that does not fit its register.
class TVarnikValueConversion : public IRegisterTextConversion
{
public:

    double PTRatio = 1.0;          // PT1 / PT2
    double CTRatio = 1.0;          // CT1 / CT2
    int FrequencyResolution = 0;   // 3: frequency registers count 0.1 Hz, else 0.01 Hz

    // Integer registers.
    QString FormatVoltage(int Raw) const;                  // U16
    QString FormatCurrent(int Raw) const;                  // U16
    QString FormatActivePower(int Raw) const;              // S16
    QString FormatReactivePower(int Raw) const;            // S16
    QString FormatApparentPower(int Raw) const;            // U16
    QString FormatPowerFactor(int Raw) const;              // S16
    QString FormatFrequency(int Raw) const;
    QString FormatUnbalance(int Raw) const;
    QString FormatLoadType(int Raw) const;                 // the letter
    QString FormatPercent(int Raw) const;
    QString FormatCrestFactor(int Raw) const;
    QString FormatKFactor(int Raw) const;
    QString FormatAngle(int Raw) const;                    // tenths of a degree, signed
    // Register pairs (high word first).
    QString FormatActiveEnergy(quint16 Hi, quint16 Lo) const;   // S32 from "3.01", else U32
    QString FormatReactiveEnergy(quint16 Hi, quint16 Lo) const;
    QString FormatApparentEnergy(quint16 Hi, quint16 Lo) const; // U32
    QString FormatActiveEnergySecondary(quint16 Hi, quint16 Lo) const;
    QString FormatReactiveEnergySecondary(quint16 Hi, quint16 Lo) const;
    QString FormatApparentEnergySecondary(quint16 Hi, quint16 Lo) const;
    QString FormatCounter(quint16 Hi, quint16 Lo) const;

    // Float pairs. The primary converters give an empty text for NaN and infinity.
    QString FormatVoltageFloatSecondary(quint16 Hi, quint16 Lo) const;
    QString FormatCurrentFloatSecondary(quint16 Hi, quint16 Lo) const;
    QString FormatActivePowerFloatSecondary(quint16 Hi, quint16 Lo) const;
    QString FormatReactivePowerFloatSecondary(quint16 Hi, quint16 Lo) const;
    QString FormatApparentPowerFloatSecondary(quint16 Hi, quint16 Lo) const;
    QString FormatVoltageFloat(quint16 Hi, quint16 Lo) const;
    QString FormatCurrentFloat(quint16 Hi, quint16 Lo) const;
    QString FormatActivePowerFloat(quint16 Hi, quint16 Lo) const;
    QString FormatReactivePowerFloat(quint16 Hi, quint16 Lo) const;
    QString FormatApparentPowerFloat(quint16 Hi, quint16 Lo) const;
    QString FormatPowerFactorFloat(quint16 Hi, quint16 Lo) const;
    QString FormatFrequencyFloat(quint16 Hi, quint16 Lo) const;
    QString FormatUnbalanceFloat(quint16 Hi, quint16 Lo) const;
    QString FormatLoadTypeFloat(quint16 Hi, quint16 Lo) const;
    QString FormatAnalogFloat(quint16 Hi, quint16 Lo, bool Current) const;

    // Plain twins without unit text.
    QString FormatVoltageNoUnit(int Raw) const;
    QString FormatCurrentNoUnit(int Raw) const;
    QString FormatActivePowerNoUnit(int Raw) const;
    QString FormatReactivePowerNoUnit(int Raw) const;
    QString FormatApparentPowerNoUnit(int Raw) const;
    QString FormatPowerFactorNoUnit(int Raw) const;
    QString FormatFrequencyNoUnit(int Raw) const;
    QString FormatUnbalanceNoUnit(int Raw) const;
    QString FormatLoadTypeNoUnit(int Raw) const;           // the number, not the letter
    QString FormatPercentNoUnit(int Raw) const;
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
    qint32 VoltageTextToRaw(const QString &Text) const;
    qint32 CurrentTextToRaw(const QString &Text) const;
    qint32 PowerTextToRaw(const QString &Text) const;
    qint32 PowerFactorTextToRaw(const QString &Text) const;
    qint32 FrequencyTextToRaw(const QString &Text) const;
    qint32 UnbalanceTextToRaw(const QString &Text) const;
    qint32 LoadTypeTextToRaw(const QString &Text) const;
    qint32 IntegerTextToRaw(const QString &Text) const;
    qint32 PercentTextToRaw(const QString &Text) const;
    // A pair read signed or unsigned by default; Range narrows it to the pair's own reading.
    qint32 EnergyTextToRaw(const QString &Text,
                           ValueRules::TRegisterRange Range = ValueRules::Pair32Range) const;
    qint32 SecondaryEnergyTextToRaw(const QString &Text,
                                    ValueRules::TRegisterRange Range = ValueRules::Pair32Range) const;
    qint32 AnalogMilliampsTextToRaw(const QString &Text) const;
    qint32 AnalogVoltsTextToRaw(const QString &Text) const;
    qint32 AnalogTextToRaw(int AnalogType, const QString &Text) const override;
    qint32 AlarmItemTextToRaw(TVarnikAlarmItem Item, const QString &Text) const override;
    qint32 AlarmDelayTextToRaw(const QString &Text) const override;

protected:
    // The firmware text and the identification text of the form (version in characters 9-12).
    virtual QString ConversionFirmwareText() const = 0;
    virtual QString ConversionIdentText() const = 0;

private:
    struct TAlarmItemClass;
    static const TAlarmItemClass *AlarmItemClassOf(TVarnikAlarmItem Item);
    bool AlarmItemAvailable(TVarnikAlarmItem Item) const;

    // The power parser for a register whose sign is known: active and reactive powers are
    // signed, apparent powers unsigned, as their converters read them.
    qint32 SignedPowerTextToRaw(const QString &Text) const;
    qint32 UnsignedPowerTextToRaw(const QString &Text) const;

    QString FormatDecimal(int Raw) const;
    QString FormatOnOff(int Raw) const;
    QString FormatAngleWord(int Raw) const;       // the register read as S16
    QString FormatSignedDecimal(int Raw) const;   // the register read as S16
    qint32 PlainIntegerTextToRaw(const QString &Text) const;
    qint32 SignedIntegerTextToRaw(const QString &Text) const;   // -32768..32767
};
