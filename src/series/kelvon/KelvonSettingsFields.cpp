/*
 * Holds the tables that tie each Kelvon settings key to its group, register and word coding, one
 * table per line, and the field type and limits of each coding. KelvonKeyRows gives the settings
 * capture the rows it decodes by; KelvonFieldTable builds the field table from the same rows and
 * KelvonCodings. A row added here therefore reaches both, and a new coding needs an entry in
 * KelvonCodingInfos as well as a case in the capture's decoding.
 */
#include "series/kelvon/KelvonSettingsFields.h"

#include "series/kelvon/KelvonTypes.h"

#include <limits>

namespace {

using G = TKelvonGroup;
using K = TKelvonWordKind;
using T = TSettingsFieldType;
using Sent = TFieldSent;

// Set-points and limits travel as two-word floats, so a number beyond this could not be sent,
// though a double can hold it.
const double KelvonFloatMax = std::numeric_limits<float>::max();

// These limits are shared by whole codings, so they carry no key of their own.
const TFieldLimit KelvonWord = {.Key = nullptr, .Sent = Sent::Word};
// The range of individual device addresses in Modbus; 0 is the broadcast address and so is left
// out.
const TFieldLimit KelvonAddress = {.Key = nullptr, .Min = 1, .Max = 247};
// The lower bound is the negated maximum because numeric_limits<float>::min() is the smallest
// positive normal value, not the most negative one.
const TFieldLimit KelvonFloat = {.Key = nullptr, .Min = -KelvonFloatMax, .Max = KelvonFloatMax};
// No Min is given here, so the lower bound is whatever TFieldLimit starts with.
const TFieldLimit KelvonBit = {.Key = nullptr, .Max = 1};
const TFieldLimit KelvonText = {.Key = nullptr, .Text = true};

// By TKelvonWordKind. Every number a page edits is a word of its block, which the capture shows
// as it is (a meter never configured holds 0 where its page starts at 1), and a code its lists
// lack is copied as the word; set-points and limits are floats.
const TSettingsCodingInfo KelvonCodingInfos[] = {
    {T::Integer, true, KelvonWord},      // Integer
    {T::String, true, KelvonWord},       // Number
    {T::String},                         // Password
    {T::String, true, KelvonAddress},    // Address
    {T::String, true, KelvonWord},       // UnitNumber
    {T::String, true, KelvonWord},       // Umax
    {T::String, true, KelvonFloat},      // Setpoint
    {T::String, true, KelvonFloat},      // Limit
    {T::Integer, true, KelvonBit},       // Bit
    {T::Boolean},                        // Flag
    {T::Date},                           // PackedDate
    {T::Time},                           // PackedTime
    {T::String, true, KelvonText},       // Channels: its writer checks every channel of the list
};
// Stops the build when a kind is added ahead of Channels without its entry. It compares lengths
// only: entries in the wrong order, or a kind placed after Channels, get past it, so keep the
// entries in enum order by hand.
static_assert(std::size(KelvonCodingInfos) == int(K::Channels) + 1);

// "Password" is read where a section holds it, never written.
const TKelvonKeyRow KelvonARows[] = {
    {"Address", G::General, 0x0101, K::Address, "EditDevAddr"},
    {"Baudrate", G::General, 0x0102, K::Number, "ComboDevBaud", nullptr, 0, "9600"},
    {"Imax", G::GeneralA, 0x0103, K::Number, "EditImax"},
    {"Umax", G::GeneralA, 0x0104, K::Umax, "EditUmax"},
    {"VSensorInput", G::GeneralA, 0x0117, K::Number, "EditVSensorInput"},
    {"VSensorOutput", G::GeneralA, 0x0118, K::Number, "EditVSensorOutput"},
    {"RO1Output", G::General, 0x0105, K::Integer},
    {"RO1MomentaryOnTime", G::General, 0x0106, K::Number, "EditRO1PulseWidth"},
    {"RO2Output", G::General, 0x0107, K::Integer},
    {"RO2MomentaryOnTime", G::General, 0x0108, K::Number, "EditRO2PulseWidth"},
    {"AOObject", G::GeneralA, 0x0109, K::Integer, "ComboAO"},
    {"HighLimit", G::GeneralA, 0x0113, K::Limit, "EditHighLimit", "AOObject"},
    {"LowLimit", G::GeneralA, 0x0111, K::Limit, "EditLowLimit", "AOObject"},
    {"BacklightTime", G::General, 0x010A, K::Number, "EditLightTime"},
    {"AlarmItems", G::GeneralA, 0x010B, K::Integer, "ComboAlarmVar"},
    {"AlarmOperator", G::GeneralA, 0x010C, K::Integer, "ComboAlarmOperator"},
    {"AlarmSetpoint", G::GeneralA, 0x010F, K::Setpoint, "EditAlarmSetpoint", "AlarmItems"},
    {"AlarmDelay", G::GeneralA, 0x010D, K::Number, "EditAlarmDelay"},
    {"AlarmOutput", G::GeneralA, 0x010E, K::Integer, "ComboAlarmOutput"},
    {"Password", G::General, 0x0100, K::Password, "EditPassword"},
};

const TKelvonKeyRow KelvonBRows[] = {
    {"Address", G::General, 0x0101, K::Address, "EditDevAddr"},
    {"Baudrate", G::General, 0x0102, K::Number, "ComboDevBaud", nullptr, 0, "9600"},
    {"Parity", G::GeneralB, 0x0103, K::Integer, "RadioGroupParity"},
    {"VMaxInput", G::GeneralB, 0x0107, K::Number, "EditVMaxInput"},
    {"VSensorType", G::GeneralB, 0x0108, K::Integer, "RadioGroupVSensorType"},
    {"IMaxInput", G::GeneralB, 0x0104, K::Number, "EditIMaxInput"},
    {"IDividerOutput", G::GeneralB, 0x0105, K::Number, "EditIDividerOutput"},
    {"ISensorType", G::GeneralB, 0x0106, K::Integer, "RadioGroupISensorType"},
    {"RO1Output", G::General, 0x0113, K::Integer},
    {"RO1MomentaryOnTime", G::General, 0x0114, K::Number, "EditRO1PulseWidth"},
    {"RO2Output", G::General, 0x011A, K::Integer},
    {"RO2MomentaryOnTime", G::General, 0x011B, K::Number, "EditRO2PulseWidth"},
    {"RO1AlarmVar", G::GeneralB, 0x0115, K::Integer, "ComboRO1AlarmVar"},
    {"RO1AlarmOperator", G::GeneralB, 0x0116, K::Integer, "ComboRO1AlarmOperator"},
    {"RO1AlarmSetpoint", G::GeneralB, 0x0118, K::Setpoint, "EditRO1AlarmSetpoint", "RO1AlarmVar"},
    {"RO1AlarmDelay", G::GeneralB, 0x0117, K::Number, "EditRO1AlarmDelay"},
    {"RO2AlarmVar", G::GeneralB, 0x011C, K::Integer, "ComboRO2AlarmVar"},
    {"RO2AlarmOperator", G::GeneralB, 0x011D, K::Integer, "ComboRO2AlarmOperator"},
    {"RO2AlarmSetpoint", G::GeneralB, 0x011F, K::Setpoint, "EditRO2AlarmSetpoint", "RO2AlarmVar"},
    {"RO2AlarmDelay", G::GeneralB, 0x011E, K::Number, "EditRO2AlarmDelay"},
    {"DI1Type", G::GeneralB, 0x0125, K::Bit, "RadioGroupDI1Type", nullptr, 0},
    {"DI2Type", G::GeneralB, 0x0125, K::Bit, "RadioGroupDI2Type", nullptr, 1},
    {"AO1Channel", G::GeneralB, 0x0109, K::Integer, "ComboAO1Channel"},
    {"AO1HLOpt", G::GeneralB, 0x010C, K::Integer, "ComboAO1HLOpt"},
    {"AO1HighLimit", G::GeneralB, 0x010D, K::UnitNumber, "EditAO1HighLimit"},
    {"AO1LLOpt", G::GeneralB, 0x010A, K::Integer, "ComboAO1LLOpt"},
    {"AO1LowLimit", G::GeneralB, 0x010B, K::UnitNumber, "EditAO1LowLimit"},
    {"AO2Channel", G::GeneralB, 0x010E, K::Integer, "ComboAO2Channel"},
    {"AO2HLOpt", G::GeneralB, 0x0111, K::Integer, "ComboAO2HLOpt"},
    {"AO2HighLimit", G::GeneralB, 0x0112, K::UnitNumber, "EditAO2HighLimit"},
    {"AO2LLOpt", G::GeneralB, 0x010F, K::Integer, "ComboAO2LLOpt"},
    {"AO2LowLimit", G::GeneralB, 0x0110, K::UnitNumber, "EditAO2LowLimit"},
    {"BacklightTime", G::General, 0x0121, K::Number, "EditLightTime"},
    {"DataLogEnabled", G::DataLog, 0x0500, K::Flag, "CheckDataLogEnabled"},
    {"LoggingDestSet", G::DataLog, 0x050A, K::Channels},
    {"LoggingMode", G::DataLog, 0x0501, K::Integer, "ComboLoggingMode"},
    {"LoggingInterval", G::DataLog, 0x0502, K::Number, "EditLoggingInterval"},
    {"LogStartTime.Date", G::DataLog, 0x0503, K::PackedDate, nullptr, nullptr, 0},
    {"LogStartTime.Time", G::DataLog, 0x0504, K::PackedTime, nullptr, nullptr, 1},
    {"LogEndTime.Date", G::DataLog, 0x0506, K::PackedDate, nullptr, nullptr, 0},
    {"LogEndTime.Time", G::DataLog, 0x0507, K::PackedTime, nullptr, nullptr, 1},
    {"LogScheduling.Time", G::DataLog, 0x0509, K::PackedTime, nullptr, nullptr, 0},
    {"Password", G::General, 0x0100, K::Password, "EditPassword"},
};

TSettingsFieldTable BuildKelvonTable()
{
    TSettingsFieldTable Table(KelvonGroupCount);
    // The groups form the outer loop so that the fields of one group, from both lines, fall
    // between a single Begin and End. Only General draws on both tables; GeneralA comes from the A
    // rows, GeneralB and DataLog from the B rows. A new group has to be added to this list too, or
    // its rows never become fields.
    for (G Group : {G::General, G::GeneralA, G::GeneralB, G::DataLog}) {
        Table.Begin(Group);
        for (int Model : {kmA, kmB})
            SettingsKeyRows::AddFields(Table, KelvonCodings(), KelvonKeyRows(Model), Group);
        Table.End();
    }
    return Table;
}

}  // namespace

// Any model other than kmA gets the B rows; there is no empty result for an unknown one.
TKelvonRows KelvonKeyRows(int Model)
{
    return Model == kmA ? TKelvonRows(KelvonARows) : TKelvonRows(KelvonBRows);
}

std::span<const TSettingsCodingInfo> KelvonCodings()
{
    // Indexed by the number of a TKelvonWordKind, and refers to the array above, which lives as
    // long as the program.
    return KelvonCodingInfos;
}

const TSettingsFieldTable &KelvonFieldTable()
{
    // Built on the first call and then kept, so the returned reference stays good for later
    // callers; C++ runs the construction once even if several threads arrive together.
    static const TSettingsFieldTable Table = BuildKelvonTable();
    return Table;
}
