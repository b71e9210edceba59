#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include <array>

// One trending record as the saved files show it: the value texts of frequency, Volts A, B, C
// and I A, B, C, in this order.
using TPyrelTrendRecord = std::array<QString, 7>;

// The assembly of a trending log retrieval. Every answer of ring words becomes a text of
// ";value" fields in reverse word order, which goes in front of what came before: the reads
// go oldest first, so the whole text holds the 336 records newest first, each record as I C,
// Volts C, I B, Volts B, I A, Volts A, frequency. Values are in the locale's general number
// form (FloatToStr); the ratios scale the voltages and currents.
class TPyrelTrendRecords
{
public:
    static constexpr int Records = 336;
    static constexpr int RecordFields = 7;

    // The engineering value of word I of a chunk that starts at a record: by I mod 7 the
    // frequency (word / 100), a voltage (word x PtRatio / 10) or a current (word x CtRatio / 1000).
    static double WordValue(int I, quint16 Word, double PtRatio, double CtRatio);
    // ";v" for each word of the answer, the last word first.
    static QString ChunkText(const QVector<quint16> &Words, double PtRatio, double CtRatio);
    // The collected text once the last answer is in: the leading ";" taken off.
    static QString Finished(const QString &Collected);
    // The 336 records of a finished text by slot: slot 0 the oldest, 335 the newest (the r-th
    // record of the text is slot 335 - r). Fields the text does not have are empty.
    static QVector<TPyrelTrendRecord> BySlot(const QString &TrendData);
    // A field as the graph draws it: -1 when it is not a number.
    static double FieldValue(const QString &Field);
};
