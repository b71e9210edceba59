#pragma once

#include "platform/DateTime.h"

#include <QString>

// The texts of Kelvon readings and settings and their parsers. Number texts take their
// decimals from the size of the unrounded value and the locale's decimal separator; the parsers
// read with ValueTextToFloat and ValueTextToInt and let their conversion error pass. Register
// pairs are given high word first. Part of the Kelvon device-logic form.
class TKelvonValueText
{
public:
    // Numbers: voltage 2, 1, 0 decimals below 100, 1000 and above; current 3 .. 0 below 10,
    // 100, 1000; power 5 .. 0 below 10 .. 100000; analog output 3; energy and charge 2.
    static QString VoltageNumberText(double Value);
    static QString CurrentNumberText(double Value);
    static QString PowerNumberText(double Value);
    static QString AnalogNumberText(double Value);
    static QString EnergyNumberText(double Value);

    // With their units: " V", " A", " kW", " kWh", " Ah".
    static QString VoltageText(double Value);
    static QString CurrentText(double Value);
    static QString PowerText(double Value);
    static QString EnergyText(double Value);
    static QString ChargeText(double Value);
    // The analog output in mA or V: a Kelvon B shows mA for output type 1, a Kelvon A for any
    // type but 1.
    static QString AnalogOutputTextOf(double Value, int Model, int AOOutputType);

    // Register pairs: floats for voltage, current, power and analog output; signed hundredths
    // for energy and charge; an unsigned count for a counter.
    static QString VoltageRegText(quint16 Hi, quint16 Lo);
    static QString CurrentRegText(quint16 Hi, quint16 Lo);
    static QString PowerRegText(quint16 Hi, quint16 Lo);
    static QString EnergyRegText(quint16 Hi, quint16 Lo);
    static QString ChargeRegText(quint16 Hi, quint16 Lo);
    static QString CounterRegText(quint16 Hi, quint16 Lo);
    static double HundredthsValue(quint16 Hi, quint16 Lo);

    // Settings floats by their selector: an analog-output limit by its source (0 voltage,
    // 1 current, 2 power), an alarm setpoint by its channel (1 voltage, 2 current, 3 power).
    // A setpoint without a channel (0 "None", or none chosen) has no text; a code the lists
    // lack (a channel or source of a newer meter) gives the float whole, so that it goes back
    // as the meter's words.
    static QString LimitValueText(int Selector, quint16 Hi, quint16 Lo);
    static QString SetpointValueText(int Selector, quint16 Hi, quint16 Lo);
    static QString IntegerText(qint64 Value);

    // Parsers. A setpoint without a channel reads as 0 whatever the text holds; any other
    // selector's text is read as a number.
    static double ParseSetpoint(int Selector, const QString &Text);
    static double ParseLimit(int Selector, const QString &Text);
    static int ParseIntSetting(const QString &Text);
    static qint32 ParseHundredths(const QString &Text);
    static qint32 RegPairToInt(quint16 Hi, quint16 Lo);
};
