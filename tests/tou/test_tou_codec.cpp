// The entry codec of the time-of-use texts and the block table of the three register layouts:
// texts that are not exactly their fields are refused by name, decoded registers read back as
// the meter's texts, and every block sits where each layout keeps it with its lengths.
#include "platform/EConvertError.h"
#include "shell/settingsfile/SettingsImage.h"
#include "tou/TOUBlockMap.h"
#include "tou/TOUCapture.h"
#include "tou/TOUEntryCodec.h"
#include "tou/TOUImageFields.h"
#include "tou/TOUWriterRows.h"

#include <gtest/gtest.h>

namespace {

using F = TTOUEntryForm;

QVector<quint16> W(std::initializer_list<quint16> Words)
{
    return QVector<quint16>(Words);
}

}  // namespace

TEST(TOUEntryCodec, TextsGiveTheirFieldsOrAreRefusedByName)
{
    struct Case
    {
        F Form;
        const char *Text;
        QVector<quint16> Words;   // empty: refused
    };
    const Case Cases[] = {
        {F::Season, "3-5 7", W({3, 5, 7})},
        {F::Holiday, "12-31 14", W({12, 31, 14})},
        {F::Segment, "07:30 02", W({7, 30, 2})},
        {F::BillingTime, "1 2:3:4", W({1, 2, 3, 4})},
        {F::BillingTime, "1 0:0:0", W({1, 0, 0, 0})},
        {F::Holiday, "12-31 140", {}},   // a fixed cut would send 12, 31, 14
        {F::Season, "12-31", {}},
        {F::Season, "1-2-3 4", {}},
        {F::Segment, "x", {}},
        {F::Season, "", {}},
        {F::BillingTime, "15 00:00", {}},
        {F::Season, "1a-02 03", {}},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Text);
        const QString Text = QString::fromLatin1(C.Text);
        if (!C.Words.isEmpty()) {
            EXPECT_EQ(TOUEntryCodec::Words(C.Form, Text, QStringLiteral("TimeZone1")), C.Words);
            continue;
        }
        try {
            TOUEntryCodec::Words(C.Form, Text, QStringLiteral("OfficialHoliday7"));
            ADD_FAILURE() << "not refused";
        } catch (const EConvertError &Error) {
            EXPECT_TRUE(Error.message().startsWith("OfficialHoliday7: ")) << Error.message().toStdString();
        }
    }
}

TEST(TOUEntryCodec, RegistersReadAsTheMetersTexts)
{
    EXPECT_EQ(TOUEntryCodec::Text(F::Season, W({3, 15, 2})), "03-15 02");
    EXPECT_EQ(TOUEntryCodec::Text(F::Holiday, W({0, 0, 0})), "00-00 00");
    EXPECT_EQ(TOUEntryCodec::Text(F::Segment, W({7, 30, 12})), "07:30 12");
    EXPECT_EQ(TOUEntryCodec::Text(F::BillingTime, W({1, 0, 0, 0})), "01 00:00:00");
    // What the codec writes it reads back.
    for (F Form : {F::Season, F::Segment, F::BillingTime}) {
        const QVector<quint16> Words = Form == F::BillingTime ? W({28, 23, 59, 58}) : W({12, 31, 14});
        EXPECT_EQ(TOUEntryCodec::Words(Form, TOUEntryCodec::Text(Form, Words), QStringLiteral("K")), Words);
    }
}

// The flags and lists the decoders set from their registers, and the month the writer sends again.
TEST(TOUEntryCodec, DecodedFlagsAndAnEmptyMonthGoBackAsTheMeterSentThem)
{
    TSettingsFieldTable Table(1);
    Table.Begin(TSettingsGroupId());
    AddTOUSettingsFields(Table);
    AddTenYearHolidayFields(Table);
    Table.End();
    TSettingsImage Image(Table);
    const TTOUBlockMap &Map = TOUBlockMapOf(TTOULayout::Varnik);
    TTOUCapture Capture(Image, Map);

    QVector<quint16> General(15, 0);
    General[7] = 2;
    ASSERT_TRUE(Capture.Capture(Map.General, General));
    EXPECT_FALSE(Image.Bool(u"TOUEnable"));
    ASSERT_TRUE(Capture.Capture(Map.HolidayRange, W({2, 2024, 2030})));
    EXPECT_TRUE(Image.Bool(u"HoliSetEnable"));

    QVector<quint16> DST(24, 1);
    DST[2] = 0;   // no start month
    ASSERT_TRUE(Capture.Capture(Map.DaylightSaving, DST));
    EXPECT_EQ(Image.Int(u"DSTStartMonth1"), -1);
    EXPECT_EQ(Image.Int(u"DSTEndMonth1"), 0);
}

// Every block of every layout: first register, registers written, registers read back.
TEST(TOUBlockMap, EveryBlockOfTheThreeLayouts)
{
    struct Case
    {
        TTOUBlock Block;
        int Index;
        std::array<quint16, 3> Start;   // Varnik, Tesmo below "3.01", from "3.01"
        int Written;
        int Read;
    };
    using B = TTOUBlock;
    const Case Cases[] = {
        {B::DaylightSaving, 0, {0x7700, 0x0700, 0x1100}, 24, 24},
        {B::General, 0, {0x7800, 0x0800, 0x1120}, 14, 15},
        {B::Seasons, 0, {0x7820, 0x0820, 0x1140}, 36, 36},
        {B::Schedule, 0, {0x7844, 0x0844, 0x1164}, 42, 43},
        {B::Schedule, 1, {0x786E, 0x086E, 0x118E}, 42, 42},
        {B::Schedule, 12, {0x7A3C, 0x0A3C, 0x135C}, 42, 43},
        {B::Schedule, 13, {0x7A66, 0x0A66, 0x1386}, 42, 42},
        {B::Holidays, 0, {0x7A90, 0x0A90, 0x13B0}, 45, 46},
        {B::MoreHolidays, 0, {0x7ABD, 0x0ABD, 0x13DD}, 45, 45},
        {B::HolidayRange, 0, {0x7AEA, 0x0AEA, 0x112F}, 3, 3},
        {B::Year, 0, {0x7B00, 0x0B00, 0x1500}, 92, 93},
        {B::Year, 9, {0x7E3C, 0x0E3C, 0x183C}, 92, 92},
        {B::HolidayDates, 0, {0xF700, 0xF600, 0xF600}, 100, 100},
        {B::HolidaySchedules, 0, {0xF764, 0xF664, 0xF664}, 50, 50},
    };
    const TTOULayout Layouts[] = {TTOULayout::Varnik, TTOULayout::TesmoBelow301, TTOULayout::TesmoFrom301};
    for (const Case &C : Cases) {
        for (int L = 0; L < 3; ++L) {
            SCOPED_TRACE(testing::Message() << TOUBlockRowOf(C.Block).Name << " " << C.Index << " layout " << L);
            const TTOUBlockMap &Map = TOUBlockMapOf(Layouts[L]);
            const std::optional<TTOUBlockStep> Step = TOUBlockAt(Map, C.Start[std::size_t(L)]);
            ASSERT_TRUE(Step.has_value());
            EXPECT_EQ(Step->Block, C.Block);
            EXPECT_EQ(Step->Index, C.Index);
            EXPECT_EQ(Step->Written, C.Written);
            EXPECT_EQ(Step->Read, C.Read);
        }
    }
    // Runs end where they end, and registers between blocks start none.
    const TTOUBlockMap &Varnik = TOUBlockMapOf(TTOULayout::Varnik);
    EXPECT_FALSE(TOUBlockAt(Varnik, 0x7A90 + 0x2A).has_value());
    EXPECT_FALSE(TOUBlockAt(Varnik, 0x7801).has_value());
    EXPECT_FALSE(TOUBlockAt(Varnik, 0x7E3C + 0x5C).has_value());
    std::size_t Blocks = 0;
    for (const TTOUBlockRow &Row : TOUBlockRows())
        Blocks += std::size_t(Row.Runs);
    EXPECT_EQ(Blocks, 32u);   // eight single blocks, 14 schedules, 10 years
}

// The writers' requests come from the same table: lengths written and read back.
TEST(TOUBlockMap, TheWritersReadBackWhatTheTableSays)
{
    const QStringList Reads = TOUWriterRows::TOUSettingsReads(TOUBlockMapOf(TTOULayout::TesmoFrom301));
    ASSERT_EQ(Reads.size(), 19);
    EXPECT_EQ(Reads.at(0), "01,03,11,20,00,0F");
    EXPECT_EQ(Reads.at(15), "01,03,13,86,00,2A");   // schedule 14
    EXPECT_EQ(Reads.at(18), "01,03,11,00,00,18");
}
