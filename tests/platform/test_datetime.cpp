/*
 * Pins dates as day numbers: whole days counted from 30 December 1899 and the time of day as the
 * fraction, converted to and from QDateTime and calendar fields.
 */
#include "platform/DateTime.h"
#include "platform/EConvertError.h"

#include <gtest/gtest.h>

TEST(DateTime, DaysCountFrom18991230)
{
    EXPECT_EQ(DateTime::EncodeDate(1899, 12, 30), 0.0);
    EXPECT_EQ(DateTime::EncodeDate(1900, 1, 1), 2.0);
    EXPECT_EQ(DateTime::EncodeDate(2015, 12, 31), 42369.0);
    // 2015 is no leap year and hours end at 23; both throw instead of rolling over.
    EXPECT_THROW(DateTime::EncodeDate(2015, 2, 29), EConvertError);
    EXPECT_THROW(DateTime::EncodeTime(24, 0, 0), EConvertError);
}

TEST(DateTime, RoundTripsThroughQDateTime)
{
    // The last case lies before day zero, where the number is negative: day -1 at 6:00 is -1.25,
    // not -0.75.
    const QDateTime cases[] = {
        QDateTime(QDate(2015, 3, 7), QTime(8, 5, 30)),
        QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59, 999)),
        QDateTime(QDate(1, 1, 1), QTime(0, 0)),
        QDateTime(QDate(1899, 12, 29), QTime(6, 0)),
    };
    for (const QDateTime &c : cases) {
        SCOPED_TRACE(c.toString(Qt::ISODateWithMs).toStdString());
        EXPECT_EQ(DateTime::ToQDateTime(DateTime::FromQDateTime(c)), c);
    }
    // Before the epoch the fraction is still the time of day.
    EXPECT_DOUBLE_EQ(DateTime::FromQDateTime(QDateTime(QDate(1899, 12, 29), QTime(6, 0))), -1.25);
}

TEST(DateTime, DecodesFieldsAndWeekday)
{
    const TDateTime v = DateTime::EncodeDate(2026, 1, 4) + DateTime::EncodeTime(13, 14, 15, 16);
    int y, m, d, h, n, s, ms;
    DateTime::DecodeDate(v, y, m, d);
    DateTime::DecodeTime(v, h, n, s, ms);
    EXPECT_EQ(QList<int>({y, m, d, h, n, s, ms}), QList<int>({2026, 1, 4, 13, 14, 15, 16}));
    // Sunday is 1 here, while QDate numbers it 7.
    EXPECT_EQ(DateTime::DayOfWeek(v), 1);   // a Sunday
}
