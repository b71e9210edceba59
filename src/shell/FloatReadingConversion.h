#pragma once

#include "shell/RatioValueConversion.h"

#include <QString>

// The float-pair readings of the families whose meters also report their values as IEEE 754
// singles (high word first), already primary: the texts differ between families only in the
// number rules of voltages, currents and powers and in how the load-type letter is read, which
// each family gives at construction. NaN and infinity give an empty text.
class TFloatReadingConversion : public TRatioValueConversion
{
public:
    using TNumberRule = QString (*)(double);

    struct TFloatRules
    {
        TNumberRule Voltage;
        TNumberRule Current;
        TNumberRule Power;            // kW, kvar and kVA
        TNumberRule LoadTypeLetter;
    };

    explicit TFloatReadingConversion(const TFloatRules &Rules);

    QString FormatVoltageFloat(quint16 Hi, quint16 Lo) const;
    QString FormatCurrentFloat(quint16 Hi, quint16 Lo) const;
    QString FormatActivePowerFloat(quint16 Hi, quint16 Lo) const;      // watts shown as kW
    QString FormatReactivePowerFloat(quint16 Hi, quint16 Lo) const;    // vars shown as kvar
    QString FormatApparentPowerFloat(quint16 Hi, quint16 Lo) const;    // VA shown as kVA
    QString FormatPowerFactorFloat(quint16 Hi, quint16 Lo) const;
    QString FormatFrequencyFloat(quint16 Hi, quint16 Lo) const;
    QString FormatUnbalanceFloat(quint16 Hi, quint16 Lo) const;        // a fraction shown in %
    QString FormatLoadTypeFloat(quint16 Hi, quint16 Lo) const;

protected:
    // Fixed two and three decimals, as number rules.
    static QString Fixed2(double V);
    static QString Fixed3(double V);

private:
    TFloatRules FloatRules;
};
