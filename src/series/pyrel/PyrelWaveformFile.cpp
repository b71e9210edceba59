/*
 * Turns one captured waveform into the rows of a saved file: a header, the column titles, then a
 * numbered row per sample. The sample text comes back from TPyrelWaveformSamples as one row per
 * sample in block order, and Rows only numbers those rows and reorders their columns.
 */
#include "series/pyrel/PyrelWaveformFile.h"

#include "series/pyrel/PyrelWaveformSamples.h"

QString TPyrelWaveformFile::TriggerText(const QString &Time, const QString &Ms)
{
    bool Number = false;
    const int Value = Ms.toInt(&Number);
    // toInt gives 0 for text that is no number, so Number tells an unread field from a true 0,
    // which becomes ".000".
    if (!Number || Value < 0 || Value > 999)
        return Time;
    return Time + QLatin1Char('.') + QStringLiteral("%1").arg(Value, 3, 10, QLatin1Char('0'));
}

QList<QStringList> TPyrelWaveformFile::Rows(const QString &Time, const QString &Ms,
                                            const QString &Reason, const QString &Data)
{
    const QString Dashes = QLatin1Char('\'') + QString(72, QLatin1Char('-'));
    QList<QStringList> Rows;
    Rows << QStringList{QStringLiteral("Data from Tolvexan V2.x")} << QStringList{Dashes}
         << QStringList{QStringLiteral("Time of capturing waveform: ") + TriggerText(Time, Ms)}
         << QStringList{QStringLiteral("Reason of capturing waveform: ") + Reason}
         << QStringList{Dashes}
         << QStringList{QStringLiteral("No."), QStringLiteral("Volts A"), QStringLiteral("Volts B"),
                        QStringLiteral("Volts C"), QStringLiteral("I A"), QStringLiteral("I B"),
                        QStringLiteral("I C")};
    // The text's blocks are Volts A, I A, Volts B, I B, Volts C, I C.
    static const int BlockOfColumn[6] = {0, 2, 4, 1, 3, 5};
    const QVector<QStringList> Samples = TPyrelWaveformSamples::SampleRows(Data);
    for (int N = 0; N < int(Samples.size()); ++N) {
        QStringList Row{QString::number(N - TPyrelWaveformSamples::TriggerSample)};
        // Regroups the fields by quantity: the fourth title, I A, takes block 1, and the second,
        // Volts B, takes block 2.
        for (int Block : BlockOfColumn)
            Row << Samples.at(N).at(Block);
        Rows << Row;
    }
    return Rows;
}
