// The dispatch table of the Tesmo display decoder, and the decoder that walks it.
#include "series/tesmo/TesmoDisplay.h"

#include "series/tesmo/TesmoDisplayDecoders.h"
#include "series/tesmo/frmTesmoForm.h"
#include "shell/device/PageClasses.h"

namespace {

// These strings go into the PageClasses field of the rows: one or more class names separated by
// blanks, of which the page on show must match one. The compiler does not check the names, so a
// class that is renamed must be renamed here too.
const char *const QFBase = "TFrameQF_Base TFrameQC_Base";
const char *const QCBase = "TFrameQC_Base";
const char *const QDBase = "TFrameQD_Base";
const char *const RTEnergy = "TFrameQC_RTEnergy";
const char *const EnergyTHD = "TFrameQF_EnergyTHD";
const char *const DIDO = "TFrameQC_DIDO";
// Both older information pages share most rows. For the clock at 0184 the register count picks the
// decoder: 6 registers go to the one without a weekday, 7 to the other.
const char *const OldInfo = "TFrameQF_MeterInfo TFrameQC_MeterInfo";
const char *const QFInfo = "TFrameQF_MeterInfo";
const char *const QCInfo = "TFrameQC_MeterInfo";
const char *const NewInfo = "TFrameQF3_MeterInfo";
const char *const AnyInfo = "TFrameQF_MeterInfo TFrameQC_MeterInfo TFrameQF3_MeterInfo";
const char *const SOE = "TFrameQC_SOE";
// Start 1000 is also used by the general settings from "3.01". The count (96 or 45), the page
// class and the gate keep the two blocks apart.
const char *const MaxMin = "TFrameQC_MaxMin";
const char *const QCOutput = "TFrameQC_OutputSettings";
// This page and the output settings page both take the two registers at 03D0; the class of the
// page on show decides which row applies.
const char *const PulseInput = "TFrameQC_PulseInputSettings";
// The 15-register blocks at 0800 and 1120 have two rows each for this page: the reload stands
// first and the fault status second, and that order must stay.
const char *const TOU = "TFrameQC_TOUSettings";
const char *const Holidays = "TFrameQC_TOUHolidaySettings";
const char *const NetModule = "TFrameQFN_NetModuleSettings";
const char *const NetModule2 = "TFrameQFN_NetModuleSettings2";
const char *const QF3General = "TFrameQF3_BaseSettings";
// Below "2.01" the voltage spectrum at 0406 comes in two lengths, 43 and 73 registers, and the
// count alone chooses between their decoders.
const char *const OldVoltageSpectrum = "TFrameQF_THD_V";
const char *const SumTime = "TFrameQC_SumTimeEnergy";
const char *const SumTime3 = "TFrameQF3_SumTimeEnergy";
const char *const UltimoTime3 = "TFrameQF3_UltimoTimeEnergy";
const char *const Sequence3 = "TFrameQF3_PhaseSequence";

// Stands in the table as the decoder of settings blocks, whose values the page takes from the
// image and not from the block.
const auto Reload = &ThenReloadSettings;
// Its rows name no page class, so they apply whatever page is on show. They stand after the reload
// rows of the same start, so a settings page is reloaded before the wiring is applied again.
const auto Wiring = &ThenShowWiringPanels;
// Short names for the gates, needed where the maps use one start register for different blocks.
constexpr TTesmoCountGate Below201 = TTesmoCountGate::Below201;
constexpr TTesmoCountGate From201 = TTesmoCountGate::From201;
// The lists of the Max and Min page have the rows of their own map only.
constexpr TTesmoCountGate Below301 = TTesmoCountGate::Below301;
constexpr TTesmoCountGate From301 = TTesmoCountGate::From301;

// In the order of the start registers, the block of the map below "3.01" before the same block
// of the map from "3.01"; rows of one start are decoded in table order. A row without a
// decoder holds its block for a page that does not decode it yet.
const TTesmoDisplayRow Rows[] = {
    {0x0100, 13, "TFrameQF_BaseSettings", Reload},
    {0x0100, 20, "TFrameQC_BaseSettings", Reload},
    {0x0100, 19, "TFrameQD_BaseSettings", Reload},
    {0x0100, TesmoAnyCount, nullptr, Wiring},   // the wiring was just taken from the block
    {0x0130, 37, QFBase, &DecodeRealTimeWords},
    {0x0130, 37, QDBase, &DecodeRealTimeWordsD},
    {0x0156, 10, EnergyTHD, &DecodeEnergyTotalsTHD},
    {0x0156, 10, RTEnergy, &DecodeEnergyTotals},
    {0x0160, 30, RTEnergy, &DecodePhaseEnergies},
    {0x0180, 4, OldInfo, &DecodeRunTimes},
    {0x0184, 6, QFInfo, &DecodeClockNoWeekday},
    {0x0184, 7, OldInfo, &DecodeClock},
    {0x0200, 50, SumTime, &DecodeTariffMajorEnergies},
    {0x0232, 50, "TFrameQC_UltimoTimeEnergy", &DecodeTariffMajorEnergies},
    {0x0300, 51, SOE, &DecodeSOEFirstRecords},
    {0x3200, 51, SOE, &DecodeSOEFirstRecords},
    {0x0332, 50, SOE, &DecodeSOELastRecords},
    {0x3232, 50, SOE, &DecodeSOELastRecords},
    {0x0385, 1, SOE, &DecodeNewestRecordNumber},
    {0x32C5, 1, SOE, &DecodeNewestRecordNumber},
    {0x03A0, 8, DIDO, &DecodeDICounters},
    {0x03A0, 8, RTEnergy, &DecodePulseInputRows},
    {0x2160, 8, DIDO, &DecodeDICounters},
    {0x2160, 8, RTEnergy, &DecodePulseInputRows},
    {0x03C0, 14, "TFrameQF_OutputSettings", Reload},
    {0x03C0, 13, QCOutput, Reload},
    {0x03CD, 3, QCOutput, Reload},
    {0x03D0, 2, QCOutput, Reload},
    {0x03D0, 2, PulseInput, &DecodePulseInputTypes},
    {0x0400, 6, "TFrameQF_EnergyTHD TFrameQFN_THD_V TFrameQFN_THD_I", &DecodeTHDLabels},
    {0x0406, 43, OldVoltageSpectrum, &DecodeVoltageSpectrum15, 0, 0, Below201},
    {0x0406, 73, OldVoltageSpectrum, &DecodeVoltageSpectrum25, 0, 0, Below201},
    {0x0406, 91, "TFrameQFN_THD_V", &DecodeVoltageSpectrum31, 0, 0, From201},
    {0x0430, 42, "TFrameQF_THD_I", &DecodeCurrentSpectrum15},
    {0x044E, 72, "TFrameQF_THD_I", &DecodeCurrentSpectrum25},
    {0x0460, 90, "TFrameQFN_THD_I", &DecodeCurrentSpectrum31},
    {0x0460, 25, MaxMin, &DecodeMaxMinNoStamps, 0, 0, Below301},
    {0x047C, 2, QFInfo, &DecodeDeviceRunTime},
    {0x0500, 120, SumTime, &DecodeTariffMajorDemands},
    {0x0700, 24, TOU, Reload},
    {0x1100, 24, TOU, Reload},
    {0x0800, 15, TOU, Reload},
    {0x0800, 15, TOU, &DecodeTOUFaultStatus},   // the fault word, after the reload
    {0x1120, 15, TOU, Reload},
    {0x1120, 15, TOU, &DecodeTOUFaultStatus},
    {0x0820, 36, TOU, Reload},
    {0x1140, 36, TOU, Reload},
    {0x0844, 43, TOU, Reload, 0x0A3C, 0x54},   // the 14 day schedules, by turns
    {0x086E, 42, TOU, Reload, 0x0A66, 0x54},
    {0x1164, 43, TOU, Reload, 0x135C, 0x54},
    {0x118E, 42, TOU, Reload, 0x1386, 0x54},
    {0x0A90, 46, TOU, Reload},
    {0x13B0, 46, TOU, Reload},
    {0x0ABD, 45, TOU, Reload},
    {0x13DD, 45, TOU, Reload},
    {0x0AEA, 3, Holidays, Reload},
    {0x112F, 3, Holidays, Reload},
    {0x0B00, 93, Holidays, Reload, 0x0DE0, 0xB8},   // the ten years, by turns
    {0x0B5C, 92, Holidays, Reload, 0x0E3C, 0xB8},
    {0x1500, 93, Holidays, Reload, 0x17E0, 0xB8},
    {0x155C, 92, Holidays, Reload, 0x183C, 0xB8},
    {0x1000, 96, MaxMin, &DecodeMaxMinValueFirst, 0, 0, Below301},
    {0x1000, 45, QF3General, Reload},
    {0x1000, 45, nullptr, Wiring},
    {0x1080, 6, QF3General, Reload},
    {0x1900, 17, "TFrameQF3_OutputSettings", Reload},
    {0x1900, 17, PulseInput, &DecodePulseInputTypes},
    {0x2002, 13, NetModule, Reload},
    {0x1C03, 13, NetModule, Reload},
    {0xF060, 3, NetModule, Reload},
    {0x2100, 15, NetModule2, Reload},
    {0x1D00, 15, NetModule2, Reload},
    {0x210F, 7, NetModule2, Reload},
    {0x1D0F, 7, NetModule2, Reload},
    {0x2116, 75, NetModule2, Reload},
    {0x1D16, 75, NetModule2, Reload},
    {0x2161, 63, NetModule2, Reload},
    {0x1D61, 73, NetModule2, Reload},
    {0x2020, 2, Sequence3, &DecodeSequenceUnbalance},
    {0x2080, 84, RTEnergy, &DecodeEnergies},
    {0x2180, 98, QCBase, &DecodeRealTimeFloats},
    {0x2180, 98, QDBase, &DecodeRealTimeFloatsD},
    {0x2280, 13, NewInfo, &DecodeClockAndRunTimes},
    {0x22C0, 3, NewInfo, &DecodeWiringSealAndTariff},
    {0x22C3, 1, "TFrameQF3_Alarm", &DecodeNewestRecordNumber},
    {0x22C4, 1, "TFrameQF3_PQEvent", &DecodeNewestRecordNumber},
    {0x2380, 12, Sequence3, &DecodeSequenceComponents},
    {0x238C, 5, "TFrameQF3_PhaseAngle", &DecodePhaseAngles},
    {0x23C0, 33, "TFrameQF3_THD_total", &DecodeTHDPage},
    {0x23E1, 62, "TFrameQF3_THD_V", &DecodeVoltagePhaseSpectrum, 0x245D, 0x3E},   // phases A, B, C
    {0x249B, 62, "TFrameQF3_THD_I", &DecodeCurrentPhaseSpectrum, 0x2555, 0x3E},   // A, B, C, I4
    {0x3000, 124, MaxMin, &DecodeMaxima, 0, 0, From301},
    {0x307C, 96, MaxMin, &DecodeMinima, 0, 0, From301},
    {0x3300, 112, "TFrameQF3_Alarm", &DecodeAlarmRecords},
    {0x3400, 80, "TFrameQF3_PQEvent", &DecodePQEventRecords},
    {0x3500, 80, SumTime3, &DecodeQuantityMajorEnergies, 0x35A0, 0x50},   // accumulated Ep, Eq, Es
    {0x3800, 80, SumTime3, &DecodeQuantityMajorEnergies, 0x38A0, 0x50},   // incremental Ep, Eq, Es
    {0x35F0, 80, UltimoTime3, &DecodeQuantityMajorEnergies, 0x3690, 0x50},
    {0x38F0, 80, UltimoTime3, &DecodeQuantityMajorEnergies, 0x3990, 0x50},
    {0x3B00, 100, "TFrameQF3_TouDemand", &DecodeQuantityMajorDemands, 0x3B64, 0x64},
    {0xF000, 9, QFInfo, &DecodeIdentificationQF},
    {0xF000, 9, QCInfo, &DecodeIdentificationQC},
    {0xF000, 9, NewInfo, &DecodeIdentificationQF3},
    {0xF009, 1, QFInfo, &DecodeDeviceTemperature},
    {0xF010, 4, OldInfo, &DecodeModuleOld},
    {0xF025, 4, OldInfo, &DecodeModuleOld},
    {0xF025, 7, NewInfo, &DecodeModuleNew},
    {0xF040, 16, AnyInfo, &DecodeSerialNumber},
    {0xF068, 40, NewInfo, &DecodeVendorTexts},
    {0xF100, 3, OldInfo, &DecodeSystemFrequency},
    {0xF600, 100, Holidays, Reload},
    {0xF664, 50, Holidays, Reload},
    {0xFF00, TesmoAnyCount, OldInfo, &DecodeProfibusAddress},
};

// Tells whether a block's start belongs to the row, either its single start or one step of its
// run. The run from 0844 to 0A3C by 54 (hexadecimal) holds 0898, but not 086E: that lies 2A
// further on, no multiple of 54, and belongs to the neighbouring row.
bool StartHolds(const TTesmoDisplayRow &Row, quint16 Start)
{
    // A run needs both an end and a stride. Returning here also keeps a stride of 0 away from the
    // remainder below.
    if (Row.Last == 0 || Row.Stride == 0)
        return Start == Row.Start;
    // The lower bound is tested first, so the difference is never negative when the remainder is
    // taken.
    return Start >= Row.Start && Start <= Row.Last && (Start - Row.Start) % Row.Stride == 0;
}

// The gates test only the two outer generations. A meter between "2.01" and "3.01" therefore
// passes both From201 and Below301, and so would a generation added to the enum later.
bool GateHolds(TTesmoCountGate Gate, TTesmoFirmwareGen Gen)
{
    switch (Gate) {
    case TTesmoCountGate::Below201: return Gen == fgBefore201;
    case TTesmoCountGate::From201: return Gen != fgBefore201;
    case TTesmoCountGate::Below301: return Gen != fgFrom301;
    case TTesmoCountGate::From301: return Gen == fgFrom301;
    default: return true;
    }
}

}  // namespace

// The span refers to the static table itself, so it stays valid and nothing is copied.
std::span<const TTesmoDisplayRow> TesmoDisplayRows()
{
    return Rows;
}

// Start, gate and count must all agree; the page class is left to DecodeTesmoBlock. A block of 96
// registers at 1000 is held by the Max and Min row only for a meter below "3.01", while one of 45
// is held by the general settings and wiring rows.
bool TesmoDisplayRowHolds(const TTesmoDisplayRow &Row, quint16 Start, int WordCount,
                          TTesmoFirmwareGen Gen)
{
    if (!StartHolds(Row, Start) || !GateHolds(Row.Gate, Gen))
        return false;
    // The count must be exact, because the decoders read the registers of their row without
    // further length tests.
    return Row.Count == TesmoAnyCount || Row.Count == WordCount;
}

// Lists the starts that StartHolds accepts, so the two must treat Last and Stride alike. The
// voltage phase spectra give 23E1, 241F and 245D.
QVector<quint16> TesmoDisplayRowStarts(const TTesmoDisplayRow &Row)
{
    QVector<quint16> Starts{Row.Start};
    // The counter is an int, so a step beyond FFFF ends the loop instead of wrapping round to a
    // low register.
    if (Row.Last != 0 && Row.Stride != 0)
        for (int Start = Row.Start + Row.Stride; Start <= Row.Last; Start += Row.Stride)
            Starts << quint16(Start);
    return Starts;
}

// Walks the whole table without stopping at the first match, since one block can serve several
// rows. With the TOU page on show, 15 registers at 0800 first ask for the reload and then give the
// fault message.
void DecodeTesmoBlock(const TFormTesmoForm &Device, const QStringList &PageClasses, quint16 Start,
                      const QVector<quint16> &Words, TTesmoDisplay &Display)
{
    // The block keeps references to the device and the words, not copies, so it is valid only
    // during this call and a decoder must not store it.
    const TTesmoBlock Block{Device, Start, Words};
    // Read once, so that the gates of all rows are judged by the same register map.
    const TTesmoFirmwareGen Gen = Device.FirmwareGen();
    for (const TTesmoDisplayRow &Row : Rows) {
        // A row may hold a block without having a decoder; it is passed over here, before the null
        // pointer could be called.
        if (!Row.Decode || !TesmoDisplayRowHolds(Row, Start, int(Words.size()), Gen))
            continue;
        // A row without page classes goes on even when the list is empty, that is, with no page on
        // show. The null test has to come first, as ClassListNames would otherwise be given a null
        // list.
        if (Row.PageClasses && !ClassListNames(Row.PageClasses, PageClasses))
            continue;
        // The rows share one Display, so a later row adds to what the earlier ones left there and
        // the table order decides the outcome.
        Row.Decode(Block, Display);
    }
}
