/*
 * Turns the view's time format code into a text pattern and writes times by such patterns. The
 * code's bits choose a row of the table, whose right and left forms differ in the side of the
 * separating blank. Format then reads the pattern run by run, ignoring case, and copies characters
 * it does not know.
 */
#include "shell/charts/TrendTimeFormat.h"

#include <QLocale>

namespace {

struct TPatternRow
{
    int Code;
    const char *Right;
    const char *Left;
};

// Codes 4 and 5 fall to the date-only row.
const TPatternRow kPatterns[] = {
    {0, "", ""},
    {1, " z", "z "},
    {2, " h:nn:ss", "h:nn:ss "},
    {3, " h:nn:ss.zzz", "h:nn:ss.zzz "},
    {6, " yy-m-d h:nn:ss", "yy-m-d h:nn:ss "},
    {7, " yy-m-d h:nn:ss.zzz", "yy-m-d h:nn:ss.zzz "},
};
const TPatternRow kDateOnly = {-1, " yy-m-d", "yy-m-d "};

const TPatternRow &rowOf(int code)
{
    // Only the low three bits count, so 13 is read as 5 and ends at the date-only row.
    for (const TPatternRow &row : kPatterns)
        if (row.Code == (code & 7))
            return row;
    return kDateOnly;
}

QString longTime(const QTime &time)
{
    QString pattern = QLocale().timeFormat(QLocale::LongFormat);
    pattern.remove(QLatin1Char('t'));   // a time of day has no zone
    return QLocale().toString(time, pattern.trimmed());
}

QString shortDateLongTime(TDateTime value)
{
    const QDateTime dt = DateTime::ToQDateTime(value);
    QString text = QLocale().toString(dt.date(), QLocale::ShortFormat);
    // A value at exactly midnight is shown as a date alone.
    if (DateTime::TimeOfDay(value) != 0)
        text += QLatin1Char(' ') + longTime(dt.time());
    return text;
}

int runLength(const QString &pattern, int at)
{
    int n = 1;
    while (at + n < pattern.size() && pattern[at + n].toLower() == pattern[at].toLower())
        ++n;
    return n;
}

}  // namespace

QString TTrendTimeFormat::RightPattern(int code)
{
    return QString::fromLatin1(rowOf(code).Right);
}

QString TTrendTimeFormat::LeftPattern(int code)
{
    return QString::fromLatin1(rowOf(code).Left);
}

QString TTrendTimeFormat::CursorPattern(int code)
{
    // The added blank keeps the pattern from ever being empty, so Format does not fall back to its
    // default date and time.
    return RightPattern(code) + QLatin1Char(' ');
}

int TTrendTimeFormat::Code(bool date, bool time, bool milliseconds)
{
    // Date and time without milliseconds give 4 + 2 = 6.
    return 4 * int(date) + 2 * int(time) + int(milliseconds);
}

QString TTrendTimeFormat::Format(const QString &pattern, TDateTime value)
{
    if (pattern.isEmpty())
        return shortDateLongTime(value);
    int year, month, day, hour, minute, second, ms;
    DateTime::DecodeDate(value, year, month, day);
    DateTime::DecodeTime(value, hour, minute, second, ms);
    const QDateTime dt = DateTime::ToQDateTime(value);
    const auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    QString out;
    for (int i = 0; i < pattern.size();) {
        const QChar c = pattern[i].toLower();
        const int n = runLength(pattern, i);
        // How much of the run this pass consumes; the rest is read again as a new run. At 9
        // o'clock hhh gives 09 and then 9. A run of y is taken whole, and a single n or s still
        // gives two digits.
        int used = n;
        if (c == QLatin1Char('y'))
            out += n >= 3 ? QString::number(year) : two(year % 100);
        else if (c == QLatin1Char('m'))
            out += n >= 2 ? (used = 2, two(month)) : QString::number(month);
        else if (c == QLatin1Char('d') && n >= 6)
            out += (used = 6, QLocale().toString(dt.date(), QLocale::LongFormat));
        else if (c == QLatin1Char('d'))
            out += n >= 2 ? (used = 2, two(day)) : QString::number(day);
        else if (c == QLatin1Char('h'))
            out += n >= 2 ? (used = 2, two(hour)) : QString::number(hour);
        else if (c == QLatin1Char('n'))
            out += (used = qMin(n, 2), two(minute));
        else if (c == QLatin1Char('s'))
            out += (used = qMin(n, 2), two(second));
        else if (c == QLatin1Char('z'))
            out += n >= 3 ? (used = 3, QStringLiteral("%1").arg(ms, 3, 10, QLatin1Char('0')))
                          : (used = 1, QString::number(ms));
        else if (c == QLatin1Char('t') && n >= 2)
            out += (used = 2, longTime(dt.time()));
        else
            out += pattern.mid(i, used = 1);
        i += used;
    }
    return out;
}

QString TTrendTimeFormat::InfoTimeText(TDateTime value)
{
    // The word is joined on afterwards because Format would read letters such as its m, s and d as
    // date and time fields.
    return Format(QStringLiteral("dddddd tt (z "), value) + QStringLiteral("Millisecond") +
           QLatin1Char(')');
}
