/*
 * Maps the start register of an answered block to the form's capture function, through one table
 * of rows. FindVarnikRegisterBlock finds the row and the block's place in its run, and
 * VarnikBlockLengthFits then uses both to judge the length. The caller has to make the two checks
 * in that order before it calls the row's Capture. A new block needs only a new row, built by the
 * helper that suits its shape.
 */
#include "series/varnik/VarnikRegisterBlocks.h"

#include "series/varnik/frmVarnikForm.h"

#include <functional>

namespace {

using F = TFormVarnikForm;

// The capture Member, called with the form converted to the class that declares it: the
// member pointer keeps that class as its type, never the form's.
template <auto Member>
void Capture(F &Form, quint16 StartAddr, const QVector<quint16> &Values)
{
    // Member is a template argument, so each instance is a plain function that fits
    // TVarnikCapture. std::invoke accepts the form for a member of one of its bases.
    std::invoke(Member, Form, StartAddr, Values);
}

// A single block, a block with a second accepted length, a run of equal blocks, and a run
// whose even and odd blocks differ in length.
TVarnikRegisterBlock One(quint16 Start, int Words, TVarnikCapture Capture = nullptr)
{
    // OddWords repeats Words, and the stride of 0 is never used because Blocks is 1.
    return {Start, Words, Words, 0, 1, 0, Capture};
}

// For a block that is read in two lengths: the row at 0x101D takes 1 or 3 words, but not 2.
TVarnikRegisterBlock Either(quint16 Start, int Words, int OtherWords,
                            TVarnikCapture Capture = nullptr)
{
    return {Start, Words, Words, OtherWords, 1, 0, Capture};
}

// The run at 0x1100 with 3 blocks and stride 0xC0 starts blocks at 0x1100, 0x11C0 and 0x1280.
TVarnikRegisterBlock Run(quint16 Start, int Blocks, int Stride, int Words,
                         TVarnikCapture Capture = nullptr)
{
    return {Start, Words, Words, 0, Blocks, Stride, Capture};
}

// Even and odd count from 0, so the first block has EvenWords. In the run at 0x7844 the stride is
// 42 and even blocks have 43 words, so their last word is also the first word of the next block,
// at 0x786E.
TVarnikRegisterBlock Alternating(quint16 Start, int Blocks, int Stride, int EvenWords,
                                 int OddWords, TVarnikCapture Capture = nullptr)
{
    return {Start, EvenWords, OddWords, 0, Blocks, Stride, Capture};
}

}  // namespace

// Rows without a capture only reach the view.
const QVector<TVarnikRegisterBlock> VarnikRegisterBlocks = {
    // Network modules and data-log settings.
    One(0x0102, 13, Capture<&F::CaptureNetModule>),
    One(0x0200, 15, Capture<&F::CaptureNetModule2>),
    One(0x020F, 7, Capture<&F::CaptureNetModule2>),
    One(0x0216, 75, Capture<&F::CaptureNetModule2>),
    Either(0x0261, 63, 73, Capture<&F::CaptureNetModule2>),
    One(0x0400, 20, Capture<&F::CaptureBACnetModule>),
    // General, I/O module and alarm settings.
    One(0x0FFD, 3, Capture<&F::CaptureProtocolParity1>),
    One(0x0FFF, 1, Capture<&F::CaptureParity1>),
    One(0x1000, 29, Capture<&F::CaptureGeneral>),
    Either(0x101D, 1, 3, Capture<&F::CaptureReadingType>),
    One(0x102E, 10, Capture<&F::CaptureModulePresence>),
    Either(0x102F, 1, 4, Capture<&F::CaptureChannel2>),
    One(0x1030, 1, Capture<&F::CaptureParity2>),
    One(0x1038, 1, Capture<&F::CaptureProtocol2>),
    One(0x1046, 88, Capture<&F::CaptureAlarmSettings>),
    One(0x109E, 40, Capture<&F::CaptureIOModuleSettings>),
    One(0x10D0, 36, Capture<&F::CaptureTransferCurves>),
    Run(0x1100, 3, 0xC0, 2, Capture<&F::CaptureDataLogHeader>),
    Run(0x1102, 3, 0xC0, 117, Capture<&F::CaptureDataLogRegisterList>),
    Run(0x11B2, 3, 0xC0, 8, Capture<&F::CaptureDataLogSchedule>),
    // Readings and logging values.
    One(0x4000, 72, Capture<&F::CaptureRealTime>),
    One(0x4048, 18, Capture<&F::CaptureEnergyTotals>),
    One(0x405A, 8, Capture<&F::CaptureTHD>),
    One(0x4062, 102, Capture<&F::CaptureVoltageHarmonics>),
    One(0x40C8, 99, Capture<&F::CaptureCurrentHarmonics>),
    One(0x42A0, 9, Capture<&F::CapturePhaseAngles>),
    One(0x4349, 56, Capture<&F::CaptureInputCounters>),
    One(0x4381, 24, Capture<&F::CaptureAnalogInputs>),
    Run(0x4500, 2, 0x60, 96, Capture<&F::CaptureHarmonics32>),
    One(0x4600, 6, Capture<&F::CaptureCurrentDemands>),
    One(0x4620, 30, Capture<&F::CapturePhaseEnergies>),
    // Tariff energies, time of use, holidays, waveform settings.
    One(0x7200, 52, Capture<&F::CaptureTariffEnergies>),
    One(0x7700, 24, Capture<&F::CaptureDaylightSaving>),
    One(0x7800, 15, Capture<&F::CaptureTOUGeneral>),
    One(0x7820, 36, Capture<&F::CaptureSeasons>),
    Alternating(0x7844, 14, 42, 43, 42, Capture<&F::CaptureDaySchedule>),
    One(0x7A90, 46, Capture<&F::CaptureHolidays>),
    One(0x7ABD, 45, Capture<&F::CaptureHolidays>),
    One(0x7AEA, 3, Capture<&F::CaptureHolidayRange>),
    Alternating(0x7B00, 10, 92, 93, 92, Capture<&F::CaptureYearHolidays>),
    One(0x8001, 13, Capture<&F::CaptureWaveformSettings>),
    // Identification.
    One(0xF000, 9, Capture<&F::CaptureIdentification>),
    One(0xF060, 3, Capture<&F::CaptureNetModuleMAC>),
    One(0xF112, 1, Capture<&F::CaptureFrequencyResolution>),
    One(0xF1F0, 2, Capture<&F::CaptureCurrentInputKind>),
    // Holiday codes.
    One(0xF700, 100, Capture<&F::CaptureHolidayDates>),
    One(0xF764, 50, Capture<&F::CaptureHolidaySchedules>),
};

// Matches block starts only; an address inside a block finds nothing. The first matching row wins,
// and RunIndex is left unchanged when the result is nullptr.
const TVarnikRegisterBlock *FindVarnikRegisterBlock(quint16 StartAddr, int &RunIndex)
{
    for (const TVarnikRegisterBlock &Row : VarnikRegisterBlocks) {
        const int Offset = int(StartAddr) - int(Row.Start);
        if (Offset < 0)
            continue;
        // Single blocks are tested apart because their stride is 0 and the remainder would divide
        // by zero. For 0x1280 in the run at 0x1100 the offset is 0x180, which gives k = 2; 0x1340
        // would give 3 and is past the end.
        if (Row.Blocks == 1 ? Offset == 0
                            : Offset % Row.Stride == 0 && Offset / Row.Stride < Row.Blocks) {
            RunIndex = Row.Blocks == 1 ? 0 : Offset / Row.Stride;
            return &Row;
        }
    }
    return nullptr;
}

// RunIndex must be the one found for this Row. Block 1 of the run at 0x7844 must have 42 words,
// block 0 must have 43.
bool VarnikBlockLengthFits(const TVarnikRegisterBlock &Row, int RunIndex, int Length)
{
    const int Expected = RunIndex % 2 == 0 ? Row.Words : Row.OddWords;
    // The test for 0 keeps an empty block from matching a row that has no second length.
    return Length == Expected || (Row.OtherWords != 0 && Length == Row.OtherWords);
}
