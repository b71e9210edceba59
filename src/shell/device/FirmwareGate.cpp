/*
 * Answers version questions by text comparison; the other gates all rest on Compare, so AtLeast
 * and Below are exact opposites.
 */
#include "shell/device/FirmwareGate.h"

namespace FirmwareGate {

int Compare(const QString &Firmware, const char *Literal)
{
    return Firmware.compare(QLatin1String(Literal), Qt::CaseSensitive);
}

bool AtLeast(const QString &Firmware, const char *Literal)
{
    return Compare(Firmware, Literal) >= 0;
}

bool Below(const QString &Firmware, const char *Literal)
{
    return Compare(Firmware, Literal) < 0;
}

bool InRange(const QString &Firmware, const char *From, const char *To)
{
    return AtLeast(Firmware, From) && Below(Firmware, To);
}

QString OfIdentText(const QString &IdentText)
{
    // Positions count from zero: ten characters yield two, eight or fewer none.
    return IdentText.mid(8, 4);
}

}  // namespace FirmwareGate
