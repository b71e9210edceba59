#pragma once

#include "shell/RegisterEncoder.h"
#include "shell/ValueRules.h"

#include <QString>

class QDateTimeEdit;

// Alarm items below "3.01" (0..34) and alarm channels from "3.01" (0..51).
using TTesmoAlarmItem = int;
using TTesmoAlarmChannel = int;

// Converters between raw Tesmo register values and the texts that pages show, the settings image
// stores and files carry, and parsers from typed texts back to register values. Part of the
// Tesmo device-logic form, which provides the ratios and the firmware text they read.
//
// A register is passed as the word's unsigned value 0..65535; the converters marked S16 read its
// low 16 bits as signed. A value the meter keeps signed and the form stores signed (the phase
// angles) is passed as that signed value: FormatAngle shows -120 as "-12.0 °". Pairs take the
// high register first. Numbers use the locale's decimal separator.
//
// A ratio that cannot scale (0, infinite) is never divided by: the converters that scale by it
// give an empty text and the parsers raise EConvertError. Parsers also raise EConvertError for a
// text that is not a number and for a value that does not fit its register; a signed register
// comes back negative and goes out in two's complement.
class TTesmoValueConversion : public IRegisterTextConversion
{
public:
    double PTRatio = 1.0;   // PT1 / PT2
    double CTRatio = 1.0;   // CT1 / CT2
    double I4Ratio = 1.0;   // CT41 / CT42, the fourth current

    // Registers.
    QString FormatVoltage(int Raw) const;
    QString FormatCurrent(int Raw) const;
    QString FormatCurrentI4(int Raw) const;
    QString FormatActivePower(int Raw) const;     // S16
    QString FormatReactivePower(int Raw) const;   // S16
    QString FormatApparentPower(int Raw) const;
    QString FormatPowerFactor(int Raw) const;     // S16
    QString FormatFrequency(int Raw) const;
    QString FormatUnbalance(int Raw) const;
    QString FormatLoadType(int Raw) const;        // the letter
    QString FormatPercent(int Raw) const;
    QString FormatCrestFactor(int Raw) const;
    QString FormatKFactor(int Raw) const;
    QString FormatAngle(int Raw) const;           // tenths of a degree, as passed
    // Register pairs: unsigned 32 bits below "3.01", signed from "3.01"; secondary: signed.
    QString FormatActiveEnergy(quint16 Hi, quint16 Lo) const;
    QString FormatReactiveEnergy(quint16 Hi, quint16 Lo) const;
    QString FormatApparentEnergy(quint16 Hi, quint16 Lo) const;
    QString FormatActiveEnergySecondary(quint16 Hi, quint16 Lo) const;
    QString FormatReactiveEnergySecondary(quint16 Hi, quint16 Lo) const;
    QString FormatApparentEnergySecondary(quint16 Hi, quint16 Lo) const;

    // Float pairs of the map from "3.01", already primary; NaN and infinity give "".
    QString FormatVoltageFloat(quint16 Hi, quint16 Lo) const;
    QString FormatCurrentFloat(quint16 Hi, quint16 Lo) const;
    QString FormatActivePowerFloat(quint16 Hi, quint16 Lo) const;
    QString FormatReactivePowerFloat(quint16 Hi, quint16 Lo) const;
    QString FormatApparentPowerFloat(quint16 Hi, quint16 Lo) const;
    QString FormatPowerFactorFloat(quint16 Hi, quint16 Lo) const;
    QString FormatFrequencyFloat(quint16 Hi, quint16 Lo) const;
    QString FormatUnbalanceFloat(quint16 Hi, quint16 Lo) const;
    QString FormatLoadTypeFloat(quint16 Hi, quint16 Lo) const;

    // The value of an alarm record of Channel (from "3.01"); "" for a channel without one.
    QString FormatAlarmChannelValue(TTesmoAlarmChannel Channel, int Raw) const;
    // Alarm setpoints without unit: Id is an alarm item below "3.01", a channel from "3.01".
    // One out of range gives "" and parses as 0.
    QString FormatAlarmSetpoint(int Id, int Raw) const;
    qint32 SetpointTextToRaw(int Id, const QString &Text) const;
    // The delay register counts 300 ms steps; its text is in milliseconds.
    QString FormatAlarmDelay(int Raw) const;
    qint32 AlarmDelayTextToRaw(const QString &Text) const override;

    // Parsers: typed text to register value, halves to the even neighbour.
    qint32 VoltageTextToRaw(const QString &Text) const;
    qint32 CurrentTextToRaw(const QString &Text) const;
    qint32 CurrentI4TextToRaw(const QString &Text) const;
    qint32 PowerTextToRaw(const QString &Text) const;
    qint32 PowerFactorTextToRaw(const QString &Text) const;
    qint32 FrequencyTextToRaw(const QString &Text) const;
    qint32 UnbalanceTextToRaw(const QString &Text) const;
    qint32 PercentTextToRaw(const QString &Text) const;
    // Energies of a register pair (x10, secondary x1000); Range: the values the pair holds as
    // its page reads it (by default all 32 bits either way).
    qint32 EnergyTextToRaw(const QString &Text,
                           ValueRules::TRegisterRange Range = ValueRules::Pair32Range) const;
    qint32 SecondaryEnergyTextToRaw(const QString &Text,
                                    ValueRules::TRegisterRange Range = ValueRules::Pair32Range) const;

    // Request-text pieces of a time and a date picker: hour, minute, second; full year, month,
    // day; one register each.
    static QString TimePickerToHexWords(const QDateTimeEdit *Picker);
    static QString DatePickerToHexWords(const QDateTimeEdit *Picker);

    // The encoder's setpoint conversion; Tesmo writers have no analog outputs.
    qint32 AlarmItemTextToRaw(int Item, const QString &Text) const override;
    qint32 AnalogTextToRaw(int Type, const QString &Text) const override;

protected:
    // The form's firmware text (version in plain character order).
    virtual QString ConversionFirmwareText() const = 0;

private:
    struct TSetpointClass;
    const TSetpointClass *SetpointClassOf(int Id) const;
    bool NewMap() const;
    double EnergyCount(quint16 Hi, quint16 Lo) const;

    qint32 SignedPowerTextToRaw(const QString &Text) const;
    qint32 UnsignedPowerTextToRaw(const QString &Text) const;
    qint32 AngleTextToRaw(const QString &Text) const;

    // Setpoint texts without unit, by scaling class.
    QString FrequencyNoUnit(int Raw) const;
    QString VoltageNoUnit(int Raw) const;
    QString CurrentNoUnit(int Raw) const;
    QString CurrentI4NoUnit(int Raw) const;
    QString SignedPowerNoUnit(int Raw) const;
    QString UnsignedPowerNoUnit(int Raw) const;
    QString PowerFactorNoUnit(int Raw) const;
    QString UnbalanceNoUnit(int Raw) const;
    QString PercentNoUnit(int Raw) const;
    QString DecimalNoUnit(int Raw) const;
};
