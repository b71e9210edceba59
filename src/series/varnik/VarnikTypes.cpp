/*
 * Turns model and page numbers into their display texts through two constant arrays indexed by the
 * enum values. Both lookups take a plain int and check its range first, so a number outside the
 * table gives an empty string instead of a read past the array.
 */
#include "series/varnik/VarnikTypes.h"

#include <array>

namespace {

// An extra name does not compile, but a missing one leaves a null pointer at the end, so the count
// and the list must grow together.
const std::array<const char *, VarnikModelCount> ModelNames = {
    "Varnik", "Varnik A", "Varnik B", "Varnik C"};

// Position is the page number: entry 26 is the TOU settings path because qbTOUSettings is 26. The
// list follows the enum, not the tree, so the Waveform Log stands among the settings pages; an
// entry inserted midway would shift every later path.
const std::array<const char *, VarnikPageCount> PagePaths = {
    "Readings > Real-Time Metering",
    "Readings > Energy > Real-Time",
    "Readings > Energy > Current Month TOU",
    "Readings > Energy > Prior Month TOU",
    "Readings > Harmonics > THD",
    "Readings > Harmonics > Voltage Spectrum",
    "Readings > Harmonics > Current Spectrum",
    "Readings > Sequence Component",
    "Readings > Phase Angles",
    "Readings > I/O Modules *1",
    "Readings > I/O Modules *2",
    "Readings > Max and Min",
    "Readings > SOE Log",
    "Readings > Alarm Log",
    "Readings > Data Log",
    "Readings > System Status",
    "Readings > Device Information",
    "Settings > Power Meter > General",
    "Settings > Power Meter > I/O Modules *1",
    "Settings > Power Meter > I/O Modules *2",
    "Settings > Power Meter > Alarm",
    "Settings > Power Meter > Net Module",
    "Settings > Power Meter > Net Module 2",
    "Settings > Power Meter > Data Log 1",
    "Settings > Power Meter > Data Log 2",
    "Settings > Power Meter > Data Log 3",
    "Settings > Power Meter > TOU",
    "Settings > Power Meter > Ten Years Holiday",
    "Settings > Pulse Input",
    "Settings > Analog Input",
    "Readings > Waveform Log",
    "Readings > Event Log",
    "Settings > Power Meter > Waveform",
    "Settings > Power Meter > BACnet Module",
};

}  // namespace

QString VarnikModelName(int Model)
{
    // The lower bound also catches imUnknown (-1), which therefore has no name.
    if (Model < 0 || Model >= VarnikModelCount)
        return QString();
    return QString::fromLatin1(ModelNames[Model]);
}

QString VarnikPagePath(int Page)
{
    if (Page < 0 || Page >= VarnikPageCount)
        return QString();
    return QString::fromLatin1(PagePaths[Page]);
}
