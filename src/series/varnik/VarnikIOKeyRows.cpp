#include "series/varnik/VarnikIOKeyRows.h"

#include "shell/settingsfile/SettingsWordFields.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

using KeyGroup = TVarnikGroup;
using KeyCoding = TVarnikCoding;
using Sent = TFieldSent;

// A key, or a run of Count keys numbered 1..Count: the bits of one register from bit Part on,
// or registers one after another.
struct TKeyRun
{
    TVarnikKeyRow Row;
    int Count = 0;
};

// What a meter's word gives: any word (a code a page's list may lack, a number the capture shows
// as its word), the same counted from 1, a point in its quantity's unit, which the writers
// convert with the meter's ratios.
const TFieldLimit AnyWord = {.Key = nullptr, .Sent = Sent::Word};
constexpr TFieldLimit CodeUpTo(double Max)
{
    return {.Key = nullptr, .Max = Max, .Sent = Sent::Word};
}
// An input type is a bit of its module's word, which the capture gives as 0 or 1.
const TFieldLimit BitLimit = {.Key = nullptr, .Max = 1};
const TFieldLimit SlopeLimit = {.Key = nullptr, .Max = 1, .Sent = Sent::WordLessOne};
const TFieldLimit PointLimit = {.Key = nullptr, .Min = -AnyFiniteNumber, .Max = AnyFiniteNumber};

constexpr TVarnikKeyRow ModuleRow(const char *Key, quint16 Register, KeyCoding Coding,
                                  const char *Control, TFieldLimit Limit,
                                  const char *Selector = nullptr)
{
    return {.Key = Key, .Group = KeyGroup::IOModules, .Register = Register, .Coding = Coding,
            .Control = Control, .Selector = Selector, .Limit = Limit};
}

// Module set 1 ("%1" the set), in file order; "%2" numbers the inputs of a type register and
// the points of a transfer curve. A relay's output mode is the page's radio pair.
const TKeyRun ModuleKeys[] = {
    {ModuleRow("M1%1_DI%2Type", 0x109E, KeyCoding::CodeBit, "RadioGroupM1%1_DI%2Type", BitLimit), 6},
    {ModuleRow("M1%1_DIPulseConst", 0x109F, KeyCoding::Number, "EditM1%1_DIPulseConst", AnyWord)},
    {ModuleRow("M1%1_ROType", 0x10A0, KeyCoding::Code, "RadioGroupM1%1_ROWorkings", CodeUpTo(1))},
    {ModuleRow("M1%1_ROOutput", 0x10A1, KeyCoding::Code, nullptr, CodeUpTo(1))},
    {ModuleRow("M1%1_ROMomentaryOnTime", 0x10A2, KeyCoding::Number, "EditM1%1_ROPulseWidth",
               AnyWord)},
    {ModuleRow("M2%1_DI%2Type", 0x10A3, KeyCoding::CodeBit, "RadioGroupM2%1_DI%2Type", BitLimit), 4},
    {ModuleRow("M2%1_DIPulseConst", 0x10A4, KeyCoding::Number, "EditM2%1_DIPulseConst", AnyWord)},
    {ModuleRow("M2%1_DOType", 0x10A5, KeyCoding::Code, "RadioGroupM2%1_DOWorkings", CodeUpTo(1))},
    {ModuleRow("M2%1_DOPulseWidth", 0x10A6, KeyCoding::Number, "EditM2%1_DOPulseWidth", AnyWord)},
    {ModuleRow("M2%1_DO1Output", 0x10A7, KeyCoding::Code, "ComboM2%1_DO1Output", CodeUpTo(4))},
    {ModuleRow("M2%1_DO2Output", 0x10A8, KeyCoding::Code, "ComboM2%1_DO2Output", CodeUpTo(4))},
    {ModuleRow("M2%1_AOType", 0x10A9, KeyCoding::Code, "ComboM2%1_AOType", CodeUpTo(3))},
    {ModuleRow("M2%1_AO1Object", 0x10C2, KeyCoding::Code, "ComboM2%1_AO1RawCh", CodeUpTo(65535))},
    {ModuleRow("M2%1_AO2Object", 0x10C3, KeyCoding::Code, "ComboM2%1_AO2RawCh", CodeUpTo(65535))},
    {ModuleRow("M2%1_AO1Slope", 0x10D0, KeyCoding::CodeLessOne, "ComboM2%1_AO1Slope", SlopeLimit)},
    {ModuleRow("M2%1_AO1InputPoint%2", 0x10D1, KeyCoding::AOInput, "EditM2%1_AO1InputPoint%2",
               PointLimit, "M2%1_AO1Object"), 4},
    {ModuleRow("M2%1_AO1OutputPoint%2", 0x10D5, KeyCoding::AOOutput, "EditM2%1_AO1OutputPoint%2",
               PointLimit, "M2%1_AOType"), 4},
    {ModuleRow("M2%1_AO2Slope", 0x10D9, KeyCoding::CodeLessOne, "ComboM2%1_AO2Slope", SlopeLimit)},
    {ModuleRow("M2%1_AO2InputPoint%2", 0x10DA, KeyCoding::AOInput, "EditM2%1_AO2InputPoint%2",
               PointLimit, "M2%1_AO2Object"), 4},
    {ModuleRow("M2%1_AO2OutputPoint%2", 0x10DE, KeyCoding::AOOutput, "EditM2%1_AO2OutputPoint%2",
               PointLimit, "M2%1_AOType"), 4},
    {ModuleRow("M3%1_DI%2Type", 0x10AA, KeyCoding::CodeBit, "RadioGroupM3%1_DI%2Type", BitLimit), 4},
    {ModuleRow("M3%1_DIPulseConst", 0x10AB, KeyCoding::Number, "EditM3%1_DIPulseConst", AnyWord)},
    {ModuleRow("M3%1_ROType", 0x10AC, KeyCoding::Code, "RadioGroupM3%1_ROWorkings", CodeUpTo(1))},
    {ModuleRow("M3%1_ROOutput", 0x10AD, KeyCoding::Code, nullptr, CodeUpTo(1))},
    {ModuleRow("M3%1_ROMomentaryOnTime", 0x10AE, KeyCoding::Number, "EditM3%1_ROPulseWidth",
               AnyWord)},
    {ModuleRow("M3%1_AIType", 0x10AF, KeyCoding::Code, "ComboM3%1_AIType", CodeUpTo(3))},
};

constexpr TVarnikKeyRow WaveRow(const char *Key, quint16 Register, KeyCoding Coding,
                                const char *Control, TFieldLimit Limit = {.Key = nullptr})
{
    return {.Key = Key, .Group = KeyGroup::Waveform, .Register = Register, .Coding = Coding,
            .Control = Control, .Limit = Limit};
}

// The triggers on the 14 inputs of module set 1 ("%1" the input), then the thresholds; the
// word at 0x800A holds no setting.
const TKeyRun WaveKeys[] = {
    {WaveRow("DI11%1Wave", 0x8001, KeyCoding::CodePair, "ComboDI11%1", {.Key = nullptr, .Max = 3}), 6},
    {WaveRow("DI21%1Wave", 0x8002, KeyCoding::CodePair, "ComboDI21%1", {.Key = nullptr, .Max = 3}), 4},
    {WaveRow("DI31%1Wave", 0x8003, KeyCoding::CodePair, "ComboDI31%1", {.Key = nullptr, .Max = 3}), 4},
    {WaveRow("RatedUWave", 0x8004, KeyCoding::Number, "EditRatedU", AnyWord)},
    {WaveRow("RatedIWave", 0x800B, KeyCoding::Thousandths, "EditRatedI", {.Key = nullptr, .Max = 65.535})},
    {WaveRow("VSagEnabled", 0x8005, KeyCoding::Flag, "CheckVSag")},
    {WaveRow("VSagLevel", 0x8006, KeyCoding::Number, "EditSAGLevel", AnyWord)},
    {WaveRow("VSagHalfcycle", 0x8007, KeyCoding::Number, "EditSAGHalfcycle", AnyWord)},
    {WaveRow("VSwellEnabled", 0x8008, KeyCoding::Flag, "CheckVSwell")},
    {WaveRow("VSwellValue", 0x8009, KeyCoding::Number, "EditVSwell", AnyWord)},
    {WaveRow("OverCurrentEnabled", 0x800C, KeyCoding::Flag, "CheckOverCurrent")},
    {WaveRow("OverCurrentValue", 0x800D, KeyCoding::Number, "EditOverCurrent", AnyWord)},
};

// The keys of an input ("%1" its number), in file order, and what an empty value reads as; the
// offset only an analog input's.
struct TInputKey
{
    const char *Key;
    KeyCoding Coding;
    const char *Default = nullptr;
    bool AnalogOnly = false;
};
const TInputKey InputKeyRows[] = {
    {"%1_Name", KeyCoding::Label},
    {"%1_Category", KeyCoding::Label},
    {"%1_Unit", KeyCoding::Label},
    {"%1_Ratio", KeyCoding::Scale, "1"},
    {"%1_Offset", KeyCoding::Scale, "0", true},
};

int BitWidth(KeyCoding Coding)
{
    switch (Coding) {
    case KeyCoding::Bit:
    case KeyCoding::CodeBit: return 1;
    case KeyCoding::CodePair: return 2;
    default: return 0;
    }
}

// The rows of Run, Offset registers on: numbered Number ("%1") where not 0, and each of a run
// by its number ("%2" after a Number, else "%1"), a row of bits moving by its width, any other
// by a register.
TVarnikKeyRow RunRow(const TKeyRun &Run, int Number, int N)
{
    if (Number)
        return SettingsKeyRows::Numbered(Run.Row, Number, Run.Count ? N : 0);
    return Run.Count ? SettingsKeyRows::Numbered(Run.Row, N) : Run.Row;
}

void AddKeyRun(std::vector<TVarnikKeyRow> &List, const TKeyRun &Run, int Number, int Offset)
{
    for (int N = 1; N <= std::max(Run.Count, 1); ++N) {
        TVarnikKeyRow Row = RunRow(Run, Number, N);
        const int Step = Run.Count ? N - 1 : 0;
        Row.Register = quint16(Row.Register + Offset);
        if (const int Width = BitWidth(Row.Coding))
            Row.Part += Width * Step;
        else
            Row.Register = quint16(Row.Register + Step);
        List.push_back(Row);
    }
}

std::vector<TVarnikKeyRow> BuildModuleRows()
{
    std::vector<TVarnikKeyRow> List;
    for (int Set = 1; Set <= 2; ++Set)
        for (const TKeyRun &Run : ModuleKeys)
            AddKeyRun(List, Run, Set, VarnikModuleRegister(Run.Row.Register, Set) - Run.Row.Register);
    return List;
}

std::vector<TVarnikKeyRow> BuildWaveRows()
{
    std::vector<TVarnikKeyRow> List;
    for (const TKeyRun &Run : WaveKeys)
        AddKeyRun(List, Run, 0, 0);
    return List;
}

// The rows of Inputs ("DI111", ...), by key and then by input.
std::vector<TVarnikKeyRow> BuildInputRows(const QStringList &Inputs, TVarnikGroup Group)
{
    std::vector<TVarnikKeyRow> List;
    for (const TInputKey &Key : InputKeyRows) {
        if (Key.AnalogOnly && Group != KeyGroup::AnalogInputs)
            continue;
        for (const QString &Input : Inputs) {
            const QByteArray Pattern = Input.left(2).toLatin1() + Key.Key;
            List.push_back({.Key = SettingsKeyRows::NumberedText(Pattern.constData(), Input.mid(2).toInt()),
                            .Group = Group, .Coding = Key.Coding, .Default = Key.Default});
        }
    }
    return List;
}

}  // namespace

std::span<const TVarnikKeyRow> VarnikIOModuleRows()
{
    static const std::vector<TVarnikKeyRow> Rows = BuildModuleRows();
    return Rows;
}

// A key names its module type and set: "M21_DOType" is IO21's.
std::span<const TVarnikKeyRow> VarnikModuleRows(int Set, int Module)
{
    const std::span<const TVarnikKeyRow> Rows = VarnikIOModuleRows();
    const auto In = [&](const TVarnikKeyRow &Row) {
        return Row.Key[2] - '0' == Set && (Module == 0 || Row.Key[1] - '0' == Module);
    };
    const auto First = std::find_if(Rows.begin(), Rows.end(), In);
    const auto Last = std::find_if_not(First, Rows.end(), In);
    return {First, Last};
}

// Set 2 lies 0x12 registers higher, except for the two analog-output sources, which lie 2 higher.
quint16 VarnikModuleRegister(quint16 Register, int Set)
{
    if (Set == 1)
        return Register;
    return quint16(Register + (Register == 0x10C2 || Register == 0x10C3 ? 2 : 0x12));
}

std::span<const TVarnikKeyRow> VarnikWaveformRows()
{
    static const std::vector<TVarnikKeyRow> Rows = BuildWaveRows();
    return Rows;
}

std::span<const TVarnikKeyRow> VarnikPulseInputRows()
{
    static const std::vector<TVarnikKeyRow> Rows =
        BuildInputRows(VarnikPulseInputNames(), TVarnikGroup::PulseInputs);
    return Rows;
}

std::span<const TVarnikKeyRow> VarnikAnalogInputRows()
{
    static const std::vector<TVarnikKeyRow> Rows =
        BuildInputRows(VarnikAnalogInputNames(), TVarnikGroup::AnalogInputs);
    return Rows;
}

TVarnikBits VarnikBitsAt(std::span<const TVarnikKeyRow> Rows, quint16 Register)
{
    TVarnikBits Bits;
    for (const TVarnikKeyRow &Row : Rows) {
        const int Width = BitWidth(Row.Coding);
        if (Row.Register != Register || Width == 0)
            continue;
        Bits.Width = Width;
        const int Place = Row.Part / Width;
        while (Bits.Keys.size() <= Place)
            Bits.Keys << QString();
        Bits.Keys[Place] = QLatin1String(Row.Key);
    }
    return Bits;
}

QVector<quint16> VarnikBitRegisters(std::span<const TVarnikKeyRow> Rows)
{
    QVector<quint16> Registers;
    for (const TVarnikKeyRow &Row : Rows)
        if (BitWidth(Row.Coding) && !Registers.contains(Row.Register))
            Registers << Row.Register;
    std::sort(Registers.begin(), Registers.end());
    return Registers;
}

void StoreVarnikRowWords(TSettingsImage &Image, std::span<const TVarnikKeyRow> Rows,
                         const TSettingsBlock &Block, const QVector<quint16> &Values)
{
    const QVector<TSettingsWordField> Words = SettingsKeyRows::WordFields(Rows, Block, &VarnikWordStoreOf);
    StoreSettingsWords(Image, Words.data(), int(Words.size()), Values);
    for (const quint16 Register : VarnikBitRegisters(Rows))
        if (Block.Holds(Register)) {
            const TVarnikBits Bits = VarnikBitsAt(Rows, Register);
            StoreSettingsBits(Image, Bits.Keys, Values.at(Register - Block.Start), Bits.Width);
        }
}
