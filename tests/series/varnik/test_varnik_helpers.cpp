/*
 * Checks the conversions of TVarnikTextHelpers against fixed examples, and its two helpers for a
 * pair of radio buttons. The first two tests go from meter registers, which pack two numbers into
 * each word, to display texts and date values, and also parse typed dates. The third covers the
 * pieces from which a request is put together, where a bad byte or hex word has to raise
 * EConvertError rather than yield a field of the wrong width. The tests share no state.
 */
#include "VarnikTestPrint.h"
#include "series/varnik/VarnikTextHelpers.h"

#include "platform/EConvertError.h"

#include <QRadioButton>
#include <QWidget>
#include <gtest/gtest.h>

using H = TVarnikTextHelpers;

TEST(VarnikTextHelpers, TextsOfRegistersAndNumbers)
{
    EXPECT_EQ(H::FormatTwoDigits(5), "05");
    EXPECT_EQ(H::FormatTwoDigits(12), "12");
    EXPECT_EQ(H::FormatTwoDigits(-5), "-5");
    EXPECT_EQ(H::FormatTwoDigits(123), "123");
    EXPECT_EQ(H::FormatMonthDayId(3, 8, 5), "03-08 05");
    EXPECT_EQ(H::FormatHourMinuteId(7, 30, 2), "07:30 02");
    // Each word holds two binary bytes, high byte first: 0x0C19, 0x1700 is month 12, day 25, year
    // 23. The stamps use another order: 0x1701, 0x0F0A, 0x1E05 is year 23 and month 1, day 15 and
    // hour 10, minute 30 and second 5.
    EXPECT_EQ(H::FormatPackedDateMDY(0x0C19, 0x1700), "12/25/2023");
    EXPECT_EQ(H::FormatStampDate(0x1701, 0x0F0A), "2023-01-15");
    EXPECT_EQ(H::FormatStampTime(0x0F0A, 0x1E05), "10:30:05");
    EXPECT_EQ(H::FormatLogTimeStamp(0x1701, 0x0F0A, 0x1E05), "2023-01-15 10:30:05");
}

TEST(VarnikTextHelpers, DatesAndTimes)
{
    // Bad dates and bad times are treated differently: an impossible date falls back to 1 January
    // 2000, while an impossible time throws. The last year accepted is 2099, so 0x63 (99) passes
    // and 0x64 (100) falls back.
    EXPECT_EQ(H::DecodeLogDate(0x1701, 0x0F0A), DateTime::EncodeDate(2023, 1, 15));
    EXPECT_EQ(H::DecodeLogDate(0x170D, 0x0F0A), DateTime::EncodeDate(2000, 1, 1));   // month 13
    EXPECT_EQ(H::DecodeLogDate(0x1702, 0x1E00), DateTime::EncodeDate(2000, 1, 1));   // 30 Feb
    EXPECT_EQ(H::DecodeLogDate(0x6401, 0x0100), DateTime::EncodeDate(2000, 1, 1));   // year 2100
    EXPECT_EQ(H::DecodeLogDate(0x6301, 0x1F00), DateTime::EncodeDate(2099, 1, 31));
    // The day is the high byte itself, whatever the low byte (an hour byte of 128 or more does
    // not round it up to the next day).
    EXPECT_EQ(H::DecodeLogDate(0x1701, 0x0F80), DateTime::EncodeDate(2023, 1, 15));
    EXPECT_EQ(H::DecodeLogTime(0x0F0A, 0x1E05), DateTime::EncodeTime(10, 30, 5));
    EXPECT_THROW(H::DecodeLogTime(0x0F19, 0x1E05), EConvertError);   // hour 25
    EXPECT_THROW(H::DecodeLogTime(0x0F0A, 0x3C00), EConvertError);   // minute 60

    EXPECT_EQ(H::ParseDateMDY(QStringLiteral("03/09/2024")), DateTime::EncodeDate(2024, 3, 9));
    EXPECT_THROW(H::ParseDateMDY(QStringLiteral("02/30/2024")), EConvertError);
    EXPECT_THROW(H::ParseDateMDY(QStringLiteral("0x/09/2024")), EConvertError);
    EXPECT_THROW(H::ParseDateMDY(QStringLiteral("03/09")), EConvertError);
    EXPECT_EQ(H::FormatDateMDY(DateTime::EncodeDate(2024, 3, 9)), "03/09/2024");
    EXPECT_EQ(H::FormatDateMDY(DateTime::EncodeDate(2024, 12, 25)), "12/25/2024");
}

TEST(VarnikTextHelpers, RequestPieces)
{
    EXPECT_EQ(H::FormatHexByte(10), ",0A");
    EXPECT_EQ(H::FormatHexByte(0), ",00");
    EXPECT_EQ(H::FormatHexByte(255), ",FF");
    // A value that is no byte would put a field of three digits into the request.
    EXPECT_THROW(H::FormatHexByte(300), EConvertError);
    EXPECT_THROW(H::FormatHexByte(256), EConvertError);
    EXPECT_THROW(H::FormatHexByte(-1), EConvertError);

    // Exactly four hex digits are taken, and their case is kept. "+062" has the right length too,
    // but a sign is no digit.
    EXPECT_EQ(H::HexWordTextToBytes(QStringLiteral("4062")), ",40,62");
    EXPECT_EQ(H::HexWordTextToBytes(QStringLiteral("0aFF")), ",0a,FF");
    for (const char *Bad : {"406", "40621", "4G62", "+062", ""})
        EXPECT_THROW(H::HexWordTextToBytes(QString::fromLatin1(Bad)), EConvertError) << Bad;

    // The third pair is left out: of 12, 31, 23 and 59 only 12, 31 and 59 become 0C, 1F and 3B.
    EXPECT_EQ(H::ThreePairsToHexBytes(QStringLiteral("12312359")), ",0C,1F,3B");
    EXPECT_THROW(H::ThreePairsToHexBytes(QStringLiteral("1231")), EConvertError);   // too short

    EXPECT_EQ(H::PackTwoDigitGroups(QStringLiteral("3-5 7")), "030507");
    EXPECT_EQ(H::PackTwoDigitGroups(QStringLiteral("12/25/09")), "122509");
    EXPECT_EQ(H::PackTwoDigitGroups(QStringLiteral("23:59")), "2359");
    EXPECT_EQ(H::PackTwoDigitGroups(QStringLiteral("5")), "05");
    EXPECT_EQ(H::PackTwoDigitGroups(QStringLiteral("1--2")), "01002");   // an empty group: "0"
    EXPECT_EQ(H::PackTwoDigitGroups(QString()), "0");
}

TEST(VarnikTextHelpers, RadioPairs)
{
    QWidget Parent;
    // Radio buttons with the same parent exclude each other in Qt, so checking one clears the
    // other. The parent also deletes both.
    auto *First = new QRadioButton(&Parent);
    auto *Second = new QRadioButton(&Parent);
    EXPECT_EQ(H::GetRadioPair(First, Second), -1);   // neither checked
    H::SetRadioPair(-1, First, Second);
    EXPECT_FALSE(First->isChecked());
    EXPECT_FALSE(Second->isChecked());
    H::SetRadioPair(0, First, Second);
    EXPECT_EQ(H::GetRadioPair(First, Second), 0);
    H::SetRadioPair(2, First, Second);   // 1 or more: the second
    EXPECT_TRUE(Second->isChecked());
    EXPECT_FALSE(First->isChecked());
    EXPECT_EQ(H::GetRadioPair(First, Second), 1);
    H::SetRadioPair(-1, First, Second);   // changes nothing
    EXPECT_EQ(H::GetRadioPair(First, Second), 1);
}
