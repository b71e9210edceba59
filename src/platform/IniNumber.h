#pragma once

#include <QString>

#include <span>

class TMemIniFile;

// A number the program counts or indexes with, read from an ini file and bounded before use: a
// missing key reads Default, a whole number in Low..High reads as itself. Anything else (below
// Low, above High, no whole number, beyond the integers) is reported, naming the file, section
// and key, and reads Default: one bad key costs only itself.
int ReadIniNumber(const TMemIniFile &Ini, const QString &Section, const QString &Key, int Default,
                  int Low, int High);

// A number that must be one of Taken (Described says which, "a baud rate ...", in the report): a missing key reads
// Default, one of Taken reads as itself, anything else is reported as above and reads Default.
int ReadIniNumberOf(const TMemIniFile &Ini, const QString &Section, const QString &Key, int Default,
                    std::span<const int> Taken, const QString &Described);

// A count: 0 when missing or no count, at most Max (a larger count reads Max).
int ReadIniCount(const TMemIniFile &Ini, const QString &Section, const QString &Key, int Max);
