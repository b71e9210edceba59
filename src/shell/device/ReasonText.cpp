/*
 * Turns the set bits of an event's reason word into readable text, group by group in table order.
 */
#include "shell/device/ReasonText.h"

#include <QStringList>

namespace {

// "Name (A/C)" for the set bits of the group; "" when none is set.
QString GroupText(quint16 Bits, const TReasonGroup &Group)
{
    // A letter's position is its bit's offset from FirstBit: with FirstBit 3 and "A B C", Bits
    // 0x28 (bits 3 and 5) picks K = 0 and K = 2, giving "A/C".
    const QStringList Letters = QString::fromLatin1(Group.Letters).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QStringList Set;
    for (int K = 0; K < Letters.size(); ++K)
        if (Bits >> (Group.FirstBit + K) & 1)
            Set << Letters.at(K);
    if (Set.isEmpty())
        return QString();
    return QLatin1String(Group.Name) + QStringLiteral(" (") + Set.join(QLatin1Char('/')) + QLatin1Char(')');
}

}  // namespace

QString ReasonGroupsText(quint16 Bits, std::span<const TReasonGroup> Groups)
{
    QStringList Parts;
    for (const TReasonGroup &Group : Groups) {
        const QString Part = GroupText(Bits, Group);
        if (!Part.isEmpty())
            Parts << Part;
    }
    return Parts.join(QStringLiteral("; "));
}
