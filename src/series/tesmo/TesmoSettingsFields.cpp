/*
 * Describes the settings of a Tesmo meter as rows of data, each tying a key to its group, its
 * coding, its registers in the newer and the earlier maps and the values it may take. The field
 * table is put together from these rows group by group, and that sequence is the layout of the
 * settings image. The file code draws its keys and limits from the same rows, and the writers
 * their registers and codings, so a change to one row reaches the image, the file and the words
 * sent to the meter. The row lists are handed out as spans over storage that lasts as long as the
 * program. The table and the pulse-input rows are built at the first call and then shared
 * unchanged.
 */
#include "series/tesmo/TesmoSettingsFields.h"

#include "series/tesmo/TesmoAlarmChannels.h"
#include "series/tesmo/TesmoNetModuleFields.h"
#include "shell/settingsfile/RegisterEncoder.h"
#include "tou/TOUImageFields.h"

#include <vector>

namespace {

using T = TSettingsFieldType;
using G = TTesmoGroup;
using K = TTesmoWordKind;

// By TTesmoWordKind; the scaled words give their whole range.
const TSettingsCodingInfo TesmoCodingInfos[] = {
    {T::Integer}, {T::String}, {T::String}, {T::String}, {T::String}, {T::Integer},
    {T::Boolean},
    {T::String, true, {.Key = nullptr, .Max = 6553.5}},
    {T::String, true, {.Key = nullptr, .Max = 429496729.5}},
    {T::String, true, {.Key = nullptr, .Min = -32.768, .Max = 32.767}},
    {T::String, true, {.Key = nullptr, .Min = -32.768, .Max = 32.767}},
    {T::String}, {T::String}, {T::Integer}, {T::Boolean}, {T::Integer},
    {T::Boolean},
    // Texts whose writers check their form, length and characters.
    {T::String, true, {.Key = nullptr, .Text = true}},
    {T::String, true, {.Key = nullptr, .Text = true}},
    {T::String, true, {.Key = nullptr, .Text = true}},
    {T::Float},
};
// A kind's value is its index into the table, so Code takes the first row and Scale the last. The
// check compares only the number of rows: a new kind needs its row at the matching position, since
// two swapped rows would still compile. The scaled ranges follow from the words: 65535 / 10 gives
// 6553.5, 4294967295 / 10 gives 429496729.5 in two words, and a signed word over 1000 gives
// -32.768 to 32.767.
static_assert(std::size(TesmoCodingInfos) == int(K::Scale) + 1);

// The page's list or range, widened to what a meter's word gives: a code copied as the word, a
// number the capture shows as its word (a meter never configured holds 0 where a page starts
// at 1).
constexpr TFieldLimit TesmoCode(int Max)
{
    // Max is the last code allowed, not the number of codes: TesmoCode(4) lets VoltageWiring go up
    // to 4. The key stays null because one limit serves many rows. The cast is needed, as braces
    // do not accept an int parameter for a double without it.
    return {.Key = nullptr, .Max = double(Max), .Sent = TFieldSent::Word};
}
// A bit of a word, which the capture gives as 0 or 1.
constexpr TFieldLimit TesmoBit = {.Key = nullptr, .Max = 1};

// Names no bounds of its own, unlike TesmoCode; Sent alone marks these values as going out as a
// word. It serves the decimal texts, such as the baud rates and the transformer ratios in whole
// numbers.
const TFieldLimit TesmoWord = {.Key = nullptr, .Sent = TFieldSent::Word};
// Both ends follow from the 20 ms step: the least width is one step, and the greatest comes from
// the encoder for the same constant the writer passes when it turns milliseconds into steps, so 60
// ms is held as 3. Min is a literal, so a new step size has to be carried over to it by hand.
const TFieldLimit TesmoPulseWidth = {.Key = nullptr, .Min = 20,
                                     .Max = TRegisterEncoder::StepsMax(TesmoPulseWidthStepMs),
                                     .Sent = TFieldSent::Zero};
// Set-points in the meter's ratios, which the writers check against them.
const TFieldLimit TesmoSetpoint = {.Key = nullptr, .Min = -AnyFiniteNumber, .Max = AnyFiniteNumber};
// A delay the word holds in steps of 300 ms: the page suggests 0..76500.
const TFieldLimit TesmoAlarmDelay = {.Key = nullptr, .Max = 300 * 0xFFFF};
// The alarm items are indexed from 0, so with ten of them the last code would be 9. Both outputs'
// item rows use this as their limit, and it follows the channel list when that grows. The
// set-point rows name those item fields as their Selector, so the index also decides how a
// set-point is read.
const int TesmoLastAlarmItem = TesmoAlarmChannelCount - 1;

// The General keys; those only the map from "3.01" has follow VARPF. Each list of the page is as
// long as the longest model's (a file names no model).
const TTesmoKeyRow TesmoGeneralKeyRows[] = {
    {.Key = "Password", .Group = G::General, .Register = 0x1000, .Coding = K::Password,
     .Control = "EditPassword", .Earlier = 0x0100},
    {.Key = "Address", .Group = G::General, .Register = 0x1001, .Coding = K::Address,
     .Control = "EditDevAddr", .Earlier = 0x0101, .Limit = {.Key = nullptr, .Min = 1, .Max = 247}},
    {.Key = "Baudrate", .Group = G::General, .Register = 0x1002, .Coding = K::Number,
     .Control = "ComboDevBaud", .Default = "9600", .Earlier = 0x0102,
     .Limit = TesmoWord, .Control2 = "ComboBaudrate"},
    {.Key = "VoltageWiring", .Group = G::General, .Register = 0x1004, .Coding = K::Code,
     .Control = "ComboVWire", .Earlier = 0x0103, .Limit = TesmoCode(4)},
    {.Key = "CurrentWiring", .Group = G::General, .Register = 0x1005, .Coding = K::Code,
     .Control = "ComboIWire", .Earlier = 0x0104, .Limit = TesmoCode(2)},
    {.Key = "Parity", .Group = G::General, .Register = 0x1003, .Coding = K::Code,
     .Control = "RadioGroupParity", .Earlier = 0x0112,
     .Limit = TesmoCode(3), .Control2 = "ComboParity"},
    {.Key = "PT1", .Group = G::General, .Register = 0x1006, .Coding = K::TenthsPair,
     .Control = "EditPT1", .Earlier = 0x0105},
    {.Key = "PT2", .Group = G::General, .Register = 0x1008, .Coding = K::Tenths,
     .Control = "EditPT2", .Earlier = 0x0107},
    {.Key = "CT1", .Group = G::General, .Register = 0x1009, .Coding = K::Number,
     .Control = "EditCT1", .Earlier = 0x0108, .Limit = TesmoWord},
    {.Key = "CT2", .Group = G::General, .Register = 0x100A, .Coding = K::Number,
     .Control = "EditCT2", .Earlier = 0x0109, .Limit = TesmoWord},
    {.Key = "PowerQCalculationMethod", .Group = G::General, .Register = 0x100E, .Coding = K::Code,
     .Control = "RadioGroupQMode", .Earlier = 0x010A, .Limit = TesmoCode(1)},
    {.Key = "BacklightTime", .Group = G::General, .Register = 0x1025, .Coding = K::Number,
     .Control = "EditLightTime", .Earlier = 0x010B, .Limit = TesmoWord},
    {.Key = "DemandWndInterval", .Group = G::General, .Register = 0x1015, .Coding = K::Number,
     .Control = "EditDemandTime", .Earlier = 0x010C,
     .Limit = TesmoWord, .Control2 = "EditDemandCycle"},
    {.Key = "VARPF", .Group = G::General, .Register = 0x1017, .Coding = K::Code,
     .Control = "RadioGroupVARPF", .Earlier = 0x0113, .Limit = TesmoCode(1)},
    {.Key = "CT41", .Group = G::General, .Register = 0x100B, .Coding = K::Number,
     .Control = "EditCT41", .Limit = TesmoWord},
    {.Key = "CT42", .Group = G::General, .Register = 0x100C, .Coding = K::Number,
     .Control = "EditCT42", .Limit = TesmoWord},
    {.Key = "IaDirection", .Group = G::General, .Register = 0x1010, .Coding = K::Code,
     .Control = "RadioGroupIaDirection", .Limit = TesmoCode(1)},
    {.Key = "IbDirection", .Group = G::General, .Register = 0x1011, .Coding = K::Code,
     .Control = "RadioGroupIbDirection", .Limit = TesmoCode(1)},
    {.Key = "IcDirection", .Group = G::General, .Register = 0x1012, .Coding = K::Code,
     .Control = "RadioGroupIcDirection", .Limit = TesmoCode(1)},
    {.Key = "INValueType", .Group = G::General, .Register = 0x100D, .Coding = K::Code,
     .Control = "RadioGroupINValueType", .Limit = TesmoCode(1)},
    {.Key = "EnergyReadingType", .Group = G::General, .Register = 0x1013, .Coding = K::EnergyType,
     .Control = "RadioGroupEnergyType", .Limit = TesmoCode(1)},
    {.Key = "SealsCommCh1", .Group = G::General, .Register = 0x100F, .Coding = K::Flag,
     .Control = "CheckCommCh1", .Part = 0},
    {.Key = "SealsCommCh2", .Group = G::General, .Register = 0x100F, .Coding = K::Flag,
     .Control = "CheckCommCh2", .Part = 1},
    {.Key = "SealsDeviceRunTime", .Group = G::General, .Register = 0x100F, .Coding = K::Flag,
     .Control = "CheckDeviceRunTime", .Part = 2},
    {.Key = "SealsDICounters", .Group = G::General, .Register = 0x100F, .Coding = K::Flag,
     .Control = "CheckDICounters", .Part = 3},
    {.Key = "SealsClockandTOU", .Group = G::General, .Register = 0x100F, .Coding = K::Flag,
     .Control = "CheckClockandTOU", .Part = 4},
    {.Key = "DemandType", .Group = G::General, .Register = 0x1014, .Coding = K::Code,
     .Control = "ComboDemandType", .Limit = TesmoCode(3)},
    {.Key = "DemandSubCycle", .Group = G::General, .Register = 0x1016, .Coding = K::Number,
     .Control = "EditDemandSubCycle", .Limit = TesmoWord},
    {.Key = "WiringCheckEnabled", .Group = G::General, .Register = 0x102A, .Coding = K::OnAsTen,
     .Control = "CheckWiringCheck"},
    // The page offers -1.0~1.0; a meter's word may hold any.
    {.Key = "WiringCheckPF", .Group = G::General, .Register = 0x102C, .Coding = K::PowerFactor,
     .Control = "EditWiringPF"},
    {.Key = "WiringCheckLoadType", .Group = G::General, .Register = 0x102B,
     .Coding = K::LoadLetter, .Control = "ComboWiringLoadType",
     .Limit = {.Key = nullptr, .Min = -1, .Max = 2}},
    {.Key = "Address2", .Group = G::General, .Register = 0x1027, .Coding = K::Number,
     .Control = "EditDevAddr2", .Limit = TesmoWord},
    {.Key = "RatedU", .Group = G::General, .Register = 0x1080, .Coding = K::Number,
     .Control = "EditRatedU", .Limit = TesmoWord},
    {.Key = "RatedI", .Group = G::General, .Register = 0x1083, .Coding = K::Thousandths,
     .Control = "EditRatedI"},
    {.Key = "SAGLevel", .Group = G::General, .Register = 0x1081, .Coding = K::Number,
     .Control = "EditSAGLevel", .Limit = TesmoWord},
    {.Key = "SAGHalfcycle", .Group = G::General, .Register = 0x1085, .Coding = K::Number,
     .Control = "EditSAGHalfcycle", .Limit = TesmoWord},
    {.Key = "VFailLevel", .Group = G::General, .Register = 0x1082, .Coding = K::Number,
     .Control = "EditVFailLevel", .Limit = TesmoWord},
    {.Key = "OverILevel", .Group = G::General, .Register = 0x1084, .Coding = K::Number,
     .Control = "EditOverILevel", .Limit = TesmoWord},
};

// Below "3.01" the outputs lie from 0x03C0, the second port from 0x03CD and the inputs from
// 0x03D0; from "3.01" the inputs from 0x1900, the outputs from 0x1903 and the second port in
// the General block.
const TTesmoKeyRow TesmoDigitalIOKeyRows[] = {
    {.Key = "DO1Type", .Group = G::DigitalIO, .Register = 0x1903, .Coding = K::Code,
     .Control = "RadioGroupDO1Type", .Earlier = 0x03C0, .Limit = TesmoCode(3)},
    {.Key = "DO2Type", .Group = G::DigitalIO, .Register = 0x1904, .Coding = K::Code,
     .Control = "RadioGroupDO2Type", .Earlier = 0x03C1, .Limit = TesmoCode(3)},
    {.Key = "DO1Output", .Group = G::DigitalIO, .Register = 0x1907, .Coding = K::Code,
     .Control = "ComboDO1Output", .Earlier = 0x03C4, .Limit = TesmoCode(4)},
    {.Key = "DO2Output", .Group = G::DigitalIO, .Register = 0x1908, .Coding = K::Code,
     .Control = "ComboDO2Output", .Earlier = 0x03C5, .Limit = TesmoCode(4)},
    {.Key = "DOPulseWidth", .Group = G::DigitalIO, .Register = 0x1906,
     .Coding = K::PulseWidth, .Control = "EditDOPulseWidth", .Earlier = 0x03C3,
     .Limit = TesmoPulseWidth},
    {.Key = "DOPulseConst", .Group = G::DigitalIO, .Register = 0x1905,
     .Coding = K::Number, .Control = "EditDOPulseConst", .Earlier = 0x03C2, .Limit = TesmoWord},
    {.Key = "DO1AlarmItems", .Group = G::DigitalIO, .Register = 0x190A,
     .Coding = K::Code, .Control = "ComboDO1AlarmVar", .Earlier = 0x03C7,
     .Limit = TesmoCode(TesmoLastAlarmItem)},
    {.Key = "DO1AlarmOperator", .Group = G::DigitalIO, .Register = 0x190B,
     .Coding = K::Code, .Control = "ComboDO1AlarmOperator", .Earlier = 0x03C8,
     .Limit = TesmoCode(1)},
    {.Key = "DO1AlarmSetpoint", .Group = G::DigitalIO, .Register = 0x190C,
     .Coding = K::Setpoint, .Control = "EditDO1AlarmSetpoint", .Selector = "DO1AlarmItems",
     .Earlier = 0x03C9, .Limit = TesmoSetpoint},
    {.Key = "DO2AlarmItems", .Group = G::DigitalIO, .Register = 0x190D,
     .Coding = K::Code, .Control = "ComboDO2AlarmVar", .Earlier = 0x03CA,
     .Limit = TesmoCode(TesmoLastAlarmItem)},
    {.Key = "DO2AlarmOperator", .Group = G::DigitalIO, .Register = 0x190E,
     .Coding = K::Code, .Control = "ComboDO2AlarmOperator", .Earlier = 0x03CB,
     .Limit = TesmoCode(1)},
    {.Key = "DO2AlarmSetpoint", .Group = G::DigitalIO, .Register = 0x190F,
     .Coding = K::Setpoint, .Control = "EditDO2AlarmSetpoint", .Selector = "DO2AlarmItems",
     .Earlier = 0x03CC, .Limit = TesmoSetpoint},
    {.Key = "DOAlarmDelay", .Group = G::DigitalIO, .Register = 0x1909,
     .Coding = K::AlarmDelay, .Control = "EditDOAlarmDelay", .Earlier = 0x03C6,
     .Limit = TesmoAlarmDelay},
    {.Key = "AlarmBacklight", .Group = G::DigitalIO, .Register = 0x1910,
     .Coding = K::Code, .Control = "RadioGroupAlarmBacklight", .Earlier = 0x03CF,
     .Limit = TesmoCode(1)},
    {.Key = "Baudrate2", .Group = G::DigitalIO, .Register = 0x1028, .Coding = K::Number,
     .Control = "ComboDevBaud", .Default = "9600", .Earlier = 0x03CD, .Limit = TesmoWord},
    {.Key = "Parity2", .Group = G::DigitalIO, .Register = 0x1029, .Coding = K::Code,
     .Control = "RadioGroupParity", .Earlier = 0x03CE, .Limit = TesmoCode(3)},
    {.Key = "DI1Type", .Group = G::DigitalIO, .Register = 0x1900, .Coding = K::Bit,
     .Control = "RadioGroupDI1Type", .Part = 0, .Earlier = 0x03D0, .Limit = TesmoBit},
    {.Key = "DI2Type", .Group = G::DigitalIO, .Register = 0x1900, .Coding = K::Bit,
     .Control = "RadioGroupDI2Type", .Part = 1, .Earlier = 0x03D0, .Limit = TesmoBit},
    {.Key = "DI3Type", .Group = G::DigitalIO, .Register = 0x1900, .Coding = K::Bit,
     .Control = "RadioGroupDI3Type", .Part = 2, .Earlier = 0x03D0, .Limit = TesmoBit},
    {.Key = "DI4Type", .Group = G::DigitalIO, .Register = 0x1900, .Coding = K::Bit,
     .Control = "RadioGroupDI4Type", .Part = 3, .Earlier = 0x03D0, .Limit = TesmoBit},
    {.Key = "DIPulseConst", .Group = G::DigitalIO, .Register = 0x1901,
     .Coding = K::Number, .Control = "EditDIPulseConst", .Earlier = 0x03D1, .Limit = TesmoWord},
};

// The MAC address and the two MAC visibility flags are the page's, not the file's.
const TSettingsFieldRow MACRows[] = {
    {"MNet_MACAddr", T::String, 0, 0, false}, {"MNet_ShowMACLabel", T::Boolean, 0, 0, false},
    {"MNet_ShowMACValue", T::Boolean, 0, 0, false},
};

// An input's keys ("%1" its number) in the file's order.
const TTesmoKeyRow PulseInputKeyRows[] = {
    {.Key = "DI%1_Name", .Group = G::PulseInputs, .Coding = K::Label},
    {.Key = "DI%1_Category", .Group = G::PulseInputs, .Coding = K::Label},
    {.Key = "DI%1_Unit", .Group = G::PulseInputs, .Coding = K::Label},
    {.Key = "DI%1_Ratio", .Group = G::PulseInputs, .Coding = K::Scale, .Default = "1"},
};

// Expands the four templates into one row for each key and input, 16 in all: names at 0..3,
// categories at 4..7, units at 8..11 and ratios at 12..15. AddPulseInputs cuts its slices by these
// positions, so a change to the templates' order or number must be matched there.
std::vector<TTesmoKeyRow> BuildPulseInputRows()
{
    std::vector<TTesmoKeyRow> List;
    // The key is the outer loop and the input the inner one, which gives DI1_Name, DI2_Name and so
    // on before the first category. Swapping the loops would group the rows by input, changing the
    // order of the keys in the file and the rows the slices below pick.
    for (const TTesmoKeyRow &Row : PulseInputKeyRows)
        for (int Input = 1; Input <= TesmoPulseInputCount; ++Input)
            List.push_back(SettingsKeyRows::Numbered(Row, Input));
    return List;
}

// The image keeps an input's names, then its ratios, categories and units.
void AddPulseInputs(TSettingsFieldTable &B)
{
    const std::span<const TTesmoKeyRow> Rows = TesmoPulseInputRows();
    // The first four rows, DI1_Name to DI4_Name, open the group.
    SettingsKeyRows::AddFields(B, TesmoCodings(), Rows.first(TesmoPulseInputCount), G::PulseInputs);
    // Skips names, categories and units, 3 * 4 = 12 rows, and so adds DI1_Ratio to DI4_Ratio. This
    // holds only while the ratio is the last template.
    SettingsKeyRows::AddFields(B, TesmoCodings(), Rows.subspan(3 * TesmoPulseInputCount), G::PulseInputs);
    // Passes the whole list for the sake of the categories and units at 4..11. The names and
    // ratios come by a second time here, so the image order relies on a key keeping the place it
    // was first given.
    SettingsKeyRows::AddFields(B, TesmoCodings(), Rows, G::PulseInputs);
}

// Opens the groups in the order of TTesmoGroup and adds each group's fields between its Begin and
// End. The order of these calls is the order of the image, so moving one moves the fields behind
// it.
TSettingsFieldTable BuildTesmoFieldTable()
{
    // The count is derived from PulseInputs as the last enumerator. A group added after it would
    // not be counted unless TesmoGroupCount is changed too.
    TSettingsFieldTable B(TesmoGroupCount);
    B.Begin(TTesmoGroup::General);
    SettingsKeyRows::AddFields(B, TesmoCodings(), TesmoGeneralRows(), TTesmoGroup::General);
    B.End();
    B.Begin(TTesmoGroup::DigitalIO);
    SettingsKeyRows::AddFields(B, TesmoCodings(), TesmoDigitalIORows(), TTesmoGroup::DigitalIO);
    B.End();
    B.Begin(TTesmoGroup::NetModule);
    SettingsKeyRows::AddFields(B, TesmoCodings(), TesmoNetModuleRows(), TTesmoGroup::NetModule);
    // Added while the group is still open, so these fields follow the module's own rows in the
    // image. Only the first module gets them; NetModule2 below has no such fields.
    B.AddRows(MACRows);
    B.End();
    B.Begin(TTesmoGroup::NetModule2);
    // The same rows are passed as for NetModule; the group in the last argument is what tells the
    // two calls apart.
    SettingsKeyRows::AddFields(B, TesmoCodings(), TesmoNetModuleRows(), TTesmoGroup::NetModule2);
    B.End();
    // This group and the next two take their fields from the records shared with the other series,
    // so their keys and order are changed there and not in the rows above.
    B.Begin(TTesmoGroup::TOU); AddTOUSettingsFields(B); B.End();
    B.Begin(TTesmoGroup::TenYearHolidays); AddTenYearHolidayFields(B); B.End();
    B.Begin(TTesmoGroup::HolidayCodes); AddHolidayCodeFields(B); B.End();
    B.Begin(TTesmoGroup::PulseInputs); AddPulseInputs(B); B.End();
    return B;
}

}  // namespace

// The local static is built by the first caller, and the language makes other threads wait until
// it is ready. Callers get a reference to that one table, which stays valid until the program
// ends.
const TSettingsFieldTable &TesmoFieldTable()
{
    static const TSettingsFieldTable Table = BuildTesmoFieldTable();
    return Table;
}

// Parity stands after CurrentWiring here, as in the image; GeneralKeys moves it behind Baudrate
// for the file. Rows without an Earlier register are left out of the file's keys below "3.01".
// TesmoRegisterOf takes the first row with a given coding, so EnergyType has to stay on a single
// row.
std::span<const TTesmoKeyRow> TesmoGeneralRows()
{
    return TesmoGeneralKeyRows;
}

// The four input types share one register and differ in Part, so EncodeRows gathers them into one
// word: inputs 1 and 3 at 1, the others at 0, give 1 + 4 = 5. From "3.01" Baudrate2 and Parity2
// lie at 0x1028 and 0x1029, outside the blocks the Digital I/O write sends; the General write
// encodes these rows as well and sends the two words, except for a Tesmo D.
std::span<const TTesmoKeyRow> TesmoDigitalIORows()
{
    return TesmoDigitalIOKeyRows;
}

// The span points into a static vector that is never changed after it is built, so it stays valid
// for every caller. A plain local vector would leave the span dangling.
std::span<const TTesmoKeyRow> TesmoPulseInputRows()
{
    static const std::vector<TTesmoKeyRow> Rows = BuildPulseInputRows();
    return Rows;
}

// Goes together with the rows wherever a Coding has to be turned into a field type or a limit:
// when the table is built and when the limits of the file are gathered. The index is the value of
// the kind.
std::span<const TSettingsCodingInfo> TesmoCodings()
{
    return TesmoCodingInfos;
}

// Input fills the first marker and Field the second, so 2 and "Ratio" give "DI2_Ratio". Field must
// be spelled as in the templates. Nothing is checked here: an input of 5 gives a key that no row
// has.
QString TesmoPulseInputKey(int Input, const char *Field)
{
    return QStringLiteral("DI%1_%2").arg(Input).arg(QLatin1String(Field));
}

// Written without the underscore of the other input keys: 3 gives "DI3Type". The Digital I/O rows
// spell these keys out one by one, so the pattern and those rows must be changed together.
QString TesmoInputTypeKey(int Input)
{
    return QStringLiteral("DI%1Type").arg(Input);
}
