/*
 * Gives the Varnik captures their own names for the shared settings-word helpers: each function
 * passes its arguments on and adds at most a default, an empty prefix or a bit width of 1.
 */
#pragma once

#include "shell/settingsfile/SettingsWordFields.h"

// How the Varnik captures store register words into the settings image: the shared word rows.
using TVarnikWordStore = TSettingsWordStore;
using TVarnikWordField = TSettingsWordField;

inline void StoreVarnikWord(TSettingsImage &Settings, const QString &Key, TVarnikWordStore Store,
                            quint16 Word)
{
    StoreSettingsWord(Settings, Key, Store, Word);
}

// N comes from the array type itself, so the row count cannot disagree with the table.
template <std::size_t N>
void StoreVarnikWords(TSettingsImage &Settings, const TVarnikWordField (&Rows)[N],
                      const QVector<quint16> &Words, const QString &Prefix = QString())
{
    StoreSettingsWords(Settings, Rows, int(N), Words, Prefix);
}

inline void StoreVarnikBits(TSettingsImage &Settings, const QStringList &Keys, quint16 Word,
                            int Width = 1)
{
    StoreSettingsBits(Settings, Keys, Word, Width);
}

inline QStringList VarnikNumberedKeys(const QString &Pattern, int First, int Count)
{
    return NumberedSettingsKeys(Pattern, First, Count);
}
