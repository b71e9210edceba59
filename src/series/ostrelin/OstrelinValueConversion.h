#pragma once

#include "series/ostrelin/OstrelinAlarmItems.h"
#include "shell/settingsfile/RatioValueConversion.h"
#include "shell/settingsfile/RegisterEncoder.h"

#include <QString>

// Converters between the registers of the classic meters and the texts the pages show, the
// settings image holds and the log reads back, and the alarm setpoint parser. Part of the
// Ostrelin device-logic form, which keeps the PT and CT ratios they scale by. The readings
// scaled by the ratios, the power factor, unbalance, percentages, crest and K factors and
// angles are the shared ones (TRatioValueConversion); these add the frequency, the load-type
// letter, the energy pairs and the 35 alarm items.
//
// A register is passed as the word's unsigned value 0..65535; pairs take the high word first.
// A ratio that cannot scale (a PT1 or CT1 of 0) gives empty texts and refused setpoints.
class TOstrelinValueConversion : public TRatioValueConversion, public IRegisterTextConversion
{
public:
    QString FormatFrequency(int Raw) const;                        // / 100, " Hz"
    QString FormatFrequencyNoUnit(int Raw) const;
    QString FormatLoadType(int Raw) const;                         // the low byte's letter
    QString FormatActiveEnergy(quint16 Hi, quint16 Lo) const;      // unsigned / 10, " kWh"
    QString FormatReactiveEnergy(quint16 Hi, quint16 Lo) const;    // unsigned / 10, " kvarh"

    // The value of Item (0..34) in its class, with unit; empty outside 0..34.
    QString FormatAlarmItemValue(int Item, int Raw) const;
    // The same without unit, as setpoints are kept; empty outside 0..34.
    QString FormatAlarmSetpoint(int Item, int Raw) const;
    // The register of a setpoint text of Item: 0 for an empty text and for an item outside
    // 0..34 (no quantity chosen); negative for a signed class, written in two's complement.
    // Raises EConvertError for a text that is no number, one its register cannot hold, and
    // while the ratio of its class cannot scale.
    qint32 AlarmSetpointToRaw(int Item, const QString &Text) const;

    // The encoder's conversions: setpoints by alarm item; these meters have no analog outputs
    // and keep the alarm delay as a list index.
    qint32 AlarmItemTextToRaw(int Item, const QString &Text) const override;
    bool RatiosKnown() const override { return RatiosUsable(); }
    qint32 AnalogTextToRaw(int Type, const QString &Text) const override;
    qint32 AlarmDelayTextToRaw(const QString &Text) const override;

private:
    QString ClassText(TOstrelinValueClass Class, int Raw, bool WithUnit) const;
};
