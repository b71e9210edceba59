// The time-of-use records of every series at the two Tesmo register maps: the words and the
// request lists of the writer rows, the year-range check, and capture -> write round trips
// through the block dispatch.
#include "ScriptedPrompt.h"
#include "WriterRequests.h"

#include "platform/EConvertError.h"
#include "shell/settingsfile/RegisterEncoder.h"
#include "shell/settingsfile/SettingsImage.h"
#include "tou/TOUCapture.h"
#include "tou/TOUImageFields.h"
#include "tou/TOUWriterRows.h"

#include <QMap>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// The values are given by position, so their order must stay that of the struct's fields: daylight
// saving, general, seasons, schedules, the two holiday blocks, holiday range, years, rule dates,
// rule schedules.
const TTOUBlockMap OldMap = {0x0700, 0x0800, 0x0820, 0x0844, 0x0A90,
                             0x0ABD, 0x0AEA, 0x0B00, 0xF600, 0xF664};
// Here the holiday range does not follow the holidays. It starts at 0x112F, right behind the
// fifteen general registers read from 0x1120.
const TTOUBlockMap NewMap = {0x1100, 0x1120, 0x1140, 0x1164, 0x13B0,
                             0x13DD, 0x112F, 0x1500, 0xF600, 0xF664};

enum class TGroup { TOU, TenYearHolidays, HolidayCodes };

const TSettingsFieldTable &Table()
{
    // Built on first use and then shared, so a field index means the same in every image made here
    // and two images can be compared.
    static const TSettingsFieldTable Built = [] {
        TSettingsFieldTable T(3);
        T.Begin(TGroup::TOU); AddTOUSettingsFields(T); T.End();
        T.Begin(TGroup::TenYearHolidays); AddTenYearHolidayFields(T); T.End();
        T.Begin(TGroup::HolidayCodes); AddHolidayCodeFields(T); T.End();
        return T;
    }();
    return Built;
}

// The time-of-use rows name no setpoint or delay.
class NoConversion : public IRegisterTextConversion
{
public:
    // These throw logic_error and not EConvertError, so a row that did ask for a conversion could
    // not pass for a refused text in the tests below.
    qint32 AlarmItemTextToRaw(int, const QString &) const override { throw std::logic_error("a"); }
    qint32 AnalogTextToRaw(int, const QString &) const override { throw std::logic_error("b"); }
    qint32 AlarmDelayTextToRaw(const QString &) const override { throw std::logic_error("delay"); }
};

// Every entry of the image in its form, counts "1".
TSettingsImage FilledImage()
{
    TSettingsImage Image(Table());
    for (int I = 0; I < Table().Count(); ++I) {
        const TSettingsFieldInfo &Field = Table().Fields().at(I);
        // Flags, numbers and fields no file holds keep their defaults. Among them is the fault
        // status word, which no request writes.
        if (Field.Type != TSettingsFieldType::String || !Field.InFile)
            continue;
        const QString &Key = Field.Key;
        // A plain "1" serves the counts. The keys tested below need the form of their own entry,
        // as the encoder refuses a text that lacks one of its groups.
        QString Text = QStringLiteral("1");
        if (Key.startsWith(QLatin1String("TimeZone"))
            || Key.startsWith(QLatin1String("OfficialHoliday"))
            || Key.contains(QLatin1String("Hiliday")))
            Text = QStringLiteral("01-01 01");
        else if (Key.startsWith(QLatin1String("DayTime")))
            Text = QStringLiteral("00:00 01");
        else if (Key == QLatin1String("BalanceTime"))
            Text = QStringLiteral("01 00:00:00");
        else if (Key.startsWith(QLatin1String("ActualDate")))
            Text = QStringLiteral("01/01/2024");
        else if (Key.startsWith(QLatin1String("Holiday")) && Key.endsWith(QLatin1String("Year")))
            Text = QStringLiteral("2024");
        Image.SetValue(I, Text);
    }
    return Image;
}

using WriterTest::WrittenWords;

// Cuts a write request down to unit, function, start, register count and byte count. These are
// seven bytes of two digits with six commas, exactly 20 characters. A read request has only six
// bytes and comes out whole.
QStringList Heads(const QStringList &Requests)
{
    QStringList Out;
    for (const QString &R : Requests)
        Out << R.left(20).section(QLatin1Char(','), 0, 6);
    return Out;
}

QStringList TOURequests(const TSettingsImage &Image, const TTOUBlockMap &Map)
{
    NoConversion Conversion;
    TRegisterEncoder Encoder(Image, Conversion);
    TOUWriterRows::EncodeTOUSettings(Encoder, Map);
    return TOUWriterRows::TOUSettingsWrites(Encoder, Map) + TOUWriterRows::TOUSettingsReads(Map);
}

// The order gives fixed positions: the year range at 0, the years at 1 to 10, the rules' dates and
// schedules at 11 and 12, and the 13 reads in the same order from 13 on.
QStringList HolidayRequests(const TSettingsImage &Image, const TTOUBlockMap &Map)
{
    NoConversion Conversion;
    TRegisterEncoder Encoder(Image, Conversion);
    TOUWriterRows::EncodeTenYearHolidays(Encoder, Map);
    TOUWriterRows::EncodeHolidayCodes(Encoder, Map);
    return TOUWriterRows::TenYearHolidayWrites(Encoder, Map)
        + TOUWriterRows::HolidayCodeWrites(Encoder, Map) + TOUWriterRows::TenYearHolidayReads(Map)
        + TOUWriterRows::HolidayCodeReads(Map);
}

}  // namespace

TEST(TOUWriterRows, TimeOfUseRequestsAtBothMaps)
{
    const QStringList Old = TOURequests(FilledImage(), OldMap);
    ASSERT_EQ(Old.size(), 38);
    // General settings are written as 14 words (0x0E, 28 bytes) but read back as 15, since the
    // last register is the read-only fault status word.
    EXPECT_TRUE(Old.at(0).startsWith("01,10,08,00,00,0E,1C,"));
    EXPECT_EQ(Old.at(19), "01,03,08,00,00,0F");

    const QStringList New = TOURequests(FilledImage(), NewMap);
    ASSERT_EQ(New.size(), 38);
    const QStringList Writes = {"01,10,11,20,00,0E,1C", "01,10,11,40,00,24,48",
                                "01,10,11,64,00,2A,54", "01,10,11,8E,00,2A,54"};
    EXPECT_EQ(Heads(New.mid(0, 4)), Writes);
    // Schedules follow each other every 42 registers and start at index 2 of the list. Schedule 14
    // is therefore at index 15, from 0x1164 + 13 * 42 = 0x1386.
    EXPECT_TRUE(New.at(15).startsWith("01,10,13,86,00,2A,54,"));   // schedule 14
    EXPECT_TRUE(New.at(16).startsWith("01,10,13,B0,00,2D,5A,"));
    EXPECT_TRUE(New.at(17).startsWith("01,10,13,DD,00,2D,5A,"));
    EXPECT_TRUE(New.at(18).startsWith("01,10,11,00,00,18,30,"));
    const QStringList Reads = {"01,03,11,20,00,0F", "01,03,11,40,00,24", "01,03,11,64,00,2B",
                               "01,03,11,8E,00,2A"};
    EXPECT_EQ(New.mid(19, 4), Reads);
    EXPECT_EQ(New.at(34), "01,03,13,86,00,2A");
    EXPECT_EQ(New.mid(35),
              (QStringList{"01,03,13,B0,00,2E", "01,03,13,DD,00,2D", "01,03,11,00,00,18"}));
}

TEST(TOUWriterRows, EntriesAndSettingsBecomeTheirWords)
{
    TSettingsImage Image = FilledImage();
    Image.SetStr(u"TimeZone1", QStringLiteral("3-5 7"));
    Image.SetStr(u"DayTime2_1", QStringLiteral("08:30 02"));
    Image.SetStr(u"OfficialHoliday16", QStringLiteral("12-25 01"));
    Image.SetStr(u"BalanceTime", QStringLiteral("01 00:00:00"));
    Image.SetInt(u"BalanceType", 1);
    Image.SetInt(u"DSTStartMonth1", 2);   // March
    Image.SetInt(u"DSTStartWeek2", 0);    // Sunday
    Image.SetInt(u"DSTStartWeekNum2", 1);
    Image.SetBool(u"TOUEnable", true);
    // W is const, so asking for a register that was not written gives 0 and adds nothing. The size
    // is what shows that the registers expected to be 0 were really sent, and that no two blocks
    // overlap.
    const QMap<int, int> W = WrittenWords(TOURequests(Image, OldMap));
    EXPECT_EQ(W.size(), 14 + 36 + 14 * 42 + 90 + 24);
    EXPECT_EQ((QVector<int>{W[0x0820], W[0x0821], W[0x0822]}), (QVector<int>{3, 5, 7}));
    // The second schedule starts 42 registers after 0x0844, at 0x086E. In the same way
    // OfficialHoliday16 opens the second holiday block, as the first takes fifteen entries of
    // three words.
    EXPECT_EQ((QVector<int>{W[0x086E], W[0x086F], W[0x0870]}), (QVector<int>{8, 30, 2}));
    EXPECT_EQ((QVector<int>{W[0x0ABD], W[0x0ABE], W[0x0ABF]}), (QVector<int>{12, 25, 1}));
    EXPECT_EQ((QVector<int>{W[0x080A], W[0x080B], W[0x080C], W[0x080D]}),
              (QVector<int>{1, 0, 0, 0}));
    EXPECT_EQ(W[0x0809], 1);
    EXPECT_EQ(W[0x0807], 1);
    EXPECT_EQ(W[0x0702], 3);    // word 3 of daylight saving: month + 1
    EXPECT_EQ(W[0x070D], 0);    // word 14: the weekday as it is
    EXPECT_EQ(W[0x070E], 2);    // word 15: week number + 1
}

TEST(TOUWriterRows, AnEntryThatDoesNotHoldItsGroupsRaisesNamingIt)
{
    // Each text breaks its form in its own way: nothing at all, a doubled separator, a missing
    // last group, or a number above 65535, the most a register holds.
    const std::pair<const char *, const char *> Cases[] = {
        {"DayTime14_14", ""},          {"DayTime1_1", "03--05 07"},   {"TimeZone12", "3-5"},
        {"OfficialHoliday30", "x"},    {"BalanceTime", "01 00:00"},   {"TariffNo.", ""},
        {"Weekend", "70000"},
    };
    for (const auto &[Key, Text] : Cases) {
        SCOPED_TRACE(Key + std::string(" = '") + Text + "'");
        TSettingsImage Image = FilledImage();
        Image.SetStr(QString::fromLatin1(Key), QString::fromLatin1(Text));
        try {
            TOURequests(Image, NewMap);
            ADD_FAILURE() << "no conversion error";
        } catch (const EConvertError &Error) {
            EXPECT_TRUE(Error.message().startsWith(QLatin1String(Key) + QStringLiteral(": ")))
                << Error.message().toStdString();
        }
    }
    // No billing mode chosen goes out as the meter's "none", in every map.
    TSettingsImage Image = FilledImage();
    // Unlike a rule's code or schedule, a billing mode of -1 is not refused. It goes out as 0xFFFF
    // in the tenth general register.
    Image.SetInt(u"BalanceType", -1);
    for (const TTOUBlockMap *Map : {&OldMap, &NewMap})
        EXPECT_EQ(WrittenWords(TOURequests(Image, *Map)).value(Map->General + 9), 0xFFFF);
}

TEST(TOUWriterRows, HolidayRequestsAtBothMaps)
{
    TSettingsImage Image = FilledImage();
    Image.SetStr(u"ActualDate1", QStringLiteral("12/25/2024"));
    Image.SetInt(u"HolidayCode1", 2);
    Image.SetInt(u"Sched2", 13);
    const QStringList Old = HolidayRequests(Image, OldMap);
    ASSERT_EQ(Old.size(), 26);
    // A year takes 92 words (0x5C): thirty holidays of three words and two more for the year and
    // its count. Year 10 thus starts at 0x1500 + 9 * 92 = 0x183C in the new map.
    EXPECT_EQ(Heads(Old.mid(0, 2)), (QStringList{"01,10,0A,EA,00,03,06", "01,10,0B,00,00,5C,B8"}));
    EXPECT_EQ(Heads(Old.mid(11, 2)), (QStringList{"01,6A,F6,00,00,64,C8", "01,6A,F6,64,00,32,64"}));
    EXPECT_EQ(Old.mid(13, 2), (QStringList{"01,03,0A,EA,00,03", "01,03,0B,00,00,5D"}));
    EXPECT_EQ(Old.mid(24), (QStringList{"01,03,F6,00,00,64", "01,03,F6,64,00,32"}));
    EXPECT_TRUE(Old.at(11).startsWith("01,6A,F6,00,00,64,C8,0C,19,18,02,"));   // 12/25/2024, code 2
    const QMap<int, int> W = WrittenWords(Old);
    // The schedules take one word for each rule, so rule 2 is at 0xF664 + 1. The index goes out as
    // it is, 13 as 0x000D, without the one that is added in the texts of the holiday page.
    EXPECT_EQ(W[0xF665], 0x000D);

    const QStringList New = HolidayRequests(Image, NewMap);
    EXPECT_EQ(Heads(New.mid(0, 2)), (QStringList{"01,10,11,2F,00,03,06", "01,10,15,00,00,5C,B8"}));
    EXPECT_TRUE(New.at(10).startsWith("01,10,18,3C,00,5C,B8,"));   // year 10
    EXPECT_EQ(New.mid(13, 2), (QStringList{"01,03,11,2F,00,03", "01,03,15,00,00,5D"}));
    EXPECT_EQ(New.at(22), "01,03,17,E0,00,5D");   // year 9
    EXPECT_EQ(New.at(23), "01,03,18,3C,00,5C");   // year 10
    EXPECT_EQ(Heads(New.mid(11, 2)), (QStringList{"01,6A,F6,00,00,64,C8", "01,6A,F6,64,00,32,64"}));

    Image.SetStr(u"ActualDate50", QString());   // every rule must hold a date
    EXPECT_THROW(HolidayRequests(Image, NewMap), EConvertError);
}

// The meter takes a rule's date as month, day and the year's last two digits at fixed places:
// only a date of eight digits once packed and a year of 2000..2099 goes out; a missing code or
// schedule stays refused.
TEST(TOUWriterRows, RuleDatesOfEightDigitsInThisCenturyOnly)
{
    struct Case
    {
        const char *Date;
        const char *Words;   // month and day, year byte and code 1; nullptr: refused
    };
    // One-digit groups are padded before packing, so 1/2/2015 passes and its year goes out as 15,
    // 0x0F. The value of the year alone is not enough: 02024 equals 2024 but makes nine digits.
    // The last text has a letter O in place of the zero.
    const Case Cases[] = {
        {"1/2/2015", "01,02,0F,01"},   {"12/31/2099", "0C,1F,63,01"}, {"01/01/2000", "01,01,00,01"},
        {"07/04/2124", nullptr},       {"12/25/1999", nullptr},       {"1/2/24", nullptr},
        {"12/25/02024", nullptr},      {"12/25/2O24", nullptr},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Date);
        TSettingsImage Image = FilledImage();
        Image.SetStr(u"ActualDate1", QLatin1String(C.Date));
        Image.SetInt(u"HolidayCode1", 1);
        if (!C.Words) {
            try {
                HolidayRequests(Image, NewMap);
                ADD_FAILURE() << "sent";
            } catch (const EConvertError &Error) {
                EXPECT_TRUE(Error.message().startsWith(QLatin1String("ActualDate1: ")))
                    << Error.message().toStdString();
            }
            continue;
        }
        const QStringList Requests = HolidayRequests(Image, NewMap);
        // Index 11 is the request with the rules' dates, behind the range and the ten years. Rule
        // 1 comes first in it, right after the seven bytes of the head.
        EXPECT_TRUE(Requests.at(11).startsWith(QStringLiteral("01,6A,F6,00,00,64,C8,") + QLatin1String(C.Words)))
            << Requests.at(11).left(40).toStdString();
    }
    for (const char *Key : {"HolidayCode2", "Sched2"}) {
        SCOPED_TRACE(Key);
        TSettingsImage Image = FilledImage();
        Image.SetInt(QString::fromLatin1(Key), -1);
        EXPECT_THROW(HolidayRequests(Image, NewMap), EConvertError);
    }
}

TEST(TOUWriterRows, HolidayYearRangeOfAtMostTenYears)
{
    struct Case
    {
        const char *First;
        const char *Last;
        bool Fits;
    };
    // Both ends count, so 2024 to 2033 is ten years and 2034 makes eleven. A last year before the
    // first is refused with the same message.
    for (const Case &C : {Case{"2024", "2033", true}, Case{"2024", "2024", true},
                          Case{"2024", "2034", false}, Case{"2024", "2023", false}}) {
        SCOPED_TRACE(std::string(C.First) + ".." + C.Last);
        TSettingsImage Image = FilledImage();
        Image.SetStr(u"HolidayStartYear", QLatin1String(C.First));
        Image.SetStr(u"HolidayEndYear", QLatin1String(C.Last));
        ScriptedPrompt Prompts;
        // The answer has to be scripted before the call, because a refusal asks its question
        // inside it.
        if (!C.Fits)
            Prompts.reply(PromptOK);
        EXPECT_EQ(TOUWriterRows::HolidayYearRangeFits(Image), C.Fits);
        if (C.Fits)
            continue;
        ASSERT_EQ(Prompts.asked().size(), 1);
        EXPECT_EQ(Prompts.asked().at(0).caption, "Confirm");
        EXPECT_EQ(Prompts.asked().at(0).text, "The scope of Holiday-setting is more than 10!");
    }
}

// Every read-back answered from the written words gives the image back through the dispatch;
// blocks of another length or start are left alone.
TEST(TOUCapture, ReadBacksOfTheWrittenWordsGiveTheImageBack)
{
    for (const TTOUBlockMap *Map : {&OldMap, &NewMap}) {
        SCOPED_TRACE(Map == &OldMap ? "old map" : "new map");
        TSettingsImage Written = FilledImage();
        Written.SetBool(u"HoliSetEnable", true);
        // These are the last entries of their lists, so a step or length that is off by one in the
        // encoder or the dispatch would lose or misplace them.
        Written.SetStr(u"DayTime13_14", QStringLiteral("23:59 03"));
        Written.SetStr(u"Year9Hiliday30", QStringLiteral("12-31 14"));
        Written.SetStr(u"ActualDate50", QStringLiteral("02/29/2028"));
        Written.SetInt(u"HolidayCode50", 6);
        Written.SetInt(u"DSTEndMonth2", 11);
        const QStringList Requests = TOURequests(Written, *Map) + HolidayRequests(Written, *Map);
        QMap<int, int> Meter = WrittenWords(Requests);
        // The general block's writes end at word 14. Without this value the fifteenth register
        // would be answered as 0.
        Meter[Map->General + 14] = 0x00A5;   // the fault status word, read only

        TSettingsImage Read(Table());
        TTOUCapture Capture(Read, *Map);
        int Captured = 0;
        for (const QString &Request : Requests) {
            const QStringList B = Request.split(QLatin1Char(','));
            if (B.at(1) != QLatin1String("03"))
                continue;
            // The start is in bytes 2 and 3 and the count in bytes 4 and 5, high byte first. The
            // shift binds tighter than the or, so no brackets are needed.
            const int Start = B.at(2).toInt(nullptr, 16) << 8 | B.at(3).toInt(nullptr, 16);
            const int Count = B.at(4).toInt(nullptr, 16) << 8 | B.at(5).toInt(nullptr, 16);
            QVector<quint16> Words;
            // Some blocks are read one register longer than they are written. The extra one is
            // then the first of the next block, as with 43 registers from 0x1164, which end on
            // 0x118E, and the capture must not take it for an entry.
            for (int I = 0; I < Count; ++I)
                Words << quint16(Meter.value(Start + I));
            // Adds one for each block taken. The same words less one must be refused, which shows
            // that the length is checked and not only the start.
            Captured += Capture.Capture(quint16(Start), Words);
            EXPECT_FALSE(Capture.Capture(quint16(Start), Words.mid(1))) << Start;
        }
        EXPECT_EQ(Captured, 19 + 13);
        // The length is that of a schedule but the start is one register off, so this is refused
        // by its address alone.
        EXPECT_FALSE(Capture.Capture(quint16(Map->Schedules + 1), QVector<quint16>(42)));
        EXPECT_EQ(Read.Str(u"TOUFaultStatusWord"), "00A5");
        EXPECT_TRUE(Read.Bool(u"HolidaySettingEnabled"));
        // The status word was put in by hand above and HolidaySettingEnabled is set by the
        // capture, so neither belongs to the round trip. Both are evened out before the images are
        // compared as a whole.
        Read.SetStr(u"TOUFaultStatusWord", QString());
        Read.SetBool(u"HolidaySettingEnabled", false);
        Written.SetBool(u"HolidaySettingEnabled", false);
        // The written texts come back in their canonical form ("1" stays "1", entries padded).
        EXPECT_EQ(Read.Str(u"DayTime13_14"), "23:59 03");
        EXPECT_EQ(Read.Str(u"Year9Hiliday30"), "12-31 14");
        EXPECT_EQ(Read.Str(u"ActualDate50"), "02/29/2028");
        EXPECT_EQ(Read.Int(u"HolidayCode50"), 6);
        EXPECT_EQ(Read.Int(u"DSTEndMonth2"), 11);
        EXPECT_TRUE(Read == Written);
    }
}
