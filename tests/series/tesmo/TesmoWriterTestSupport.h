#pragma once

// Request lists of the writer tests: each request as "W1000x4" (a function-10 write) or
// "R1000x45" (a read-back), and the words every write carries, by register.
#include <QMap>
#include <QString>
#include <QStringList>

namespace TesmoTest {

inline QStringList RequestShapes(const QStringList &Requests)
{
    QStringList Shapes;
    for (const QString &Request : Requests) {
        const QStringList Bytes = Request.split(QLatin1Char(','));
        const QString Kind = Bytes.at(1) == QLatin1String("03") ? QStringLiteral("R")
                             : Bytes.at(1) == QLatin1String("10") ? QStringLiteral("W")
                                                                  : Bytes.at(1);
        Shapes << QStringLiteral("%1%2%3x%4")
                      .arg(Kind, Bytes.at(2), Bytes.at(3))
                      .arg(Bytes.at(4).toInt(nullptr, 16) << 8 | Bytes.at(5).toInt(nullptr, 16));
    }
    return Shapes;
}

inline QMap<int, int> WrittenWords(const QStringList &Requests)
{
    QMap<int, int> Words;
    for (const QString &Request : Requests) {
        const QStringList Bytes = Request.split(QLatin1Char(','));
        if (Bytes.at(1) == QLatin1String("03"))
            continue;
        const int Start = Bytes.at(2).toInt(nullptr, 16) << 8 | Bytes.at(3).toInt(nullptr, 16);
        for (int I = 7; I + 1 < Bytes.size(); I += 2)
            Words[Start + (I - 7) / 2] =
                Bytes.at(I).toInt(nullptr, 16) << 8 | Bytes.at(I + 1).toInt(nullptr, 16);
    }
    return Words;
}

}  // namespace TesmoTest
