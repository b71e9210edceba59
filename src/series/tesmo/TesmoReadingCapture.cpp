#include "series/tesmo/TesmoReadingCapture.h"

#include "platform/TextConvert.h"
#include "series/tesmo/TesmoDisplayDecoders.h"
#include "series/tesmo/TesmoTariffTables.h"
#include "series/tesmo/frmTesmoForm.h"
#include "tariff/TariffEnergyTable.h"

#include <cmath>

namespace {

using C = TTesmoValueConversion;

// The conversions a logged value is shown with: one register, a float pair, an energy pair,
// or an energy pair whose family (primary or secondary) follows the meter's reading type.
enum TConv {
    cV, cI, cP, cQ, cS, cPF, cF, cU, cH, cCF, cK,                 // one register
    cVf, cIf, cPf, cQf, cSf, cPFf, cFf, cUf,                      // float pair
    cEp, cEq, cEs,                                                // energy pair, primary
    cEpT, cEqT, cEsT,                                             // energy pair by reading type
};

using TWordConverter = QString (C::*)(int) const;
using TPairConverter = QString (C::*)(quint16, quint16) const;

const TWordConverter WordConverters[] = {
    &C::FormatVoltage, &C::FormatCurrent, &C::FormatActivePower, &C::FormatReactivePower,
    &C::FormatApparentPower, &C::FormatPowerFactor, &C::FormatFrequency, &C::FormatUnbalance,
    &C::FormatPercent, &C::FormatCrestFactor, &C::FormatKFactor,
};

const TPairConverter PairConverters[] = {
    &C::FormatVoltageFloat, &C::FormatCurrentFloat, &C::FormatActivePowerFloat,
    &C::FormatReactivePowerFloat, &C::FormatApparentPowerFloat, &C::FormatPowerFactorFloat,
    &C::FormatFrequencyFloat, &C::FormatUnbalanceFloat,
    &C::FormatActiveEnergy, &C::FormatReactiveEnergy, &C::FormatApparentEnergy,
};

const TPairConverter SecondaryEnergyConverters[] = {
    &C::FormatActiveEnergySecondary, &C::FormatReactiveEnergySecondary,
    &C::FormatApparentEnergySecondary,
};

// Positions Position .. Position + Count - 1 from the registers (or pairs) Word, Word +
// Stride, ...
struct TRun
{
    int Position;
    int Word;
    int Count;
    int Stride;
    TConv Conv;
};

const TRun RealTimeRuns[] = {
    {0, 1, 6, 1, cV},   {6, 7, 3, 1, cI},   {9, 11, 4, 1, cP},   {13, 15, 4, 1, cQ},
    {17, 27, 3, 1, cS}, {20, 19, 1, 1, cS}, {21, 20, 4, 1, cPF}, {25, 0, 1, 1, cF},
    {26, 10, 1, 1, cI}, {27, 24, 2, 1, cU},
};
// A "Tesmo D" measures no voltages: currents and powers only.
const TRun RealTimeRunsD[] = {
    {6, 7, 3, 1, cI}, {9, 11, 4, 1, cP}, {13, 15, 4, 1, cQ}, {17, 27, 3, 1, cS},
    {20, 19, 1, 1, cS},
};
const TRun DemandRuns[] = {
    {0, 32, 1, 1, cP}, {1, 33, 1, 1, cQ}, {2, 31, 1, 1, cS}, {3, 34, 3, 1, cI},
};

const TRun RealTimeNewRuns[] = {
    {0, 2, 8, 2, cVf},   {8, 18, 3, 2, cIf},  {11, 30, 1, 2, cIf}, {12, 32, 4, 2, cPf},
    {16, 40, 4, 2, cQf}, {20, 48, 4, 2, cSf}, {24, 56, 4, 2, cPFf}, {28, 0, 1, 2, cFf},
    {29, 24, 2, 2, cIf}, {31, 64, 2, 2, cUf},
};
const TRun RealTimeNewRunsD[] = {
    {8, 18, 3, 2, cIf},  {11, 30, 1, 2, cIf}, {12, 32, 4, 2, cPf}, {16, 40, 4, 2, cQf},
    {20, 48, 4, 2, cSf}, {29, 24, 2, 2, cIf},
};
// The demands, then the predicted demands of the same quantities.
const TRun DemandNewRuns[] = {
    {0, 70, 1, 2, cPf}, {1, 72, 1, 2, cQf}, {2, 74, 1, 2, cSf}, {3, 76, 4, 2, cIf},
    {7, 84, 1, 2, cPf}, {8, 86, 1, 2, cQf}, {9, 88, 1, 2, cSf}, {10, 90, 4, 2, cIf},
};

const TRun EnergyTotalRuns[] = {{0, 0, 2, 2, cEp}, {2, 4, 2, 2, cEq}, {4, 8, 1, 2, cEs}};
// The meter orders by phase (import, export of A, then B, then C); the log by quantity.
const TRun PhaseEnergyRuns[] = {
    {5, 0, 3, 4, cEp}, {8, 2, 3, 4, cEp}, {11, 12, 3, 4, cEq}, {14, 14, 3, 4, cEq},
    {17, 24, 3, 2, cEs},
};
const TRun EnergyNewRuns[] = {
    {0, 0, 8, 2, cEpT},   {8, 16, 8, 2, cEqT},  {16, 32, 8, 2, cEsT},
    {24, 48, 3, 4, cEpT}, {27, 50, 3, 4, cEpT}, {30, 60, 3, 4, cEqT},
    {33, 62, 3, 4, cEqT}, {36, 72, 3, 4, cEsT}, {39, 74, 3, 4, cEsT},
};

const TRun THDRuns[] = {{0, 0, 6, 1, cH}};
// Averages and the fourth current swap places between meter and log, and so do THFF and the
// crest factor.
const TRun THDNewRuns[] = {
    {0, 0, 7, 1, cH},   {7, 8, 1, 1, cH},   {8, 7, 1, 1, cH},
    {9, 9, 2, 1, cH},   {11, 12, 1, 1, cH}, {12, 11, 1, 1, cCF},
    {13, 13, 2, 1, cH}, {15, 16, 1, 1, cH}, {16, 15, 1, 1, cCF},
    {17, 17, 2, 1, cH}, {19, 20, 1, 1, cH}, {20, 19, 1, 1, cCF},
    {21, 21, 2, 1, cH}, {23, 23, 1, 1, cK}, {24, 24, 2, 1, cH}, {26, 26, 1, 1, cK},
    {27, 27, 2, 1, cH}, {29, 29, 1, 1, cK}, {30, 30, 2, 1, cH}, {32, 32, 1, 1, cK},
};

const int PulseInputs = 4;
const int HarmonicsPerPhase = 30;
const int Harmonics32PerPhase = 32;
const quint16 FirstVoltageSpectrum = 0x23E1;
const int SpectrumStride = 62;
const int VoltagePhases = 3;
const int CurrentChannels = 4;
const quint16 FirstTariffBlock = 0x3500;
const int TariffBlockStride = 0x50;
const int TariffValuesPerBlock = 20;
const int TariffBlocks = 3;

double Finite(double Value)
{
    return std::isfinite(Value) ? Value : LogNoValue;
}

qint32 SignedPair(const QVector<quint16> &V, int Word)
{
    return qint32((quint32(V.at(Word)) << 16) | V.at(Word + 1));
}

QString ConvertedText(const TFormTesmoForm &F, TConv Conv, const QVector<quint16> &V, int Word)
{
    if (Conv <= cK)
        return (F.*WordConverters[Conv])(V.at(Word));
    if (Conv <= cEs)
        return (F.*PairConverters[Conv - cVf])(V.at(Word), V.at(Word + 1));
    const int Quantity = Conv - cEpT;
    const TPairConverter Converter = F.DeviceEnergyReadingType == 1
        ? SecondaryEnergyConverters[Quantity] : PairConverters[cEp - cVf + Quantity];
    return (F.*Converter)(V.at(Word), V.at(Word + 1));
}

template <std::size_t N>
void StoreRuns(const TFormTesmoForm &F, QVector<double> &Logged, const TRun (&Runs)[N],
               const QVector<quint16> &V, int Offset = 0)
{
    for (const TRun &Run : Runs)
        for (int I = 0; I < Run.Count; ++I) {
            const int Position = Offset + Run.Position + I;
            if (Position < Logged.size())   // an array of the other map is shorter
                Logged[Position] =
                    LoggedNumber(ConvertedText(F, Run.Conv, V, Run.Word + I * Run.Stride));
        }
}

// Spectrum values in hundredths of a percent: Count per phase from Values[First + Count p].
void StoreSpectrum(QVector<double> &Logged, int Position, const QVector<quint16> &V, int First,
                   int Count)
{
    for (int I = 0; I < Count && Position + I < Logged.size(); ++I)
        Logged[Position + I] = V.at(First + I) / 100.0;
}

// The log keeps the meter's tariff-major order (the five quantities of Sharp, then of Peak, ..);
// cell places and kinds come from the table the tariff page shows, so page and log agree.
void StoreTariffMajorEnergies(const TFormTesmoForm &F, QVector<double> &Logged, const QVector<quint16> &Values)
{
    const int Quantities = TTariffEnergyTable::QuantityCount;
    for (int T = tfSharp; T <= tfTotal; ++T)
        for (int Q = 0; Q < Quantities; ++Q) {
            const int Position = Quantities * T + Q;
            const int Word = TTariffEnergyTable::RegisterOffset(TTariff(T), Q);
            if (Position < Logged.size() && Word + 1 < Values.size())
                Logged[Position] = LoggedNumber(
                    TesmoEnergyText(F, TesmoTariffMajorKind(Q), false, Values.at(Word), Values.at(Word + 1)));
        }
}

}  // namespace

const TFormTesmoForm &TTesmoReadingCapture::Form() const
{
    return static_cast<const TFormTesmoForm &>(*this);
}

TFormTesmoForm &TTesmoReadingCapture::Form()
{
    return static_cast<TFormTesmoForm &>(*this);
}

bool TTesmoReadingCapture::Logging(bool Switch) const
{
    return Form().InLogCycle && Switch;
}

bool TTesmoReadingCapture::PartsIn(int First, int Count) const
{
    for (int P = First; P < First + Count; ++P)
        if (!Form().LogPartsReceived[P])
            return false;
    return true;
}

void TTesmoReadingCapture::CaptureRealTime(quint16, const QVector<quint16> &Values)
{
    TFormTesmoForm &F = Form();
    const bool D = F.SubType == lmD;
    if (Logging(F.LogItemFlags.LogRealTime)) {
        if (D)
            StoreRuns(F, F.LogValues[liRealTime], RealTimeRunsD, Values);
        else
            StoreRuns(F, F.LogValues[liRealTime], RealTimeRuns, Values);
        F.LogValid[liRealTime] = true;
    }
    if (!D && Logging(F.LogItemFlags.LogDemand)) {
        StoreRuns(F, F.LogValues[liDemand], DemandRuns, Values);
        F.LogValid[liDemand] = true;
    }
}

void TTesmoReadingCapture::CaptureRealTimeNew(quint16, const QVector<quint16> &Values)
{
    TFormTesmoForm &F = Form();
    const bool D = F.SubType == lmD;
    if (Logging(F.LogItemFlags.LogRealTime)) {
        if (D)
            StoreRuns(F, F.LogValues[liRealTime], RealTimeNewRunsD, Values);
        else
            StoreRuns(F, F.LogValues[liRealTime], RealTimeNewRuns, Values);
        F.LogValid[liRealTime] = true;
    }
    if (!D && Logging(F.LogItemFlags.LogDemand)) {
        StoreRuns(F, F.LogValues[liDemand], DemandNewRuns, Values);
        F.LogValid[liDemand] = true;
    }
}

void TTesmoReadingCapture::CaptureEnergyTotals(quint16, const QVector<quint16> &Values)
{
    TFormTesmoForm &F = Form();
    if (!Logging(F.LogItemFlags.LogEnergy))
        return;
    StoreRuns(F, F.LogValues[liEnergy], EnergyTotalRuns, Values);
    F.LogPartsReceived[prEnergy1] = true;
    // The meters without per-phase energies complete the item with the totals.
    const bool Old = F.FirmwareBelow("2.01");
    if ((Old && F.SubType != lmC) || (!Old && F.SubType == lmD))
        F.LogPartsReceived[prEnergy2] = true;
    F.LogValid[liEnergy] = PartsIn(prEnergy1, 2);
}

void TTesmoReadingCapture::CapturePhaseEnergies(quint16, const QVector<quint16> &Values)
{
    TFormTesmoForm &F = Form();
    if (!Logging(F.LogItemFlags.LogEnergy))
        return;
    StoreRuns(F, F.LogValues[liEnergy], PhaseEnergyRuns, Values);
    F.LogPartsReceived[prEnergy2] = true;
    F.LogValid[liEnergy] = PartsIn(prEnergy1, 2);
}

void TTesmoReadingCapture::CaptureEnergyNew(quint16, const QVector<quint16> &Values)
{
    TFormTesmoForm &F = Form();
    if (!Logging(F.LogItemFlags.LogEnergy))
        return;
    StoreRuns(F, F.LogValues[liEnergy], EnergyNewRuns, Values);
    F.LogValid[liEnergy] = true;
}

void TTesmoReadingCapture::CaptureTariffEnergies(quint16, const QVector<quint16> &Values)
{
    TFormTesmoForm &F = Form();
    if (!Logging(F.LogItemFlags.LogEnergyTOU))
        return;
    StoreTariffMajorEnergies(F, F.LogValues[liEnergyTOU], Values);
    F.LogValid[liEnergyTOU] = true;
}

// Three blocks of one quantity each (active, reactive, apparent): import, export, total and
// net of the five tariffs in their first 20 pairs.
void TTesmoReadingCapture::CaptureTariffEnergiesNew(quint16 StartAddr,
                                                    const QVector<quint16> &Values)
{
    TFormTesmoForm &F = Form();
    if (!Logging(F.LogItemFlags.LogEnergyTOU))
        return;
    const int Block = (StartAddr - FirstTariffBlock) / TariffBlockStride;
    const TRun Run[] = {{0, 0, TariffValuesPerBlock, 2, TConv(cEpT + Block)}};
    StoreRuns(F, F.LogValues[liEnergyTOU], Run, Values, TariffValuesPerBlock * Block);
    F.LogPartsReceived[prTariff1 + Block] = true;
    F.LogValid[liEnergyTOU] = PartsIn(prTariff1, TariffBlocks);
}

// Four counters as signed 32-bit pairs. A pulse channel's value is its count times its ratio;
// a ratio that is not a number leaves that value empty.
void TTesmoReadingCapture::CaptureInputCounters(quint16, const QVector<quint16> &Values)
{
    TFormTesmoForm &F = Form();
    if (Logging(F.LogItemFlags.LogCounter)) {
        for (int I = 0; I < PulseInputs; ++I)
            F.LogValues[liCounter][I] = SignedPair(Values, 2 * I);
        F.LogPartsReceived[prCounters] = true;
        F.LogValid[liCounter] = PartsIn(prInputStates, 2);
    }
    if (Logging(F.LogItemFlags.LogPulseInput)) {
        for (int I = 0; I < PulseInputs; ++I) {
            double Ratio = 0;
            const QString Text = I < F.PulseInputChannels.size() ? F.PulseInputChannels.at(I).Ratio
                                                                 : QString();
            F.LogValues[liPulseInput][I] = TextConvert::TryStrToFloat(Text.trimmed(), Ratio)
                ? Finite(Ratio * SignedPair(Values, 2 * I)) : LogNoValue;
        }
        F.LogValid[liPulseInput] = true;
    }
}

void TTesmoReadingCapture::CaptureTHD(quint16, const QVector<quint16> &Values)
{
    TFormTesmoForm &F = Form();
    if (!Logging(F.LogItemFlags.LogTHD))
        return;
    StoreRuns(F, F.LogValues[liTHD], THDRuns, Values);
    F.LogValid[liTHD] = true;
}

void TTesmoReadingCapture::CaptureTHDNew(quint16, const QVector<quint16> &Values)
{
    TFormTesmoForm &F = Form();
    if (!Logging(F.LogItemFlags.LogTHD))
        return;
    StoreRuns(F, F.LogValues[liTHD], THDNewRuns, Values);
    F.LogValid[liTHD] = true;
}

// Orders 2 .. 31, 2 .. 25 or 2 .. 15 of the three phases, by the block's length; the orders a
// block does not carry keep their values.
void TTesmoReadingCapture::CaptureVoltageSpectrum(quint16, const QVector<quint16> &Values)
{
    TFormTesmoForm &F = Form();
    if (!Logging(F.LogItemFlags.LogSpectrum))
        return;
    const int PerPhase = int(Values.size()) / 3;
    for (int Phase = 0; Phase < 3; ++Phase)
        StoreSpectrum(F.LogValues[liVHS], HarmonicsPerPhase * Phase, Values, PerPhase * Phase,
                      PerPhase);
    F.LogValid[liVHS] = true;
}

void TTesmoReadingCapture::CaptureCurrentSpectrum(quint16, const QVector<quint16> &Values)
{
    TFormTesmoForm &F = Form();
    if (!Logging(F.LogItemFlags.LogSpectrum))
        return;
    const int PerPhase = int(Values.size()) / 3;
    for (int Phase = 0; Phase < 3; ++Phase)
        StoreSpectrum(F.LogValues[liIHS], HarmonicsPerPhase * Phase, Values, PerPhase * Phase,
                      PerPhase);
    F.LogValid[liIHS] = true;
}

// One phase (voltages A, B, C) or current (A, B, C, I 4) per block: orders 2 .. 31, then
// 32 .. 63, which a "Tesmo A" does not log.
void TTesmoReadingCapture::CaptureSpectrumNew(quint16 StartAddr, const QVector<quint16> &Values)
{
    TFormTesmoForm &F = Form();
    if (!Logging(F.LogItemFlags.LogSpectrum))
        return;
    const int Block = (StartAddr - FirstVoltageSpectrum) / SpectrumStride;
    const bool Voltage = Block < VoltagePhases;
    const int Channel = Voltage ? Block : Block - VoltagePhases;
    const bool With32 = F.SubType != lmA;
    StoreSpectrum(F.LogValues[Voltage ? liVHS : liIHS], HarmonicsPerPhase * Channel, Values, 0,
                  HarmonicsPerPhase);
    if (With32)
        StoreSpectrum(F.LogValues[Voltage ? liVHS32 : liIHS32], Harmonics32PerPhase * Channel,
                      Values, HarmonicsPerPhase, Harmonics32PerPhase);
    F.LogPartsReceived[prVoltage1 + Block] = true;
    const bool Complete = Voltage ? PartsIn(prVoltage1, VoltagePhases)
                                  : PartsIn(prCurrent1, CurrentChannels);
    if (Complete) {
        F.LogValid[Voltage ? liVHS : liIHS] = true;
        if (With32)
            F.LogValid[Voltage ? liVHS32 : liIHS32] = true;
    }
}

// The angles are kept for the page whether or not a cycle logs them; they are signed tenths
// of a degree, and the log shows them signed as the page does.
void TTesmoReadingCapture::CapturePhaseAngles(quint16, const QVector<quint16> &Values)
{
    TFormTesmoForm &F = Form();
    for (int I = 0; I < int(F.PhaseAngleWords.size()); ++I)
        F.PhaseAngleWords[I] = qint16(Values.at(I));
    if (!Logging(F.LogItemFlags.LogPhaseAngle))
        return;
    QVector<double> &Logged = F.LogValues[liPhaseAngle];
    if (Logged.size() < 1 + int(F.PhaseAngleWords.size()))
        return;   // the map below "3.01" logs no angles
    Logged[0] = LoggedNumber(F.FormatAngle(0));
    for (int I = 0; I < int(F.PhaseAngleWords.size()); ++I)
        Logged[1 + I] = LoggedNumber(F.FormatAngle(F.PhaseAngleWords[I]));
    F.LogValid[liPhaseAngle] = true;
}

void TTesmoReadingCapture::CaptureInputStates(const QVector<bool> &Values)
{
    TFormTesmoForm &F = Form();
    if (!Logging(F.LogItemFlags.LogCounter))
        return;
    for (int I = 0; I < PulseInputs && I < Values.size() && I < F.CounterInputState.size(); ++I)
        F.CounterInputState[I] = Values.at(I);
    F.LogPartsReceived[prInputStates] = true;
    F.LogValid[liCounter] = PartsIn(prInputStates, 2);
}
