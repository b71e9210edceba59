/*
 * Supplies the Tesmo rules to the shared TFloatReadingConversion: rounding rules at construction,
 * the choice of map and the sign of energies through its methods. The Format methods for frequency
 * and neutral current add a unit to the matching NoUnit text, so the scaling lives in one place.
 */
#include "series/tesmo/TesmoValueConversion.h"

#include "comm/protocol/glbMain.h"
#include "shell/device/FirmwareGate.h"
#include "shell/settingsfile/ValueRules.h"

using namespace ValueRules;

TTesmoValueConversion::TTesmoValueConversion()
    : TFloatReadingConversion({VoltageRule, MagnitudeRule, MagnitudeRule, LowByteLetterRule})
{
}

bool TTesmoValueConversion::NewMap() const
{
    // Evaluated on each call, so a changed firmware text takes effect without rebuilding the
    // object.
    return FirmwareGate::AtLeast(ConversionFirmwareText(), "3.01");
}

// ---- registers ----

QString TTesmoValueConversion::FormatCurrentI4(int Raw) const
{
    return WithUnit(CurrentI4NoUnit(Raw), " A");
}

QString TTesmoValueConversion::FormatFrequency(int Raw) const
{
    return FrequencyNoUnit(Raw) + QStringLiteral(" Hz");
}

QString TTesmoValueConversion::FormatLoadType(int Raw) const
{
    return LowByteLetterRule(Raw);
}

// ---- register pairs: every energy is signed from "3.01", the secondary ones always ----

// Energy pairs: unsigned 32 bits below "3.01", signed from "3.01"; secondary ones signed.
bool TTesmoValueConversion::EnergySigned(TEnergyKind, bool Secondary) const
{
    // The energy kind plays no part, and a secondary reading is signed without consulting the
    // firmware.
    return Secondary || NewMap();
}

// ---- setpoint texts without unit ----

QString TTesmoValueConversion::FrequencyNoUnit(int Raw) const
{
    // Raw is in hundredths: 4998 becomes 49.98. Dividing by 100.0 rather than 100 keeps the
    // decimals.
    return FormatFixed(Raw / 100.0, 2);
}

QString TTesmoValueConversion::CurrentI4NoUnit(int Raw) const
{
    // An unusable ratio yields an empty text instead of a wrong number. With a ratio of 10, a raw
    // 500 reaches MagnitudeRule as 5.
    return Usable(I4Ratio) ? MagnitudeRule(Raw * I4Ratio / 1000) : QString();
}

QString TTesmoValueConversion::DecimalNoUnit(int Raw) const
{
    return QString::number(Raw);
}
