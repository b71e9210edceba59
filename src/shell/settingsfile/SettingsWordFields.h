#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

class TSettingsImage;

// How a captured register word goes into a settings-image field.
enum class TSettingsWordStore {
    Text,         // decimal text of the unsigned word
    Word,         // the word itself (a list index or a code)
    WordMinus1,   // the word minus 1 (a list index counted from 1 by the meter)
    NotZero,      // True when the word is not 0
    IsOne,        // True when the word equals 1
};

// One word of a block and the field it fills. A Key holding "%1" takes the caller's prefix.
struct TSettingsWordField
{
    int Word;
    const char *Key;
    TSettingsWordStore Store;
};

void StoreSettingsWord(TSettingsImage &Settings, const QString &Key, TSettingsWordStore Store,
                       quint16 Word);

// Every row of Rows from Words; "%1" in a key becomes Prefix.
void StoreSettingsWords(TSettingsImage &Settings, const TSettingsWordField *Rows, int Count,
                        const QVector<quint16> &Words, const QString &Prefix = QString());
template <std::size_t N>
void StoreSettingsWords(TSettingsImage &Settings, const TSettingsWordField (&Rows)[N],
                        const QVector<quint16> &Words, const QString &Prefix = QString())
{
    StoreSettingsWords(Settings, Rows, int(N), Words, Prefix);
}

// Keys[i] := bits i * Width .. i * Width + Width - 1 of Word: a Boolean field takes "not 0", an
// Integer field the bits' value.
void StoreSettingsBits(TSettingsImage &Settings, const QStringList &Keys, quint16 Word,
                       int Width = 1);

// Pattern ("AlarmRule%1Enabled") numbered First .. First + Count - 1.
QStringList NumberedSettingsKeys(const QString &Pattern, int First, int Count);
