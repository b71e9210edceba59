#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

class TVarnikSettings;

// How a captured register word goes into a settings-image field.
enum class TVarnikWordStore {
    Text,         // decimal text of the unsigned word
    Word,         // the word itself (a list index or a code)
    WordMinus1,   // the word minus 1 (a list index counted from 1 by the meter)
    NotZero,      // True when the word is not 0
    IsOne,        // True when the word equals 1
};

// One word of a block and the field it fills. A Key holding "%1" takes the caller's prefix.
struct TVarnikWordField
{
    int Word;
    const char *Key;
    TVarnikWordStore Store;
};

void StoreVarnikWord(TVarnikSettings &Settings, const QString &Key, TVarnikWordStore Store,
                     quint16 Word);

// Every row of Rows from Words; "%1" in a key becomes Prefix.
template <std::size_t N>
void StoreVarnikWords(TVarnikSettings &Settings, const TVarnikWordField (&Rows)[N],
                      const QVector<quint16> &Words, const QString &Prefix = QString())
{
    for (const TVarnikWordField &Row : Rows) {
        const QString Key = QLatin1String(Row.Key);
        StoreVarnikWord(Settings, Key.contains(QLatin1String("%1")) ? Key.arg(Prefix) : Key,
                        Row.Store, Words.at(Row.Word));
    }
}

// Keys[i] := bits i * Width .. i * Width + Width - 1 of Word: a Boolean field takes "not 0", an
// Integer field the bits' value.
void StoreVarnikBits(TVarnikSettings &Settings, const QStringList &Keys, quint16 Word,
                     int Width = 1);

// Pattern ("AlarmRule%1Enabled") numbered First .. First + Count - 1.
QStringList VarnikNumberedKeys(const QString &Pattern, int First, int Count);
