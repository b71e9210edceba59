/*
 * Converts between day-count values, calendar parts and Qt's date types. Decoding goes through
 * split, which separates the day number from the milliseconds of the day; encoding counts days
 * from the epoch and adds the time as a fraction. The Try functions report bad input by returning
 * false and leave out untouched, while the Encode functions wrap them and throw.
 */
#include "platform/DateTime.h"

#include "platform/Clock.h"
#include "platform/EConvertError.h"

#include <cmath>

namespace {

const QDate kEpoch(1899, 12, 30);
constexpr double kMsPerDay = 86400000.0;

// Splits a value into its whole day number (towards minus infinity for the date part as the
// format defines it) and the milliseconds of its time of day.
void split(TDateTime value, qint64 &days, qint64 &msOfDay)
{
    // Truncation goes towards zero, so -1.25 gives day -1 and a fraction of 0.25: 06:00 on
    // 1899-12-29.
    const double whole = std::trunc(value);
    const double frac = std::fabs(value - whole);
    days = qint64(whole);
    msOfDay = qint64(std::llround(frac * kMsPerDay));
    // Rounding can reach a full day: 2.9999999999 rounds to 86400000 ms and becomes day 3 at 0 ms,
    // which keeps the time below 24:00.
    if (msOfDay >= qint64(kMsPerDay)) {
        msOfDay -= qint64(kMsPerDay);
        days += value < 0 ? -1 : 1;
    }
}

}  // namespace

namespace DateTime {

bool TryEncodeDate(int year, int month, int day, TDateTime &out)
{
    // The year is checked separately because QDate accepts years outside this range.
    if (year < 1 || year > 9999 || !QDate::isValid(year, month, day))
        return false;
    out = double(kEpoch.daysTo(QDate(year, month, day)));
    return true;
}

bool TryEncodeTime(int hour, int minute, int second, int msec, TDateTime &out)
{
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
        msec < 0 || msec > 999)
        return false;
    // The 60.0 keeps the sum in floating point; 18:00 gives 64800000 ms, or 0.75.
    out = (((hour * 60.0 + minute) * 60.0 + second) * 1000.0 + msec) / kMsPerDay;
    return true;
}

TDateTime EncodeDate(int year, int month, int day)
{
    TDateTime out;
    if (!TryEncodeDate(year, month, day, out))
        throw EConvertError(QStringLiteral("Invalid argument to date encode"));
    return out;
}

TDateTime EncodeTime(int hour, int minute, int second, int msec)
{
    TDateTime out;
    if (!TryEncodeTime(hour, minute, second, msec, out))
        throw EConvertError(QStringLiteral("Invalid argument to time encode"));
    return out;
}

void DecodeDate(TDateTime value, int &year, int &month, int &day)
{
    const QDate d = ToQDate(value);
    year = d.year();
    month = d.month();
    day = d.day();
}

void DecodeTime(TDateTime value, int &hour, int &minute, int &second, int &msec)
{
    qint64 days, ms;
    split(value, days, ms);
    // For 45296789 ms this gives 12, 34, 56 and 789.
    hour = int(ms / 3600000);
    minute = int(ms / 60000 % 60);
    second = int(ms / 1000 % 60);
    msec = int(ms % 1000);
}

int DayOfWeek(TDateTime value)
{
    // Qt counts Monday as 1 and Sunday as 7, so Sunday becomes 1 and Saturday 7.
    return ToQDate(value).dayOfWeek() % 7 + 1;
}

TDateTime FromQDate(const QDate &date)
{
    return double(kEpoch.daysTo(date));
}

QDate ToQDate(TDateTime value)
{
    qint64 days, ms;
    split(value, days, ms);
    return kEpoch.addDays(days);
}

TDateTime FromQDateTime(const QDateTime &value)
{
    const QTime t = value.time();
    // Stays 0, midnight, when the time is invalid and the encoding fails.
    TDateTime time = 0;
    TryEncodeTime(t.hour(), t.minute(), t.second(), t.msec(), time);
    const double day = FromQDate(value.date());
    // Before the epoch the time is subtracted, matching split: day -1 at 06:00 is -1.25.
    return day < 0 ? day - time : day + time;
}

QDateTime ToQDateTime(TDateTime value)
{
    qint64 days, ms;
    split(value, days, ms);
    return QDateTime(kEpoch.addDays(days), QTime::fromMSecsSinceStartOfDay(int(ms)));
}

TDateTime Now()
{
    return FromQDateTime(Clock::current().now());
}

TDateTime Date()
{
    return FromQDate(Clock::current().now().date());
}

TDateTime TimeOfDay(TDateTime value)
{
    return std::fabs(value - std::trunc(value));
}

TDateTime DateOf(TDateTime value)
{
    return std::trunc(value);
}

}  // namespace DateTime
