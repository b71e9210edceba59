// The blocks of the Real-Time Metering, energy and Digital I/O pages.
#include "series/tesmo/TesmoDisplayDecoders.h"

#include "platform/EConvertError.h"
#include "platform/TextConvert.h"
#include "series/tesmo/frmTesmoForm.h"

namespace {

using C = TTesmoValueConversion;
using TWordText = QString (C::*)(int) const;
using TPairText = QString (C::*)(quint16, quint16) const;

// Labels taking the words (or pairs) First, First + 1, ... in turn, all through one converter.
template <class TText>
struct TLabelRun
{
    // Counted in the unit of the run's converter: words for a TWordRun, pairs for a TPairRun. Pair
    // 9 therefore means words 18 and 19, so an index cannot be moved between the two kinds of
    // table unchanged.
    int First;
    // Names separated by spaces, in register order. Their number also sets how many values the run
    // reads, so dropping a name from the middle shifts all later labels of the run onto the wrong
    // registers.
    const char *Labels;
    TText Text;
};

using TWordRun = TLabelRun<TWordText>;
using TPairRun = TLabelRun<TPairText>;

// 0x0130, one word each; register 30 is not shown.
const TWordRun RealTimeWords[] = {
    {0, "LabelF", &C::FormatFrequency},
    {1, "LabelVa LabelVb LabelVc LabelVab LabelVbc LabelVca", &C::FormatVoltage},
    {7, "LabelIa LabelIb LabelIc LabelIn", &C::FormatCurrent},
    {11, "LabelPa LabelPb LabelPc LabelPsum", &C::FormatActivePower},
    {15, "LabelQa LabelQb LabelQc LabelQsum", &C::FormatReactivePower},
    {19, "LabelSsum", &C::FormatApparentPower},
    {20, "LabelPFa LabelPFb LabelPFc LabelPFavg", &C::FormatPowerFactor},
    {24, "LabelU_unbl LabelI_unbl", &C::FormatUnbalance},
    {26, "LabelRT", &C::FormatLoadType},
    {27, "LabelSa LabelSb LabelSc", &C::FormatApparentPower},
    {31, "LabelDmd_Ssum", &C::FormatApparentPower},
    {32, "LabelDmd_Psum", &C::FormatActivePower},
    {33, "LabelDmd_Qsum", &C::FormatReactivePower},
    {34, "LabelDmd_Ia LabelDmd_Ib LabelDmd_Ic", &C::FormatCurrent},
};

// The Tesmo D page: currents and powers only.
const TWordRun RealTimeWordsD[] = {
    {7, "LabelIa LabelIb LabelIc", &C::FormatCurrent},
    {11, "LabelPa LabelPb LabelPc LabelPsum", &C::FormatActivePower},
    {15, "LabelQa LabelQb LabelQc LabelQsum", &C::FormatReactivePower},
    {19, "LabelSsum", &C::FormatApparentPower},
    {27, "LabelSa LabelSb LabelSc", &C::FormatApparentPower},
};

// 0x2180, float pairs; the demand and predicted demand runs share their converters.
#define DEMAND_RUNS(First, Prefix)                                                             \
    {First, Prefix "Psum", &C::FormatActivePowerFloat},                                        \
    {First + 1, Prefix "Qsum", &C::FormatReactivePowerFloat},                                  \
    {First + 2, Prefix "Ssum", &C::FormatApparentPowerFloat},                                  \
    {First + 3, Prefix "Ia " Prefix "Ib " Prefix "Ic " Prefix "I4", &C::FormatCurrentFloat}

// Shared by the full table and the Tesmo D table, so a change here alters both pages. The last run
// has no trailing comma because the place of use supplies it.
#define CURRENT_AND_POWER_RUNS                                                                 \
    {9, "LabelIa LabelIb LabelIc LabelIn LabelI4 LabelItotal LabelIavg", &C::FormatCurrentFloat}, \
    {16, "LabelPa LabelPb LabelPc LabelPsum", &C::FormatActivePowerFloat},                     \
    {20, "LabelQa LabelQb LabelQc LabelQsum", &C::FormatReactivePowerFloat},                   \
    {24, "LabelSa LabelSb LabelSc LabelSsum", &C::FormatApparentPowerFloat}

// The runs cover pairs 0 to 48 without a gap: the demands take 35 to 41 and the predicted demands
// 42 to 48. A block shown through this table must hold at least 98 words.
const TPairRun RealTimeFloats[] = {
    {0, "LabelF", &C::FormatFrequencyFloat},
    {1, "LabelVa LabelVb LabelVc LabelVnavg LabelVab LabelVbc LabelVca LabelVlavg",
     &C::FormatVoltageFloat},
    CURRENT_AND_POWER_RUNS,
    {28, "LabelPFa LabelPFb LabelPFc LabelPFavg", &C::FormatPowerFactorFloat},
    {32, "LabelU_unbl LabelI_unbl", &C::FormatUnbalanceFloat},
    {34, "LabelRT", &C::FormatLoadTypeFloat},
    DEMAND_RUNS(35, "LabelDmd_"),
    DEMAND_RUNS(42, "LabelPredDmd_"),
};

// The indexes still count from the start of the whole block, so a Tesmo D block needs the same
// start address; pairs 9 to 27 are words 18 to 55.
const TPairRun RealTimeFloatsD[] = {CURRENT_AND_POWER_RUNS};

#undef DEMAND_RUNS
#undef CURRENT_AND_POWER_RUNS

// Energies: active, reactive and apparent, plain and secondary.
struct TEnergyTexts
{
    // Both members take the same register pair, so switching between them changes only the
    // converter, never the words read.
    TPairText Plain;
    TPairText Secondary;
};
const TEnergyTexts Ep = {&C::FormatActiveEnergy, &C::FormatActiveEnergySecondary};
const TEnergyTexts Eq = {&C::FormatReactiveEnergy, &C::FormatReactiveEnergySecondary};
const TEnergyTexts Es = {&C::FormatApparentEnergy, &C::FormatApparentEnergySecondary};

struct TEnergyRun
{
    // In pairs, as in TPairRun: 2 is words 4 and 5.
    int First;
    const char *Labels;
    // A reference to one of the three constants above, not a copy; whatever is bound here has to
    // live as long as the table.
    const TEnergyTexts &Texts;
};

// Reads the same five pairs with the same converters as EnergyTotals; only the label names of the
// active and reactive values differ, so a change of register layout belongs in both.
const TEnergyRun EnergyTotalsTHD[] = {
    {0, "LabelEp_pos LabelEp_neg", Ep}, {2, "LabelEq_L LabelEq_C", Eq}, {4, "LabelEs", Es}};
const TEnergyRun EnergyTotals[] = {
    {0, "LabelEp_imp LabelEp_exp", Ep}, {2, "LabelEq_imp LabelEq_exp", Eq}, {4, "LabelEs", Es}};
// Phase by phase, import before export, in 15 pairs (30 words). The log capture reads the same
// layout but reorders it by quantity, so the two tables have to change together.
const TEnergyRun PhaseEnergies[] = {
    {0, "LabelEpa_imp LabelEpa_exp LabelEpb_imp LabelEpb_exp LabelEpc_imp LabelEpc_exp", Ep},
    {6, "LabelEqa_imp LabelEqa_exp LabelEqb_imp LabelEqb_exp LabelEqc_imp LabelEqc_exp", Eq},
    {12, "LabelEsa LabelEsb LabelEsc", Es},
};

// Adjacent string literals join into one list, so the space before each following "Label" is what
// separates the names. The order is that of the registers.
#define EIGHT(Q)                                                                               \
    "Label" Q "_imp Label" Q "_exp Label" Q "_total Label" Q "_net Label" Q "_q1 Label" Q      \
    "_q2 Label" Q "_q3 Label" Q "_q4"
#define SIX(Q)                                                                                 \
    "Label" Q "a_imp Label" Q "a_exp Label" Q "b_imp Label" Q "b_exp Label" Q "c_imp Label" Q "c_exp"

// Three groups of eight, then three of six, make 42 consecutive pairs, or 84 words.
const TEnergyRun Energies[] = {
    {0, EIGHT("Ep"), Ep}, {8, EIGHT("Eq"), Eq}, {16, EIGHT("Es"), Es},
    {24, SIX("Ep"), Ep},  {30, SIX("Eq"), Eq},  {36, SIX("Es"), Es},
};

#undef EIGHT
#undef SIX

const int DICounters = 4;

QStringList Names(const char *Labels)
{
    // Skipping empty parts keeps a doubled space from producing an empty name, which would take up
    // a register and shift the labels after it.
    return QString::fromLatin1(Labels).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

template <std::size_t N>
void PutWords(const TTesmoBlock &Block, const TWordRun (&Runs)[N], TPageDisplay &Page)
{
    for (const TWordRun &Run : Runs) {
        const QStringList Labels = Names(Run.Labels);
        // The block must reach the last label's word: 34 + 2 = 36 for RealTimeWords, hence at
        // least 37 words, and 27 + 2 = 29 for the Tesmo D table, hence 30.
        for (int I = 0; I < Labels.size(); ++I)
            Page.SetText(Labels.at(I), (Block.Device.*Run.Text)(Block.Words.at(Run.First + I)));
    }
}

QString PairText(const TTesmoBlock &Block, TPairText Text, int Pair)
{
    // The first word of the pair is passed as the high half, as the energy converters expect it.
    return (Block.Device.*Text)(Block.Words.at(2 * Pair), Block.Words.at(2 * Pair + 1));
}

template <std::size_t N>
void PutPairs(const TTesmoBlock &Block, const TPairRun (&Runs)[N], TPageDisplay &Page)
{
    for (const TPairRun &Run : Runs) {
        const QStringList Labels = Names(Run.Labels);
        for (int I = 0; I < Labels.size(); ++I)
            Page.SetText(Labels.at(I), PairText(Block, Run.Text, Run.First + I));
    }
}

template <std::size_t N>
void PutEnergies(const TTesmoBlock &Block, const TEnergyRun (&Runs)[N], bool Secondary,
                 TPageDisplay &Page)
{
    for (const TEnergyRun &Run : Runs) {
        const QStringList Labels = Names(Run.Labels);
        const TPairText Text = Secondary ? Run.Texts.Secondary : Run.Texts.Plain;
        for (int I = 0; I < Labels.size(); ++I)
            Page.SetText(Labels.at(I), PairText(Block, Text, Run.First + I));
    }
}

qint32 Counter(const TTesmoBlock &Block, int Input)
{
    // Widening to unsigned before the shift keeps a set top bit out of signed arithmetic; the
    // final cast restores the sign. Words 0xFFFF and 0xFFFE give -2.
    return qint32(quint32(Block.Words.at(2 * Input)) << 16 | Block.Words.at(2 * Input + 1));
}

// The ratio of a pulse channel; a text that is no number ends the block with the error.
double ChannelRatio(const QString &Text)
{
    double Value = 0;
    // Blanks around the number are accepted, while the error quotes the text as it was entered.
    if (!TextConvert::TryStrToFloat(Text.trimmed(), Value))
        throw EConvertError::OfText(Text, QStringLiteral("is not a valid floating point value"));
    return Value;
}

}  // namespace

QString TesmoEnergyText(const TFormTesmoForm &Device, int Kind, bool Secondary, quint16 Hi, quint16 Lo)
{
    const TEnergyTexts *const Kinds[] = {&Ep, &Eq, &Es};
    // A kind outside 0 to 2 is shown as active energy instead of indexing past the array.
    const TEnergyTexts &Texts = *Kinds[Kind < 0 || Kind > 2 ? 0 : Kind];
    return (Device.*(Secondary ? Texts.Secondary : Texts.Plain))(Hi, Lo);
}

void DecodeRealTimeWords(const TTesmoBlock &Block, TTesmoDisplay &Display)
{
    PutWords(Block, RealTimeWords, Display.Page);
}

void DecodeRealTimeWordsD(const TTesmoBlock &Block, TTesmoDisplay &Display)
{
    PutWords(Block, RealTimeWordsD, Display.Page);
}

void DecodeRealTimeFloats(const TTesmoBlock &Block, TTesmoDisplay &Display)
{
    PutPairs(Block, RealTimeFloats, Display.Page);
}

void DecodeRealTimeFloatsD(const TTesmoBlock &Block, TTesmoDisplay &Display)
{
    PutPairs(Block, RealTimeFloatsD, Display.Page);
}

void DecodeEnergyTotalsTHD(const TTesmoBlock &Block, TTesmoDisplay &Display)
{
    PutEnergies(Block, EnergyTotalsTHD, false, Display.Page);
}

void DecodeEnergyTotals(const TTesmoBlock &Block, TTesmoDisplay &Display)
{
    PutEnergies(Block, EnergyTotals, false, Display.Page);
}

void DecodePhaseEnergies(const TTesmoBlock &Block, TTesmoDisplay &Display)
{
    PutEnergies(Block, PhaseEnergies, false, Display.Page);
}

void DecodeEnergies(const TTesmoBlock &Block, TTesmoDisplay &Display)
{
    // The log capture tests the same reading type for this block, so page and log choose the same
    // converter family.
    PutEnergies(Block, Energies, Block.Device.DeviceEnergyReadingType == 1, Display.Page);
}

void DecodeDICounters(const TTesmoBlock &Block, TTesmoDisplay &Display)
{
    for (int Input = 0; Input < DICounters; ++Input)
        Display.Page.SetText(QStringLiteral("LabelDI%1Counter").arg(Input + 1),
                             QString::number(Counter(Block, Input)));
}

// The named channels fill the rows from the first, in channel order: name, category, the
// counter times the channel's ratio, unit. The rows after them keep their texts.
void DecodePulseInputRows(const TTesmoBlock &Block, TTesmoDisplay &Display)
{
    const QVector<TPulseInputChannel> &Channels = Block.Device.PulseInputChannels;
    int Row = 0;
    // Stops at the shorter of the four counters and the configured channels.
    for (int Input = 0; Input < DICounters && Input < Channels.size(); ++Input) {
        const TPulseInputChannel &Channel = Channels.at(Input);
        // An unnamed channel uses no row, but Input still advances, so counters stay tied to their
        // channels. With only the first and third named, row 2 shows the counter in words 4 and 5.
        if (Channel.Name.isEmpty())
            continue;
        const QString N = QString::number(++Row);
        Display.Page.SetText(QStringLiteral("LabelName") + N, Channel.Name);
        Display.Page.SetText(QStringLiteral("LabelCategory") + N, Channel.Category);
        // A count of 250 with ratio 0.5 reads 125. A ratio that is no number throws here, after
        // this row's name and category are set: its reading and unit and all later rows keep their
        // old texts. The log capture stores LogNoValue for such a channel and goes on.
        Display.Page.SetText(QStringLiteral("LabelReading") + N,
                             TextConvert::FloatToStr(Counter(Block, Input) * ChannelRatio(Channel.Ratio)));
        Display.Page.SetText(QStringLiteral("LabelUnit") + N, Channel.Unit);
    }
}

void ThenReloadSettings(const TTesmoBlock &, TTesmoDisplay &Display)
{
    // Only appends a request to the display's actions; the words of the block are not looked at.
    Display.Actions << TTesmoViewAction::ReloadSettingsPage;
}

void ThenShowWiringPanels(const TTesmoBlock &, TTesmoDisplay &Display)
{
    Display.Actions << TTesmoViewAction::ShowWiringPanels;
}
