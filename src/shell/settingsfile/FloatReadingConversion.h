#pragma once

#include "shell/settingsfile/RatioValueConversion.h"

#include <QString>

// The float-pair readings of the families whose meters also report their values as IEEE 754
// singles (high word first), already primary: the texts differ between families only in the
// number rules of voltages, currents and powers and in how the load-type letter is read, which
// each family gives at construction. NaN and infinity give an empty text. The energy pairs of
// those meters differ only in which the map keeps signed.
class TFloatReadingConversion : public TRatioValueConversion
{
public:
    // A rule writes the number and the unit it is given (ValueRules::TUnitRule).
    using TNumberRule = ValueRules::TUnitRule;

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

    // Energy register pairs (high word first) in kWh, kvarh and kVAh, as counted and as the
    // secondary side shows them; signed or not as the meter's map keeps them (EnergySigned).
    QString FormatActiveEnergy(quint16 Hi, quint16 Lo) const;
    QString FormatReactiveEnergy(quint16 Hi, quint16 Lo) const;
    QString FormatApparentEnergy(quint16 Hi, quint16 Lo) const;
    QString FormatActiveEnergySecondary(quint16 Hi, quint16 Lo) const;
    QString FormatReactiveEnergySecondary(quint16 Hi, quint16 Lo) const;
    QString FormatApparentEnergySecondary(quint16 Hi, quint16 Lo) const;

protected:
    enum class TEnergyKind { Active, Reactive, Apparent };
    // Whether the map keeps the pairs of Kind signed (on the secondary side when Secondary);
    // unsigned unless the family says otherwise.
    virtual bool EnergySigned(TEnergyKind Kind, bool Secondary) const;
    virtual ~TFloatReadingConversion() = default;

    // Fixed two and three decimals, as number rules.
    static QString Fixed2(double V, QLatin1StringView Unit);
    static QString Fixed3(double V, QLatin1StringView Unit);

private:
    QString EnergyPairText(quint16 Hi, quint16 Lo, TEnergyKind Kind, bool Secondary) const;

    TFloatRules FloatRules;
};
