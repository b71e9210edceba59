/*
 * Maps the start register of a block read from the meter to the form method that captures it and
 * the length it must have. FindTesmoRegisterBlock searches the constant table and returns the row
 * with the block's place in its run; TesmoBlockLength turns that pair, with the register map and
 * model, into a word count. The lookup must come first, because a run may alternate between two
 * lengths and the place picks one.
 */
#include "series/tesmo/TesmoRegisterBlocks.h"

#include "series/tesmo/frmTesmoForm.h"

namespace {

using F = TFormTesmoForm;

TTesmoRegisterBlock One(quint16 Start, int Words, TTesmoCapture Capture)
{
    return {Start, Words, Words, 1, 0, nullptr, Capture};
}

// Words stays 0 because TesmoBlockLength asks Length first and does not read it for such a row.
TTesmoRegisterBlock Gated(quint16 Start, TTesmoBlockLength Length, TTesmoCapture Capture)
{
    return {Start, 0, 0, 1, 0, Length, Capture};
}

TTesmoRegisterBlock Run(quint16 Start, int Blocks, int Stride, int Words, TTesmoCapture Capture)
{
    return {Start, Words, Words, Blocks, Stride, nullptr, Capture};
}

// Where EvenWords is one above Stride, an even block's last word is also the next block's first:
// 43 words from 0x0844 end at 0x086E, where block 1 starts.
TTesmoRegisterBlock Alternating(quint16 Start, int Blocks, int Stride, int EvenWords,
                                int OddWords, TTesmoCapture Capture)
{
    return {Start, EvenWords, OddWords, Blocks, Stride, nullptr, Capture};
}

// The old General block is as long as the model's below "2.01".
int GeneralLength(TTesmoFirmwareGen Gen, int Model)
{
    if (Gen != fgBefore201 || Model == lmC)
        return 20;
    return Model == lmD ? 19 : 13;
}

// Below "2.01" only a "Tesmo C" reads the second channel apart; the others read it here.
int DigitalOutputLength(TTesmoFirmwareGen Gen, int Model)
{
    // The 14th word from 0x03C0 is 0x03CD, where the second channel's own block starts.
    return Gen == fgBefore201 && Model != lmC ? 14 : 13;
}

// Orders 2 .. 31 from "2.01"; below, 2 .. 25 on a "Tesmo B" and 2 .. 15 on the others.
int VoltageSpectrumLength(TTesmoFirmwareGen Gen, int Model)
{
    // Each length is three words per order plus one: 30 orders make 91, 24 make 73, 14 make 43.
    if (Gen != fgBefore201)
        return 91;
    return Model == lmB ? 73 : 43;
}

}  // namespace

// Rows are told apart by start alone, since ranges may overlap: 42 words from 0x0430 run past
// 0x044E. A new start must not be one an earlier row or run matches, because the first match wins.
const QVector<TTesmoRegisterBlock> TesmoRegisterBlocks = {
    // Identification and the CT secondary type.
    One(0xF000, 9, &F::CaptureIdentification),
    One(0xF080, 6, &F::CaptureCT2Type),
    One(0xF0C0, 6, &F::CaptureCT2Type),
    // General, power-quality and digital I/O settings.
    Gated(0x0100, &GeneralLength, &F::CaptureGeneral),
    One(0x1000, 45, &F::CaptureGeneralNew),
    One(0x1080, 6, &F::CapturePowerQuality),
    Gated(0x03C0, &DigitalOutputLength, &F::CaptureDigitalOutputs),
    One(0x03CD, 3, &F::CaptureChannel2),
    One(0x03D0, 2, &F::CaptureInputTypes),
    One(0x1900, 17, &F::CaptureDigitalIO),
    // Network modules.
    One(0x2002, 13, &F::CaptureNetModule),
    One(0x1C03, 13, &F::CaptureNetModule),
    One(0xF060, 3, &F::CaptureNetModuleMAC),
    One(0x2100, 15, &F::CaptureNetModule),
    One(0x1D00, 15, &F::CaptureNetModule),
    One(0x210F, 7, &F::CaptureNetModule),
    One(0x1D0F, 7, &F::CaptureNetModule),
    One(0x2116, 75, &F::CaptureNetModule),
    One(0x1D16, 75, &F::CaptureNetModule),
    One(0x2161, 63, &F::CaptureNetModule),
    One(0x1D61, 73, &F::CaptureNetModule),
    // Time of use, ten-year holidays and holiday codes, below "3.01" and from "3.01".
    One(0x0700, 24, &F::CaptureTOU),
    One(0x1100, 24, &F::CaptureTOU),
    One(0x0800, 15, &F::CaptureTOU),
    One(0x1120, 15, &F::CaptureTOU),
    One(0x0820, 36, &F::CaptureTOU),
    One(0x1140, 36, &F::CaptureTOU),
    Alternating(0x0844, 14, 42, 43, 42, &F::CaptureTOU),
    Alternating(0x1164, 14, 42, 43, 42, &F::CaptureTOU),
    One(0x0A90, 46, &F::CaptureTOU),
    One(0x13B0, 46, &F::CaptureTOU),
    One(0x0ABD, 45, &F::CaptureTOU),
    One(0x13DD, 45, &F::CaptureTOU),
    One(0x0AEA, 3, &F::CaptureTOU),
    One(0x112F, 3, &F::CaptureTOU),
    Alternating(0x0B00, 10, 92, 93, 92, &F::CaptureTOU),
    Alternating(0x1500, 10, 92, 93, 92, &F::CaptureTOU),
    One(0xF600, 100, &F::CaptureTOU),
    One(0xF664, 50, &F::CaptureTOU),
    // Readings of the logging items.
    One(0x0130, 37, &F::CaptureRealTime),
    One(0x2180, 98, &F::CaptureRealTimeNew),
    One(0x0156, 10, &F::CaptureEnergyTotals),
    One(0x0160, 30, &F::CapturePhaseEnergies),
    One(0x2080, 84, &F::CaptureEnergyNew),
    One(0x0200, 50, &F::CaptureTariffEnergies),
    Run(0x3500, 3, 0x50, 80, &F::CaptureTariffEnergiesNew),
    One(0x03A0, 8, &F::CaptureInputCounters),
    One(0x2160, 8, &F::CaptureInputCounters),
    One(0x0400, 6, &F::CaptureTHD),
    Gated(0x0406, &VoltageSpectrumLength, &F::CaptureVoltageSpectrum),
    One(0x0430, 42, &F::CaptureCurrentSpectrum),
    One(0x044E, 72, &F::CaptureCurrentSpectrum),
    One(0x0460, 90, &F::CaptureCurrentSpectrum),   // 25 words there are Max and Min
    One(0x23C0, 33, &F::CaptureTHDNew),
    Run(0x23E1, 7, 62, 62, &F::CaptureSpectrumNew),
    One(0x238C, 5, &F::CapturePhaseAngles),
};

const TTesmoRegisterBlock *FindTesmoRegisterBlock(quint16 StartAddr, int &RunIndex)
{
    for (const TTesmoRegisterBlock &Row : TesmoRegisterBlocks) {
        // Without the sign test a lower address one stride away would pass as part of a run: -42 %
        // 42 is 0 and -1 is below Blocks.
        const int Offset = int(StartAddr) - int(Row.Start);
        if (Offset < 0)
            continue;
        // A single block has Stride 0, so it is compared directly and nothing is divided by zero.
        // The bound on Blocks ends a run: 0x0A90 lies 14 * 42 past 0x0844, yet has its own row.
        if (Row.Blocks == 1 ? Offset == 0
                            : Offset % Row.Stride == 0 && Offset / Row.Stride < Row.Blocks) {
            RunIndex = Row.Blocks == 1 ? 0 : Offset / Row.Stride;
            return &Row;
        }
    }
    // RunIndex is left unset here, so it counts only with a non-null result.
    return nullptr;
}

int TesmoBlockLength(const TTesmoRegisterBlock &Row, int RunIndex, TTesmoFirmwareGen Gen,
                     int Model)
{
    if (Row.Length)
        return Row.Length(Gen, Model);
    return RunIndex % 2 == 0 ? Row.Words : Row.OddWords;
}
