/*
 * Builds the names and captions of the alarm channels and of the older alarm items from three
 * constant tables. A caption is the channel's name plus the unit of the run it falls in. The items
 * have no texts of their own: each is mapped to a channel, so a changed name or unit reaches both
 * lists.
 */
#include "series/tesmo/TesmoAlarmChannels.h"

namespace {

// The index is the channel number, so an entry may not be moved or left out.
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

// The unit of the channels from First up to the next row's First.
struct TUnitRun
{
    int First;
    const char *Suffix;
};
// The rows must ascend by First, because ChannelCaption keeps the last row that starts at or below
// the channel.
const TUnitRun Units[] = {
    {1, " (Hz)"},  {2, " (V)"},     {10, " (A)"},   {17, " (kW)"},  {21, " (kvar)"},
    {25, " (kVA)"}, {29, ""},       {33, " (%)"},   {35, " (kW)"},  {36, " (kvar)"},
    {37, " (kVA)"}, {38, " (A)"},   {42, " (%)"},   {51, ""},
};

// The old items name the same quantities as the channels, in an order of their own: the channel
// of each item.
const int ItemChannels[TesmoAlarmItemCount] = {
    1,  2,  3,  4,  6,  7,  8,  10, 11, 12, 13, 17, 18, 19, 20, 21, 22, 23,
    24, 28, 29, 30, 31, 32, 33, 34, 35, 36, 38, 39, 40, 25, 26, 27, 37,
};

// For channel 20 the runs from 1, 2, 10 and 17 match and the one from 21 does not, which gives
// "Watt Total (kW)".
QString ChannelCaption(int Channel)
{
    const char *Suffix = "";
    for (const TUnitRun &Run : Units)
        if (Run.First <= Channel)
            Suffix = Run.Suffix;
    return TesmoAlarmChannelName(Channel) + QLatin1String(Suffix);
}

}  // namespace

QString TesmoAlarmChannelName(TTesmoAlarmChannel Channel)
{
    // A channel outside the table gives a null string instead of a read past its end.
    if (Channel < 0 || Channel >= TesmoAlarmChannelCount)
        return QString();
    return QLatin1String(Names[Channel]);
}

QStringList TesmoAlarmChannelCaptions()
{
    // Names[0] is empty, so the entry for code 0 is written here; it keeps each later caption at
    // the position of its channel number.
    QStringList Captions = {QStringLiteral("None")};
    for (int Channel = 1; Channel < TesmoAlarmChannelCount; ++Channel)
        Captions << ChannelCaption(Channel);
    return Captions;
}

QStringList TesmoAlarmItemCaptions()
{
    QStringList Captions;
    for (int Channel : ItemChannels)
        Captions << ChannelCaption(Channel);
    return Captions;
}
