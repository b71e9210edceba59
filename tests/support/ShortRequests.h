#pragma once

// Request lists of the device tests written short: "0130x37" is the function-03 read
// "01,03,01,30,00,25", "F02:0000x4" a function-02 read, "fe:F060x3" the lower-case read of unit
// 254; tokens are separated by blanks.
#include <QString>
#include <QStringList>

namespace ShortRequest {

inline QString RequestText(const QString &Token)
{
    QString Function = QStringLiteral("03");
    QString Unit = QStringLiteral("01");
    QString Block = Token;
    if (Token.startsWith(QLatin1String("F0")) && Token.at(3) == QLatin1Char(':')) {
        Function = Token.mid(1, 2);
        Block = Token.mid(4);
    } else if (Token.startsWith(QLatin1String("fe:"))) {
        Unit = QStringLiteral("fe");
        Block = Token.mid(3);
    }
    const QStringList Parts = Block.split(QLatin1Char('x'));
    const int Start = Parts.at(0).toInt(nullptr, 16);
    const int Count = Parts.at(1).toInt();
    const QString Text = QStringLiteral("%1,%2,%3,%4,%5,%6")
                             .arg(Unit, Function)
                             .arg(Start >> 8, 2, 16, QLatin1Char('0'))
                             .arg(Start & 0xFF, 2, 16, QLatin1Char('0'))
                             .arg(Count >> 8, 2, 16, QLatin1Char('0'))
                             .arg(Count & 0xFF, 2, 16, QLatin1Char('0'));
    return Unit == QLatin1String("fe") ? Text.toLower() : Text.toUpper();
}

inline QStringList Requests(const char *Short)
{
    QStringList Texts;
    for (const QString &Token : QString::fromLatin1(Short).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        Texts << RequestText(Token);
    return Texts;
}

}  // namespace ShortRequest
