/*
 * Collects a frame's bytes up to a panel's limit and formats them later, when Text is called.
 */
#include "comm/poller/TrafficText.h"

#include "comm/protocol/glbMain.h"

#include <algorithm>

namespace {

const QString MoreMark = QStringLiteral("...");

}  // namespace

TTrafficText TTrafficText::Of(const QString &Prefix, const QByteArray &Data, int Room)
{
    return TTrafficText{Prefix, {}, false}.With(Data, Room);
}

TTrafficText TTrafficText::With(const QByteArray &Data, int Room) const
{
    if (More)
        return *this;
    // Room covers the bytes already held: with 6 held and Room 8, a 5-byte piece adds 2 and sets
    // More. A Room below what is held counts as zero free, never negative.
    const qsizetype Free = std::max<qsizetype>(Room - Bytes.size(), 0);
    const qsizetype Taken = std::min<qsizetype>(Free, Data.size());
    TTrafficText Result = *this;
    Result.Bytes.append(Data.first(Taken));
    Result.More = Data.size() > Taken;
    return Result;
}

// One allocation for the whole text.
QString TTrafficText::Text() const
{
    QString Text;
    Text.reserve(Prefix.size() + 3 * Bytes.size() + (More ? MoreMark.size() : 0));
    Text.append(Prefix);
    AppendHexDump(Text, Bytes);
    if (More)
        Text.append(MoreMark);
    return Text;
}
