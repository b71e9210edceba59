// The blocks of the harmonic pages: total distortion, and the spectra as bar series in which the
// bar index is the harmonic order.
#include "series/varnik/VarnikDisplayDecoders.h"

#include "series/varnik/VarnikTypes.h"
#include "series/varnik/frmVarnikForm.h"

namespace {

using C = TVarnikValueConversion;

const int Orders = 30;           // orders 2..31 of the 0x4062 and 0x40C8 blocks
const int HigherOrders = 32;     // orders 32..63 of the 0x4500 and 0x4560 blocks
const quint16 VoltageHigherOrders = 0x4500;
const char *const Phases[] = {"a", "b", "c"};

// The pages of meters from "3.01", and of every model but the plain one, chart into the
// series of the newer layout.
bool NewerSeries(const TFormVarnikForm &Device)
{
    return Device.FirmwareAtLeast("3.01") || Device.SubType != imBase;
}

// Orders 0..First-1 as zero bars, then the words given (in 0.01 %) from Words[From] on, as many
// as Count and the answer hold.
QVector<double> Bars(const QVector<quint16> &Words, int From, int Count, int First)
{
    QVector<double> Values(First, 0.0);
    for (int I = 0; I < Count && From + I < Words.size(); ++I)
        Values.append(Words.at(From + I) / 100.0);
    return Values;
}

// The spectrum of phase p starts at register p * PhaseWords.
void PutSpectrum(const TVarnikBlock &Block, int PhaseWords, const QStringList &Series,
                 TPageDisplay &Page)
{
    for (int P = 0; P < 3; ++P)
        Page.SetBars(Series.at(P), Bars(Block.Words, P * PhaseWords, Orders, 2));
}

QStringList SeriesNames(const char *Newer, const char *Older, const TFormVarnikForm &Device)
{
    const QString Stem = QLatin1String(NewerSeries(Device) ? Newer : Older);
    return {Stem + QLatin1Char('a'), Stem + QLatin1Char('b'), Stem + QLatin1Char('c')};
}

// Labels of one phase after its orders: Label + phase + Endings[k], through Texts[k], from
// register p * PhaseWords + Orders + k.
struct TPhaseValue
{
    const char *Ending;
    QString (C::*Text)(int) const;
};

template <std::size_t N>
void PutPhaseValues(const TVarnikBlock &Block, const char *Stem, int PhaseWords,
                    const TPhaseValue (&Values)[N], TPageDisplay &Page)
{
    for (int P = 0; P < 3; ++P) {
        for (std::size_t K = 0; K < N; ++K) {
            const int Register = P * PhaseWords + Orders + int(K);
            Page.SetText(QLatin1String(Stem) + QLatin1String(Phases[P]) + QLatin1String(Values[K].Ending),
                         (Block.Device.*Values[K].Text)(Block.Words.at(Register)));
        }
    }
}

const TPhaseValue VoltagePhaseValues[] = {
    {"_odd", &C::FormatPercent},
    {"_even", &C::FormatPercent},
    {"_crest", &C::FormatCrestFactor},
    {"_thff", &C::FormatPercent},
};

const TPhaseValue CurrentPhaseValues[] = {
    {"_odd", &C::FormatPercent},
    {"_even", &C::FormatPercent},
    {"_K", &C::FormatKFactor},
};

const char *const THDLabels[] = {"LabelTHD_Va", "LabelTHD_Vb", "LabelTHD_Vc", "LabelTHD_Vavg",
                                 "LabelTHD_Ia", "LabelTHD_Ib", "LabelTHD_Ic", "LabelTHD_Iavg"};

}  // namespace

void DecodeTHD(const TVarnikBlock &Block, TVarnikDisplay &Display)
{
    for (int I = 0; I < 8; ++I)
        Display.Page.SetText(QLatin1String(THDLabels[I]), Block.Device.FormatPercent(Block.Words.at(I)));
}

void DecodeVoltageSpectrum(const TVarnikBlock &Block, TVarnikDisplay &Display)
{
    PutSpectrum(Block, 34, SeriesNames("SeriesTHD_RV", "SeriesTHD_V", Block.Device), Display.Page);
}

void DecodeVoltageTHD(const TVarnikBlock &Block, TVarnikDisplay &Display)
{
    PutPhaseValues(Block, "LabelTHD_V", 34, VoltagePhaseValues, Display.Page);
}

// The newer current series of phase C is named with a capital C.
void DecodeCurrentSpectrum(const TVarnikBlock &Block, TVarnikDisplay &Display)
{
    QStringList Series = SeriesNames("SeriesTHD_RI", "SeriesTHD_I", Block.Device);
    if (NewerSeries(Block.Device))
        Series[2] = QStringLiteral("SeriesTHD_RIC");
    PutSpectrum(Block, 33, Series, Display.Page);
}

void DecodeCurrentTHD(const TVarnikBlock &Block, TVarnikDisplay &Display)
{
    PutPhaseValues(Block, "LabelTHD_I", 33, CurrentPhaseValues, Display.Page);
}

// Orders 32..63 of phase p from register 32 p. The block has no count of its own: a short
// answer gives each series the orders it holds.
void DecodeSpectrum32(const TVarnikBlock &Block, TVarnikDisplay &Display)
{
    const QString Stem = QLatin1String(Block.Start == VoltageHigherOrders ? "SeriesTHD_RV" : "SeriesTHD_RI");
    for (int P = 0; P < 3; ++P)
        Display.Page.SetBars(Stem + QLatin1String(Phases[P]) + QLatin1Char('2'),
                             Bars(Block.Words, P * HigherOrders, HigherOrders, HigherOrders));
}
