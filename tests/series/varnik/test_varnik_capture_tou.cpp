// Tariff energies, time-of-use, holiday, holiday-code and waveform-setting blocks as the window
// captures them.
#include "VarnikTestSupport.h"

#include "FakeClock.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace VarnikTest;

namespace {

// The tests feed blocks directly into the form and read the result from its settings image or log
// values. Most of these blocks are rows of three words, turned into one text per row.
class VarnikTOUCaptureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Clock.install();
        Form = NewForm(imB, QStringLiteral("3.01"), &Serial);
    }

    void Answer(quint16 Start, const QVector<quint16> &Words)
    {
        Form->HandleReadRegisters(Start, Words);
    }

    // A reference into the form's own image, not a copy, so it shows each new capture and lets a
    // test clear a field.
    TVarnikSettings &S() { return Form->Settings; }

    FakeClock Clock;
    Link Serial{false, true};
    // Destroyed before Serial, whose address it holds, because members go in reverse order of
    // declaration.
    std::unique_ptr<TFormVarnikForm> Form;
};

}  // namespace

TEST_F(VarnikTOUCaptureTest, TariffEnergiesInTheResolutionOfTheReadingKind)
{
    QVector<quint16> W = Block(52);
    // 0x3039 is 12345. Each value takes two words, so the value at word offset n is read back at
    // index n / 2: offset 48 is index 24.
    PutLong(W, 0, 0x3039);    // sharp, active import
    PutLong(W, 4, 100);       // sharp, reactive import
    PutLong(W, 8, 0x3039);    // sharp, apparent
    PutLong(W, 48, 7);        // total, apparent
    Form->LogItemFlags.LogEnergyTOU = true;
    Answer(0x7200, W);   // no cycle open: nothing
    EXPECT_FALSE(Form->LogValid[liEnergyTOU]);
    EXPECT_EQ(Form->LogValues[liEnergyTOU].at(0), 0.0);

    // Kind 1 counts in thousandths, so 12345 becomes 12.345; kinds 0 and 2 count in tenths and
    // give 1234.5.
    for (const auto &[Kind, Active, Apparent] :
         {std::tuple{1, 12.345, 12.345}, std::tuple{0, 1234.5, 1234.5}, std::tuple{2, 1234.5, 1234.5}}) {
        SCOPED_TRACE(Kind);
        // Tariff energies are captured only while a cycle is open, so the checks below would mean
        // nothing if it failed to start.
        ASSERT_TRUE(Form->StartLogCycle());
        // Set before the answer, since the scaling happens as the block is captured.
        Form->EnergyReadingKind = Kind;
        Answer(0x7200, W);
        EXPECT_TRUE(Form->LogValid[liEnergyTOU]);
        EXPECT_DOUBLE_EQ(Form->LogValues[liEnergyTOU].at(0), Active);
        EXPECT_DOUBLE_EQ(Form->LogValues[liEnergyTOU].at(2), Kind == 1 ? 0.1 : 10.0);
        EXPECT_DOUBLE_EQ(Form->LogValues[liEnergyTOU].at(4), Apparent);
        EXPECT_DOUBLE_EQ(Form->LogValues[liEnergyTOU].at(24), Kind == 1 ? 0.007 : 0.7);
        // Closed again so that each reading kind is captured in a cycle of its own.
        Form->EndLogCycle();
    }
}

TEST_F(VarnikTOUCaptureTest, DaylightSavingAndGeneralValues)
{
    // Months and week numbers become list indexes one below their word, so March (3) is 2 and the
    // second week is 1. The weekday word is kept as it is: 6 stays 6.
    QVector<quint16> DST = Block(24);
    DST[0] = 2;
    DST[1] = 1;
    DST[2] = 3;    // March
    DST[3] = 28;
    DST[7] = 0;    // month 0: list index -1
    DST[13] = 6;   // Saturday
    DST[14] = 2;   // second week
    Answer(0x7700, DST);
    EXPECT_TRUE(S().Bool(u"DSTEnable"));
    EXPECT_EQ(S().Int(u"DSTFormat"), 1);
    EXPECT_EQ(S().Int(u"DSTStartMonth1"), 2);
    EXPECT_EQ(S().Str(u"DSTStartDay1"), "28");
    EXPECT_EQ(S().Int(u"DSTEndMonth1"), -1);
    EXPECT_EQ(S().Int(u"DSTStartWeek2"), 6);
    EXPECT_EQ(S().Int(u"DSTStartWeekNum2"), 1);

    // The fifteen words are taken by position. Words 10 to 13 (5, 0, 0, 0) join into one day and
    // time, "05 00:00:00", and the last is shown as four hex digits.
    const QVector<quint16> General = {4, 8, 3, 2, 65, 2, 10, 1, 2, 1, 5, 0, 0, 0, 0xBEEF};
    Answer(0x7800, General);
    EXPECT_EQ(S().Str(u"YearTimeZoneNo."), "4");
    EXPECT_EQ(S().Str(u"DailyMeterNo."), "8");
    EXPECT_EQ(S().Str(u"DailyNo."), "3");
    EXPECT_EQ(S().Str(u"TariffNo."), "2");
    EXPECT_EQ(S().Str(u"Weekend"), "65");
    EXPECT_TRUE(S().Bool(u"TOUEnable"));
    EXPECT_FALSE(S().Bool(u"ResetInitialization"));   // 2 is not 1
    EXPECT_EQ(S().Int(u"BalanceType"), 1);
    EXPECT_EQ(S().Str(u"BalanceTime"), "05 00:00:00");
    EXPECT_EQ(S().Str(u"TOUFaultStatusWord"), "BEEF");
}

TEST_F(VarnikTOUCaptureTest, SeasonsSchedulesAndHolidays)
{
    // Twelve seasons of three words each: month, day and schedule. Word 33 is therefore the month
    // of season 12.
    QVector<quint16> Seasons = Block(36);
    Seasons[0] = 3;
    Seasons[1] = 21;
    Seasons[2] = 2;
    Seasons[33] = 12;
    // Two digits is the least width, not a limit, so 100 is shown in full.
    Seasons[35] = 100;
    Answer(0x7820, Seasons);
    EXPECT_EQ(S().Str(u"TimeZone1"), "03-21 02");
    EXPECT_EQ(S().Str(u"TimeZone12"), "12-00 100");

    // 14 segments of hour, minute and tariff fill 42 words, which is also the distance between
    // schedules. The 43rd word lies at the address of the next schedule's first word and only
    // makes up the length.
    QVector<quint16> Schedule = Block(43);
    Schedule[0] = 7;
    Schedule[1] = 30;
    Schedule[2] = 1;
    Schedule[39] = 23;
    Answer(0x7844, Schedule);   // schedule 1: 43 words
    EXPECT_EQ(S().Str(u"DayTime1_1"), "07:30 01");
    EXPECT_EQ(S().Str(u"DayTime1_14"), "23:00 00");
    Answer(0x786E, Schedule);   // schedule 2 with its neighbour's length: ignored
    EXPECT_EQ(S().Str(u"DayTime2_1"), "");
    // The same data cut to 42 words is accepted, so it was the length alone that got the previous
    // answer ignored.
    Answer(0x786E, Schedule.mid(0, 42));
    EXPECT_EQ(S().Str(u"DayTime2_1"), "07:30 01");
    Answer(0x7844 + 42 * 13, Schedule.mid(0, 42));
    EXPECT_EQ(S().Str(u"DayTime14_1"), "07:30 01");
    Answer(0x7844 + 42 * 12, Schedule.mid(0, 42));   // schedule 13 needs 43
    EXPECT_EQ(S().Str(u"DayTime13_1"), "");

    // 15 holidays take 45 words and this block has one more. The second block starts 45 words on,
    // at 0x7ABD, and continues the numbering at holiday 16.
    QVector<quint16> Holidays = Block(46);
    Holidays[0] = 1;
    Holidays[1] = 1;
    Holidays[2] = 4;
    Holidays[42] = 12;
    Answer(0x7A90, Holidays);
    EXPECT_EQ(S().Str(u"OfficialHoliday1"), "01-01 04");
    EXPECT_EQ(S().Str(u"OfficialHoliday15"), "12-00 00");
    Answer(0x7ABD, Holidays.mid(0, 45));
    EXPECT_EQ(S().Str(u"OfficialHoliday16"), "01-01 04");
    EXPECT_EQ(S().Str(u"OfficialHoliday30"), "12-00 00");
}

TEST_F(VarnikTOUCaptureTest, TenYearHolidayGroupsAndRange)
{
    // The first word drives both enable fields; the start and end years follow it.
    Answer(0x7AEA, {1, 2024, 2033});
    EXPECT_TRUE(S().Bool(u"HoliSetEnable"));
    EXPECT_TRUE(S().Bool(u"HolidaySettingEnabled"));
    EXPECT_EQ(S().Str(u"HolidayStartYear"), "2024");
    EXPECT_EQ(S().Str(u"HolidayEndYear"), "2033");
    Answer(0x7AEA, {0, 2024, 2033});
    EXPECT_FALSE(S().Bool(u"HolidaySettingEnabled"));

    // 30 holidays of three words fill words 0 to 89, then come a year and a holiday count.
    QVector<quint16> Group = Block(93);
    Group[0] = 5;
    Group[1] = 1;
    Group[2] = 3;
    Group[87] = 12;
    Group[90] = 2029;
    Group[91] = 11;
    Answer(0x7B00 + 92 * 8, Group);   // group 8: 93 words
    EXPECT_EQ(S().Str(u"Year8Hiliday1"), "05-01 03");
    EXPECT_EQ(S().Str(u"Year8Hiliday30"), "12-00 00");
    // The year and count at the end of a group are numbered one higher than its holidays: group 8
    // fills Year8 entries but YearSettings9 and HolidayNum9.
    EXPECT_EQ(S().Str(u"YearSettings9"), "2029");
    EXPECT_EQ(S().Str(u"HolidayNum9"), "11");
    Answer(0x7B00 + 92 * 9, Group);   // group 9 with 93 words: ignored
    EXPECT_EQ(S().Str(u"YearSettings10"), "");
    Answer(0x7B00 + 92 * 9, Group.mid(0, 92));
    EXPECT_EQ(S().Str(u"YearSettings10"), "2029");
    EXPECT_EQ(S().Str(u"Year9Hiliday1"), "05-01 03");
}

TEST_F(VarnikTOUCaptureTest, HolidayCodes)
{
    // Each holiday has two words. 0x0C19 is month 12 and day 25; 0x1503 is year 21, counted from
    // 2000, and code 3. The last pair shows the ends of the range, year 0 and code 255.
    QVector<quint16> Dates = Block(100);
    Dates[0] = 0x0C19;
    Dates[1] = 0x1503;
    Dates[98] = 0x0101;
    Dates[99] = 0x00FF;
    Answer(0xF700, Dates);
    EXPECT_EQ(S().Str(u"ActualDate1"), "12/25/2021");
    EXPECT_EQ(S().Int(u"HolidayCode1"), 3);
    EXPECT_EQ(S().Str(u"ActualDate50"), "01/01/2000");
    EXPECT_EQ(S().Int(u"HolidayCode50"), 255);
    // The schedule numbers sit in a block of their own right after the dates, 0xF700 + 100 =
    // 0xF764, one word to a holiday.
    QVector<quint16> Schedules = Block(50);
    Schedules[0] = 4;
    Schedules[49] = 14;
    Answer(0xF764, Schedules);
    EXPECT_EQ(S().Int(u"Sched1"), 4);
    EXPECT_EQ(S().Int(u"Sched50"), 14);
}

TEST_F(VarnikTOUCaptureTest, WaveformTriggers)
{
    QVector<quint16> W = Block(13);
    // Two bits per input, the lowest pair first: 0xE4 is 11 10 01 00 in binary, giving 0, 1, 2, 3
    // for the first four inputs. 0xC0 likewise puts 3 in the fourth input of IO31.
    W[0] = 0x00E4;
    W[2] = 0x00C0;
    W[3] = 220;
    W[4] = 1;
    W[5] = 90;
    // 2 is not 1, so the swell trigger stays off.
    W[7] = 2;
    W[10] = 5000;
    W[11] = 1;
    W[12] = 120;
    Answer(0x8001, W);
    const int DI11x[] = {0, 1, 2, 3, 0, 0};
    for (int I = 0; I < 6; ++I)
        EXPECT_EQ(S().Int(QStringLiteral("DI11%1Wave").arg(I + 1)), DI11x[I]) << I;
    EXPECT_EQ(S().Int(u"DI314Wave"), 3);
    EXPECT_EQ(S().Str(u"RatedUWave"), "220");
    EXPECT_TRUE(S().Bool(u"VSagEnabled"));
    EXPECT_EQ(S().Str(u"VSagLevel"), "90");
    EXPECT_FALSE(S().Bool(u"VSwellEnabled"));
    EXPECT_EQ(S().Str(u"RatedIWave"), "5");
    EXPECT_TRUE(S().Bool(u"OverCurrentEnabled"));
    EXPECT_EQ(S().Str(u"OverCurrentValue"), "120");

    const QLocale Saved;
    // The rated current word is in thousandths and its text follows the default locale: 500
    // becomes "0,5" in German. The text is made during the capture, so the old locale can be put
    // back before the check.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    W[10] = 500;
    Answer(0x8001, W);
    QLocale::setDefault(Saved);
    EXPECT_EQ(S().Str(u"RatedIWave"), "0,5");
}

// Every day schedule and every ten-year group with both lengths: schedules 1, 3, .. 13 and groups
// 0, 2, .. 8 are captured with one word more than their neighbours, and only with that length.
TEST_F(VarnikTOUCaptureTest, AlternatingLengthsOfEveryScheduleAndYearGroup)
{
    // K counts blocks from 0, so an even K is schedule 1, 3 and so on, or year group 0, 2 and so
    // on.
    struct Run
    {
        quint16 Start;
        int Stride;
        int Blocks;
        // The length an even K needs; an odd K needs one word less.
        int EvenWords;
        const char *Field;   // the first entry of block k; "%1" is k + FieldBase
        int FieldBase;
        char Separator;      // "HH:MM ID" segments, "MM-DD ID" holidays
    };
    const Run Runs[] = {
        {0x7844, 42, 14, 43, "DayTime%1_1", 1, ':'},
        {0x7B00, 92, 10, 93, "Year%1Hiliday1", 0, '-'},
    };
    for (const Run &R : Runs) {
        for (int K = 0; K < R.Blocks; ++K) {
            const quint16 Start = quint16(R.Start + R.Stride * K);
            const QString Field = QString::fromLatin1(R.Field).arg(R.FieldBase + K);
            const int Fits = K % 2 == 0 ? R.EvenWords : R.EvenWords - 1;
            for (int Words : {R.EvenWords - 1, R.EvenWords}) {
                SCOPED_TRACE(QStringLiteral("%1 x%2").arg(Start, 4, 16).arg(Words).toStdString());
                // Cleared before each answer, because an odd K accepts the shorter block first and
                // its entry would otherwise still be there when the longer one has to be ignored.
                S().SetStr(Field, QString());
                QVector<quint16> W = Block(Words);
                // The first number differs from block to block, so an entry stored under the wrong
                // number cannot match: K = 13 gives "14:15 03".
                W[0] = quint16(K + 1);
                W[1] = 15;
                W[2] = 3;
                Answer(Start, W);
                const QString Entry = QStringLiteral("%1").arg(K + 1, 2, 10, QLatin1Char('0'))
                                      + QLatin1Char(R.Separator) + QStringLiteral("15 03");
                EXPECT_EQ(S().Str(Field), Words == Fits ? Entry : QString());
            }
        }
    }
}
