/*
 * Maps log items to their names and to the switches that turn them on, and reads numbers back from
 * display texts. LogItemNames is indexed by LogItem, so its order must follow the enum.
 */
#include "comm/poller/LogItems.h"

#include "comm/protocol/glbMain.h"
#include "platform/EConvertError.h"

#include <cmath>

const std::array<const char *, LogItemCount> LogItemNames = {
    "Real-Time", "Demand", "Energy", "Energy(TOU)", "PulseInput", "Counter", "AnalogInput",
    "THD",       "VHS",    "IHS",    "VHS32",       "IHS32",      "PhaseAngle",
};

QString LogItemName(LogItem Item)
{
    return QString::fromLatin1(LogItemNames[Item]);
}

bool LogItemSwitchedOn(const TLogItemFlags &Flags, LogItem Item)
{
    // Several items can share one switch: with LogSpectrum on and LogSpectrum32 off, liVHS is
    // written and liVHS32 is not.
    switch (Item) {
    case liRealTime: return Flags.LogRealTime;
    case liDemand: return Flags.LogDemand;
    case liEnergy: return Flags.LogEnergy;
    case liEnergyTOU: return Flags.LogEnergyTOU;
    case liPulseInput: return Flags.LogPulseInput;
    case liCounter: return Flags.LogCounter;
    case liAnalogInput: return Flags.LogAnalogInput;
    case liTHD: return Flags.LogTHD;
    case liVHS:
    case liIHS: return Flags.LogSpectrum;
    case liVHS32:
    case liIHS32: return Flags.LogSpectrum && Flags.LogSpectrum32;
    case liPhaseAngle: return Flags.LogPhaseAngle;
    }
    return false;
}

double LoggedNumber(const QString &Text)
{
    try {
        const double Value = ValueTextToFloat(Text);
        // Infinity and NaN both come out as LogNoValue, as does a text that fails to convert.
        // Callers must test with std::isnan, since NaN compares unequal even to itself.
        return std::isfinite(Value) ? Value : LogNoValue;
    } catch (const EConvertError &) {
        return LogNoValue;
    }
}
