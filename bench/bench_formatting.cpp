// Cost of the texts of one meter's float readings, as a poll shows them: the Varnik secondary
// readings (scaled by the ratios), the primary float pairs, the power factor and frequency,
// and FormatFixed alone, each per value, under a dot-decimal and a comma-decimal locale.
#include "comm/protocol/glbMain.h"
#include "series/varnik/VarnikValueConversion.h"

#include <QLocale>
#include <benchmark/benchmark.h>

#include <bit>
#include <initializer_list>

namespace {

// Holds the formatters under test with fixed firmware and identification texts, so no meter or
// connection is needed. No ratios are set here: the secondary formatters run with those the base
// class starts with.
class TBenchConversion : public TVarnikValueConversion
{
protected:
    QString ConversionFirmwareText() const override { return QStringLiteral("3.05"); }
    QString ConversionIdentText() const override { return QString(); }
};

// A float as two 16-bit words, high word first, in the order the formatters take their arguments.
struct TPair
{
    quint16 Hi;
    quint16 Lo;
};

TPair Pair(float Value)
{
    // Copies the bit pattern, not the numeric value: 230.01f is 0x4366028F, which gives Hi 0x4366
    // and Lo 0x028F.
    const auto Bits = std::bit_cast<quint32>(Value);
    return {quint16(Bits >> 16), quint16(Bits)};
}

const TPair Volts[] = {Pair(230.01f), Pair(229.87f), Pair(231.4f)};
const TPair Amps[] = {Pair(5.0123f), Pair(4.98f), Pair(0.0f)};
// Both signs and very different magnitudes, down to one just below zero. The primary benchmark
// also passes these through the voltage and current formatters.
const TPair Watts[] = {Pair(1234500.f), Pair(-845200.f), Pair(3.2f), Pair(-0.0004f)};
const TPair Factors[] = {Pair(0.98f), Pair(-0.87f)};
const TPair Hertz[] = {Pair(49.99f), Pair(50.01f)};

using TPairText = QString (TBenchConversion::*)(quint16, quint16) const;

// Formats every pair of Pairs through each of Texts once per iteration.
template <std::size_t N>
void FormatPairs(benchmark::State &State, const TPair (&Pairs)[N],
                 std::initializer_list<TPairText> Texts)
{
    // Has to be taken before setDefault, which changes the default for the whole process; putting
    // it back at the end keeps one benchmark's locale out of the next.
    const QLocale Saved;
    QLocale::setDefault(State.range(0) ? QLocale(QLocale::German, QLocale::Germany) : QLocale::c());
    TBenchConversion Conversion;
    for (auto _ : State)
        for (const TPairText Text : Texts)
            for (const TPair &P : Pairs)
                benchmark::DoNotOptimize((Conversion.*Text)(P.Hi, P.Lo));
    // Counts single texts, so the item rate is per value while the reported time stays per
    // iteration: 4 pairs through 3 formatters make 12 items.
    State.SetItemsProcessed(State.iterations() * qint64(N * Texts.size()));
    QLocale::setDefault(Saved);
}

void BM_SecondaryVoltages(benchmark::State &State)
{
    FormatPairs(State, Volts, {&TBenchConversion::FormatVoltageFloatSecondary});
}

void BM_SecondaryCurrents(benchmark::State &State)
{
    FormatPairs(State, Amps, {&TBenchConversion::FormatCurrentFloatSecondary});
}

void BM_SecondaryPowers(benchmark::State &State)
{
    FormatPairs(State, Watts,
                {&TBenchConversion::FormatActivePowerFloatSecondary,
                 &TBenchConversion::FormatReactivePowerFloatSecondary,
                 &TBenchConversion::FormatApparentPowerFloatSecondary});
}

void BM_PrimaryFloats(benchmark::State &State)
{
    // Four pairs through four formatters, 16 texts per iteration.
    FormatPairs(State, Watts,
                {&TBenchConversion::FormatActivePowerFloat, &TBenchConversion::FormatApparentPowerFloat,
                 &TBenchConversion::FormatVoltageFloat, &TBenchConversion::FormatCurrentFloat});
}

void BM_PowerFactors(benchmark::State &State)
{
    FormatPairs(State, Factors, {&TBenchConversion::FormatPowerFactorFloat});
}

void BM_Frequencies(benchmark::State &State)
{
    FormatPairs(State, Hertz, {&TBenchConversion::FormatFrequencyFloat});
}

// Calls the free function directly, so it sets and restores the locale itself instead of going
// through FormatPairs.
void BM_FormatFixed(benchmark::State &State)
{
    const QLocale Saved;
    QLocale::setDefault(State.range(0) ? QLocale(QLocale::German, QLocale::Germany) : QLocale::c());
    for (auto _ : State) {
        benchmark::DoNotOptimize(FormatFixed(230.01, 2));
        benchmark::DoNotOptimize(FormatFixed(-845.2, 3));
        // The one call with a suffix, so appending the unit is part of the cost.
        benchmark::DoNotOptimize(FormatFixed(49.99, 2, QLatin1StringView(" Hz")));
    }
    // The 3 is the number of FormatFixed calls in the loop and must change with them.
    State.SetItemsProcessed(State.iterations() * 3);
    QLocale::setDefault(Saved);
}

}  // namespace

// Argument: 0 for a dot-decimal default locale, 1 for a comma-decimal one.
BENCHMARK(BM_SecondaryVoltages)->Arg(0)->Arg(1);
BENCHMARK(BM_SecondaryCurrents)->Arg(0)->Arg(1);
BENCHMARK(BM_SecondaryPowers)->Arg(0)->Arg(1);
BENCHMARK(BM_PrimaryFloats)->Arg(0)->Arg(1);
BENCHMARK(BM_PowerFactors)->Arg(0)->Arg(1);
BENCHMARK(BM_Frequencies)->Arg(0)->Arg(1);
BENCHMARK(BM_FormatFixed)->Arg(0)->Arg(1);

// This main creates no Qt application object, so benchmarks added here must do without one.
BENCHMARK_MAIN();
