#pragma once

#include <QString>

class TMemIniFile;

// A number the program counts or indexes with, read from an ini file and bounded before use: a
// missing key reads Default, a whole number in Low..High reads as itself. Anything else (below
// Low, above High, no whole number, beyond the integers) is reported, naming the file, section
// and key, and reads Default: one bad key costs only itself.
int ReadIniNumber(const TMemIniFile &Ini, const QString &Section, const QString &Key, int Default,
                  int Low, int High);

// A count: 0 when missing or no count, at most Max (a larger count reads Max).
int ReadIniCount(const TMemIniFile &Ini, const QString &Section, const QString &Key, int Max);
