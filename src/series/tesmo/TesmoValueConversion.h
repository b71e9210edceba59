#pragma once

#include "shell/settingsfile/FloatReadingConversion.h"
#include "shell/settingsfile/RegisterEncoder.h"
#include "shell/settingsfile/ValueRules.h"

#include <QString>

class QDateTimeEdit;

// Alarm items below "3.01" (0..34) and alarm channels from "3.01" (0..51).
using TTesmoAlarmItem = int;
using TTesmoAlarmChannel = int;

// Converters between raw Tesmo register values and the texts that pages show, the settings image
// stores and files carry, and parsers from typed texts back to register values. Part of the
// Tesmo device-logic form, which provides the ratios and the firmware text they read. The
// readings scaled by the PT and CT ratios and the float pairs of the map from "3.01" (already
// primary, with the register rules and the load-type letter in the low byte) are the shared ones
// (TFloatReadingConversion), and so are the energy pairs, signed as the Tesmo map keeps them;
// these add the fourth current, the frequency, the load type and the alarm tables of Tesmo
// meters.
//
// A register is passed as the word's unsigned value 0..65535. A value the meter keeps signed and
// the form stores signed (the phase angles) is passed as that signed value: FormatAngle shows
// -120 as "-12.0 °". Pairs take the high register first. A signed register comes back negative
// from a parser and goes out in two's complement.
class TTesmoValueConversion : public TFloatReadingConversion, public IRegisterTextConversion
{
public:
    TTesmoValueConversion();

    double I4Ratio = 1.0;   // CT41 / CT42, the fourth current

    // Registers.
    QString FormatCurrentI4(int Raw) const;
    QString FormatFrequency(int Raw) const;
    QString FormatLoadType(int Raw) const;        // the letter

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
    qint32 CurrentI4TextToRaw(const QString &Text) const;
    qint32 FrequencyTextToRaw(const QString &Text) const;

    // Request-text pieces of a time and a date picker: hour, minute, second; full year, month,
    // day; one register each.
    static QString TimePickerToHexWords(const QDateTimeEdit *Picker);
    static QString DatePickerToHexWords(const QDateTimeEdit *Picker);

    // The encoder's setpoint conversion; Tesmo writers have no analog outputs.
    qint32 AlarmItemTextToRaw(int Item, const QString &Text) const override;
    bool RatiosKnown() const override { return RatiosUsable(); }
    qint32 AnalogTextToRaw(int Type, const QString &Text) const override;

protected:
    // The form's firmware text (version in plain character order).
    virtual QString ConversionFirmwareText() const = 0;
    bool EnergySigned(TEnergyKind Kind, bool Secondary) const override;

private:
    struct TSetpointClass;
    const TSetpointClass *SetpointClassOf(int Id) const;
    bool SetpointHasNoQuantity(int Id) const;
    bool NewMap() const;

    qint32 AngleTextToRaw(const QString &Text) const;

    // Setpoint texts without unit of the scaling classes the shared converters lack.
    QString FrequencyNoUnit(int Raw) const;
    QString CurrentI4NoUnit(int Raw) const;
    QString DecimalNoUnit(int Raw) const;
};
