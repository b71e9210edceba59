// The blocks of the harmonic pages: total distortion as texts, and the spectra as bar series in
// which the bar index is the harmonic order. Every harmonic register is an unsigned word in
// hundredths of a percent; the registers of a phase start at order 2.
#include "series/tesmo/TesmoDisplayDecoders.h"

#include "series/tesmo/frmTesmoForm.h"

namespace {

using C = TTesmoValueConversion;

const int NewMapPhaseWords = 62;    // orders 2..63 of one phase from "3.01"
const int NewMapLowOrders = 30;     // orders 2..31
const int NewMapHighOrders = 32;    // orders 32..63
const quint16 NewMapFirstVoltage = 0x23E1;
const quint16 NewMapFirstCurrent = 0x249B;

// Orders 0..First-1 as zero bars, then Count words from Words[From] on.
QVector<double> Bars(const QVector<quint16> &Words, int From, int Count, int First)
{
    QVector<double> Values(First, 0.0);
    for (int I = 0; I < Count; ++I)
        Values.append(Words.at(From + I) / 100.0);
    return Values;
}

// Series k (blank-separated names) gets the orders 2.. of words k * Orders .. (k + 1) * Orders - 1.
void PutSpectra(const TTesmoBlock &Block, const char *Series, int Orders, TPageDisplay &Page)
{
    const QStringList Names = QString::fromLatin1(Series).split(QLatin1Char(' '));
    for (int P = 0; P < Names.size(); ++P)
        Page.SetBars(Names.at(P), Bars(Block.Words, P * Orders, Orders, 2));
}

bool ModelB(const TTesmoBlock &Block)
{
    return Block.Device.SubType == lmB;
}

// The series of one phase of the map from "3.01": the plain series (a Tesmo A), the R series
// (orders 2..31) and the R2 series (orders 32..63) of the others.
struct TNewMapPhase
{
    const char *Plain;
    const char *R;
    const char *R2;
};

const TNewMapPhase NewMapPhases[] = {
    {"SeriesTHD_Va", "SeriesTHD_RVa", "SeriesTHD_RVa2"},
    {"SeriesTHD_Vb", "SeriesTHD_RVb", "SeriesTHD_RVb2"},
    {"SeriesTHD_Vc", "SeriesTHD_RVc", "SeriesTHD_RVc2"},
    {"SeriesTHD_Ia", "SeriesTHD_RIa", "SeriesTHD_RIa2"},
    {"SeriesTHD_Ib", "SeriesTHD_RIb", "SeriesTHD_RIb2"},
    {"SeriesTHD_Ic", "SeriesTHD_RIC", "SeriesTHD_RIc2"},   // a capital C, as the page names it
    {"SeriesTHD_I4", "SeriesTHD_RI4", "SeriesTHD_RI42"},
};

void PutNewMapPhase(const TTesmoBlock &Block, int Phase, TPageDisplay &Page)
{
    const TNewMapPhase &Names = NewMapPhases[Phase];
    if (Block.Device.SubType == lmA) {   // never the orders 32..63
        Page.SetBars(QLatin1String(Names.Plain), Bars(Block.Words, 0, NewMapLowOrders, 2));
        return;
    }
    Page.SetBars(QLatin1String(Names.R), Bars(Block.Words, 0, NewMapLowOrders, 2));
    Page.SetBars(QLatin1String(Names.R2),
                 Bars(Block.Words, NewMapLowOrders, NewMapHighOrders, NewMapHighOrders));
}

// A label of the THD page and its text.
struct TTHDLabel
{
    const char *Label;
    QString (C::*Text)(int) const;
};

// In register order.
const TTHDLabel THDPageLabels[] = {
    {"LabelTHD_Va", &C::FormatPercent},          {"LabelTHD_Vb", &C::FormatPercent},
    {"LabelTHD_Vc", &C::FormatPercent},          {"LabelTHD_Vavg", &C::FormatPercent},
    {"LabelTHD_Ia", &C::FormatPercent},          {"LabelTHD_Ib", &C::FormatPercent},
    {"LabelTHD_Ic", &C::FormatPercent},          {"LabelTHD_I4", &C::FormatPercent},
    {"LabelTHD_Iavg", &C::FormatPercent},
    {"LabelTHD_Va_odd", &C::FormatPercent},      {"LabelTHD_Va_even", &C::FormatPercent},
    {"LabelTHD_Va_crest", &C::FormatCrestFactor}, {"LabelTHD_Va_thff", &C::FormatPercent},
    {"LabelTHD_Vb_odd", &C::FormatPercent},      {"LabelTHD_Vb_even", &C::FormatPercent},
    {"LabelTHD_Vb_crest", &C::FormatCrestFactor}, {"LabelTHD_Vb_thff", &C::FormatPercent},
    {"LabelTHD_Vc_odd", &C::FormatPercent},      {"LabelTHD_Vc_even", &C::FormatPercent},
    {"LabelTHD_Vc_crest", &C::FormatCrestFactor}, {"LabelTHD_Vc_thff", &C::FormatPercent},
    {"LabelTHD_Ia_odd", &C::FormatPercent},      {"LabelTHD_Ia_even", &C::FormatPercent},
    {"LabelTHD_Ia_K", &C::FormatKFactor},
    {"LabelTHD_Ib_odd", &C::FormatPercent},      {"LabelTHD_Ib_even", &C::FormatPercent},
    {"LabelTHD_Ib_K", &C::FormatKFactor},
    {"LabelTHD_Ic_odd", &C::FormatPercent},      {"LabelTHD_Ic_even", &C::FormatPercent},
    {"LabelTHD_Ic_K", &C::FormatKFactor},
    {"LabelTHD_I4_odd", &C::FormatPercent},      {"LabelTHD_I4_even", &C::FormatPercent},
    {"LabelTHD_I4_K", &C::FormatKFactor},
};

const char *const THDLabels[] = {"LabelTHD_Va", "LabelTHD_Vb", "LabelTHD_Vc",
                                 "LabelTHD_Ia", "LabelTHD_Ib", "LabelTHD_Ic"};

}  // namespace

void DecodeTHDLabels(const TTesmoBlock &Block, TTesmoDisplay &Display)
{
    for (int I = 0; I < 6; ++I)
        Display.Page.SetText(QLatin1String(THDLabels[I]), Block.Device.FormatPercent(Block.Words.at(I)));
}

// The last register of the voltage blocks of the old maps is not shown.
void DecodeVoltageSpectrum15(const TTesmoBlock &Block, TTesmoDisplay &Display)
{
    if (!ModelB(Block))
        PutSpectra(Block, "SeriesTHD_Va SeriesTHD_Vb SeriesTHD_Vc", 14, Display.Page);
}

void DecodeVoltageSpectrum25(const TTesmoBlock &Block, TTesmoDisplay &Display)
{
    if (ModelB(Block))
        PutSpectra(Block, "SeriesTHD_DVa SeriesTHD_DVb SeriesTHD_DVc", 24, Display.Page);
}

void DecodeVoltageSpectrum31(const TTesmoBlock &Block, TTesmoDisplay &Display)
{
    PutSpectra(Block, "SeriesTHD_Va SeriesTHD_Vb SeriesTHD_Vc", 30, Display.Page);
}

void DecodeCurrentSpectrum15(const TTesmoBlock &Block, TTesmoDisplay &Display)
{
    PutSpectra(Block, "SeriesTHD_CIa SeriesTHD_CIb SeriesTHD_CIc", 14, Display.Page);
}

void DecodeCurrentSpectrum25(const TTesmoBlock &Block, TTesmoDisplay &Display)
{
    PutSpectra(Block, "SeriesTHD_Ia SeriesTHD_Ib SeriesTHD_Ic", 24, Display.Page);
}

void DecodeCurrentSpectrum31(const TTesmoBlock &Block, TTesmoDisplay &Display)
{
    PutSpectra(Block, "SeriesTHD_Ia SeriesTHD_Ib SeriesTHD_Ic", 30, Display.Page);
}

// One phase per block, the phase given by the start register.
void DecodeVoltagePhaseSpectrum(const TTesmoBlock &Block, TTesmoDisplay &Display)
{
    PutNewMapPhase(Block, (Block.Start - NewMapFirstVoltage) / NewMapPhaseWords, Display.Page);
}

void DecodeCurrentPhaseSpectrum(const TTesmoBlock &Block, TTesmoDisplay &Display)
{
    PutNewMapPhase(Block, 3 + (Block.Start - NewMapFirstCurrent) / NewMapPhaseWords, Display.Page);
}

void DecodeTHDPage(const TTesmoBlock &Block, TTesmoDisplay &Display)
{
    int Register = 0;
    for (const TTHDLabel &L : THDPageLabels)
        Display.Page.SetText(QLatin1String(L.Label), (Block.Device.*L.Text)(Block.Words.at(Register++)));
}
