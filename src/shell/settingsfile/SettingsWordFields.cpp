/*
 * Fills settings-image fields from captured register words: the table walk hands each word to the
 * single-word store, while the bit store cuts one word into several fields and asks the image for
 * each field's type.
 */
#include "shell/settingsfile/SettingsWordFields.h"

#include "shell/settingsfile/SettingsImage.h"

void StoreSettingsWord(TSettingsImage &Settings, const QString &Key, TSettingsWordStore Store,
                       quint16 Word)
{
    switch (Store) {
    case TSettingsWordStore::Text: Settings.SetStr(Key, QString::number(Word)); break;
    case TSettingsWordStore::Word: Settings.SetInt(Key, Word); break;
    // The subtraction is done in int, so a word of 0 stores -1, not 65535.
    case TSettingsWordStore::WordMinus1: Settings.SetInt(Key, int(Word) - 1); break;
    case TSettingsWordStore::NotZero: Settings.SetBool(Key, Word != 0); break;
    case TSettingsWordStore::IsOne: Settings.SetBool(Key, Word == 1); break;
    }
}

void StoreSettingsWords(TSettingsImage &Settings, const TSettingsWordField *Rows, int Count,
                        const QVector<quint16> &Words, const QString &Prefix)
{
    for (int I = 0; I < Count; ++I) {
        const TSettingsWordField &Row = Rows[I];
        const QString Key = QLatin1String(Row.Key);
        // Row.Word is an index into Words, so the caller must pass a block long enough for the
        // highest row.
        StoreSettingsWord(Settings, Key.contains(QLatin1String("%1")) ? Key.arg(Prefix) : Key,
                          Row.Store, Words.at(Row.Word));
    }
}

void StoreSettingsBits(TSettingsImage &Settings, const QStringList &Keys, quint16 Word, int Width)
{
    // With Width 4 the mask is 15, and a Word of 0x00A3 gives the first key 3 and the second 10.
    const int Mask = (1 << Width) - 1;
    for (int I = 0; I < Keys.size(); ++I) {
        const int Bits = (Word >> (I * Width)) & Mask;
        if (Settings.IsBoolean(Keys.at(I)))
            Settings.SetBool(Keys.at(I), Bits != 0);
        else
            Settings.SetInt(Keys.at(I), Bits);   // a missing key raises there
    }
}

QStringList NumberedSettingsKeys(const QString &Pattern, int First, int Count)
{
    QStringList Keys;
    for (int N = First; N < First + Count; ++N)
        Keys << Pattern.arg(N);
    return Keys;
}
