/*
 * Turns settings values into file texts and back, choosing the form by the field's type. A
 * regional date or time is written only if the reader here takes it back to the same day or
 * second; otherwise the ISO form is. Reading tries a plain number, then ISO, then the regional
 * form, and a text shaped like one of the first two is accepted or refused there, without falling
 * through. Parse turns a refusal into an exception.
 */
#include "shell/SettingsFileValues.h"

#include "platform/EConvertError.h"
#include "platform/TextConvert.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>
#include <QTime>

#include <cmath>

namespace {

using FileValueType = TSettingsFieldType;

const QString FileIsoDate = QStringLiteral("yyyy-MM-dd");
const QString FileIsoTime = QStringLiteral("HH:mm:ss");
const TDateTime FileLastDay = 2958465;   // 31 December 9999

// The day numbers and day fractions of the earlier program: digits, one decimal separator of
// either kind at most.
bool FileDayNumber(const QString &Text, double &Value)
{
    // Neither a sign, an exponent nor a bare separator passes: "0,25" does, "-1", "1e3" and ".5"
    // do not.
    static const QRegularExpression Number(QStringLiteral("^[0-9]+([.,][0-9]+)?$"));
    if (!Number.match(Text).hasMatch())
        return false;
    Value = QString(Text).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    return true;
}

bool IsFileIsoDate(const QString &Text)
{
    // Checks the shape only: "2024-02-30" passes here and is refused by the QDate check in
    // TryReadDate.
    static const QRegularExpression Form(QStringLiteral("^[0-9]{4}-[0-9]{2}-[0-9]{2}$"));
    return Form.match(Text).hasMatch();
}

bool IsFileIsoTime(const QString &Text)
{
    static const QRegularExpression Form(QStringLiteral("^[0-9]{2}:[0-9]{2}(:[0-9]{2})?$"));
    return Form.match(Text).hasMatch();
}

// The regional form as the program writes it, month names and all, after the lenient reader of
// numeric dates has passed it.
bool FileRegionalDate(const QString &Text, TDateTime &Value)
{
    if (TextConvert::TryStrToDate(Text, Value))
        return true;
    // Month names are matched in the default QLocale, with the pattern of the regional short form.
    const QDate Date = QLocale().toDate(Text, TextConvert::ShortDateFormat());
    if (!Date.isValid())
        return false;
    Value = DateTime::FromQDate(Date);
    return true;
}

bool FileRegionalTime(const QString &Text, TDateTime &Value)
{
    if (TextConvert::TryStrToTime(Text, Value))
        return true;
    const QTime Time = QLocale().toTime(Text, TextConvert::LongTimeFormat());
    if (!Time.isValid())
        return false;
    return DateTime::TryEncodeTime(Time.hour(), Time.minute(), Time.second(), 0, Value);
}

// Seconds since midnight, milliseconds dropped: 12:30:00 gives (12 * 60 + 30) * 60 + 0 = 45000.
qint64 FileWholeSeconds(TDateTime Time)
{
    int Hour = 0, Minute = 0, Second = 0, Msec = 0;
    DateTime::DecodeTime(Time, Hour, Minute, Second, Msec);
    return (Hour * 60 + Minute) * 60 + Second;
}

[[noreturn]] void FileValueRefused(const TSettingsFieldInfo &Field, const QString &Text,
                                   const QString &Problem)
{
    // The three texts go in by one arg call, so a "%1" inside the file's text is not taken for a
    // placeholder.
    throw EConvertError(QStringLiteral("%1: '%2' %3").arg(Field.Key, Text, Problem));
}

}  // namespace

namespace SettingsFileValues {

QString DateText(TDateTime Value)
{
    const QString Regional = TextConvert::DateToStr(Value);
    TDateTime Back = 0;
    // The time of day is cut off before comparing, since the text carries the day alone.
    if (TryReadDate(Regional, Back) && Back == DateTime::DateOf(Value))
        return Regional;
    return DateTime::ToQDate(Value).toString(FileIsoDate);
}

QString TimeText(TDateTime Value)
{
    const QString Regional = TextConvert::TimeToStr(Value);
    TDateTime Back = 0;
    // Compared in whole seconds: FileRegionalTime encodes 0 milliseconds, so a value with a part
    // of a second would never compare equal.
    if (TryReadTime(Regional, Back) && FileWholeSeconds(Back) == FileWholeSeconds(Value))
        return Regional;
    return DateTime::ToQDateTime(Value).time().toString(FileIsoTime);
}

bool TryReadDate(const QString &Text, TDateTime &Value)
{
    double Number = 0;
    if (FileDayNumber(Text, Number)) {
        // "46370" passes; "46370.5" has a part of a day and "20240601" lies beyond the last day,
        // so both are refused.
        if (Number != std::trunc(Number) || Number > FileLastDay)
            return false;
        Value = Number;
        return true;
    }
    if (IsFileIsoDate(Text)) {
        const QDate Date = QDate::fromString(Text, FileIsoDate);
        if (!Date.isValid())
            return false;
        Value = DateTime::FromQDate(Date);
        return true;
    }
    return FileRegionalDate(Text, Value);
}

bool TryReadTime(const QString &Text, TDateTime &Value)
{
    double Number = 0;
    if (FileDayNumber(Text, Number)) {
        // "0" is midnight and "0.25" is 06:00. "12.30" counts as the number 12.3 and is refused,
        // without a try as a regional time.
        if (Number >= 1)
            return false;
        Value = Number;
        return true;
    }
    if (IsFileIsoTime(Text)) {
        // Qt::ISODate takes the form without seconds too, which the FileIsoTime pattern would not.
        const QTime Time = QTime::fromString(Text, Qt::ISODate);
        return Time.isValid()
            && DateTime::TryEncodeTime(Time.hour(), Time.minute(), Time.second(), 0, Value);
    }
    return FileRegionalTime(Text, Value);
}

QString Format(const TSettingsFieldInfo &Field, const TSettingsValue &Value)
{
    // Value must hold the type that Parse returns for the field: dates and times are doubles, as
    // decimal numbers are. With another type std::get throws.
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
        // Any integer but 0 sets a flag, so "2" reads as true and Format writes it back as "1".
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

}  // namespace SettingsFileValues
