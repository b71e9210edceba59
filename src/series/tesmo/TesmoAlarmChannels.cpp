#include "series/tesmo/TesmoAlarmChannels.h"

namespace {

const char *const Names[TesmoAlarmChannelCount] = {
    "",                    // 0: none
    "Frequency",           "Volts AN",          "Volts BN",          "Volts CN",
    "Volts LN Average",    "Volts AB",          "Volts BC",          "Volts CA",
    "Volts LL Average",    "I A",               "I B",               "I C",
    "I N",                 "I 4",               "I Total",           "I Average",
    "Watt A",              "Watt B",            "Watt C",            "Watt Total",
    "VAR A",               "VAR B",             "VAR C",             "VAR Total",
    "VA A",                "VA B",              "VA C",              "VA Total",
    "Pwr Factor A",        "Pwr Factor B",      "Pwr Factor C",      "Pwr Factor Total",
    "Unbalance V",         "Unbalance I",       "Dmd Watt Total",    "Dmd VAR Total",
    "Dmd VA Total",        "Dmd I A",           "Dmd I B",           "Dmd I C",
    "Dmd I 4",             "THD Volts AN/AB",   "THD Volts BN/CA",   "THD Volts CN/BC",
    "THD Volts Average",   "THD I A",           "THD I B",           "THD I C",
    "THD I 4",             "THD I Average",     "Reverse Phase Sequence",
};

}  // namespace

QString TesmoAlarmChannelName(TTesmoAlarmChannel Channel)
{
    if (Channel < 0 || Channel >= TesmoAlarmChannelCount)
        return QString();
    return QLatin1String(Names[Channel]);
}
