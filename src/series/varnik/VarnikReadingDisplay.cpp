// The blocks of the Real-Time Metering and Energy pages.
#include "series/varnik/VarnikDisplayDecoders.h"

#include "platform/TextConvert.h"
#include "series/varnik/VarnikFirmware.h"
#include "series/varnik/frmVarnikForm.h"

#include <QHash>

#include <cmath>

namespace {

using C = TVarnikValueConversion;
using TPairText = QString (C::*)(quint16, quint16) const;

enum TQuantity { Frequency, Voltage, Current, ActivePower, ReactivePower, ApparentPower,
                 PowerFactor, Unbalance, LoadType };

// Float converters per quantity, for primary readings and for secondary ones (which scale by
// the ratios); frequency, power factor, unbalance and load type have one for both.
const TPairText FloatTexts[][2] = {
    {&C::FormatFrequencyFloat, &C::FormatFrequencyFloat},
    {&C::FormatVoltageFloat, &C::FormatVoltageFloatSecondary},
    {&C::FormatCurrentFloat, &C::FormatCurrentFloatSecondary},
    {&C::FormatActivePowerFloat, &C::FormatActivePowerFloatSecondary},
    {&C::FormatReactivePowerFloat, &C::FormatReactivePowerFloatSecondary},
    {&C::FormatApparentPowerFloat, &C::FormatApparentPowerFloatSecondary},
    {&C::FormatPowerFactorFloat, &C::FormatPowerFactorFloat},
    {&C::FormatUnbalanceFloat, &C::FormatUnbalanceFloat},
    {&C::FormatLoadTypeFloat, &C::FormatLoadTypeFloat},
};

// Energy converters of active, reactive and apparent energy, primary and secondary.
const TPairText EnergyTexts[][2] = {
    {&C::FormatActiveEnergy, &C::FormatActiveEnergySecondary},
    {&C::FormatReactiveEnergy, &C::FormatReactiveEnergySecondary},
    {&C::FormatApparentEnergy, &C::FormatApparentEnergySecondary},
};
enum TEnergy { ActiveEnergy, ReactiveEnergy, ApparentEnergy };

// Labels taking the pairs FirstPair, FirstPair + 1, ... in turn, all of one quantity.
struct TPairLabels
{
    int FirstPair;
    const char *Labels;
    int Quantity;
};

const TPairLabels RealTimeLabels[] = {
    {0, "LabelF_float", Frequency},
    {1, "LabelVa_float LabelVb_float LabelVc_float LabelVnavg_float LabelVab_float LabelVbc_float "
        "LabelVca_float LabelVlavg_float", Voltage},
    {9, "LabelIa_float LabelIb_float LabelIc_float LabelIavg_float LabelIn_float", Current},
    {14, "LabelPa_float LabelPb_float LabelPc_float LabelPsum_float", ActivePower},
    {18, "LabelQa_float LabelQb_float LabelQc_float LabelQsum_float", ReactivePower},
    {22, "LabelSa_float LabelSb_float LabelSc_float LabelSsum_float", ApparentPower},
    {26, "LabelPFa_float LabelPFb_float LabelPFc_float LabelPFavg_float", PowerFactor},
    {30, "LabelU_unbl_float LabelI_unbl_float", Unbalance},
    {32, "LabelRT_float", LoadType},
    {33, "LabelDmd_Psum_float", ActivePower},
    {34, "LabelDmd_Qsum_float", ReactivePower},
    {35, "LabelDmd_Ssum_float", ApparentPower},
};

const TPairLabels CurrentDemandLabels[] = {
    {0, "LabelDmd_Ia_float LabelDmd_Ib_float LabelDmd_Ic_float", Current},
};

const TPairLabels EnergyTotalLabels[] = {
    {0, "LabelEp_pos LabelEp_neg", ActiveEnergy},
    {2, "LabelEq_L LabelEq_C", ReactiveEnergy},
    {4, "LabelEp_total LabelEp_net", ActiveEnergy},
    {6, "LabelEq_total LabelEq_net", ReactiveEnergy},
    {8, "LabelEs", ApparentEnergy},
};

const TPairLabels PhaseEnergyLabels[] = {
    {0, "LabelEpa_imp LabelEpa_exp LabelEpb_imp LabelEpb_exp LabelEpc_imp LabelEpc_exp",
     ActiveEnergy},
    {6, "LabelEqa_L LabelEqa_C LabelEqb_L LabelEqb_C LabelEqc_L LabelEqc_C", ReactiveEnergy},
    {12, "LabelEsa_en LabelEsb_en LabelEsc_en", ApparentEnergy},
};

const int AnalogInputRows = 4;
const int AnalogFirstRegister = 4;   // IO31 AI1, IO31 AI2, IO32 AI1, IO32 AI2
const int PulseInputs = 28;
const QString PulseInputList = QStringLiteral("ListViewPulseInput");

// The label names of a row, split once: the rows are walked with every answer.
QStringList LabelsOf(const TPairLabels &Row)
{
    static QHash<const char *, QStringList> Split;
    auto Found = Split.constFind(Row.Labels);
    if (Found == Split.constEnd())
        Found = Split.insert(Row.Labels, QString::fromLatin1(Row.Labels).split(QLatin1Char(' ')));
    return *Found;
}

// Puts the pairs under their labels through Texts[quantity][Column].
template <std::size_t N>
void PutPairs(const TVarnikBlock &Block, const TPairLabels (&Rows)[N], const TPairText Texts[][2],
              int Column, TPageDisplay &Page)
{
    for (const TPairLabels &Row : Rows) {
        const QStringList Labels = LabelsOf(Row);
        const TPairText Text = Texts[Row.Quantity][Column];
        for (int I = 0; I < Labels.size(); ++I) {
            const int Pair = Row.FirstPair + I;
            Page.SetText(Labels.at(I), (Block.Device.*Text)(Block.Words.at(2 * Pair),
                                                            Block.Words.at(2 * Pair + 1)));
        }
    }
}

int EnergyColumn(const TFormVarnikForm &Device)
{
    return Device.EnergyReadingKind == 1 ? 1 : 0;
}

// A ratio or offset of a channel; NaN when its text is no number.
double ChannelNumber(const QString &Text)
{
    double Value = 0;
    return TextConvert::TryStrToFloat(Text.trimmed(), Value) ? Value : std::nan("");
}

// The general number format; a value without a number shows nothing.
QString GeneralNumber(double Value)
{
    return std::isfinite(Value) ? TextConvert::FloatToStr(Value) : QString();
}

}  // namespace

void DecodeRealTime(const TVarnikBlock &Block, TVarnikDisplay &Display)
{
    PutPairs(Block, RealTimeLabels, FloatTexts, Block.Device.PrimaryReadings ? 0 : 1, Display.Page);
}

// Secondary values, except on the firmware that sends them primary with primary readings.
void DecodeCurrentDemands(const TVarnikBlock &Block, TVarnikDisplay &Display)
{
    const TFormVarnikForm &Device = Block.Device;
    const bool Primary =
        Device.PrimaryReadings && VarnikFirmware::PrimaryCurrentDemands(Device.FirmwareText);
    PutPairs(Block, CurrentDemandLabels, FloatTexts, Primary ? 0 : 1, Display.Page);
}

// The named analog channels fill the rows from the first; the rows after them keep their texts.
// The reading is the one the AnalogInput log holds: raw value times ratio, minus offset.
void DecodeAnalogInputRows(const TVarnikBlock &Block, TVarnikDisplay &Display)
{
    const TFormVarnikForm &Device = Block.Device;
    int Row = 0;
    for (int K = 0; K < AnalogInputRows && K < Device.AnalogInputChannels.size(); ++K) {
        const TAnalogInputChannel &Channel = Device.AnalogInputChannels.at(K);
        if (Channel.Name.isEmpty())
            continue;
        const QString N = QString::number(++Row);
        const long double Scaled = static_cast<long double>(ChannelNumber(Channel.Ratio))
            * Block.Words.at(AnalogFirstRegister + K);
        Display.Page.SetText(QStringLiteral("LabelName") + N, Channel.Name);
        Display.Page.SetText(QStringLiteral("LabelCategory") + N, Channel.Category);
        Display.Page.SetText(QStringLiteral("LabelReading") + N,
                             GeneralNumber(double(Scaled - ChannelNumber(Channel.Offset))));
        Display.Page.SetText(QStringLiteral("LabelUnit") + N, Channel.Unit);
    }
}

void DecodeEnergyTotals(const TVarnikBlock &Block, TVarnikDisplay &Display)
{
    PutPairs(Block, EnergyTotalLabels, EnergyTexts, EnergyColumn(Block.Device), Display.Page);
}

void DecodePhaseEnergies(const TVarnikBlock &Block, TVarnikDisplay &Display)
{
    PutPairs(Block, PhaseEnergyLabels, EnergyTexts, EnergyColumn(Block.Device), Display.Page);
}

// The named pulse channels fill the list's rows from the first: name, category, the counter
// times the channel's ratio (the value the PulseInput log holds), unit.
void DecodePulseInputList(const TVarnikBlock &Block, TVarnikDisplay &Display)
{
    const TFormVarnikForm &Device = Block.Device;
    int Row = 0;
    for (int I = 0; I < PulseInputs && I < Device.PulseInputChannels.size(); ++I) {
        const TPulseInputChannel &Channel = Device.PulseInputChannels.at(I);
        if (Channel.Name.isEmpty())
            continue;
        const double Counter = TVarnikReadingCapture::LoggedNumber(
            Device.FormatCounter(Block.Words.at(2 * I), Block.Words.at(2 * I + 1)));
        Display.Page.SetRow(PulseInputList, Row++,
                            {Channel.Name, Channel.Category,
                             GeneralNumber(Counter * ChannelNumber(Channel.Ratio)), Channel.Unit});
    }
}
