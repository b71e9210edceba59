/*
 * Turns register blocks read from the meter into the values of an open logging cycle. Most
 * captures run the raw words through the form's text formatters, read the number back and store it
 * at a fixed position of a log item; harmonics are simply divided by 100. The value arrays, valid
 * flags and part flags belong to the form that derives from this class. Demand, energy and counter
 * items are built from two blocks that may come in either order, and become valid once both part
 * flags are set. Phase angles are kept outside a cycle as well.
 */
#include "series/varnik/VarnikReadingCapture.h"

#include "comm/protocol/glbMain.h"
#include "platform/EConvertError.h"
#include "platform/TextConvert.h"
#include "series/varnik/VarnikFirmware.h"
#include "series/varnik/frmVarnikForm.h"

#include <cmath>

namespace {

using C = TVarnikValueConversion;
using TPairConverter = QString (C::*)(quint16, quint16) const;

// The values index the rows of FloatConverters, so a new quantity needs its row at the same place.
enum TQuantity { Voltage, Current, ActivePower, ReactivePower, ApparentPower, PowerFactor,
                 Frequency, Unbalance };

// Float converters per quantity: with primary readings, and with secondary ones (which scale by
// the ratios). Power factor, frequency and unbalance take no ratio.
const TPairConverter FloatConverters[][2] = {
    {&C::FormatVoltageFloat, &C::FormatVoltageFloatSecondary},
    {&C::FormatCurrentFloat, &C::FormatCurrentFloatSecondary},
    {&C::FormatActivePowerFloat, &C::FormatActivePowerFloatSecondary},
    {&C::FormatReactivePowerFloat, &C::FormatReactivePowerFloatSecondary},
    {&C::FormatApparentPowerFloat, &C::FormatApparentPowerFloatSecondary},
    {&C::FormatPowerFactorFloat, &C::FormatPowerFactorFloat},
    {&C::FormatFrequencyFloat, &C::FormatFrequencyFloat},
    {&C::FormatUnbalanceFloat, &C::FormatUnbalanceFloat},
};

// Positions Position .. Position + Count - 1 from the float pairs at Pair, Pair + 2, ...
struct TPairRun
{
    // First position in the log item.
    int Position;
    // Word offset in the block, not a pair number: {8, 18, 4, Current} fills positions 8 to 11
    // from words 18/19, 20/21, 22/23 and 24/25.
    int Pair;
    int Count;
    TQuantity Quantity;
};

// The log order differs from the register order: frequency comes first in the block but is logged
// at position 28, and the current at words 26/27 goes to position 29. The runs reach up to word
// 63.
const TPairRun RealTimeRuns[] = {
    {0, 2, 8, Voltage},       {8, 18, 4, Current},      {12, 28, 4, ActivePower},
    {16, 36, 4, ReactivePower}, {20, 44, 4, ApparentPower}, {24, 52, 4, PowerFactor},
    {28, 0, 1, Frequency},    {29, 26, 1, Current},     {30, 60, 2, Unbalance},
};

// These share the 0x4000 block with the real-time runs and need it up to word 71. They fill
// positions 0 to 2 of the demand item; CaptureCurrentDemands fills 3 to 5.
const TPairRun PowerDemandRuns[] = {
    {0, 66, 1, ActivePower}, {1, 68, 1, ReactivePower}, {2, 70, 1, ApparentPower},
};

using E = TVarnikEnergyQuantity;

// Maps one register pair to one log position. Unlike a TPairRun it has no count, as neighbouring
// positions do not take neighbouring pairs throughout.
struct TEnergyValue
{
    int Position;
    int Pair;
    E Quantity;
};

// Ep_imp, Ep_exp, Eq_imp, Eq_exp, Es, Ep_total, Ep_net, Eq_total, Eq_net.
const TEnergyValue EnergyTotals[] = {
    {0, 0, E::Active},   {1, 2, E::Active},   {2, 4, E::Reactive}, {3, 6, E::Reactive},
    {4, 16, E::Apparent}, {5, 8, E::Active},  {6, 10, E::Active},  {7, 12, E::Reactive},
    {8, 14, E::Reactive},
};

// The meter orders by phase (import, export of A, then B, then C); the log by quantity.
const TEnergyValue PhaseEnergies[] = {
    {9, 0, E::Active},     {10, 4, E::Active},    {11, 8, E::Active},
    {12, 2, E::Active},    {13, 6, E::Active},    {14, 10, E::Active},
    {15, 12, E::Reactive}, {16, 16, E::Reactive}, {17, 20, E::Reactive},
    {18, 14, E::Reactive}, {19, 18, E::Reactive}, {20, 22, E::Reactive},
    {21, 24, E::Apparent}, {22, 26, E::Apparent}, {23, 28, E::Apparent},
};

// Rows follow the order of TVarnikEnergyQuantity, whose value is the index. The second column is
// taken for energy reading kind 1, independently of PrimaryReadings.
const TPairConverter EnergyConverters[][2] = {
    {&C::FormatActiveEnergy, &C::FormatActiveEnergySecondary},
    {&C::FormatReactiveEnergy, &C::FormatReactiveEnergySecondary},
    {&C::FormatApparentEnergy, &C::FormatApparentEnergySecondary},
};

// Angles logged per position: an index into PhaseAngles, or -1 for the reference (0).
const int AnglesToVAN[6] = {-1, 0, 1, 2, 3, 4};
// Position 2 has no source among angles 5 to 8, so it is logged as 0 like the reference.
const int AnglesToVAB[6] = {-1, 5, -1, 6, 7, 8};

// 28 counters of two words make the 56 (0x38) registers that the poll reads at 0x4349.
const int Inputs = 28;
const int AnalogInputs = 4;
// The analog values are words 4 to 7 of their block.
const int AnalogFirstWord = 4;
const int HarmonicsPerPhase = 30;
const quint16 VoltageHarmonics32 = 0x4500;

// Reduces infinities to the same LogNoValue as NaN, so that calculated values follow the rule for
// empty cells.
double Finite(double Value)
{
    return std::isfinite(Value) ? Value : LogNoValue;
}

// A ratio or offset text of a channel descriptor; NaN when it is not a number.
double ChannelNumber(const QString &Text)
{
    double Value = 0;
    return TextConvert::TryStrToFloat(Text.trimmed(), Value) ? Finite(Value) : LogNoValue;
}

}  // namespace

double TVarnikReadingCapture::LoggedNumber(const QString &Text)
{
    // The qualifier picks the global function of the same name; without it the method would call
    // itself.
    return ::LoggedNumber(Text);
}

const TFormVarnikForm &TVarnikReadingCapture::Form() const
{
    // This cast is valid only while the object is the base part of a TFormVarnikForm, so the class
    // must not be created on its own.
    return static_cast<const TFormVarnikForm &>(*this);
}

TFormVarnikForm &TVarnikReadingCapture::Form()
{
    return static_cast<TFormVarnikForm &>(*this);
}

bool TVarnikReadingCapture::Logging(bool Switch) const
{
    // Outside a cycle no item is written, whatever its switch says.
    return Form().InLogCycle && Switch;
}

// Callers set their own part flag first, so the block that arrives last completes the item. The
// part flags are not cleared here.
void TVarnikReadingCapture::CompleteTwoParts(int Item, int PartA, int PartB)
{
    TFormVarnikForm &F = Form();
    if (F.LogPartReceived[PartA] && F.LogPartReceived[PartB])
        F.LogValid[Item] = true;
}

double TVarnikReadingCapture::EnergyLogValue(TVarnikEnergyQuantity Quantity, quint16 Hi,
                                             quint16 Lo) const
{
    const TFormVarnikForm &F = Form();
    // The comparison serves as the column index: false is 0, true is 1.
    const TPairConverter Converter = EnergyConverters[int(Quantity)][F.EnergyReadingKind == 1];
    return LoggedNumber((F.*Converter)(Hi, Lo));
}

namespace {

// W must reach the last pair of the runs, because no size is checked here; Logged must already
// hold the positions written.
template <std::size_t N>
void StoreFloatRuns(const TFormVarnikForm &F, QVector<double> &Logged, const TPairRun (&Runs)[N],
                    const QVector<quint16> &W)
{
    const int Family = F.PrimaryReadings ? 0 : 1;
    for (const TPairRun &Run : Runs) {
        const TPairConverter Converter = FloatConverters[Run.Quantity][Family];
        for (int I = 0; I < Run.Count; ++I) {
            // Steps by two words: the first word of a pair is passed first, the second follows it.
            const int Pair = Run.Pair + 2 * I;
            Logged[Run.Position + I] =
                TVarnikReadingCapture::LoggedNumber((F.*Converter)(W.at(Pair), W.at(Pair + 1)));
        }
    }
}

// EnergyTotals needs 18 words (0x12) and PhaseEnergies 30 (0x1E), the lengths polled at 0x4048 and
// 0x4620. Their positions 0 to 8 and 9 to 23 do not overlap, so both blocks can write to the same
// item.
template <std::size_t N>
void StoreEnergies(const TFormVarnikForm &F, QVector<double> &Logged,
                   const TEnergyValue (&Values)[N], const QVector<quint16> &W)
{
    for (const TEnergyValue &V : Values)
        Logged[V.Position] = F.EnergyLogValue(V.Quantity, W.at(V.Pair), W.at(V.Pair + 1));
}

}  // namespace

void TVarnikReadingCapture::CaptureRealTime(quint16, const QVector<quint16> &Values)
{
    TFormVarnikForm &F = Form();
    if (Logging(F.LogItemFlags.LogRealTime)) {
        StoreFloatRuns(F, F.LogValues[liRealTime], RealTimeRuns, Values);
        F.LogValid[liRealTime] = true;
    }
    if (Logging(F.LogItemFlags.LogDemand)) {
        StoreFloatRuns(F, F.LogValues[liDemand], PowerDemandRuns, Values);
        F.LogPartReceived[0] = true;
        // Without current demands (read from "1.40") the power demands complete the item.
        if (VarnikFirmware::Below(VarnikFirmware::OfIdentText(F.VarnikIdentText), "1.40"))
            F.LogPartReceived[1] = true;
        // Below "1.40" this completes the item at once; from it the item waits for part 1 unless
        // CaptureCurrentDemands came before.
        CompleteTwoParts(liDemand, 0, 1);
    }
}

void TVarnikReadingCapture::CaptureCurrentDemands(quint16, const QVector<quint16> &Values)
{
    TFormVarnikForm &F = Form();
    if (!Logging(F.LogItemFlags.LogDemand))
        return;
    // Primary readings alone are not enough: where the firmware does not give these demands as
    // primary values, the secondary converter is used although the other readings are primary.
    const bool Primary = F.PrimaryReadings && VarnikFirmware::PrimaryCurrentDemands(F.FirmwareText);
    const TPairConverter Converter = FloatConverters[Current][Primary ? 0 : 1];
    for (int I = 0; I < 3; ++I)
        F.LogValues[liDemand][3 + I] =
            LoggedNumber((F.*Converter)(Values.at(2 * I), Values.at(2 * I + 1)));
    F.LogPartReceived[1] = true;
    CompleteTwoParts(liDemand, 0, 1);
}

void TVarnikReadingCapture::CaptureEnergyTotals(quint16, const QVector<quint16> &Values)
{
    TFormVarnikForm &F = Form();
    if (!Logging(F.LogItemFlags.LogEnergy))
        return;
    StoreEnergies(F, F.LogValues[liEnergy], EnergyTotals, Values);
    F.LogPartReceived[2] = true;
    if (F.FirmwareBelow("3.02"))   // no per-phase energies to wait for
        F.LogPartReceived[3] = true;
    // Below "3.02" the totals complete the item alone, and positions 9 to 23 are not written.
    CompleteTwoParts(liEnergy, 2, 3);
}

void TVarnikReadingCapture::CapturePhaseEnergies(quint16, const QVector<quint16> &Values)
{
    TFormVarnikForm &F = Form();
    if (!Logging(F.LogItemFlags.LogEnergy))
        return;
    StoreEnergies(F, F.LogValues[liEnergy], PhaseEnergies, Values);
    F.LogPartReceived[3] = true;
    CompleteTwoParts(liEnergy, 2, 3);
}

// 28 counters as 32-bit pairs, one per digital input in pulse-input order.
void TVarnikReadingCapture::CaptureInputCounters(quint16, const QVector<quint16> &Values)
{
    TFormVarnikForm &F = Form();
    // Input 27, the last, takes words 54 and 55.
    auto Counter = [&](int I) {
        return LoggedNumber(F.FormatCounter(Values.at(2 * I), Values.at(2 * I + 1)));
    };
    if (Logging(F.LogItemFlags.LogCounter)) {
        for (int I = 0; I < Inputs; ++I)
            F.LogValues[liCounter][I] = Counter(I);
        // The counts are part 5 of the item; CaptureInputStates supplies part 4, the input states.
        F.LogPartReceived[5] = true;
        CompleteTwoParts(liCounter, 4, 5);
    }
    if (Logging(F.LogItemFlags.LogPulseInput)) {
        // A channel without a name (not counting, or its module missing) keeps its value.
        for (int I = 0; I < Inputs && I < F.PulseInputChannels.size(); ++I) {
            const TPulseInputChannel &Channel = F.PulseInputChannels.at(I);
            if (!Channel.Name.isEmpty())
                F.LogValues[liPulseInput][I] = Finite(Counter(I) * ChannelNumber(Channel.Ratio));
        }
        // Set even when no channel has a name, since the pulse item depends on this block alone.
        F.LogValid[liPulseInput] = true;
    }
}

void TVarnikReadingCapture::CaptureAnalogInputs(quint16, const QVector<quint16> &Values)
{
    TFormVarnikForm &F = Form();
    if (!Logging(F.LogItemFlags.LogAnalogInput))
        return;
    for (int K = 0; K < AnalogInputs && K < F.AnalogInputChannels.size(); ++K) {
        const TAnalogInputChannel &Channel = F.AnalogInputChannels.at(K);
        // Computes ratio times raw value minus offset: ratio 0.5, raw 1000 and offset 100 give
        // 400. A ratio or offset that is not a number makes the result NaN, which empties this
        // channel's cell and leaves the others alone.
        const long double Scaled =
            static_cast<long double>(ChannelNumber(Channel.Ratio)) * Values.at(AnalogFirstWord + K);
        F.LogValues[liAnalogInput][K] = Finite(double(Scaled - ChannelNumber(Channel.Offset)));
    }
    F.LogValid[liAnalogInput] = true;
}

// THD of the three voltages and their average, then of the three currents and their average.
void TVarnikReadingCapture::CaptureTHD(quint16, const QVector<quint16> &Values)
{
    TFormVarnikForm &F = Form();
    if (!Logging(F.LogItemFlags.LogTHD))
        return;
    for (int I = 0; I < 8; ++I)
        F.LogValues[liTHD][I] = LoggedNumber(F.FormatPercent(Values.at(I)));
    // The harmonics captures add positions 8 to 28 to this item but leave the valid flag to this
    // method.
    F.LogValid[liTHD] = true;
}

// Per voltage phase 34 words: harmonics 2..31 in hundredths of a percent, odd THD, even THD,
// crest factor, THFF.
void TVarnikReadingCapture::CaptureVoltageHarmonics(quint16, const QVector<quint16> &Values)
{
    TFormVarnikForm &F = Form();
    for (int Phase = 0; Phase < 3; ++Phase) {
        // Phase 2 starts at word 68 and ends at 101, the last of the 102 (0x66) registers read.
        // The two switches are tested separately because the block feeds two items.
        const int B = 34 * Phase;
        if (Logging(F.LogItemFlags.LogSpectrum)) {
            // I = 0 is harmonic 2, and a raw 1234 is logged as 12.34.
            for (int I = 0; I < HarmonicsPerPhase; ++I)
                F.LogValues[liVHS][HarmonicsPerPhase * Phase + I] = Values.at(B + I) / 100.0;
            F.LogValid[liVHS] = true;
        }
        if (Logging(F.LogItemFlags.LogTHD)) {
            QVector<double> &THD = F.LogValues[liTHD];
            const int P = 8 + 4 * Phase;
            THD[P] = LoggedNumber(F.FormatPercent(Values.at(B + 30)));
            THD[P + 1] = LoggedNumber(F.FormatPercent(Values.at(B + 31)));
            // The log puts word 33 before word 32, the reverse of the register order. For phase 1,
            // words 64, 65, 67 and 66 go to positions 12 to 15.
            THD[P + 2] = LoggedNumber(F.FormatPercent(Values.at(B + 33)));
            THD[P + 3] = LoggedNumber(F.FormatCrestFactor(Values.at(B + 32)));
        }
    }
}

// Per current phase 33 words: harmonics 2..31, odd THD, even THD, K factor.
void TVarnikReadingCapture::CaptureCurrentHarmonics(quint16, const QVector<quint16> &Values)
{
    TFormVarnikForm &F = Form();
    for (int Phase = 0; Phase < 3; ++Phase) {
        const int B = 33 * Phase;
        if (Logging(F.LogItemFlags.LogSpectrum)) {
            for (int I = 0; I < HarmonicsPerPhase; ++I)
                F.LogValues[liIHS][HarmonicsPerPhase * Phase + I] = Values.at(B + I) / 100.0;
            F.LogValid[liIHS] = true;
        }
        if (Logging(F.LogItemFlags.LogTHD)) {
            QVector<double> &THD = F.LogValues[liTHD];
            // Continues behind the voltage values, which end at position 19; phase 2 takes
            // positions 26 to 28.
            const int P = 20 + 3 * Phase;
            THD[P] = LoggedNumber(F.FormatPercent(Values.at(B + 30)));
            THD[P + 1] = LoggedNumber(F.FormatPercent(Values.at(B + 31)));
            THD[P + 2] = LoggedNumber(F.FormatKFactor(Values.at(B + 32)));
        }
    }
}

// Harmonics 32..63 of the voltages (0x4500) or currents (0x4560), 32 words per phase.
void TVarnikReadingCapture::CaptureHarmonics32(quint16 StartAddr, const QVector<quint16> &Values)
{
    TFormVarnikForm &F = Form();
    if (!Logging(F.LogItemFlags.LogSpectrum))
        return;
    // Any start address other than the voltage block's counts as the current block, so the caller
    // must pass nothing but these two.
    const int Item = StartAddr == VoltageHarmonics32 ? liVHS32 : liIHS32;
    QVector<double> &Logged = F.LogValues[Item];
    // Bounded by both sizes: a shorter answer leaves the remaining positions as they were.
    for (int I = 0; I < Logged.size() && I < Values.size(); ++I)
        Logged[I] = Values.at(I) / 100.0;
    F.LogValid[Item] = true;
}

void TVarnikReadingCapture::CapturePhaseAngles(quint16, const QVector<quint16> &Values)
{
    TFormVarnikForm &F = Form();
    // Stored before the logging test, because the phase-angle page needs the angles outside a
    // cycle too. The cast restores the sign: 0xFB50 is -1200, that is -120.0 degrees.
    for (int I = 0; I < int(PhaseAngles.size()); ++I)
        PhaseAngles[I] = qint16(Values.at(I));
    if (!Logging(F.LogItemFlags.LogPhaseAngle))
        return;
    // Older firmware measures a line-to-line wiring against V AB.
    const int *Sources = F.FirmwareBelow("3.01") && F.LineToLineWiring ? AnglesToVAB : AnglesToVAN;
    for (int P = 0; P < 6; ++P) {
        // A negative source must not reach the array; it stands for an angle of 0.
        const int Angle = Sources[P] < 0 ? 0 : PhaseAngles[Sources[P]];
        F.LogValues[liPhaseAngle][P] = LoggedNumber(F.FormatAngle(Angle));
    }
    F.LogValid[liPhaseAngle] = true;
}

void TVarnikReadingCapture::CaptureInputStates(const QVector<bool> &Values)
{
    TFormVarnikForm &F = Form();
    if (!Logging(F.LogItemFlags.LogCounter))
        return;
    // Bounded by the input count, the answer and the state list, so extra bits in the answer are
    // ignored.
    for (int I = 0; I < Inputs && I < Values.size() && I < F.CounterInputState.size(); ++I)
        F.CounterInputState[I] = Values.at(I);
    // The flag is set after the states are stored, so a completed item already holds them.
    F.LogPartReceived[4] = true;
    CompleteTwoParts(liCounter, 4, 5);
}
