#pragma once

#include <QString>

// The 13 quantities a Kelvon B data log can hold, each named by its first register: voltage,
// current, power, the two input counters, and the energies and charges at 0x0300..0x030E.
// Part of the Kelvon device-logic form.
class TKelvonChannels
{
public:
    static constexpr int ChannelCount = 13;
    static constexpr quint16 NoChannel = 0xFFFF;

    // The register of channel Index (0..12); NoChannel for any other index.
    static quint16 ChannelRegister(int Index);
    // The channel's index; -1 for a register that names none.
    static int ChannelIndex(quint16 Register);
    // "Voltage" .. "Q_net"; empty for a register that names no channel.
    static QString ChannelName(quint16 Register);
    // The name and its unit for grid headers: "Voltage (V)", "DI Counter 1"; empty as above.
    static QString ChannelCaption(quint16 Register);
    // "0200: Voltage": the register as four upper-case hex digits, ": ", the name; empty as above.
    static QString ChannelListEntry(quint16 Register);
    // The register of such an entry (its first four characters in hex); NoChannel when they do
    // not read.
    static quint16 ChannelEntryRegister(const QString &Entry);
    // The value of a data-log record column of the channel, from its register pair, without a
    // unit; empty for a register that names no channel.
    static QString RecordValueText(quint16 Register, quint16 Hi, quint16 Lo);
    // The text trimmed, then without the trailing characters that are not digits.
    static QString StripUnit(const QString &Text);
};
