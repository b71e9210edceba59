/*
 * Holds the log item names, which must stand in the order of the LogItem values that index them.
 */
#include "logging/LogItems.h"

const std::array<const char *, LogItemCount> LogItemNames = {
    "Real-Time", "Demand", "Energy", "Energy(TOU)", "PulseInput", "Counter", "AnalogInput",
    "THD",       "VHS",    "IHS",    "VHS32",       "IHS32",      "PhaseAngle",
};

QString LogItemName(LogItem Item)
{
    return QString::fromLatin1(LogItemNames[Item]);
}

bool OnlyLogTHD = false;
