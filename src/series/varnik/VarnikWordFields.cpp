/*
 * Turns raw register words into typed settings: one word into one key by a storing rule, or one
 * word cut into equal bit fields for a list of keys.
 */
#include "series/varnik/VarnikWordFields.h"

#include "series/varnik/VarnikSettings.h"

void StoreVarnikWord(TVarnikSettings &Settings, const QString &Key, TVarnikWordStore Store,
                     quint16 Word)
{
    switch (Store) {
    case TVarnikWordStore::Text: Settings.SetStr(Key, QString::number(Word)); break;
    case TVarnikWordStore::Word: Settings.SetInt(Key, Word); break;
    case TVarnikWordStore::WordMinus1: Settings.SetInt(Key, int(Word) - 1); break;
    case TVarnikWordStore::NotZero: Settings.SetBool(Key, Word != 0); break;
    case TVarnikWordStore::IsOne: Settings.SetBool(Key, Word == 1); break;
    }
}

void StoreVarnikBits(TVarnikSettings &Settings, const QStringList &Keys, quint16 Word, int Width)
{
    // Width 1 gives mask 1 and Width 4 gives 15. With Width 4 the word 0x0031 puts 1 into the
    // first key and 3 into the second, lowest bits first.
    const int Mask = (1 << Width) - 1;
    for (int I = 0; I < Keys.size(); ++I) {
        const int Bits = (Word >> (I * Width)) & Mask;
        const int Index = VarnikFieldIndex(Keys.at(I));
        if (Index >= 0 && VarnikSettingsFields().at(Index).Type == TVarnikFieldType::Boolean)
            Settings.SetBool(Keys.at(I), Bits != 0);
        else
            Settings.SetInt(Keys.at(I), Bits);   // a missing key raises there
    }
}

QStringList VarnikNumberedKeys(const QString &Pattern, int First, int Count)
{
    // First 3 and Count 2 fill the pattern with 3 and 4.
    QStringList Keys;
    for (int N = First; N < First + Count; ++N)
        Keys << Pattern.arg(N);
    return Keys;
}
