// The dispatch table of the Varnik display decoder, and the decoder that walks it.
#include "series/varnik/VarnikDisplay.h"

#include "series/varnik/VarnikDisplayDecoders.h"
#include "series/varnik/VarnikFirmware.h"
#include "series/varnik/frmVarnikForm.h"
#include "shell/device/PageClasses.h"

#include <QHash>

namespace {

// Rows that only ask the view to act once the block is in.
void ThenEnableModulePages(const TVarnikBlock &, TVarnikDisplay &Display)
{
    // The row stands behind the page rows for 0x102E, so this action is listed after anything
    // their decoders add.
    Display.Actions << TVarnikViewAction::EnableModulePages;
}

void ThenShowWiringPanels(const TVarnikBlock &, TVarnikDisplay &Display)
{
    Display.Actions << TVarnikViewAction::ShowWiringPanels;
}

// The firmware rules of the pages follow a new identification.
void ThenNotifyPageCreated(const TVarnikBlock &, TVarnikDisplay &Display)
{
    // This is the last row for 0xF000, so the page decoders have already handled the new
    // identification when the action is added.
    Display.Actions << TVarnikViewAction::NotifyPageCreated;
}

// With Any the table tests no length, so the decoder must look at the size of Words before it
// reads a register.
constexpr TVarnikWordCount Any = {AnyWordCount, AnyWordCount};
// At 0x101D one register is taken only from a meter below 3.01 and three only from 3.01 on; a
// block of the other length matches no such row.
constexpr TVarnikWordCount OneBelow301ThreeFrom = {1, 3};

// ClassListNames compares these texts with the classes of the page on show, so a name that differs
// from the page's class leaves its rows without effect.
const char *const QBGeneral = "TFrameQB_BaseSettings";
const char *const QBGGeneral = "TFrameQBG_BaseSettings";
// Has no row at 0x1000; its page is served from 0x0FFD, 0x101D, 0x102F and 0x1038.
const char *const QBNGeneral = "TFrameQBN_BaseSettings";
// Two classes in one text; the blank between them is what separates the names.
const char *const IOModulesSettings = "TFrameQB_IOModules1Settings TFrameQB_IOModules2Settings";
const char *const Base = "TFrameQB_Base";
const char *const Energy = "TFrameQB_Energy";
// Shares 0x4349 and 0x4381 and their lengths with IOModules2, so the page class alone picks
// between the decoders of the two sets.
const char *const IOModules1 = "TFrameQB_IOModules1";
const char *const IOModules2 = "TFrameQB_IOModules2";
// The clock arrives as 7 registers from 0x103F or 6 from 0x1040; both end at 0x1045 and go to one
// decoder.
const char *const SystemStatus = "TFrameQB_SystemStatus";
const char *const MeterInfo = "TFrameQB_MeterInfo";
// Its blocks at 0x4062 and 0x40C8 also serve the voltage and current pages, which have decoders of
// their own.
const char *const THDTotal = "TFrameQB_THD_total";
const char *const Sequence = "TFrameQB_PhaseSequence";
// The four blocks join without a gap: 0x4136 + 91 = 0x4191, + 84 = 0x41E5, + 91 = 0x4240, and the
// last ends just before 0x4294.
const char *const MaxMin = "TFrameQB_MaxMin";
const char *const DataLog = "TFrameQBG_DataLog";
const char *const SumTime = "TFrameQBT_SumTimeEnergy";
const char *const UltimoTime = "TFrameQBT_UltimoTimeEnergy";
// The day schedules take two runs of seven starts: from 0x7844 to 0x7A3C there are 0x1F8 / 0x54 =
// 6 steps, and the starts of the run from 0x786E lie between them.
const char *const TOU = "TFrameQBT_TOUSettings";
// The years are laid out the same way, with five starts in each run: 0x7DE0 - 0x7B00 = 0x2E0,
// which is 4 steps of 0xB8.
const char *const Holidays = "TFrameQBT_TOUHolidaySettings";
const char *const Waveform = "TFrameQBV_Waveform";

// In start order; rows of one start are decoded in table order. A row without a decoder holds
// its block for a page that does not decode it yet.
const TVarnikDisplayRow Rows[] = {
    {0x0102, WordCount(13), "TFrameQB_NetModuleSettings", &ThenReloadSettings},
    {0x0200, WordCount(15), "TFrameQB_NetModuleSettings2", &ThenReloadSettings},
    {0x020F, WordCount(7), "TFrameQB_NetModuleSettings2", &ThenReloadSettings},
    {0x0216, WordCount(75), "TFrameQB_NetModuleSettings2", &ThenReloadSettings},
    {0x0261, WordCount(63), "TFrameQB_NetModuleSettings2", &ThenReloadSettings},
    {0x0400, WordCount(20), "TFrameQBN_BACnetModuleSettings", &ThenReloadSettings},
    {0x0FFD, WordCount(3), QBNGeneral, &ThenReloadSettings},
    {0x1000, WordCount(29), QBGeneral, &ReloadQBGeneralPage},
    {0x1000, WordCount(29), QBGGeneral, &ReloadQBGGeneralPage},
    {0x1000, WordCount(29), nullptr, &ThenShowWiringPanels},
    {0x101D, OneBelow301ThreeFrom, QBGeneral, &ReloadQBGeneralPage},
    {0x101D, OneBelow301ThreeFrom, QBGGeneral, &ReloadQBGGeneralPage},
    {0x101D, OneBelow301ThreeFrom, QBNGeneral, &ReloadQBNGeneralPage},
    {0x101D, OneBelow301ThreeFrom, SystemStatus, &DecodeSeal},
    {0x102E, WordCount(10), "TFrameQB_Alarm", &DecodeAlarmStatus},
    {0x102E, WordCount(10), "TFrameQB_SOE", &DecodeSOEPointer},
    {0x102E, WordCount(10), SystemStatus, &DecodeDeviceStatus},
    {0x102E, WordCount(10), "TFrameQB_AnalogInputSettings", &DecodeAnalogInputPresence},
    {0x102E, WordCount(10), nullptr, &ThenEnableModulePages},   // the presence flags are new
    {0x102F, OneBelow301ThreeFrom, QBGeneral, &ReloadQBGeneralPage},
    {0x102F, OneBelow301ThreeFrom, QBGGeneral, &ReloadQBGGeneralPage},
    {0x102F, OneBelow301ThreeFrom, QBNGeneral, &ReloadQBNGeneralPage},
    {0x1038, WordCount(1), QBNGeneral, &ThenReloadSettings},
    {0x103F, WordCount(7), SystemStatus, &DecodeDeviceClock},
    {0x1040, WordCount(6), SystemStatus, &DecodeDeviceClock},
    {0x1046, WordCount(88), "TFrameQB_AlarmSettings", &ThenReloadSettings},
    {0x109E, WordCount(40), IOModulesSettings, &ThenReloadSettings},
    {0x109E, WordCount(40), "TFrameQB_PulseInputSettings", &DecodePulseInputTypes},
    {0x10D0, WordCount(36), IOModulesSettings, &ThenReloadSettings},
    {0x1100, WordCount(2), "TFrameQBG_DataLog1Settings", &ThenReloadSettings},
    {0x1102, WordCount(117), "TFrameQBG_DataLog1Settings", &ThenReloadSettings},
    {0x11B2, WordCount(8), "TFrameQBG_DataLog1Settings", &ThenReloadSettings},
    {0x11C0, WordCount(2), "TFrameQBG_DataLog2Settings", &ThenReloadSettings},
    {0x11C2, WordCount(117), "TFrameQBG_DataLog2Settings", &ThenReloadSettings},
    {0x1272, WordCount(8), "TFrameQBG_DataLog2Settings", &ThenReloadSettings},
    {0x1280, WordCount(2), "TFrameQBG_DataLog3Settings", &ThenReloadSettings},
    {0x1282, WordCount(117), "TFrameQBG_DataLog3Settings", &ThenReloadSettings},
    {0x1332, WordCount(8), "TFrameQBG_DataLog3Settings", &ThenReloadSettings},
    {0x4000, WordCount(72), Base, &DecodeRealTime},
    {0x403C, WordCount(4), Sequence, &DecodeSequenceUnbalance},
    {0x4048, WordCount(18), Energy, &DecodeEnergyTotals},
    {0x405A, WordCount(8), THDTotal, &DecodeTHD},
    {0x4062, WordCount(102), "TFrameQB_THD_V", &DecodeVoltageSpectrum},
    {0x4062, WordCount(102), THDTotal, &DecodeVoltageTHD},
    {0x40C8, WordCount(99), "TFrameQB_THD_I", &DecodeCurrentSpectrum},
    {0x40C8, WordCount(99), THDTotal, &DecodeCurrentTHD},
    {0x4136, WordCount(91), MaxMin, &DecodeMaxima},
    {0x4191, WordCount(84), MaxMin, &DecodeMaxima},
    {0x41E5, WordCount(91), MaxMin, &DecodeMinima},
    {0x4240, WordCount(84), MaxMin, &DecodeMinima},
    {0x4294, WordCount(12), Sequence, &DecodeSequence},
    {0x42A0, WordCount(9), "TFrameQB_PhaseAngle", &DecodePhaseAngles},
    {0x42A9, WordCount(81), "TFrameQB_Alarm", &DecodeAlarmRecords},
    {0x42F9, WordCount(80), "TFrameQB_Alarm", &DecodeAlarmRecords},
    {0x4349, WordCount(56), IOModules1, &DecodeModuleCounters1},
    {0x4349, WordCount(56), IOModules2, &DecodeModuleCounters2},
    {0x4349, WordCount(56), Energy, &DecodePulseInputList},
    {0x4381, WordCount(24), IOModules1, &DecodeModuleAnalogs1},
    {0x4381, WordCount(24), IOModules2, &DecodeModuleAnalogs2},
    {0x4381, WordCount(24), Base, &DecodeAnalogInputRows},
    {0x4399, WordCount(80), "TFrameQB_SOE", &DecodeSOERecords},
    {0x43E9, WordCount(81), "TFrameQB_SOE", &DecodeSOERecords},
    {0x4500, Any, "TFrameQB_THD_V", &DecodeSpectrum32},
    {0x4560, Any, "TFrameQB_THD_I", &DecodeSpectrum32},
    {0x4600, WordCount(6), Base, &DecodeCurrentDemands},
    {0x4606, WordCount(21), MaxMin, &DecodeDemandMaxima},
    {0x4620, WordCount(30), Energy, &DecodePhaseEnergies},
    {0x6000, Any, "TFrameQBG_DataLog TFrameQBG_DataLog1Settings", &CheckDataLog1RecordSize},
    {0x6000, Any, "TFrameQBG_DataLog TFrameQBG_DataLog2Settings", &CheckDataLog2RecordSize},
    {0x6000, Any, "TFrameQBG_DataLog TFrameQBG_DataLog3Settings", &CheckDataLog3RecordSize},
    {0x6000, Any, nullptr, &ThenClearRecordSizeChecks},
    {0x6000, Any, DataLog, &DecodeDataLogHeader},   // 4 registers, or a window of records
    {0x6100, WordCount(12), DataLog, &DecodeDataLogStatus, 0x6300, 0x100},
    {0x7200, WordCount(52), SumTime, &DecodeTariffEnergies},
    {0x7232, WordCount(50), UltimoTime, &DecodeTariffEnergies},
    {0x7300, WordCount(50), SumTime, &DecodeTariffEnergies},
    {0x7332, WordCount(50), UltimoTime, &DecodeTariffEnergies},
    {0x7500, WordCount(96), SumTime, &DecodeTariffDemands},
    {0x7560, WordCount(64), SumTime, &DecodeTariffDemands},
    {0x7700, WordCount(24), TOU, &ThenReloadSettings},
    {0x7800, WordCount(15), TOU, &ThenReloadSettings},
    {0x7800, WordCount(15), TOU, &DecodeTOUFaultStatus},   // after the reload
    {0x7820, WordCount(36), TOU, &ThenReloadSettings},
    {0x7844, WordCount(43), TOU, &ThenReloadSettings, 0x7A3C, 0x54},   // the 14 day schedules, by turns
    {0x786E, WordCount(42), TOU, &ThenReloadSettings, 0x7A66, 0x54},
    {0x7A90, WordCount(46), TOU, &ThenReloadSettings},
    {0x7ABD, WordCount(45), TOU, &ThenReloadSettings},
    {0x7AEA, WordCount(3), Holidays, &ThenReloadSettings},
    {0x7B00, WordCount(93), Holidays, &ThenReloadSettings, 0x7DE0, 0xB8},   // the ten years, by turns
    {0x7B5C, WordCount(92), Holidays, &ThenReloadSettings, 0x7E3C, 0xB8},
    {0x8001, WordCount(13), "TFrameQBV_WaveSettings", &ThenReloadSettings},
    {0x801E, Any, Waveform, &DecodeWaveformLegacyList},   // 1 register, or a capture header
    {0x8021, WordCount(64), nullptr, &DecodeWaveformLegacySamples, 0x8C2E, 1},
    {0x8CFD, Any, "TFrameQBV_EventLog", &DecodeEventLog},   // 1 register, or a window of events
    {0x8E00, WordCount(68), Waveform, &DecodeWaveformWindow},
    {0x8E02, WordCount(2), Waveform, &DecodeWaveformStatus},
    {0xF000, WordCount(9), nullptr, &ThenKeepSettingsTree},   // the Settings tree, before the pages
    {0xF000, WordCount(9), MeterInfo, &DecodeMeterInfo},
    {0xF000, WordCount(9), Base, &DecodeDemandPanel},
    {0xF000, WordCount(9), "TFrameQB_BaseSettings TFrameQBG_BaseSettings", &DecodeBaudrate2Enabling},
    {0xF000, WordCount(9), QBGGeneral, &DecodeParityEnabling},
    {0xF000, WordCount(9), "TFrameQB_NetModuleSettings2", &DecodeNet2Enabling},
    {0xF000, WordCount(9), nullptr, &ThenNotifyPageCreated},
    {0xF009, WordCount(32), MeterInfo, &DecodeModuleList},
    {0xF040, WordCount(16), MeterInfo, &DecodeSerialNumber},
    {0xF050, WordCount(16), MeterInfo, &DecodeDeviceName},
    {0xF060, WordCount(3), "TFrameQB_NetModuleSettings", &ThenReloadSettings},
    {0xF112, WordCount(3), MeterInfo, &DecodeSystemFrequency},
    {0xF200, WordCount(3), "TFrameQB_IOModules1Settings", &DecodeModuleTypes},
    {0xF700, WordCount(100), Holidays, &ThenReloadSettings},
    {0xF764, WordCount(50), Holidays, &ThenReloadSettings},
    {0xFF00, WordCount(1), SystemStatus, &DecodeProfibusAddress},
};

bool StartHolds(const TVarnikDisplayRow &Row, quint16 Start)
{
    // Rows that leave Last and Stride at their default of 0 hold one start; the test also keeps
    // the remainder below from dividing by 0.
    if (Row.Last == 0 || Row.Stride == 0)
        return Start == Row.Start;
    // For the run from 0x7844 with stride 0x54, 0x7898 is held, as the difference is 0x54, while
    // 0x786E leaves 0x2A over and belongs to the run of its own row. The lower bound is tested
    // first, so the difference is not negative.
    return Start >= Row.Start && Start <= Row.Last && (Start - Row.Start) % Row.Stride == 0;
}

// The rows of the table for one start, found once: an answer walks only those. The starts are
// those of the program's own requests, a few dozen at most.
const QVector<const TVarnikDisplayRow *> &RowsStartingAt(quint16 Start)
{
    // Keeps its lists for the life of the program and is filled without a lock, so the callers
    // have to stay on one thread.
    static QHash<quint16, QVector<const TVarnikDisplayRow *>> Found;
    auto Known = Found.constFind(Start);
    // A start that no row holds is stored too, with an empty list, and is not searched for again.
    if (Known == Found.constEnd()) {
        QVector<const TVarnikDisplayRow *> Holding;
        for (const TVarnikDisplayRow &Row : Rows) {
            // Leaving out rows without a decoder here lets DecodeVarnikBlock call Decode without a
            // null test. Length, firmware and page class are not tested, since they can differ
            // from one block of this start to the next.
            if (Row.Decode && StartHolds(Row, Start))
                Holding << &Row;
        }
        Known = Found.insert(Start, Holding);
    }
    // The reference points into the hash, and a later insertion can move its entries, so a decoder
    // must not bring about a lookup of a new start while DecodeVarnikBlock walks the list.
    return *Known;
}

}  // namespace

std::span<const TVarnikDisplayRow> VarnikDisplayRows()
{
    return Rows;
}

bool VarnikDisplayRowHolds(const TVarnikDisplayRow &Row, quint16 Start, int WordCount,
                           const QString &Firmware)
{
    // Needed for callers that pick the row themselves; rows from RowsStartingAt have passed this
    // test already.
    if (!StartHolds(Row, Start))
        return false;
    const int Expected =
        VarnikFirmware::AtLeast(Firmware, "3.01") ? Row.Count.From301 : Row.Count.Below301;
    return Expected == AnyWordCount || Expected == WordCount;
}

// Runs each fitting row in table order over one shared Display. For nine registers at 0xF000 and a
// TFrameQB_Base page these are ThenKeepSettingsTree, DecodeDemandPanel and ThenNotifyPageCreated.
// With no fitting row the result stays empty.
TVarnikDisplay DecodeVarnikBlock(const TFormVarnikForm &Device, const QStringList &PageClasses,
                                 quint16 Start, const QVector<quint16> &Words)
{
    TVarnikDisplay Display;
    // Device and Words are held by reference, so the block is good only for the length of this
    // call.
    const TVarnikBlock Block{Device, Start, Words, PageClasses};
    for (const TVarnikDisplayRow *Row : RowsStartingAt(Start)) {
        if (!VarnikDisplayRowHolds(*Row, Start, int(Words.size()), Device.FirmwareText))
            continue;
        // The null test comes first: a row without classes runs for any page, even when there is
        // none.
        if (Row->PageClasses && !ClassListNames(Row->PageClasses, PageClasses))
            continue;
        Row->Decode(Block, Display);
    }
    return Display;
}

// Takes over only what the decoders filled in; an empty optional leaves the device's value alone.
// Page, Actions, Messages and DataLog are not handled here.
void StoreVarnikDisplay(TFormVarnikForm &Device, const TVarnikDisplay &Display)
{
    if (Display.SequenceWords) {
        Device.SequenceWords = *Display.SequenceWords;
        Device.SequenceWordsPresent = true;
    }
    if (Display.PhaseAnglesPresent)
        Device.PhaseAnglesPresent = true;
    if (Display.ModelCodeText)
        Device.ModelCodeText = *Display.ModelCodeText;
    if (Display.EventState)
        Device.SetEventState(*Display.EventState);
    // Undoes the mark that WriteDataLogSettings sets, for the logs whose check the header
    // answered.
    for (std::size_t L = 0; L < Display.DataLogSettingsChecked.size(); ++L)
        if (Display.DataLogSettingsChecked[L])
            Device.DataLogSettingsWritten[L] = false;
    if (Display.WaveformState)
        Device.SetWaveformState(*Display.WaveformState);
    // The new requests go behind those already waiting in the queue.
    Device.CommandQueue << Display.Requests;
}
