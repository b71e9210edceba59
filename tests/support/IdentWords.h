#pragma once

// The registers of a meter's identification text as the meters pack it: two characters a word,
// high byte first.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

// The words of Text; with a Length, the text cut or filled with blanks to Length characters
// first, else its pairs as they stand.
inline QVector<quint16> IdentWords(QByteArray Text, int Length = 0)
{
    if (Length > 0)
        Text = Text.leftJustified(Length, ' ', true);
    QVector<quint16> Words;
    for (int I = 0; I + 1 < Text.size(); I += 2)
        Words << quint16((quint8(Text[I]) << 8) | quint8(Text[I + 1]));
    return Words;
}

// The same words as the simulator's image language writes them ("0x4644 0x2035 ...").
inline QString IdentWordsText(const char *Text)
{
    QStringList Words;
    for (quint16 Word : IdentWords(QByteArray(Text)))
        Words << QStringLiteral("0x%1").arg(Word, 4, 16, QLatin1Char('0'));
    return Words.join(QLatin1Char(' '));
}
