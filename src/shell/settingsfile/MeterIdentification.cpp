/*
 * Turns identification registers into text and cuts out the parts that messages show. Fields are
 * located by character position, so each cut is made on the unfiltered text; filtering first would
 * shift later characters whenever an unprintable one is dropped.
 */
#include "shell/settingsfile/MeterIdentification.h"

QString TMeterIdentification::FromRegisters(const QVector<quint16> &Values)
{
    QString Text;
    Text.reserve(2 * Values.size());
    for (quint16 Word : Values) {
        Text += QChar(Word >> 8);
        Text += QChar(Word & 0xFF);
    }
    return Text;
}

QString TMeterIdentification::PrintableText(const QString &Text)
{
    QString Out;
    for (QChar C : Text)
        if (C >= QLatin1Char(' ') && C <= QLatin1Char('~'))
            Out += C;
    return Out;
}

QString TMeterIdentification::PrintableModelText(const QString &Text)
{
    return PrintableText(Text.left(4));
}

QString TMeterIdentification::UnknownDeviceText(const QString &Text, const TIdentTextLayout &Layout)
{
    return QStringLiteral("Unknown device type '%1'").arg(PrintableText(Layout.ModelPart(Text)));
}

// Dashes go in from the back so that an insertion never moves a position still to come:
// "00ABCDEF0123" gets them at indexes 10, 8, 6, 4 and 2.
QString TMeterIdentification::MacText(const QVector<quint16> &Values)
{
    QString Digits;
    for (quint16 Word : Values)
        Digits += QStringLiteral("%1").arg(Word, 4, 16, QLatin1Char('0')).toUpper();
    // A dash before digit positions 11, 9, 7, 5 and 3 (1-based), from the back.
    for (int Position : {11, 9, 7, 5, 3})
        if (Position - 1 <= Digits.size())
            Digits.insert(Position - 1, QLatin1Char('-'));
    return Digits;
}
