#include "platform/IniNumber.h"

#include "platform/MemIniFile.h"
#include "platform/Prompt.h"
#include "platform/TextConvert.h"

#include <algorithm>
#include <limits>

int ReadIniNumber(const TMemIniFile &Ini, const QString &Section, const QString &Key, int Default,
                  int Low, int High)
{
    if (!Ini.ValueExists(Section, Key))
        return Default;
    const QString Text = Ini.ReadString(Section, Key, QString());
    int Value = 0;
    if (TextConvert::TryStrToInt(Text, Value) && Value >= Low && Value <= High)
        return Value;
    QString Range = QStringLiteral("%1..%2").arg(Low).arg(High);
    if (High == std::numeric_limits<int>::max())
        Range = QStringLiteral("%1 or more").arg(Low);
    else if (Low == std::numeric_limits<int>::min())
        Range = QStringLiteral("%1 or less").arg(High);
    // Posted: the file is read while the program starts, before any box may be shown.
    Prompt::postMessage(QStringLiteral("Warning"),
                        QStringLiteral("The key \"%1=%2\" in section [%3] of \"%4\" is not a whole "
                                       "number of %5; it is ignored.")
                            .arg(Key, Text, Section, Ini.FileName(), Range),
                        PromptIcon::Warning);
    return Default;
}

int ReadIniCount(const TMemIniFile &Ini, const QString &Section, const QString &Key, int Max)
{
    return std::min(ReadIniNumber(Ini, Section, Key, 0, 0, std::numeric_limits<int>::max()), Max);
}
