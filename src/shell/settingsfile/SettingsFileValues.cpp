/*
 * Turns the values of settings fields into file texts and back, the field's type choosing the
 * form. Format writes dates and times in ISO form; Parse reads them through TryReadDate and
 * TryReadTime, which try a day number, then the ISO form, then the regional ones, and a read that
 * fails becomes an EConvertError. A text that KeepsText turns down has a second way: ReadableText
 * gives a version to read, ExactText an escaped one that TextOfExact turns back.
 */
#include "shell/settingsfile/SettingsFileValues.h"

#include "platform/EConvertError.h"
#include "platform/TextConvert.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>
#include <QTime>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

using FileValueType = TSettingsFieldType;

const QString FileIsoDate = QStringLiteral("yyyy-MM-dd");
const QString FileIsoTime = QStringLiteral("HH:mm:ss");
const TDateTime FileLastDay = 2958465;   // 31 December 9999

// The day numbers and day fractions of the earlier program: digits, one decimal separator of
// either kind at most.
bool FileDayNumber(const QString &Text, double &Value)
{
    // Digits must stand on both sides of the separator and no sign or exponent passes, so "-5",
    // ".5" and "1e3" are no day numbers and a number taken here is never negative.
    static const QRegularExpression Number(QStringLiteral("^[0-9]+([.,][0-9]+)?$"));
    if (!Number.match(Text).hasMatch())
        return false;
    Value = QString(Text).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    return true;
}

bool IsFileIsoDate(const QString &Text)
{
    static const QRegularExpression Form(QStringLiteral("^[0-9]{4}-[0-9]{2}-[0-9]{2}$"));
    return Form.match(Text).hasMatch();
}

bool IsFileIsoTime(const QString &Text)
{
    static const QRegularExpression Form(QStringLiteral("^[0-9]{2}:[0-9]{2}(:[0-9]{2})?$"));
    return Form.match(Text).hasMatch();
}

// The regional form of a file written earlier: this computer's own first (a file it wrote
// itself), then the forms with month names or a 12-hour clock that no other locale reads
// differently, so a file written under the C locale reads under any other and the other way
// round.
bool FileRegionalDate(const QString &Text, TDateTime &Value)
{
    if (TextConvert::TryStrToDate(Text, Value))
        return true;
    const QLocale C = QLocale::c();
    for (const auto &[Locale, Format] :
         {std::pair{QLocale(), TextConvert::ShortDateFormat()},
          std::pair{C, C.dateFormat(QLocale::ShortFormat)}, std::pair{C, C.dateFormat(QLocale::LongFormat)}}) {
        const QDate Date = Locale.toDate(Text, Format);
        if (Date.isValid()) {
            Value = DateTime::FromQDate(Date);
            return true;
        }
    }
    return false;
}

bool FileRegionalTime(const QString &Text, TDateTime &Value)
{
    if (TextConvert::TryStrToTime(Text, Value))
        return true;
    const QLocale C = QLocale::c();
    // When this computer's own forms do not read it, "1:04 PM" fails the form with seconds and is
    // taken by the last one as 13:04:00.
    for (const auto &[Locale, Format] :
         {std::pair{QLocale(), TextConvert::LongTimeFormat()},
          std::pair{C, QStringLiteral("h:mm:ss AP")}, std::pair{C, QStringLiteral("h:mm AP")}}) {
        const QTime Time = Locale.toTime(Text, Format);
        if (Time.isValid())
            return DateTime::TryEncodeTime(Time.hour(), Time.minute(), Time.second(), 0, Value);
    }
    return false;
}

[[noreturn]] void FileValueRefused(const TSettingsFieldInfo &Field, const QString &Text,
                                   const QString &Problem)
{
    // One arg call with all three texts fills the places in a single pass, so a "%3" inside the
    // file's text stays as it stands; chained calls would replace it.
    throw EConvertError(QStringLiteral("%1: '%2' %3").arg(Field.Key, Text, Problem));
}

// Tab, line breaks and NUL count as controls; the codes 0x80 to 0x9F do not.
bool IsControl(QChar C)
{
    return C.unicode() < 0x20 || C.unicode() == 0x7F;
}

bool IsHexDigit(QChar C)
{
    return (C >= QLatin1Char('0') && C <= QLatin1Char('9')) || (C >= QLatin1Char('A') && C <= QLatin1Char('F'))
        || (C >= QLatin1Char('a') && C <= QLatin1Char('f'));
}

// The characters an exact text writes as codes: those a line drops, changes or trims, and the
// escape itself.
bool IsEscaped(QChar C)
{
    // isSpace also takes blanks beyond ASCII, such as the no-break space 0xA0. ExactText writes a
    // code only up to 0xFF, the most two hexadecimal digits hold, and leaves wider blanks as they
    // are.
    return IsControl(C) || C.isSpace() || C == QLatin1Char('%');
}

}  // namespace

namespace SettingsFileValues {

QString DateText(TDateTime Value)
{
    return DateTime::ToQDate(Value).toString(FileIsoDate);
}

// Takes the time of day and leaves the date out, so 0.25 gives "06:00:00"; the format has no place
// for parts of a second.
QString TimeText(TDateTime Value)
{
    return DateTime::ToQDateTime(Value).time().toString(FileIsoTime);
}

bool TryReadDate(const QString &Text, TDateTime &Value)
{
    double Number = 0;
    if (FileDayNumber(Text, Number)) {
        // A date is a whole day: "45444" gives 1 June 2024, "45444.5" is refused. The upper bound
        // also turns away a date run together such as "20240601", which has the shape of a number.
        if (Number != std::trunc(Number) || Number > FileLastDay)
            return false;
        Value = Number;
        return true;
    }
    if (IsFileIsoDate(Text)) {
        const QDate Date = QDate::fromString(Text, FileIsoDate);
        // A text of ISO shape that names no day, such as "2024-02-30", is refused here and not
        // offered to the regional forms.
        if (!Date.isValid())
            return false;
        Value = DateTime::FromQDate(Date);
        return true;
    }
    return FileRegionalDate(Text, Value);
}

bool ReadsBothWays(const QString &Text)
{
    static const QRegularExpression Form(
        QStringLiteral("^([0-9]{1,2})[./-]([0-9]{1,2})[./-]([0-9]{2}|[0-9]{4})$"));
    const QRegularExpressionMatch Match = Form.match(Text);
    if (!Match.hasMatch())
        return false;
    const int First = Match.captured(1).toInt();
    const int Second = Match.captured(2).toInt();
    // "25/04/2024" has one possible order and "04/04/2024" is the same day in both, so neither
    // counts. An ISO date never gets this far, as the pattern allows its first number two digits
    // at most.
    return First >= 1 && First <= 12 && Second >= 1 && Second <= 12 && First != Second;
}

bool TryReadTime(const QString &Text, TDateTime &Value)
{
    double Number = 0;
    if (FileDayNumber(Text, Number)) {
        // The number is a fraction of a day: "0.5" is noon, and 1 would be the next midnight. A
        // bare "12" is therefore a number out of range, not an hour.
        if (Number >= 1)
            return false;
        Value = Number;
        return true;
    }
    if (IsFileIsoTime(Text)) {
        // Qt::ISODate reads the time with or without seconds, so "12:30" becomes 12:30:00. An hour
        // of 25 fails here, without a try at the regional forms.
        const QTime Time = QTime::fromString(Text, Qt::ISODate);
        return Time.isValid()
            && DateTime::TryEncodeTime(Time.hour(), Time.minute(), Time.second(), 0, Value);
    }
    return FileRegionalTime(Text, Value);
}

QString Format(const TSettingsFieldInfo &Field, const TSettingsValue &Value)
{
    // Decimal numbers, dates and times all lie in the variant as double, so the field's type must
    // choose the form: 0.5 in a Time field goes out as "12:00:00". A value of another alternative
    // than the field's type makes std::get throw.
    switch (Field.Type) {
    case FileValueType::String: return std::get<QString>(Value);
    case FileValueType::Integer: return QString::number(std::get<qint32>(Value));
    case FileValueType::Boolean:
        return std::get<bool>(Value) ? QStringLiteral("1") : QStringLiteral("0");
    case FileValueType::Float: return TextConvert::FloatToStr(std::get<double>(Value));
    case FileValueType::Date: return DateText(std::get<double>(Value));
    case FileValueType::Time: return TimeText(std::get<double>(Value));
    }
    return QString();
}

// Holds the text to its form alone, not to the field's limits, and returns the variant alternative
// that Format expects for the same field.
TSettingsValue Parse(const TSettingsFieldInfo &Field, const QString &Text)
{
    int Integer = 0;
    double Number = 0;
    switch (Field.Type) {
    case FileValueType::String: return Text;
    case FileValueType::Integer:
    case FileValueType::Boolean:
        if (!TextConvert::TryStrToInt(Text, Integer))
            FileValueRefused(Field, Text, QStringLiteral("is not a valid integer value"));
        // A flag is read as an integer and any number but 0 is true, so "2" reads as true and
        // Format writes it back as "1".
        if (Field.Type == FileValueType::Boolean)
            return Integer != 0;
        return qint32(Integer);
    case FileValueType::Float:
        if (!TextConvert::TryStrToFloat(TextConvert::WithLocalDecimalPoint(Text), Number))
            FileValueRefused(Field, Text, QStringLiteral("is not a valid number"));
        return Number;
    case FileValueType::Date:
        if (!TryReadDate(Text, Number))
            FileValueRefused(Field, Text,
                             QStringLiteral("is not a date (%1, yyyy-mm-dd or a day number)")
                                 .arg(TextConvert::DateToStr(DateTime::EncodeDate(2024, 6, 1))));
        return Number;
    case FileValueType::Time:
        if (!TryReadTime(Text, Number))
            FileValueRefused(Field, Text,
                             QStringLiteral("is not a time of day (%1, hh:mm:ss or a fraction of "
                                            "a day)")
                                 .arg(TextConvert::TimeToStr(DateTime::EncodeTime(12, 30, 0))));
        return Number;
    }
    return TSettingsValue();
}

bool KeepsText(const QString &Text)
{
    // An address in its mask form ("192.168.  1.  5") loses its blanks on the line as it always
    // did: the series pads it back when it reads it.
    static const QRegularExpression AddressMask(QStringLiteral("^[ 0-9]{3}(\\.[ 0-9]{3}){3}$"));
    // The mask has to be asked for apart, because "  1.  2.  3.  4" begins with blanks and would
    // fail the trim test. Blanks inside a text and an empty text pass.
    return std::none_of(Text.begin(), Text.end(), IsControl)
        && (Text.trimmed() == Text || AddressMask.match(Text).hasMatch());
}

QString ReadableText(const QString &Text)
{
    QString Readable = Text;
    // The controls are replaced before the trim: a tab or line break at an end counts as a blank
    // and would vanish, while this way a tab, "A" and a blank give "?A".
    std::replace_if(Readable.begin(), Readable.end(), IsControl, QLatin1Char('?'));
    return Readable.trimmed();
}

QString ExactKey(const QString &Key)
{
    return Key + QStringLiteral("_Exact");
}

QString ExactText(const QString &Text)
{
    QString Exact;
    // "A B%" becomes "A%20B%25". Codes are filled to two digits, a tab giving "%09", because
    // TextOfExact takes exactly two after each "%"; escaping "%" itself keeps a "%20" that stood
    // in the text from being read as a blank.
    for (QChar C : Text)
        Exact += IsEscaped(C) && C.unicode() <= 0xFF
                     ? QLatin1Char('%') + QStringLiteral("%1").arg(C.unicode(), 2, 16, QLatin1Char('0')).toUpper()
                     : QString(C);
    return Exact;
}

QString TextOfExact(const QString &Value)
{
    QString Text;
    for (qsizetype I = 0; I < Value.size(); ++I) {
        if (Value.at(I) != QLatin1Char('%')) {
            Text += Value.at(I);
            continue;
        }
        const QString Digits = Value.mid(I + 1, 2);
        // A "%" near the end leaves fewer than two characters here. The digits are checked one by
        // one because toUInt ignores blanks around a number and would take "% 5".
        if (Digits.size() != 2 || !std::all_of(Digits.begin(), Digits.end(), IsHexDigit))
            return QString();
        // A meter's text ends at its first NUL, so no text the export wrote holds one.
        const char16_t Code = char16_t(Digits.toUInt(nullptr, 16));
        if (Code == 0)
            return QString();
        Text += QChar(Code);
        // Steps over the two digits; the loop's own step passes the "%".
        I += 2;
    }
    return Text;
}

}  // namespace SettingsFileValues
