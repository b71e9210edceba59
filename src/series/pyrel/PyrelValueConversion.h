#pragma once

#include "shell/settingsfile/FloatReadingConversion.h"
#include "shell/settingsfile/RegisterEncoder.h"
#include "shell/settingsfile/ValueRules.h"

#include <QString>

// Index of a Pyrel alarm quantity (0..246), as the alarm rules and the alarm log name them.
using TPyrelAlarmQuantity = int;

// Converters between raw Pyrel register values and the texts that pages show, the settings image
// stores and files carry, and parsers from typed texts back to register values. Part of the
// Pyrel device-logic form, which sets the ratios. The readings scaled by the PT and CT ratios and
// the power factor, frequency, percent and load-type float pairs are the shared ones
// (TFloatReadingConversion); the word formatters below only give them the names the Pyrel pages
// use. What is Pyrel's own: the frequency and load type words, the float and counter
// pairs, durations, voltage eligibility ratios and the alarm quantity dispatch.
//
// A word is passed as its unsigned value 0..65535 (the kW, kvar, power factor and angle formatters
// read its low 16 bits as signed); pairs take the high register first. Numbers use the locale's
// decimal separator. A ratio that cannot scale (0, negative, infinite) gives empty texts and
// refused parsers for everything it scales; a float that is not a number gives an empty text.
// The settings writers reach the setpoint parsers through IRegisterTextConversion.
class TPyrelValueConversion : public TFloatReadingConversion, public IRegisterTextConversion
{
public:
    TPyrelValueConversion();

    // ---- the settings writers' conversions ----
    // An alarm rule's target value of the quantity Item (ParseAlarmSetpoint).
    qint32 AlarmItemTextToRaw(int Item, const QString &Text) const override;
    bool RatiosKnown() const override { return RatiosUsable(); }
    // Pyrel meters have no analog outputs: always refused.
    qint32 AnalogTextToRaw(int Type, const QString &Text) const override;
    qint32 AlarmDelayTextToRaw(const QString &Text) const override { return ParseAlarmDelay(Text); }

    // ---- display formatters of single words ----
    QString FormatVoltageWord(int Raw) const { return FormatVoltage(Raw); }
    QString FormatCurrentWord(int Raw) const { return FormatCurrent(Raw); }
    QString FormatKwWord(int Raw) const { return FormatActivePower(Raw); }
    QString FormatKvarWord(int Raw) const { return FormatReactivePower(Raw); }
    QString FormatKvaWord(int Raw) const { return FormatApparentPower(Raw); }
    QString FormatPowerFactorWord(int Raw) const { return FormatPowerFactor(Raw); }
    QString FormatFrequencyWord(int Raw) const;
    QString FormatUnbalanceWord(int Raw) const { return FormatUnbalance(Raw); }
    QString FormatLoadTypeWord(int Raw) const;   // the letter whose code the word is
    QString FormatHarmonicWord(int Raw) const { return FormatPercent(Raw); }
    QString FormatCrestFactorWord(int Raw) const { return FormatCrestFactor(Raw); }
    QString FormatKFactorWord(int Raw) const { return FormatKFactor(Raw); }
    // A lagging angle is a negative register: -30.0 degrees is 0xFED4.
    QString FormatAngleWord(int Raw) const { return FormatAngle(ValueRules::S16(Raw)); }

    // ---- display formatters of float pairs ----
    // Pyrel meters report voltages, currents and powers as secondary values, which these scale by
    // the ratios. The voltage and current ones hide the shared primary formatters of the same
    // name on purpose: a Pyrel reading is never shown unscaled.
    QString FormatVoltageFloat(quint16 Hi, quint16 Lo) const;
    QString FormatCurrentFloat(quint16 Hi, quint16 Lo) const;
    QString FormatKwFloat(quint16 Hi, quint16 Lo) const;
    QString FormatKvarFloat(quint16 Hi, quint16 Lo) const;
    QString FormatKvaFloat(quint16 Hi, quint16 Lo) const;
    // The power factor, frequency and load-type float pairs are the shared ones; the Pyrel pages
    // call the unbalance percent form by this name.
    QString FormatPercentFloat(quint16 Hi, quint16 Lo) const
    {
        return FormatUnbalanceFloat(Hi, Lo);
    }

    // ---- unsigned energy counters in tenths, never scaled by the ratios ----
    QString FormatKwhPair(quint16 Hi, quint16 Lo) const;
    QString FormatKvarhPair(quint16 Hi, quint16 Lo) const;
    QString FormatKvahPair(quint16 Hi, quint16 Lo) const;

    // A signed pair in units of 1e-7 %: "99.9999999 %"; exactly 100 gives "100 %".
    QString FormatEligibilityRatio(quint16 Hi, quint16 Lo) const;
    // A float pair of milliseconds. TimeOnly: "hh:nn:ss", "24:00:00" from one day up; otherwise
    // the whole days, " Days " and the rest as "hh:nn:ss" ("1 Days 12:00:00").
    QString FormatDuration(quint16 Hi, quint16 Lo, bool TimeOnly) const;

    // ---- setpoint formatters: the same values without unit ----
    QString FormatVoltageSetpoint(int Raw) const { return FormatVoltageNoUnit(Raw); }
    QString FormatCurrentSetpoint(int Raw) const { return FormatCurrentNoUnit(Raw); }
    QString FormatKwSetpoint(int Raw) const { return FormatActivePowerNoUnit(Raw); }
    QString FormatKvarSetpoint(int Raw) const { return FormatReactivePowerNoUnit(Raw); }
    QString FormatKvaSetpoint(int Raw) const { return FormatApparentPowerNoUnit(Raw); }
    QString FormatPowerFactorSetpoint(int Raw) const { return FormatPowerFactorNoUnit(Raw); }
    QString FormatFrequencySetpoint(int Raw) const;
    QString FormatUnbalanceSetpoint(int Raw) const { return FormatUnbalanceNoUnit(Raw); }
    QString FormatIntegerSetpoint(int Raw) const;
    QString FormatHarmonicSetpoint(int Raw) const { return FormatPercentNoUnit(Raw); }
    // The delay register counts 10 ms steps; its text is in milliseconds.
    QString FormatAlarmDelay(int Raw) const;

    // ---- parsers: typed text to register value, halves to the even neighbour ----
    // A text that is not a number, or a value its register cannot hold, raises EConvertError
    // naming the text; so does a text scaled by a ratio that cannot scale.
    qint32 ParseVoltageSetpoint(const QString &Text) const { return VoltageTextToRaw(Text); }
    qint32 ParseCurrentSetpoint(const QString &Text) const { return CurrentTextToRaw(Text); }
    // A power of unknown kind, for a register read signed or unsigned.
    qint32 ParsePowerSetpoint(const QString &Text) const { return PowerTextToRaw(Text); }
    // Plain scales into an unsigned register unless Range says otherwise.
    qint32 ParseScaled1000(const QString &Text,
                           ValueRules::TRegisterRange Range = ValueRules::U16Range) const;
    qint32 ParseScaled100(const QString &Text,
                          ValueRules::TRegisterRange Range = ValueRules::U16Range) const;
    qint32 ParseScaled10(const QString &Text,
                         ValueRules::TRegisterRange Range = ValueRules::U16Range) const;
    qint32 ParseScaled1(const QString &Text,
                        ValueRules::TRegisterRange Range = ValueRules::U16Range) const;
    // Energy in kWh, kvarh or kVAh to the tenths of an unsigned counter pair.
    qint32 ParseEnergyText(const QString &Text) const;
    // Whole milliseconds to 10 ms steps.
    qint32 ParseAlarmDelay(const QString &Text) const;

    // ---- the alarm quantity table's dispatch ----
    // The value of an alarm log record and the target value of a rule of Quantity; "" for a
    // quantity outside the table.
    QString FormatAlarmValue(TPyrelAlarmQuantity Quantity, int Raw) const;
    QString FormatAlarmSetpoint(TPyrelAlarmQuantity Quantity, int Raw) const;
    // A typed target value of Quantity; 0 for a quantity outside the table. Active and reactive
    // powers and power factors fill a signed register, every other class an unsigned one.
    qint32 ParseAlarmSetpoint(TPyrelAlarmQuantity Quantity, const QString &Text) const;

private:
    struct TAlarmClassConversion;
    static const TAlarmClassConversion *AlarmClassConversion(TPyrelAlarmQuantity Quantity);

    // The parsers of the alarm classes whose register form the generic parsers leave open.
    qint32 ParseSignedPowerSetpoint(const QString &Text) const;
    qint32 ParseApparentPowerSetpoint(const QString &Text) const;
    qint32 ParsePowerFactorSetpoint(const QString &Text) const;
    qint32 ParseUnsigned1000(const QString &Text) const;
    qint32 ParseUnsigned100(const QString &Text) const;
    qint32 ParseUnsigned10(const QString &Text) const;
    qint32 ParseUnsigned1(const QString &Text) const;
};
