#include "series/pyrel/PyrelValueConversion.h"

#include "comm/protocol/glbMain.h"

#include <cmath>

using namespace ValueRules;

namespace {

constexpr double PyrelMsPerDay = 86400000.0;

// A value through Rule, then Unit; empty for NaN and infinity.
QString PyrelFiniteText(double V, TUnitRule Rule, const char *Unit)
{
    return std::isfinite(V) ? Rule(V, QLatin1StringView(Unit)) : QString();
}

// A float power in watts as kW, kvar or kVA scaled by both ratios; empty while one cannot scale.
QString PyrelPowerText(double Watts, double PT, double CT, const char *Unit)
{
    if (!Usable(PT) || !Usable(CT))
        return QString();
    return PyrelFiniteText(Watts * PT * CT / 1000, FloatPowerRule, Unit);
}

// A count of milliseconds rounded to whole ones as "hh:nn:ss"; below one day.
QString PyrelClockText(qint64 Ms)
{
    return QString::asprintf("%02d:%02d:%02d", int(Ms / 3600000), int(Ms / 60000 % 60),
                             int(Ms / 1000 % 60));
}

}  // namespace

TPyrelValueConversion::TPyrelValueConversion()
    : TFloatReadingConversion({FloatVoltageRule, FloatCurrentRule, FloatPowerRule, LetterRule})
{
}

// ---- words ----

QString TPyrelValueConversion::FormatFrequencyWord(int Raw) const
{
    return FormatFrequencySetpoint(Raw) + QStringLiteral(" Hz");
}

QString TPyrelValueConversion::FormatLoadTypeWord(int Raw) const
{
    return LetterRule(Raw);
}

// ---- float pairs ----

QString TPyrelValueConversion::FormatVoltageFloat(quint16 Hi, quint16 Lo) const
{
    return Usable(PTRatio) ? FloatPairText(Hi, Lo, PTRatio, FloatVoltageRule, " V")
                           : QString();
}

QString TPyrelValueConversion::FormatCurrentFloat(quint16 Hi, quint16 Lo) const
{
    return Usable(CTRatio) ? FloatPairText(Hi, Lo, CTRatio, FloatCurrentRule, " A")
                           : QString();
}

QString TPyrelValueConversion::FormatKwFloat(quint16 Hi, quint16 Lo) const
{
    return PyrelPowerText(F32(Hi, Lo), PTRatio, CTRatio, " kW");
}

QString TPyrelValueConversion::FormatKvarFloat(quint16 Hi, quint16 Lo) const
{
    return PyrelPowerText(F32(Hi, Lo), PTRatio, CTRatio, " kvar");
}

QString TPyrelValueConversion::FormatKvaFloat(quint16 Hi, quint16 Lo) const
{
    return PyrelPowerText(F32(Hi, Lo), PTRatio, CTRatio, " kVA");
}

// ---- counters ----

QString TPyrelValueConversion::FormatKwhPair(quint16 Hi, quint16 Lo) const
{
    return EnergyText(PairCount(Hi, Lo, false), " kWh");
}

QString TPyrelValueConversion::FormatKvarhPair(quint16 Hi, quint16 Lo) const
{
    return EnergyText(PairCount(Hi, Lo, false), " kvarh");
}

QString TPyrelValueConversion::FormatKvahPair(quint16 Hi, quint16 Lo) const
{
    return EnergyText(PairCount(Hi, Lo, false), " kVAh");
}

QString TPyrelValueConversion::FormatEligibilityRatio(quint16 Hi, quint16 Lo) const
{
    const double Percent = PairCount(Hi, Lo, true) / 10000000.0;
    return (Percent == 100 ? QStringLiteral("100") : FormatFixed(Percent, 7))
        + QStringLiteral(" %");
}

// The rest of a day is rounded to whole milliseconds before it is cut into hours, minutes and
// seconds, so a rest that rounds up to a full day counts as one more day, not as "00:00:00".
QString TPyrelValueConversion::FormatDuration(quint16 Hi, quint16 Lo, bool TimeOnly) const
{
    const double Ms = F32(Hi, Lo);
    if (!std::isfinite(Ms))
        return QString();
    double Days = std::floor(std::fabs(Ms) / PyrelMsPerDay);
    qint64 Rest = std::llround(std::fabs(Ms) - Days * PyrelMsPerDay);
    if (Rest >= qint64(PyrelMsPerDay)) {
        Days += 1;
        Rest -= qint64(PyrelMsPerDay);
    }
    if (TimeOnly)
        return Ms > 0 && Days >= 1 ? QStringLiteral("24:00:00") : PyrelClockText(Rest);
    const QString Sign = Ms < 0 ? QStringLiteral("-") : QString();
    return Sign + FormatFixed(Days, 0) + QStringLiteral(" Days ") + PyrelClockText(Rest);
}

// ---- setpoints ----

QString TPyrelValueConversion::FormatFrequencySetpoint(int Raw) const
{
    return FormatFixed(Raw / 100.0, 2);
}

QString TPyrelValueConversion::FormatIntegerSetpoint(int Raw) const
{
    return QString::number(Raw);
}

QString TPyrelValueConversion::FormatAlarmDelay(int Raw) const
{
    return QString::number(qint64(Raw) * 10);
}
