/*
 * Converts integers, floating-point numbers, dates and times to text and back, using the decimal
 * point, date order and separators of the default QLocale. A date or time text first goes through
 * scan, which splits it into numbers and the gaps between them; dateFromFields and timeFromFields
 * then check the gaps and encode the numbers. The public functions decide how many numbers they
 * accept and what may stand at the ends. Text that does not fit is answered with false.
 */
#include "platform/TextConvert.h"

#include "platform/Clock.h"

#include <QLocale>
#include <QStringList>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// The format with its time-zone fields ('t' outside quotes) taken out.
QString withoutTimeZone(const QString &format)
{
    QString out;
    bool quoted = false;
    // The quotes themselves are kept, as QLocale needs them to tell literal text from fields.
    // "HH:mm:ss t" comes out as "HH:mm:ss" once the trim removes the blank.
    for (const QChar c : format) {
        if (c == u'\'')
            quoted = !quoted;
        if (quoted || c != u't')
            out += c;
    }
    return out.trimmed();
}

// The order of day, month and year in the regional short date form, as indexes into the
// three numbers of a date text: order[0] is where the day stands, [1] the month, [2] the year.
void dateOrder(int order[3])
{
    const QString f = QLocale().dateFormat(QLocale::ShortFormat);
    // The rank of each first letter is its field's place. "M/d/yyyy" has d at 2, M at 0 and y at
    // 4, so the order is 1, 0, 2: the day is the second number, the month the first.
    const int pos[3] = {int(f.indexOf(u'd')), int(f.indexOf(u'M')), int(f.indexOf(u'y'))};
    for (int i = 0; i < 3; ++i) {
        order[i] = 0;
        for (int j = 0; j < 3; ++j)
            order[i] += pos[j] < pos[i] ? 1 : 0;
    }
}

// The literal characters of a date or time format (its separators), spaces left out.
QString separatorsOf(const QString &format)
{
    QString out;
    bool quoted = false;
    // Letters outside quotes are field codes and are dropped, quoted ones are literal: "d 'de'
    // MMMM" gives "de".
    for (const QChar c : format) {
        if (c == u'\'')
            quoted = !quoted;
        else if (quoted || (!c.isLetter() && !c.isSpace()))
            out += c;
    }
    return out;
}

// A date or time text split into its digit fields and the texts around them (gaps[i] stands
// before numbers[i], the last gap after the last number). An AM/PM marker is taken out first
// (ampm: 0 none, 1 AM, 2 PM).
struct Fields
{
    // After a successful scan there is one gap more than there are numbers, so the first and last
    // gap exist even for an empty text.
    QList<int> numbers;
    // Digits as typed, by which dateFromFields tells the year "05" from "0005".
    QList<int> widths;
    QStringList gaps;
    int ampm = 0;
};

bool takeMarker(QString &text, const QString &marker)
{
    // An empty marker would be found at the start of every text and pass for a hit.
    if (marker.isEmpty())
        return false;
    const qsizetype at = text.indexOf(marker, 0, Qt::CaseInsensitive);
    if (at < 0)
        return false;
    text.remove(at, marker.size());
    return true;
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool scan(QString text, Fields &out)
{
    const QLocale loc;
    // The tests stop at the first hit, so at most one marker is taken out, the locale's own before
    // the English one.
    if (takeMarker(text, loc.pmText()) || takeMarker(text, QStringLiteral("PM")))
        out.ampm = 2;
    else if (takeMarker(text, loc.amText()) || takeMarker(text, QStringLiteral("AM")))
        out.ampm = 1;
    qsizetype i = 0;
    // Gaps and numbers take turns, and success comes only after a gap: "10:30" gives the gaps "",
    // ":", "" and the numbers 10 and 30.
    while (true) {
        const qsizetype gapStart = i;
        while (i < text.size() && !isAsciiDigit(text.at(i)))
            ++i;
        out.gaps << text.mid(gapStart, i - gapStart);
        if (i == text.size())
            return true;
        const qsizetype start = i;
        while (i < text.size() && isAsciiDigit(text.at(i)))
            ++i;
        // Nine digits always fit an int, ten may not.
        if (i - start > 9)
            return false;
        out.numbers << text.mid(start, i - start).toInt();
        out.widths << int(i - start);
    }
}

// Every character of the gap is one of the allowed ones (blanks always are); an inner gap
// must not be empty.
bool gapIsMadeOf(const QString &gap, const QString &allowed, bool inner)
{
    if (inner && gap.isEmpty())
        return false;
    for (const QChar c : gap) {
        if (!c.isSpace() && !allowed.contains(c))
            return false;
    }
    return true;
}

QString dateSeparators()
{
    return separatorsOf(QLocale().dateFormat(QLocale::ShortFormat)) + QStringLiteral("/.-");
}

QString timeSeparators()
{
    return separatorsOf(QLocale().timeFormat(QLocale::LongFormat)) + QLatin1Char(':');
}

// Takes the first three numbers as the date. The caller must have made sure that there are three,
// and checks the gaps before and after them itself.
bool dateFromFields(const Fields &f, TDateTime &out)
{
    const QString allowed = dateSeparators();
    if (!gapIsMadeOf(f.gaps.at(1), allowed, true) || !gapIsMadeOf(f.gaps.at(2), allowed, true))
        return false;
    int order[3];
    dateOrder(order);
    const int day = f.numbers.at(order[0]);
    const int month = f.numbers.at(order[1]);
    int year = f.numbers.at(order[2]);
    if (f.widths.at(order[2]) <= 2) {
        // A year of one or two digits falls in the hundred years that start 50 years before the
        // current one. In 2026 the pivot is 1976: 80 becomes 1980, while 30 becomes 1930, lies
        // below the pivot and moves on to 2030.
        const int pivot = Clock::current().now().date().year() - 50;
        year += pivot / 100 * 100;
        if (year < pivot)
            year += 100;
    }
    return DateTime::TryEncodeDate(year, month, day, out);
}

// Reads the numbers from first on as hour, minute and, if present, second and millisecond.
// TryStrToTime starts at 0, TryStrToDateTime at 3, behind the date.
bool timeFromFields(const Fields &f, qsizetype first, TDateTime &out)
{
    const qsizetype n = f.numbers.size() - first;
    if (n < 2 || n > 4)
        return false;
    const QString allowed = timeSeparators();
    for (qsizetype k = first + 1; k < f.numbers.size(); ++k) {
        // Only the gap before the milliseconds may also hold the decimal point, as in
        // "10:30:05.250" where that is a dot.
        const bool beforeMs = k == first + 3;
        if (!gapIsMadeOf(f.gaps.at(k), beforeMs ? allowed + QLocale().decimalPoint() : allowed,
                         true))
            return false;
    }
    if (!gapIsMadeOf(f.gaps.last(), allowed, false))
        return false;
    int hour = f.numbers.at(first);
    if (f.ampm != 0) {
        if (hour < 1 || hour > 12)
            return false;
        // The remainder turns 12 into 0, so 12 AM is hour 0, 12 PM is 12 and 3 PM is 15.
        hour = hour % 12 + (f.ampm == 2 ? 12 : 0);
    }
    return DateTime::TryEncodeTime(hour, f.numbers.at(first + 1),
                                   n > 2 ? f.numbers.at(first + 2) : 0,
                                   n > 3 ? f.numbers.at(first + 3) : 0, out);
}

}  // namespace

namespace TextConvert {

bool TryStrToInt(const QString &text, int &out)
{
    const QString t = text.trimmed();
    qsizetype i = 0;
    const bool negative = t.startsWith(u'-');
    if (negative || t.startsWith(u'+'))
        ++i;
    int base = 10;
    // The hexadecimal prefix, "$", "x" or "0x", follows the sign.
    if (t.mid(i, 1) == u"$" || t.mid(i, 1).compare(u"x", Qt::CaseInsensitive) == 0) {
        base = 16;
        i += 1;
    } else if (t.mid(i, 2).compare(u"0x", Qt::CaseInsensitive) == 0) {
        base = 16;
        i += 2;
    }
    const QString digits = t.mid(i);
    if (digits.isEmpty())
        return false;
    // Checked here because toULongLong skips blanks, which would let "+ 5" through.
    for (const QChar c : digits) {
        const bool hex = (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
        if (!(c >= u'0' && c <= u'9') && !(base == 16 && hex))
            return false;
    }
    bool ok = false;
    const qulonglong magnitude = digits.toULongLong(&ok, base);
    // The limit is on the digits written, so leading zeros count towards the eight.
    if (!ok || (base == 16 && digits.size() > 8))
        return false;
    if (base == 16) {
        // Eight hex digits are the word's 32 bits as they stand; a sign before them negates
        // that word modulo 2^32, so "-$80000000" is the smallest integer, without overflow.
        const quint32 bits = quint32(magnitude);
        // "$FFFFFFFF" gives -1, and so does "-$1".
        out = qint32(negative ? 0u - bits : bits);
        return true;
    }
    // The negative side reaches one further: "-2147483648" passes, "2147483648" does not. That is
    // also why the negation below is done in 64 bits.
    if (magnitude > (negative ? 2147483648ULL : 2147483647ULL))
        return false;
    out = negative ? int(-qint64(magnitude)) : int(magnitude);
    return true;
}

QString FloatToStr(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    // Negative zero also compares equal to 0 and so loses its sign.
    if (value == 0)
        return QStringLiteral("0");
    char buf[40];
    // Fifteen significant digits in scientific form: 1234.5 prints as 1.23450000000000e+03, which
    // leaves the digits "12345" and the exponent 3 once the point and the trailing zeros are gone.
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(value));
    const QByteArray s(buf);
    const qsizetype e = s.indexOf('e');
    const int exponent = s.mid(e + 1).toInt();
    QByteArray digits = s.left(1) + s.mid(2, e - 2);
    while (digits.size() > 1 && digits.endsWith('0'))
        digits.chop(1);
    const QString point = QLocale().decimalPoint();
    QString out = value < 0 ? QStringLiteral("-") : QString();
    // Plain notation serves from 0.00001 to just below 1E15, the E form outside that range.
    if (exponent >= -5 && exponent < 15) {
        QByteArray whole = "0", fraction;
        if (exponent >= 0) {
            // "12345" with exponent 3 splits into "1234" and "5"; "12" with exponent 3 is filled
            // up to "1200" and has no fraction.
            whole = digits.left(exponent + 1).leftJustified(exponent + 1, '0');
            fraction = digits.mid(exponent + 1);
        } else {
            // 0.00125 has the digits "125" and the exponent -3, so two zeros go in front.
            fraction = QByteArray(-exponent - 1, '0') + digits;
        }
        out += QLatin1String(whole);
        if (!fraction.isEmpty())
            out += point + QLatin1String(fraction);
    } else {
        out += QLatin1Char(digits.at(0));
        if (digits.size() > 1)
            out += point + QLatin1String(digits.mid(1));
        out += QLatin1Char('E') + QString::number(exponent);
    }
    return out;
}

// Checks the form while copying the text into plain, where the local decimal point becomes a dot;
// strtod sees only a text that has passed.
bool TryStrToFloat(const QString &text, double &out)
{
    const QString t = text.trimmed();
    const QString point = QLocale().decimalPoint();
    QByteArray plain;
    qsizetype i = 0;
    // Copies the digits at k, moves k past them and returns their number. The limit of 128 keeps
    // out the digits of other scripts, which isDigit accepts too.
    auto digitsAt = [&](qsizetype &k) {
        const qsizetype start = k;
        while (k < t.size() && t.at(k).unicode() < 128 && t.at(k).isDigit())
            plain += char(t.at(k++).unicode());
        return k - start;
    };
    if (i < t.size() && (t.at(i) == u'-' || t.at(i) == u'+'))
        plain += char(t.at(i++).unicode());
    qsizetype mantissa = digitsAt(i);
    if (t.mid(i, point.size()) == point) {
        i += point.size();
        plain += '.';
        mantissa += digitsAt(i);
    }
    // Digits on one side of the point are enough: "5" and a bare fraction pass, a point alone does
    // not.
    if (mantissa == 0)
        return false;
    if (i < t.size() && (t.at(i) == u'e' || t.at(i) == u'E')) {
        plain += 'e';
        ++i;
        if (i < t.size() && (t.at(i) == u'-' || t.at(i) == u'+'))
            plain += char(t.at(i++).unicode());
        if (digitsAt(i) == 0)
            return false;
    }
    // Whatever is left over, a group separator for instance, refuses the whole text.
    if (i != t.size())
        return false;
    const double v = std::strtod(plain.constData(), nullptr);
    // A number too large for a double, such as 1E999, arrives here as infinity.
    if (!std::isfinite(v))
        return false;
    out = v;
    return true;
}

QString WithLocalDecimalPoint(const QString &text)
{
    const QString point = QLocale().decimalPoint();
    const QString other = point == QLatin1String(".") ? QStringLiteral(",") : QStringLiteral(".");
    // A mark that occurs twice, or beside the local one, may be grouping digits, so such a text
    // stays as it is. Where the comma is the point, "1.5" becomes "1,5" and "1.234.567" is left
    // alone.
    if (text.count(other) != 1 || text.contains(point))
        return text;
    QString local = text;
    local.replace(other, point);
    double value;
    // The change holds only if it makes a number: "v1.2" comes back untouched.
    return TryStrToFloat(local, value) ? local : text;
}

QString ShortDateFormat()
{
    QString f = QLocale().dateFormat(QLocale::ShortFormat);
    // The test comes first because replacing inside "yyyy" would double it to eight letters.
    if (!f.contains(QLatin1String("yyyy")))
        f.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return f;
}

QString LongTimeFormat()
{
    return withoutTimeZone(QLocale().timeFormat(QLocale::LongFormat));
}

QString DateToStr(TDateTime value)
{
    return QLocale().toString(DateTime::ToQDate(value), ShortDateFormat());
}

QString TimeToStr(TDateTime value)
{
    return QLocale().toString(DateTime::ToQDateTime(value).time(), LongTimeFormat());
}

QString DateTimeToStr(TDateTime value)
{
    // A value at midnight is written as the date alone, which TryStrToDateTime reads back with a
    // time of 0.
    if (DateTime::TimeOfDay(value) == 0)
        return DateToStr(value);
    return DateToStr(value) + QLatin1Char(' ') + TimeToStr(value);
}

bool TryStrToDate(const QString &text, TDateTime &out)
{
    Fields f;
    if (!scan(text, f) || f.ampm != 0 || f.numbers.size() != 3)
        return false;
    const QString allowed = dateSeparators();
    return gapIsMadeOf(f.gaps.first(), allowed, false) &&
           gapIsMadeOf(f.gaps.last(), allowed, false) && dateFromFields(f, out);
}

bool TryStrToTime(const QString &text, TDateTime &out)
{
    Fields f;
    // timeFromFields refuses a wrong count of numbers, so none is tested here.
    return scan(text, f) && gapIsMadeOf(f.gaps.first(), timeSeparators(), false) &&
           timeFromFields(f, 0, out);
}

bool TryStrToDateTime(const QString &text, TDateTime &out)
{
    Fields f;
    if (!scan(text, f) || f.numbers.size() < 3 ||
        !gapIsMadeOf(f.gaps.first(), dateSeparators(), false))
        return false;
    TDateTime date, time = 0;
    if (!dateFromFields(f, date))
        return false;
    // Three numbers are a date alone. With more, the rest must be a time of two to four numbers,
    // so a text with four in all is refused.
    if (f.numbers.size() == 3) {
        if (f.ampm != 0 || !gapIsMadeOf(f.gaps.last(), dateSeparators(), false))
            return false;
    } else if (!timeFromFields(f, 3, time) || !gapIsMadeOf(f.gaps.at(3), QString(), true)) {
        return false;   // date and time stand apart, separated by blanks
    }
    // For negative values the time of day still counts away from zero: day -1 at 06:00 is -1.25,
    // not -0.75.
    out = date < 0 ? date - time : date + time;
    return true;
}

}  // namespace TextConvert
