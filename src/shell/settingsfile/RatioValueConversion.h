#pragma once

#include "shell/settingsfile/ValueRules.h"

#include <QString>

// The converters every family with PT and CT ratios reads alike: register values of voltages,
// currents and powers scaled by the ratios, the plain ratio-free readings, and the parsers back
// to register values. The family converters derive from it and add what their meters read
// differently (frequency, load type, energy sign, float rules, alarm tables).
//
// A register is passed as the word's unsigned value 0..65535; the converters marked S16 read its
// low 16 bits as signed. Numbers use the locale's decimal separator.
//
// A ratio that cannot scale (0, infinite) is never divided by: the converters that scale by it
// give an empty text and the parsers raise EConvertError. Parsers also raise EConvertError for a
// text that is not a number and for a value that does not fit its register; halves go to the
// even neighbour.
class TRatioValueConversion
{
public:
    double PTRatio = 1.0;   // PT1 / PT2
    double CTRatio = 1.0;   // CT1 / CT2
    bool RatiosRead = false;     // the ratios are the meter's own, read from it
    bool RatiosUsable() const;   // read from the meter, and both can scale

    QString FormatVoltage(int Raw) const;                  // U16
    QString FormatCurrent(int Raw) const;                  // U16
    QString FormatActivePower(int Raw) const;              // S16
    QString FormatReactivePower(int Raw) const;            // S16
    QString FormatApparentPower(int Raw) const;            // U16
    QString FormatPowerFactor(int Raw) const;              // S16
    QString FormatUnbalance(int Raw) const;
    QString FormatPercent(int Raw) const;
    QString FormatCrestFactor(int Raw) const;
    QString FormatKFactor(int Raw) const;
    QString FormatAngle(int Raw) const;                    // tenths of a degree, as passed

    // The same readings without unit text.
    QString FormatVoltageNoUnit(int Raw) const;
    QString FormatCurrentNoUnit(int Raw) const;
    QString FormatActivePowerNoUnit(int Raw) const;
    QString FormatReactivePowerNoUnit(int Raw) const;
    QString FormatApparentPowerNoUnit(int Raw) const;
    QString FormatPowerFactorNoUnit(int Raw) const;
    QString FormatUnbalanceNoUnit(int Raw) const;
    QString FormatPercentNoUnit(int Raw) const;

    // Parsers: typed text to register value.
    qint32 VoltageTextToRaw(const QString &Text) const;
    qint32 CurrentTextToRaw(const QString &Text) const;
    // A power of unknown kind fits either form of its register.
    qint32 PowerTextToRaw(const QString &Text) const;
    qint32 PowerFactorTextToRaw(const QString &Text) const;
    qint32 UnbalanceTextToRaw(const QString &Text) const;
    qint32 PercentTextToRaw(const QString &Text) const;
    // Energies of a register pair (x10, secondary x1000); Range: the values the pair holds as
    // its page reads it (by default all 32 bits either way).
    qint32 EnergyTextToRaw(const QString &Text,
                           ValueRules::TRegisterRange Range = ValueRules::Pair32Range) const;
    qint32 SecondaryEnergyTextToRaw(const QString &Text,
                                    ValueRules::TRegisterRange Range = ValueRules::Pair32Range) const;

protected:
    // The power parsers for a register whose sign is known: active and reactive powers are
    // signed, apparent powers unsigned, as their converters read them.
    qint32 SignedPowerTextToRaw(const QString &Text) const;
    qint32 UnsignedPowerTextToRaw(const QString &Text) const;

    // A register pair's count, high word first, read signed or unsigned.
    static double PairCount(quint16 Hi, quint16 Lo, bool Signed);
    // An energy count of tenths and one of thousandths (secondary) with Unit.
    static QString EnergyText(double Count, const char *Unit);
    static QString SecondaryEnergyText(double Count, const char *Unit);
    // A float pair through Rule (with Unit) after scaling; empty for NaN and infinity.
    static QString FloatPairText(quint16 Hi, quint16 Lo, double Scale, ValueRules::TUnitRule Rule,
                                 const char *Unit);
};
