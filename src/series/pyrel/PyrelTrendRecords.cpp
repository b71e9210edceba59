/*
 * Converts ring words to text and sorts that text back into records, ChunkText writing the fields
 * last word first and BySlot undoing this order.
 */
#include "series/pyrel/PyrelTrendRecords.h"

#include "comm/protocol/glbMain.h"
#include "platform/TextConvert.h"

double TPyrelTrendRecords::WordValue(int I, quint16 Word, double PtRatio, double CtRatio)
{
    switch (I % RecordFields) {
    case 0:
        return Word / 100.0;
    case 1:
    case 3:
    case 5:
        return Word * PtRatio / 10.0;
    default:
        return Word * CtRatio / 1000.0;
    }
}

QString TPyrelTrendRecords::ChunkText(const QVector<quint16> &Words, double PtRatio,
                                      double CtRatio)
{
    QString Text;
    for (int I = int(Words.size()) - 1; I >= 0; --I)
        Text += QLatin1Char(';')
            + TextConvert::FloatToStr(WordValue(I, Words.at(I), PtRatio, CtRatio));
    return Text;
}

QString TPyrelTrendRecords::Finished(const QString &Collected)
{
    return Collected.startsWith(QLatin1Char(';')) ? Collected.mid(1) : Collected;
}

QVector<TPyrelTrendRecord> TPyrelTrendRecords::BySlot(const QString &TrendData)
{
    // The fields of a record in the text, by their place in the saved row.
    static const int SavedColumnOfField[RecordFields] = {6, 3, 5, 2, 4, 1, 0};
    QVector<TPyrelTrendRecord> Slots(Records);
    QString Rest = TrendData;
    for (int R = 0; R < Records; ++R) {
        // The text begins with the newest record, so R = 0 fills slot 335; its first field, I C,
        // goes to column 6.
        TPyrelTrendRecord &Record = Slots[Records - 1 - R];
        for (int F = 0; F < RecordFields; ++F)
            Record[std::size_t(SavedColumnOfField[F])] = CutSemicolonField(Rest);
    }
    return Slots;
}

double TPyrelTrendRecords::FieldValue(const QString &Field)
{
    // Unsigned words with positive ratios give nothing below 0, so -1 cannot be taken for a
    // reading.
    double Value = 0.0;
    return TextConvert::TryStrToFloat(Field, Value) ? Value : -1.0;
}
