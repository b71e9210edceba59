// Numbers and time stamps of glbMain.
#include "comm/glbMain.h"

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
    if (Mantissa != 0 && (Shift <= 0 || Shift > 120))
        return false;
    quint64 Scale = 1;
    for (int I = 0; I < Decimals; ++I)
        Scale *= 10;
    const unsigned __int128 Product = static_cast<unsigned __int128>(Mantissa) * Scale;
    unsigned __int128 Rounded = 0;
    if (Mantissa != 0) {
        Rounded = Product >> Shift;
        const unsigned __int128 Rest = Product - (Rounded << Shift);
        if (Rest >= static_cast<unsigned __int128>(1) << (Shift - 1))
            ++Rounded;
    }
    if (Rounded >> 64)
        return false;
    Scaled = quint64(Rounded);
    return true;
}

// The digits of Scaled 10^-Decimals: a whole part (0 where there is none), the point, and
// Decimals decimals.
bool IntegerFixedDigits(double Magnitude, int Decimals, std::string &Digits)
{
    quint64 Scaled = 0;
    if (!ScaledInteger(Magnitude, Decimals, Scaled))
        return false;
    char Buffer[24];
    char *End = std::to_chars(Buffer, Buffer + sizeof Buffer, Scaled).ptr;
    const int Length = int(End - Buffer);
    const int Whole = std::max(Length - Decimals, 0);
    Digits.assign(Buffer, Whole);
    if (Whole == 0)
        Digits += '0';
    if (Decimals > 0) {
        Digits += '.';
        Digits.append(std::size_t(std::max(Decimals - Length, 0)), '0');
        Digits.append(Buffer + Whole, Length - Whole);
    }
    return true;
}

// The digits of Magnitude at Decimals places, a tie rounded up.
std::string RoundedDigits(double Magnitude, int Decimals)
{
    std::string digits;
    if (IntegerFixedDigits(Magnitude, Decimals, digits))
        return digits;
    if (!IsDecimalTie(Magnitude, Decimals))
        return FixedDigits(Magnitude, Decimals);
    digits = FixedDigits(Magnitude, Decimals + 1);   // exact, ends in 5
    digits.pop_back();
    if (digits.back() == '.')
        digits.pop_back();
    return RoundUpLastDigit(digits);
}

// The default locale's decimal point, asked of the locale again only when the default changed:
// every reading shown is formatted here.
QString DecimalPoint()
{
    thread_local QLocale known;
    thread_local QString point = known.decimalPoint();
    const QLocale now;
    if (now != known) {
        known = now;
        point = now.decimalPoint();
    }
    return point;
}

// The text of Scaled 10^-Decimals, as IntegerFixedDigits gives it, with the locale's decimal
// point and room for a unit, written once.
QString ScaledText(bool Minus, quint64 Scaled, int Decimals)
{
    char Buffer[24];
    const int Length = int(std::to_chars(Buffer, Buffer + sizeof Buffer, Scaled).ptr - Buffer);
    const int Whole = std::max(Length - Decimals, 0);
    const QString Point = Decimals > 0 ? DecimalPoint() : QString();
    const qsizetype Size = (Minus ? 1 : 0) + std::max(Whole, 1)
        + (Decimals > 0 ? Point.size() + Decimals : 0);
    QString Out(Size + UnitRoom, Qt::Uninitialized);
    Out.resize(Size);
    QChar *At = Out.data();
    if (Minus)
        *At++ = QLatin1Char('-');
    if (Whole == 0)
        *At++ = QLatin1Char('0');
    At = std::transform(Buffer, Buffer + Whole, At, [](char C) { return QLatin1Char(C); });
    if (Decimals > 0) {
        At = std::copy(Point.begin(), Point.end(), At);
        At = std::fill_n(At, std::max(Decimals - Length, 0), QLatin1Char('0'));
        std::transform(Buffer + Whole, Buffer + Length, At, [](char C) { return QLatin1Char(C); });
    }
    return Out;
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
    Decimals = qBound(0, Decimals, 100);
    if (std::isnan(Value))
        return QStringLiteral("NAN");
    if (std::isinf(Value))
        return Value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    quint64 Scaled = 0;
    if (ScaledInteger(std::fabs(Value), Decimals, Scaled))
        return ScaledText(Value < 0 && Scaled != 0, Scaled, Decimals);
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

QString WithUnit(QString Text, QLatin1StringView Unit)
{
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
