// Numbers and time stamps of glbMain.
#include "comm/protocol/glbMain.h"

#include "platform/EConvertError.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>

namespace {

// Room a number's text keeps for the unit most readings append to it (" kvar", " Hz").
constexpr qsizetype UnitRoom = 8;

QLocale NumberLocale()
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return locale;
}

// True when Value lies exactly halfway between two neighbours at Decimals digits, that is
// when Value * 2^(Decimals + 1) is an odd integer (only such doubles end in that 5).
bool IsDecimalTie(double Value, int Decimals)
{
    const double scaled = std::ldexp(std::fabs(Value), Decimals + 1);
    return std::isfinite(scaled) && std::floor(scaled) == scaled && std::fmod(scaled, 2.0) == 1.0;
}

// Adds one unit in the last digit of an unsigned fixed-point text.
std::string RoundUpLastDigit(std::string digits)
{
    qsizetype i = qsizetype(digits.size()) - 1;
    for (; i >= 0; --i) {
        if (digits[i] == '.')
            continue;
        if (digits[i] != '9') {
            ++digits[i];
            return digits;
        }
        digits[i] = '0';
    }
    return "1" + digits;
}

std::string FixedDigits(double magnitude, int decimals)
{
    std::array<char, 1200> buffer;
    const auto res = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                   std::chars_format::fixed, decimals);
    return std::string(buffer.data(), res.ptr);
}

// 10^0 .. 10^19, every power a quint64 holds.
constexpr auto PowersOfTen = [] {
    std::array<quint64, 20> Powers{};
    quint64 Power = 1;
    for (quint64 &Entry : Powers) {
        Entry = Power;
        Power *= 10;
    }
    return Powers;
}();

// Magnitude rounded to Decimals places, ties up, as a whole number of 10^-Decimals, found
// exactly in integers when the value allows (readings always do, and every reading shown is
// formatted here): Magnitude is Mantissa / 2^Shift, so Magnitude * 10^Decimals is the integer
// Mantissa * 10^Decimals shifted right, the bits shifted out deciding the rounding. False
// outside that range.
bool ScaledInteger(double Magnitude, int Decimals, quint64 &Scaled)
{
    if (Decimals > 18)
        return false;
    const auto Bits = std::bit_cast<quint64>(Magnitude);
    const int Biased = int(Bits >> 52) & 0x7FF;
    const quint64 Fraction = Bits & ((quint64(1) << 52) - 1);
    const quint64 Mantissa = Biased ? Fraction | (quint64(1) << 52) : Fraction;
    const int Shift = 1075 - std::max(Biased, 1);   // Magnitude = Mantissa / 2^Shift
    if (Mantissa == 0) {
        Scaled = 0;
        return true;
    }
    if (Shift <= 0 || Shift > 120)
        return false;
    // Adding half of 2^Shift before shifting rounds a tie up; the sum stays below 2^121.
    const unsigned __int128 Product =
        static_cast<unsigned __int128>(Mantissa) * PowersOfTen[std::size_t(Decimals)];
    const unsigned __int128 Rounded =
        (Product + (static_cast<unsigned __int128>(1) << (Shift - 1))) >> Shift;
    if (Rounded >> 64)
        return false;
    Scaled = quint64(Rounded);
    return true;
}

// The digits of Magnitude at Decimals places, a tie rounded up.
std::string RoundedDigits(double Magnitude, int Decimals)
{
    if (!IsDecimalTie(Magnitude, Decimals))
        return FixedDigits(Magnitude, Decimals);
    std::string digits = FixedDigits(Magnitude, Decimals + 1);   // exact, ends in 5
    digits.pop_back();
    if (digits.back() == '.')
        digits.pop_back();
    return RoundUpLastDigit(digits);
}

// The default locale's decimal point, asked of the locale again only when the default changed:
// every reading shown is formatted here. QLocale() is the one public view of the default, so it
// is still made at every call (QLocale::setDefault may have run since); the point itself is
// lent, not copied.
const QString &DecimalPoint()
{
    struct TKnownPoint
    {
        QLocale Locale;
        QString Point;
    };
    thread_local TKnownPoint Known{QLocale(), QLocale().decimalPoint()};
    const QLocale Now;
    if (Now != Known.Locale)
        Known = {Now, Now.decimalPoint()};
    return Known.Point;
}

// Number of decimal digits of Value, none for 0.
int DigitCount(quint64 Value)
{
    const int Estimate = (std::bit_width(Value) * 1233) >> 12;   // 1233 / 4096 ~ log10(2)
    return Estimate + (Value >= PowersOfTen[std::size_t(Estimate)] ? 1 : 0);
}

// Writes the last decimal digit of Value just before End and takes it off Value.
QChar *WriteLastDigit(QChar *End, quint64 &Value)
{
    *--End = QLatin1Char(char('0' + Value % 10));
    Value /= 10;
    return End;
}

// Writes Text just before End.
QChar *WriteBefore(QChar *End, const QString &Text)
{
    if (Text.size() == 1) {
        *--End = Text.front();
        return End;
    }
    End -= Text.size();
    std::copy(Text.begin(), Text.end(), End);
    return End;
}

// The text of Scaled 10^-Decimals (a whole part, 0 where there is none, the locale's decimal
// point and Decimals decimals) followed by Unit, written once, from the last digit back, into a
// text with Room more.
QString ScaledText(bool Minus, quint64 Scaled, int Decimals, QLatin1StringView Unit,
                   qsizetype Room)
{
    const int WholeDigits = std::max(DigitCount(Scaled) - Decimals, 1);
    const QString *Point = Decimals > 0 ? &DecimalPoint() : nullptr;
    const qsizetype Number = (Minus ? 1 : 0) + WholeDigits + (Point ? Point->size() + Decimals : 0);
    QString Out(Number + Unit.size() + Room, Qt::Uninitialized);
    if (Room > 0)
        Out.truncate(Number + Unit.size());
    QChar *At = Out.data() + Number;
    for (qsizetype I = 0; I < Unit.size(); ++I)
        At[I] = QLatin1Char(Unit[I]);
    for (int I = 0; I < Decimals; ++I)
        At = WriteLastDigit(At, Scaled);
    if (Point)
        At = WriteBefore(At, *Point);
    do
        At = WriteLastDigit(At, Scaled);
    while (Scaled != 0);
    if (Minus)
        *--At = QLatin1Char('-');
    return Out;
}

// FormatFixed of a value beyond quint64 at its decimals (or with more than 18 of them): the
// exact digits of the C library, ties rounded up, with room for a unit.
QString WideFixedText(double Value, int Decimals)
{
    const std::string digits = RoundedDigits(std::fabs(Value), Decimals);
    const bool minus = Value < 0 && digits.find_first_not_of("0.") != std::string::npos;
    const QString point = Decimals > 0 ? DecimalPoint() : QString();
    const qsizetype pointExtra = digits.find('.') == std::string::npos ? 0 : point.size() - 1;
    QString out;
    const qsizetype size = qsizetype(digits.size()) + (minus ? 1 : 0) + pointExtra;
    out.reserve(size + UnitRoom);
    out.resize(size);
    QChar *at = out.data();
    if (minus)
        *at++ = QLatin1Char('-');
    for (const char c : digits) {
        if (c == '.')
            at = std::copy(point.begin(), point.end(), at);
        else
            *at++ = QLatin1Char(c);
    }
    return out;
}

// FormatFixed followed by Unit; Room more characters reserved after it.
QString FixedText(double Value, int Decimals, QLatin1StringView Unit, qsizetype Room)
{
    Decimals = qBound(0, Decimals, 100);
    if (!std::isfinite(Value))
        return WithUnit(std::isnan(Value) ? QStringLiteral("NAN")
                        : Value < 0       ? QStringLiteral("-INF")
                                          : QStringLiteral("INF"),
                        Unit);
    quint64 Scaled = 0;
    if (ScaledInteger(std::fabs(Value), Decimals, Scaled))
        return ScaledText(Value < 0 && Scaled != 0, Scaled, Decimals, Unit, Room);
    return WithUnit(WideFixedText(Value, Decimals), Unit);
}

// Reads a decimal integer field of a time stamp; leading blanks are allowed.
bool ReadField(const QString &text, int &value)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
    bool ok = false;
    value = text.mid(i).toInt(&ok, 10);
    return ok;
}

// Takes the text before the first Separator off the front of Text (with the separator).
// Without the separator the field is empty and Text stays as it is.
QString TakeField(QString &Text, QChar Separator)
{
    const qsizetype at = Text.indexOf(Separator);
    if (at < 0)
        return QString();
    const QString field = Text.left(at);
    Text.remove(0, at + 1);
    return field;
}

QString TrimmedToLastDigit(const QString &Text)
{
    QString s = Text.trimmed();
    while (!s.isEmpty() && !(s.back() >= QLatin1Char('0') && s.back() <= QLatin1Char('9')))
        s.chop(1);
    return s;
}

}  // namespace

QString FormatFixed(double Value, int Decimals)
{
    return FixedText(Value, Decimals, QLatin1StringView(), UnitRoom);
}

QString FormatFixed(double Value, int Decimals, QLatin1StringView Unit)
{
    return FixedText(Value, Decimals, Unit, 0);
}

QString WithUnit(QString Text, QLatin1StringView Unit)
{
    if (!Unit.isEmpty())
        Text.append(Unit);
    return Text;
}

QString FormatGrouped(double Value, int MinDecimals, int MaxDecimals)
{
    MaxDecimals = qBound(0, MaxDecimals, 100);
    MinDecimals = qBound(0, MinDecimals, MaxDecimals);
    QString Text = FormatFixed(Value, MaxDecimals);
    if (!std::isfinite(Value))
        return Text;
    const QString Point = QLocale().decimalPoint();
    qsizetype Dot = MaxDecimals > 0 ? Text.lastIndexOf(Point) : Text.size();
    if (Dot < 0)
        Dot = Text.size();
    qsizetype Keep = Text.size();
    while (Keep > Dot + Point.size() + MinDecimals && Text.at(Keep - 1) == QLatin1Char('0'))
        --Keep;
    if (Keep == Dot + Point.size())
        Keep = Dot;
    Text.truncate(Keep);
    const qsizetype Digits = Text.startsWith(QLatin1Char('-')) ? 1 : 0;
    for (qsizetype At = Dot - 3; At > Digits; At -= 3)
        Text.insert(At, QLocale().groupSeparator());
    return Text;
}

bool TryTextToFloat(const QString &Text, double &Value)
{
    bool ok = false;
    const double v = NumberLocale().toDouble(Text, &ok);
    if (ok)
        Value = v;
    return ok;
}

double ValueTextToFloat(const QString &Text)
{
    const QString number = TrimmedToLastDigit(Text);
    double value = 0;
    if (number.isEmpty() || !TryTextToFloat(number, value))
        throw EConvertError::OfText(Text.trimmed(), QStringLiteral("is not a valid floating point value"));
    return value;
}

int ValueTextToInt(const QString &Text)
{
    const QString number = TrimmedToLastDigit(Text);
    bool ok = false;
    const int value = NumberLocale().toInt(number, &ok);
    if (number.isEmpty() || !ok)
        throw EConvertError::OfText(Text.trimmed(), QStringLiteral("is not a valid integer value"));
    return value;
}

QString FormatTimeStamp(quint16 Year, quint16 Month, quint16 Day, quint16 Hour, quint16 Minute,
                        quint16 Second)
{
    TDateTime unused;
    if (!DateTime::TryEncodeDate(Year, Month, Day, unused))
        Year = Month = Day = 1;
    if (!DateTime::TryEncodeTime(Hour, Minute, Second, 0, unused))
        Hour = Minute = Second = 0;
    return QString::asprintf("%.4d-%.2d-%.2d %.2d:%.2d:%.2d", Year, Month, Day, Hour, Minute,
                             Second);
}

QString FormatPackedTimeStamp(quint16 W1, quint16 W2, quint16 W3)
{
    return FormatTimeStamp(quint16(2000 + (W1 >> 8)), W1 & 0xFF, W2 >> 8, W2 & 0xFF, W3 >> 8,
                           W3 & 0xFF);
}

QString FormatDateTimeStamp(TDateTime Value)
{
    int year, month, day, hour, minute, second, msec;
    DateTime::DecodeDate(Value, year, month, day);
    DateTime::DecodeTime(Value, hour, minute, second, msec);
    return FormatTimeStamp(quint16(year), quint16(month), quint16(day), quint16(hour),
                           quint16(minute), quint16(second));
}

TDateTime ParseTimeStamp(const QString &Text)
{
    QString rest = Text;
    int y = 0, m = 0, d = 0, h = 0, n = 0, s = 0;
    TDateTime date = 0, time = 0;
    const bool dateRead = ReadField(TakeField(rest, QLatin1Char('-')), y) &&
                          ReadField(TakeField(rest, QLatin1Char('-')), m) &&
                          ReadField(TakeField(rest, QLatin1Char(' ')), d);
    if (!dateRead || !DateTime::TryEncodeDate(y, m, d, date))
        date = DateTime::EncodeDate(1, 1, 1);
    const bool timeRead = ReadField(TakeField(rest, QLatin1Char(':')), h) &&
                          ReadField(TakeField(rest, QLatin1Char(':')), n) && ReadField(rest, s);
    if (!timeRead || !DateTime::TryEncodeTime(h, n, s, 0, time))
        time = 0;
    // Before 1899-12-30 the day count is negative while the fraction is still the time of day.
    return date < 0 ? date - time : date + time;
}
