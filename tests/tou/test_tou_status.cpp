// The time-of-use fault status word: which bits are reported, and that a word gives at most one
// message, that of its lowest tested bit.
#include "tou/TOUStatusMessages.h"

#include <QStringList>
#include <gtest/gtest.h>

TEST(TOUStatusMessages, TheLowestTestedBitSpeaksAlone)
{
    struct Case
    {
        quint16 Word;
        const char *Message;
    };
    const Case Cases[] = {
        {0x0000, ""},
        {0x0080, ""},                                          // bit 7 is not a fault
        {0xE000, ""},                                          // nor are bits 13..15
        {0x0081, "Tariff Number is error."},
        {0x0280, "Time status of schedule table is error."},   // bits 7 and 9
        {0x1100, "Tariff status of TOU Schedules is error."},  // bits 8 and 12
        {0x0050, "Setting status of month,day and TOU Seasons is error."},
        {0x1000, "Weekend Setting Number is error."},
        {0xFFFF, "Tariff Number is error."},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Word);
        EXPECT_EQ(TOUStatusMessage(C.Word), QLatin1String(C.Message));
    }
}

TEST(TOUStatusMessages, EveryTestedBitHasItsOwnMessage)
{
    const std::span<const TTOUStatusMessage> Table = TOUStatusMessageTable();
    ASSERT_EQ(Table.size(), 12u);
    QStringList Seen;
    int Previous = -1;
    for (const TTOUStatusMessage &Row : Table) {
        SCOPED_TRACE(Row.Bit);
        EXPECT_GT(Row.Bit, Previous);   // tested lowest first
        EXPECT_NE(Row.Bit, 7);
        EXPECT_LE(Row.Bit, 12);
        Previous = Row.Bit;
        EXPECT_EQ(TOUStatusMessage(quint16(1u << Row.Bit)), QLatin1String(Row.Message));
        EXPECT_FALSE(Seen.contains(QLatin1String(Row.Message)));
        Seen << QLatin1String(Row.Message);
    }
}
