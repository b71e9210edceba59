/*
 * Builds the one field table behind the Kelvon settings images, from four row lists that match the
 * four groups. Keys are plain strings that the register layouts, the captures and the file's key
 * lists repeat, so a renamed key has to be changed in those places as well. The compiler does not
 * notice a mismatch.
 */
#include "series/dc/KelvonSettingsFields.h"

namespace {

using T = TSettingsFieldType;

const TSettingsFieldRow KelvonGeneralRows[] = {
    {"Password", T::String}, {"Address", T::String}, {"Baudrate", T::String},
    {"RO1Output", T::Integer}, {"RO1MomentaryOnTime", T::String}, {"RO2Output", T::Integer},
    {"RO2MomentaryOnTime", T::String}, {"BacklightTime", T::String},
};

// The order here is not that of the registers: HighLimit precedes LowLimit, while the meter's
// block has them the other way round. Words find their fields by key.
const TSettingsFieldRow KelvonGeneralARows[] = {
    {"Imax", T::String}, {"Umax", T::String}, {"VSensorInput", T::String},
    {"VSensorOutput", T::String}, {"AOObject", T::Integer}, {"HighLimit", T::String},
    {"LowLimit", T::String}, {"AlarmItems", T::Integer}, {"AlarmOperator", T::Integer},
    {"AlarmSetpoint", T::String}, {"AlarmDelay", T::String}, {"AlarmOutput", T::Integer},
};

// DI1Type and DI2Type are not part of the General block; they are filled from the input-type word.
const TSettingsFieldRow KelvonGeneralBRows[] = {
    {"Parity", T::Integer}, {"VMaxInput", T::String}, {"VSensorType", T::Integer},
    {"IMaxInput", T::String}, {"IDividerOutput", T::String}, {"ISensorType", T::Integer},
    {"RO1AlarmVar", T::Integer}, {"RO1AlarmOperator", T::Integer},
    {"RO1AlarmSetpoint", T::String}, {"RO1AlarmDelay", T::String},
    {"RO2AlarmVar", T::Integer}, {"RO2AlarmOperator", T::Integer},
    {"RO2AlarmSetpoint", T::String}, {"RO2AlarmDelay", T::String},
    {"DI1Type", T::Integer}, {"DI2Type", T::Integer},
    {"AO1Channel", T::Integer}, {"AO1HLOpt", T::Integer}, {"AO1HighLimit", T::String},
    {"AO1LLOpt", T::Integer}, {"AO1LowLimit", T::String},
    {"AO2Channel", T::Integer}, {"AO2HLOpt", T::Integer}, {"AO2HighLimit", T::String},
    {"AO2LLOpt", T::Integer}, {"AO2LowLimit", T::String},
};

// A log time is split into a date field and a time field, which the capture sets separately.
const TSettingsFieldRow KelvonDataLogRows[] = {
    {"DataLogEnabled", T::Boolean}, {"LoggingDestSet", T::String}, {"LoggingMode", T::Integer},
    {"LoggingInterval", T::String}, {"LogStartTime.Date", T::Date},
    {"LogStartTime.Time", T::Time}, {"LogEndTime.Date", T::Date}, {"LogEndTime.Time", T::Time},
    {"LogScheduling.Time", T::Time},
};

TSettingsFieldTable BuildKelvonTable()
{
    TSettingsFieldTable B(KelvonGroupCount);
    // The groups are added in the order of TKelvonGroup, with one Begin and End pair for each.
    B.Begin(TKelvonGroup::General); B.AddRows(KelvonGeneralRows); B.End();
    B.Begin(TKelvonGroup::GeneralA); B.AddRows(KelvonGeneralARows); B.End();
    B.Begin(TKelvonGroup::GeneralB); B.AddRows(KelvonGeneralBRows); B.End();
    B.Begin(TKelvonGroup::DataLog); B.AddRows(KelvonDataLogRows); B.End();
    return B;
}

}  // namespace

const TSettingsFieldTable &KelvonFieldTable()
{
    // Built on first use, so an image constructed during static initialisation also finds it
    // ready.
    static const TSettingsFieldTable Table = BuildKelvonTable();
    return Table;
}
