/*
 * Reads whole numbers from an ini file and lets through only those that pass a test. The public
 * readers all end in ReadToldNumber and differ in the test and in the words that describe it; a
 * refused text is reported by a posted message and replaced by the default.
 */
#include "platform/IniNumber.h"

#include "platform/MemIniFile.h"
#include "platform/Prompt.h"
#include "platform/TextConvert.h"

#include <algorithm>
#include <limits>

namespace {

// Reads Key as a whole number that Takes; anything else is told and reads Default.
template <typename TTakes>
int ReadToldNumber(const TMemIniFile &Ini, const QString &Section, const QString &Key, int Default,
                   TTakes &&Takes, const QString &Described)
{
    // A missing key reads Default without a report, while a key with nothing after its "=" goes on
    // and is judged like any other text. Default itself is never put to Takes.
    if (!Ini.ValueExists(Section, Key))
        return Default;
    const QString Text = Ini.ReadString(Section, Key, QString());
    int Value = 0;
    if (TextConvert::TryStrToInt(Text, Value) && Takes(Value))
        return Value;
    // Posted: the file is read while the program starts, before any box may be shown.
    Prompt::postMessage(QStringLiteral("Warning"),
                        QStringLiteral("The key \"%1=%2\" in section [%3] of \"%4\" is not "
                                       "%5; it is ignored.")
                            .arg(Key, Text, Section, Ini.FileName(), Described),
                        PromptIcon::Warning);
    return Default;
}

}  // namespace

int ReadIniNumber(const TMemIniFile &Ini, const QString &Section, const QString &Key, int Default,
                  int Low, int High)
{
    QString Range = QStringLiteral("%1..%2").arg(Low).arg(High);
    // Only the wording changes for an open end: Low 0 with the largest int as High reads "0 or
    // more". The test below needs no special case.
    if (High == std::numeric_limits<int>::max())
        Range = QStringLiteral("%1 or more").arg(Low);
    else if (Low == std::numeric_limits<int>::min())
        Range = QStringLiteral("%1 or less").arg(High);
    return ReadToldNumber(
        Ini, Section, Key, Default, [&](int Value) { return Value >= Low && Value <= High; },
        QStringLiteral("a whole number of ") + Range);
}

int ReadIniNumberOf(const TMemIniFile &Ini, const QString &Section, const QString &Key, int Default,
                    std::span<const int> Taken, const QString &Described)
{
    return ReadToldNumber(
        Ini, Section, Key, Default,
        [&](int Value) { return std::find(Taken.begin(), Taken.end(), Value) != Taken.end(); },
        Described);
}

int ReadIniCount(const TMemIniFile &Ini, const QString &Section, const QString &Key, int Max)
{
    // The range has no upper bound, so a count above Max is cut without a report: with Max 8, "12"
    // reads 8, while "-1" is reported and reads 0.
    return std::min(ReadIniNumber(Ini, Section, Key, 0, 0, std::numeric_limits<int>::max()), Max);
}
