#pragma once

#include <QString>

class TSettingsImage;

// The holiday-code file: ini text whose section "Tesmo C" holds the fifty rules under the keys of
// the device settings files ("ActualDate1".."ActualDate50", "HolidayCode1".."HolidayCode50",
// "Sched1".."Sched50"), so a device settings file of either series loads as one and a rule file
// saved over a device settings file merges into it. Both work on an image of HolidayCodeRules().
namespace HolidayCodeFile {

// "Device Settings file (*.txt, *.pmt)|*.txt; *.pmt|Any file (*.*)|*.*", and its extension.
QString Filter();
QString DefaultExtension();   // "pmt"
// The name with ".pmt" appended when it has no extension.
QString WithDefaultExtension(const QString &FileName);

// Reads the whole file into Rules: a missing date key gives an empty text, a missing code or
// schedule key 0, a value that is no number (decimal, or hexadecimal with 0x) 0; a file without
// the section gives those for every rule. A file that does not exist or cannot be read leaves
// Rules as they were; the answer is false and Error says why.
bool Read(const QString &FileName, TSettingsImage &Rules, QString &Error);

// Writes the fifty rules into the file's section: an existing file is read first and keeps its
// other sections and keys, a key it has keeps its place; a new file lists the keys dates first,
// then codes, then schedules. A file that cannot be read or written is left as it was; the answer
// is false and Error says why.
bool Write(const QString &FileName, const TSettingsImage &Rules, QString &Error);

}  // namespace HolidayCodeFile
