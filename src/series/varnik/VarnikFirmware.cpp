/*
 * Joins half-open version ranges into yes/no gates; each has a lower bound, so an empty version
 * passes none.
 */
#include "series/varnik/VarnikFirmware.h"

namespace VarnikFirmware {

bool TariffBlocks(const QString &Firmware)
{
    return AtLeast(Firmware, "2.35") && !InRange(Firmware, "3.01", "3.15")
        && !InRange(Firmware, "3.20", "3.30");
}

bool LongSmtpPassword(const QString &Firmware)
{
    // "3.19" passes, "3.20" and "3.30" fail, and "3.31" passes again.
    return AtLeast(Firmware, "3.15") && !InRange(Firmware, "3.20", "3.31");
}

bool DataLogPhaseEnergies(const QString &Firmware)
{
    return InRange(Firmware, "3.15", "3.20") || AtLeast(Firmware, "3.30");
}

bool PrimaryCurrentDemands(const QString &Firmware)
{
    return InRange(Firmware, "3.18", "3.20") || AtLeast(Firmware, "3.36");
}

}  // namespace VarnikFirmware
