/*
 * Describes the data-log channels in one fixed table of register, name, unit and value formatter.
 * The lookups by register share a linear search and answer an unlisted register with an empty text
 * or -1. ChannelListEntry writes the text form of a channel and ChannelEntryRegister reads it
 * back.
 */
#include "series/kelvon/KelvonChannels.h"

#include "series/kelvon/KelvonValueText.h"

#include <array>

namespace {

using KelvonRegisterText = QString (*)(quint16 Hi, quint16 Lo);

struct TKelvonChannel
{
    quint16 Register;
    const char *Name;
    const char *Unit;   // of the caption
    KelvonRegisterText Text;
};

using V = TKelvonValueText;

// The row order is the channel index, so moving a row changes what ChannelRegister and
// ChannelIndex return. A missing row would still compile and leave a zeroed entry with null
// pointers.
const std::array<TKelvonChannel, TKelvonChannels::ChannelCount> KelvonChannelTable = {{
    {0x0200, "Voltage", " (V)", &V::VoltageRegText},
    {0x0202, "Current", " (A)", &V::CurrentRegText},
    {0x0204, "Watt", " (kW)", &V::PowerRegText},
    {0x020A, "DI Counter 1", "", &V::CounterRegText},
    {0x020C, "DI Counter 2", "", &V::CounterRegText},
    {0x0300, "E_imp", " (kWh)", &V::EnergyRegText},
    {0x0302, "E_exp", " (kWh)", &V::EnergyRegText},
    {0x0304, "E_total", " (kWh)", &V::EnergyRegText},
    {0x0306, "E_net", " (kWh)", &V::EnergyRegText},
    {0x0308, "Q_imp", " (Ah)", &V::ChargeRegText},
    {0x030A, "Q_exp", " (Ah)", &V::ChargeRegText},
    {0x030C, "Q_total", " (Ah)", &V::ChargeRegText},
    {0x030E, "Q_net", " (Ah)", &V::ChargeRegText},
}};

const TKelvonChannel *KelvonChannelOf(quint16 Register)
{
    for (const TKelvonChannel &Channel : KelvonChannelTable)
        if (Channel.Register == Register)
            return &Channel;
    return nullptr;
}

}  // namespace

quint16 TKelvonChannels::ChannelRegister(int Index)
{
    return Index >= 0 && Index < ChannelCount ? KelvonChannelTable[Index].Register : NoChannel;
}

int TKelvonChannels::ChannelIndex(quint16 Register)
{
    const TKelvonChannel *Channel = KelvonChannelOf(Register);
    return Channel ? int(Channel - KelvonChannelTable.data()) : -1;
}

QString TKelvonChannels::ChannelName(quint16 Register)
{
    const TKelvonChannel *Channel = KelvonChannelOf(Register);
    return Channel ? QLatin1String(Channel->Name) : QString();
}

QString TKelvonChannels::ChannelCaption(quint16 Register)
{
    const TKelvonChannel *Channel = KelvonChannelOf(Register);
    return Channel ? QLatin1String(Channel->Name) + QLatin1String(Channel->Unit) : QString();
}

QString TKelvonChannels::ChannelListEntry(quint16 Register)
{
    const TKelvonChannel *Channel = KelvonChannelOf(Register);
    if (!Channel)
        return QString();
    // toUpper runs once the register is in but before the name is, so 0x020A gives "020A: DI
    // Counter 1" with the name's case kept.
    return QStringLiteral("%1: %2")
        .arg(Register, 4, 16, QLatin1Char('0'))
        .toUpper()
        .arg(QLatin1String(Channel->Name));
}

quint16 TKelvonChannels::ChannelEntryRegister(const QString &Entry)
{
    if (Entry.size() < 4)
        return NoChannel;
    bool Ok = false;
    // Four hex digits fit in 16 bits, so the cast loses nothing. The table is not consulted;
    // callers check the register with ChannelIndex.
    const uint Register = Entry.left(4).toUInt(&Ok, 16);
    return Ok ? quint16(Register) : NoChannel;
}

QString TKelvonChannels::RecordValueText(quint16 Register, quint16 Hi, quint16 Lo)
{
    const TKelvonChannel *Channel = KelvonChannelOf(Register);
    return Channel ? StripUnit(Channel->Text(Hi, Lo)) : QString();
}

QString TKelvonChannels::StripUnit(const QString &Text)
{
    QString Result = Text.trimmed();
    // "12.5 kW" becomes "12.5", and a text without digits becomes empty. A unit that itself ends
    // in a digit would stay.
    while (!Result.isEmpty() && (Result.back() < QLatin1Char('0') || Result.back() > QLatin1Char('9')))
        Result.chop(1);
    return Result;
}
