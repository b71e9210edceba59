// The keys of the time-of-use records in a device settings file, as every series and the
// holiday-code dialog walk them: file order, the spelt keys, what no file holds.
#include "tou/TOUImageFields.h"

#include <gtest/gtest.h>

// Readable failure messages for texts.
static void PrintTo(const QString &Text, std::ostream *Out)
{
    *Out << '"' << Text.toStdString() << '"';
}

// The sum follows the order of the groups in the file and comes to 273, so the last index is 272.
// The 196 are fourteen schedules of fourteen entries.
TEST(TOUFileKeys, TimeOfUseInFileOrder)
{
    const QStringList &Keys = TOUSettingsFileKeys();
    ASSERT_EQ(Keys.size(), 7 + 2 + 2 + 12 + 30 + 196 + 24);
    EXPECT_EQ(Keys.mid(0, 12),
              QStringList({"YearTimeZoneNo.", "TariffNo.", "DailyNo.", "DailyMeterNo.", "Weekend",
                           "WeekendNo.", "SpecialDayNo.", "TOUEnable", "ResetInitialization",
                           "BalanceType", "BalanceTime", "TimeZone1"}));
    EXPECT_FALSE(Keys.contains("TOUFaultStatusWord"));
    struct Case
    {
        const char *Key;
        int Index;
    };
    // DayTimeN_M stands at 53 + 14 * (N - 1) + (M - 1), so DayTime3_12 is at 53 + 28 + 11 = 92.
    // The start minute has an Edit prefix that the end minute lacks, and settings files depend on
    // that spelling.
    const Case Cases[] = {{"TimeZone12", 22},        {"OfficialHoliday1", 23},
                          {"OfficialHoliday30", 52}, {"DayTime1_1", 53},
                          {"DayTime1_14", 66},       {"DayTime2_1", 67},
                          {"DayTime3_12", 53 + 28 + 11}, {"DayTime14_14", 248},
                          {"DSTEnable", 249},        {"EditDSTStartMinute1", 254},
                          {"DSTEndMinute1", 259},    {"DSTEndAjTime2", 272}};
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Key);
        EXPECT_EQ(Keys.indexOf(QLatin1String(C.Key)), C.Index);
    }
    EXPECT_FALSE(Keys.contains("DSTStartMinute1"));
}

// Each year takes 32 keys: thirty holidays, then its year and its count. Year J begins at 3 + 32 *
// J, which puts Year1Hiliday1 at 35. The holiday keys count years from 0, YearSettings and
// HolidayNum from 1.
TEST(TOUFileKeys, TenYearHolidaysCountTheirHolidaysFromYearZero)
{
    const QStringList &Keys = TenYearHolidayFileKeys();
    ASSERT_EQ(Keys.size(), 3 + 10 * 32);
    EXPECT_EQ(Keys.mid(0, 4), QStringList({"HoliSetEnable", "HolidayStartYear", "HolidayEndYear",
                                           "Year0Hiliday1"}));
    EXPECT_EQ(Keys.mid(32, 3), QStringList({"Year0Hiliday30", "YearSettings1", "HolidayNum1"}));
    EXPECT_EQ(Keys.at(35), "Year1Hiliday1");
    EXPECT_EQ(Keys.mid(Keys.size() - 3),
              QStringList({"Year9Hiliday30", "YearSettings10", "HolidayNum10"}));
    EXPECT_FALSE(Keys.contains("HolidaySettingEnabled"));
}

// The three runs of fifty follow each other, so the keys of rule N are at N - 1, N + 49 and N +
// 99.
TEST(TOUFileKeys, HolidayCodesAreFiftyRulesInOneSection)
{
    const QStringList &Keys = HolidayCodeFileKeys();
    ASSERT_EQ(Keys.size(), 150);
    EXPECT_EQ(Keys.at(0), "ActualDate1");
    EXPECT_EQ(Keys.at(49), "ActualDate50");
    EXPECT_EQ(Keys.at(50), "HolidayCode1");
    EXPECT_EQ(Keys.at(149), "Sched50");
    EXPECT_EQ(HolidayCodeFileSection(), "Tesmo C");
}
