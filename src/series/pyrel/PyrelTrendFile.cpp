/*
 * Turns the finished trending text into table rows, six header rows followed by the 336 slots of
 * BySlot, so that record K stands at index 6 + K of the result.
 */
#include "series/pyrel/PyrelTrendFile.h"

#include "comm/protocol/glbMain.h"
#include "series/pyrel/PyrelTrendRecords.h"

QString TPyrelTrendFile::IntervalText(int Interval)
{
    return QStringLiteral("Logging data interval is %1 minutes").arg(Interval);
}

QList<QStringList> TPyrelTrendFile::Rows(const QString &TrendData, int Interval,
                                         TDateTime NewestTime)
{
    const QString Dashes = QLatin1Char('\'') + QString(72, QLatin1Char('-'));
    QList<QStringList> Rows;
    Rows << QStringList{QStringLiteral("Data from Tolvexan V2.x")} << QStringList{Dashes}
         << QStringList{QStringLiteral("Time of the newest trending record: ")
                        + FormatDateTimeStamp(NewestTime)}
         << QStringList{IntervalText(Interval)} << QStringList{Dashes}
         << QStringList{QStringLiteral("No."), QStringLiteral("Freq"), QStringLiteral("Volts A"),
                        QStringLiteral("Volts B"), QStringLiteral("Volts C"), QStringLiteral("I A"),
                        QStringLiteral("I B"), QStringLiteral("I C")};
    const QVector<TPyrelTrendRecord> Slots = TPyrelTrendRecords::BySlot(TrendData);
    for (int K = 0; K < int(Slots.size()); ++K) {
        // The number is all that dates a record: row 335 belongs to NewestTime, row 334 is one
        // interval older.
        QStringList Row{QString::number(K)};
        // Fields missing from the text are added as empty cells, so each record row keeps eight
        // columns.
        for (const QString &Field : Slots.at(K))
            Row << Field;
        Rows << Row;
    }
    return Rows;
}
