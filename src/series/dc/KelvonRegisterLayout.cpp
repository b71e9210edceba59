/*
 * Describes three Kelvon register blocks as data: start address, word count, and a row per field
 * with its offset from the start. A float pair has one row and takes the offset after it too,
 * which is why the offsets skip a number there. The tables hold vectors filled at start-up, so
 * static initialisers in other files must not count on them.
 */
#include "series/dc/KelvonRegisterLayout.h"

namespace {

using K = TKelvonWordKind;

}  // namespace

// Selector rows stand before the pairs that name them, because the capture works through the rows
// in order. HighLimit at offset 19 takes words 19 and 20, which ends the 21 words.
const TKelvonBlockLayout KelvonGeneralALayout = {0x0100, 21, {
    {0, "Password", K::Password},
    {1, "Address", K::Address},
    {2, "Baudrate", K::Number},
    {3, "Imax", K::Number},
    {4, "Umax", K::Umax},
    {5, "RO1Output", K::Integer},
    {6, "RO1MomentaryOnTime", K::Number},
    {7, "RO2Output", K::Integer},
    {8, "RO2MomentaryOnTime", K::Number},
    {9, "AOObject", K::Integer},
    {10, "BacklightTime", K::Number},
    {11, "AlarmItems", K::Integer},
    {12, "AlarmOperator", K::Integer},
    {13, "AlarmDelay", K::Number},
    {14, "AlarmOutput", K::Integer},
    {15, "AlarmSetpoint", K::Setpoint, "AlarmItems"},
    {17, "LowLimit", K::Limit, "AOObject"},
    {19, "HighLimit", K::Limit, "AOObject"},
}};

// The analog-output limits are single words here, not float pairs as in the A block.
// RO2AlarmSetpoint takes words 31 and 32, so BacklightTime follows at 33.
const TKelvonBlockLayout KelvonGeneralBLayout = {0x0100, 34, {
    {0, "Password", K::Password},
    {1, "Address", K::Address},
    {2, "Baudrate", K::Number},
    {3, "Parity", K::Integer},
    {4, "IMaxInput", K::Number},
    {5, "IDividerOutput", K::Number},
    {6, "ISensorType", K::Integer},
    {7, "VMaxInput", K::Number},
    {8, "VSensorType", K::Integer},
    {9, "AO1Channel", K::Integer},
    {10, "AO1LLOpt", K::Integer},
    {11, "AO1LowLimit", K::UnitNumber},
    {12, "AO1HLOpt", K::Integer},
    {13, "AO1HighLimit", K::UnitNumber},
    {14, "AO2Channel", K::Integer},
    {15, "AO2LLOpt", K::Integer},
    {16, "AO2LowLimit", K::UnitNumber},
    {17, "AO2HLOpt", K::Integer},
    {18, "AO2HighLimit", K::UnitNumber},
    {19, "RO1Output", K::Integer},
    {20, "RO1MomentaryOnTime", K::Number},
    {21, "RO1AlarmVar", K::Integer},
    {22, "RO1AlarmOperator", K::Integer},
    {23, "RO1AlarmDelay", K::Number},
    {24, "RO1AlarmSetpoint", K::Setpoint, "RO1AlarmVar"},
    {26, "RO2Output", K::Integer},
    {27, "RO2MomentaryOnTime", K::Number},
    {28, "RO2AlarmVar", K::Integer},
    {29, "RO2AlarmOperator", K::Integer},
    {30, "RO2AlarmDelay", K::Number},
    {31, "RO2AlarmSetpoint", K::Setpoint, "RO2AlarmVar"},
    {33, "BacklightTime", K::Number},
}};

// The A block ends at 0x0114, so these two words lie outside it and form a block of their own.
const TKelvonBlockLayout KelvonVSensorLayout = {0x0117, 2, {
    {0, "VSensorInput", K::Number},
    {1, "VSensorOutput", K::Number},
}};
