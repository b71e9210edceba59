#include "series/varnik/VarnikRegisterBlocks.h"

#include "series/varnik/frmVarnikForm.h"

namespace {

using F = TFormVarnikForm;

// A single block, a block with a second accepted length, a run of equal blocks, and a run
// whose even and odd blocks differ in length.
TVarnikRegisterBlock One(quint16 Start, int Words, TVarnikCapture Capture = nullptr)
{
    return {Start, Words, Words, 0, 1, 0, Capture};
}

TVarnikRegisterBlock Either(quint16 Start, int Words, int OtherWords,
                            TVarnikCapture Capture = nullptr)
{
    return {Start, Words, Words, OtherWords, 1, 0, Capture};
}

TVarnikRegisterBlock Run(quint16 Start, int Blocks, int Stride, int Words,
                         TVarnikCapture Capture = nullptr)
{
    return {Start, Words, Words, 0, Blocks, Stride, Capture};
}

TVarnikRegisterBlock Alternating(quint16 Start, int Blocks, int Stride, int EvenWords,
                                 int OddWords, TVarnikCapture Capture = nullptr)
{
    return {Start, EvenWords, OddWords, 0, Blocks, Stride, Capture};
}

}  // namespace

// Rows without a capture are captured by the settings, readings, tariff and module captures.
const QVector<TVarnikRegisterBlock> VarnikRegisterBlocks = {
    // Network modules and data-log settings.
    One(0x0102, 13, &F::CaptureNetModule),
    One(0x0200, 15, &F::CaptureNetModule2),
    One(0x020F, 7, &F::CaptureNetModule2),
    One(0x0216, 75, &F::CaptureNetModule2),
    Either(0x0261, 63, 73, &F::CaptureNetModule2),
    One(0x0400, 20, &F::CaptureBACnetModule),
    // General, I/O module and alarm settings.
    One(0x0FFD, 3),
    One(0x0FFF, 1),
    One(0x1000, 29),
    Either(0x101D, 1, 3),
    One(0x102E, 10),
    Either(0x102F, 1, 4),
    Run(0x1030, 2, 0x08, 1),
    One(0x1046, 88),
    One(0x109E, 40),
    One(0x10D0, 36),
    Run(0x1100, 3, 0xC0, 2, &F::CaptureDataLogHeader),
    Run(0x1102, 3, 0xC0, 117, &F::CaptureDataLogRegisterList),
    Run(0x11B2, 3, 0xC0, 8, &F::CaptureDataLogSchedule),
    // Readings and logging values.
    One(0x4000, 72),
    One(0x4048, 18),
    One(0x405A, 8),
    One(0x4062, 102),
    One(0x40C8, 99),
    One(0x42A0, 9),
    One(0x4349, 56),
    One(0x4381, 24),
    Run(0x4500, 2, 0x60, 96),
    One(0x4600, 6),
    One(0x4620, 30),
    // Tariff energies, time of use, holidays, waveform settings.
    One(0x7200, 52),
    One(0x7700, 24),
    One(0x7800, 15),
    One(0x7820, 36),
    Alternating(0x7844, 14, 42, 43, 42),
    One(0x7A90, 46),
    One(0x7ABD, 45),
    One(0x7AEA, 3),
    Alternating(0x7B00, 10, 92, 93, 92),
    One(0x8001, 13),
    // Identification.
    One(0xF000, 9, &F::CaptureIdentification),
    One(0xF060, 3, &F::CaptureNetModuleMAC),
    One(0xF112, 1, &F::CaptureFrequencyResolution),
    One(0xF1F0, 2, &F::CaptureCurrentInputKind),
    // Holiday codes.
    One(0xF700, 100),
    One(0xF764, 50),
};

const TVarnikRegisterBlock *FindVarnikRegisterBlock(quint16 StartAddr, int &RunIndex)
{
    for (const TVarnikRegisterBlock &Row : VarnikRegisterBlocks) {
        const int Offset = int(StartAddr) - int(Row.Start);
        if (Offset < 0)
            continue;
        if (Row.Blocks == 1 ? Offset == 0
                            : Offset % Row.Stride == 0 && Offset / Row.Stride < Row.Blocks) {
            RunIndex = Row.Blocks == 1 ? 0 : Offset / Row.Stride;
            return &Row;
        }
    }
    return nullptr;
}

bool VarnikBlockLengthFits(const TVarnikRegisterBlock &Row, int RunIndex, int Length)
{
    const int Expected = RunIndex % 2 == 0 ? Row.Words : Row.OddWords;
    return Length == Expected || (Row.OtherWords != 0 && Length == Row.OtherWords);
}
