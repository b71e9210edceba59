/*
 * Names every field of the time-of-use, ten-year holiday and holiday-code records once, in tables,
 * and derives the rest from them. The Add functions feed the tables to a field table in image
 * order. The file key lists come from running the same Add functions on a scratch table and
 * keeping the fields marked for the file, so a key added to a table appears in both. The limits
 * are a separate table tied to the others by key text alone: a renamed or added key has to be
 * changed there too.
 */
#include "tou/TOUImageFields.h"

#include "shell/settingsfile/SettingsFieldLimits.h"
#include "shell/settingsfile/SettingsFieldTable.h"

namespace {

using T = TSettingsFieldType;

// Time of use up to the day schedules, which AddTOUSettingsFields adds.
const TSettingsFieldRow TOUHeadRows[] = {
    {"YearTimeZoneNo.", T::String}, {"TariffNo.", T::String}, {"DailyNo.", T::String},
    {"DailyMeterNo.", T::String}, {"Weekend", T::String}, {"WeekendNo.", T::String},
    {"SpecialDayNo.", T::String}, {"TOUEnable", T::Boolean},
    {"ResetInitialization", T::Boolean}, {"BalanceTime", T::String},
    {"TOUFaultStatusWord", T::String, 0, 0, false}, {"BalanceType", T::Integer},
    {"TimeZone%1", T::String, 1, 12}, {"OfficialHoliday%1", T::String, 1, 30},
};

// Suffix 1 belongs to the format that names a day of the month, suffix 2 to the one that names a
// weekday in a numbered week. The Integer rows hold list positions, the String rows typed texts.
// The start minute of the first format has the irregular key EditDSTStartMinute1, which the limits
// and the page's controls repeat.
const TSettingsFieldRow DSTRows[] = {
    {"DSTEnable", T::Boolean}, {"DSTFormat", T::Integer},
    {"DSTStartMonth1", T::Integer}, {"DSTStartDay1", T::String}, {"DSTStartHour1", T::String},
    {"EditDSTStartMinute1", T::String}, {"DSTStartAjTime1", T::String},
    {"DSTEndMonth1", T::Integer}, {"DSTEndDay1", T::String}, {"DSTEndHour1", T::String},
    {"DSTEndMinute1", T::String}, {"DSTEndAjTime1", T::String},
    {"DSTStartMonth2", T::Integer}, {"DSTStartWeek2", T::Integer},
    {"DSTStartWeekNum2", T::Integer}, {"DSTStartHour2", T::String},
    {"DSTStartMinute2", T::String}, {"DSTStartAjTime2", T::String},
    {"DSTEndMonth2", T::Integer}, {"DSTEndWeek2", T::Integer}, {"DSTEndWeekNum2", T::Integer},
    {"DSTEndHour2", T::String}, {"DSTEndMinute2", T::String}, {"DSTEndAjTime2", T::String},
};

// The closing false keeps HolidaySettingEnabled in the image but out of the file keys.
const TSettingsFieldRow HolidayHeadRows[] = {
    {"HoliSetEnable", T::Boolean}, {"HolidaySettingEnabled", T::Boolean, 0, 0, false},
    {"HolidayStartYear", T::String}, {"HolidayEndYear", T::String},
};

// One rule is the three fields with the same number: rule 7 is ActualDate7, HolidayCode7 and
// Sched7.
const TSettingsFieldRow HolidayCodeRows[] = {
    {"ActualDate%1", T::String, 1, 50}, {"HolidayCode%1", T::Integer, 1, 50},
    {"Sched%1", T::Integer, 1, 50},
};

}  // namespace

void AddTOUSettingsFields(TSettingsFieldTable &Table)
{
    Table.AddRows(TOUHeadRows);
    // A row of the tables counts one number only, so the doubly numbered keys are made here: 14
    // schedules of 14 segments, 196 keys, the segment running fastest. The first arg fills %1 and
    // the second %2, as in DayTime3_12.
    for (int Schedule = 1; Schedule <= 14; ++Schedule)
        for (int Segment = 1; Segment <= 14; ++Segment)
            Table.Add(QStringLiteral("DayTime%1_%2").arg(Schedule).arg(Segment), T::String);
    Table.AddRows(DSTRows);
}

void AddTenYearHolidayFields(TSettingsFieldTable &Table)
{
    Table.AddRows(HolidayHeadRows);
    // The holiday entries count years from 0 but the year and its holiday count from 1: the last
    // pass adds Year9Hiliday1 to Year9Hiliday30, then YearSettings10 and HolidayNum10. That is 32
    // fields a year and 320 in all after the header.
    for (int Year = 0; Year <= 9; ++Year) {
        for (int Holiday = 1; Holiday <= 30; ++Holiday)
            Table.Add(QStringLiteral("Year%1Hiliday%2").arg(Year).arg(Holiday), T::String);
        Table.Add(QStringLiteral("YearSettings%1").arg(Year + 1), T::String);
        Table.Add(QStringLiteral("HolidayNum%1").arg(Year + 1), T::String);
    }
}

void AddHolidayCodeFields(TSettingsFieldTable &Table)
{
    Table.AddRows(HolidayCodeRows);
}

namespace {

// The file keys of the fields one of the Add functions adds, in its order.
QStringList FileKeysOf(void (*AddFields)(TSettingsFieldTable &))
{
    // A scratch table, needed only to list the keys. Fields are added to an open group, so the Add
    // function has to run between Begin and End.
    TSettingsFieldTable Table(1);
    Table.Begin(TSettingsGroupId());
    AddFields(Table);
    Table.End();
    QStringList Keys;
    for (const TSettingsFieldInfo &Field : Table.Fields())
        if (Field.InFile)
            Keys << Field.Key;
    return Keys;
}

QStringList BuildTOUFileKeys()
{
    QStringList Keys = FileKeysOf(&AddTOUSettingsFields);
    // With the fault word left out, BalanceTime is at index 9 and BalanceType at 10; the move
    // swaps the two and leaves the others in place. Both keys have to be in the list, since
    // indexOf gives -1 for a missing one and move needs valid positions.
    Keys.move(Keys.indexOf(QStringLiteral("BalanceType")), Keys.indexOf(QStringLiteral("BalanceTime")));
    return Keys;
}

}  // namespace

const QStringList &TOUSettingsFileKeys()
{
    // Built at the first call and kept until the program ends, so callers may hold the reference.
    // The two lists below work the same way.
    static const QStringList Keys = BuildTOUFileKeys();
    return Keys;
}

const QStringList &TenYearHolidayFileKeys()
{
    static const QStringList Keys = FileKeysOf(&AddTenYearHolidayFields);
    return Keys;
}

const QStringList &HolidayCodeFileKeys()
{
    static const QStringList Keys = FileKeysOf(&AddHolidayCodeFields);
    return Keys;
}

QString HolidayCodeFileSection()
{
    return QStringLiteral("Tesmo C");
}

namespace {

using TOUSent = TFieldSent;

// Counts and numbers are decimal texts of their words (0 where a meter never set one); months
// and week numbers are held from 0; the billing type FFFF is "no billing mode", which a page
// without a choice stores as -1.
const TFieldLimit TOULimits[] = {
    // Counts whose bounds the meter's firmware sets (meters hold four tariffs, the page offers
    // 0~3): a count the meter sent goes back as its word.
    {.Key = "YearTimeZoneNo.", .Max = 12, .Sent = TOUSent::Word},
    {.Key = "TariffNo.", .Max = 3, .Sent = TOUSent::Word},
    {.Key = "DailyNo.", .Max = 14, .Sent = TOUSent::Word},
    {.Key = "DailyMeterNo.", .Max = 14, .Sent = TOUSent::Word},
    {.Key = "Weekend", .Max = 127, .Sent = TOUSent::Word},
    {.Key = "WeekendNo.", .Max = 14, .Sent = TOUSent::Word},
    {.Key = "SpecialDayNo.", .Max = 30, .Sent = TOUSent::Word},
    {.Key = "BalanceTime", .Text = true},
    {.Key = "BalanceType", .Min = -1, .Max = 1, .Sent = TOUSent::Word},
    {.Key = "TimeZone%1", .From = 1, .To = 12, .Text = true},
    {.Key = "OfficialHoliday%1", .From = 1, .To = 30, .Text = true},
    {.Key = "DayTime%1_%2", .From = 1, .To = 14, .Inner = 14, .Text = true},
    {.Key = "DSTFormat", .Max = 1, .Sent = TOUSent::Word},
    {.Key = "DSTStartMonth%1", .Max = 11, .From = 1, .To = 2, .Sent = TOUSent::WordLessOne},
    {.Key = "DSTEndMonth%1", .Max = 11, .From = 1, .To = 2, .Sent = TOUSent::WordLessOne},
    // Days, hours, minutes and adjustments are decimal texts of their words.
    {.Key = "DSTStartDay1", .Min = 1, .Max = 31, .Sent = TOUSent::Word},
    {.Key = "DSTEndDay1", .Min = 1, .Max = 31, .Sent = TOUSent::Word},
    {.Key = "DSTStartWeek2", .Max = 6, .Sent = TOUSent::Word},
    {.Key = "DSTEndWeek2", .Max = 6, .Sent = TOUSent::Word},
    {.Key = "DSTStartWeekNum2", .Max = 4, .Sent = TOUSent::WordLessOne},
    {.Key = "DSTEndWeekNum2", .Max = 4, .Sent = TOUSent::WordLessOne},
    {.Key = "DSTStartHour%1", .Max = 23, .From = 1, .To = 2, .Sent = TOUSent::Word},
    {.Key = "DSTEndHour%1", .Max = 23, .From = 1, .To = 2, .Sent = TOUSent::Word},
    {.Key = "EditDSTStartMinute1", .Max = 59, .Sent = TOUSent::Word},
    {.Key = "DSTStartMinute2", .Max = 59, .Sent = TOUSent::Word},
    {.Key = "DSTEndMinute%1", .Max = 59, .From = 1, .To = 2, .Sent = TOUSent::Word},
    {.Key = "DSTStartAjTime%1", .Min = 1, .Max = 120, .From = 1, .To = 2, .Sent = TOUSent::Word},
    {.Key = "DSTEndAjTime%1", .Min = 1, .Max = 120, .From = 1, .To = 2, .Sent = TOUSent::Word},
    {.Key = "HolidayStartYear", .Min = 2000, .Max = 2099, .Sent = TOUSent::Word},
    {.Key = "HolidayEndYear", .Min = 2000, .Max = 2099, .Sent = TOUSent::Word},
    {.Key = "Year%1Hiliday%2", .To = 9, .Inner = 30, .Text = true},
    {.Key = "YearSettings%1", .Min = 2000, .Max = 2099, .From = 1, .To = 10, .Sent = TOUSent::Word},
    {.Key = "HolidayNum%1", .Max = 30, .From = 1, .To = 10, .Sent = TOUSent::Word},
    {.Key = "ActualDate%1", .From = 1, .To = 50, .Text = true},
    {.Key = "HolidayCode%1", .Max = 255, .From = 1, .To = 50},
    {.Key = "Sched%1", .Max = 13, .From = 1, .To = 50, .Sent = TOUSent::Word},
};

}  // namespace

// The span views a static table and stays valid. An entry with two numbers gives the first by From
// and To and the second by Inner: DayTime%1_%2 covers 14 by 14 keys. The four Boolean keys of the
// files have no entry.
std::span<const TFieldLimit> TOUFileLimits()
{
    return TOULimits;
}
