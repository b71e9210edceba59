/*
 * Checks that a CSV field is quoted only when it holds the separator, a quote or a line break.
 */
#include "platform/Csv.h"

#include <gtest/gtest.h>

TEST(Csv, QuotesOnlyWhatNeedsIt)
{
    const struct
    {
        const char *Field;
        const char *Written;
    } Cases[] = {
        {"plain", "plain"},
        {"", ""},
        {"1,5", "\"1,5\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"a\nb", "\"a\nb\""},
        {"a\r\nb", "\"a\r\nb\""},
        {"tab\there", "tab\there"},
        {" spaced ", " spaced "},
    };
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.Field);
        EXPECT_EQ(CsvField(QString::fromLatin1(C.Field)), QString::fromLatin1(C.Written));
    }
    // The separator in use decides: with a semicolon, a comma needs no quotes.
    EXPECT_EQ(CsvField(QStringLiteral("a;b"), QLatin1Char(';')), QStringLiteral("\"a;b\""));
    EXPECT_EQ(CsvField(QStringLiteral("a,b"), QLatin1Char(';')), QStringLiteral("a,b"));
    // The null last field writes nothing, so the line ends in a separator.
    EXPECT_EQ(CsvLine({QStringLiteral("x"), QStringLiteral("y,z"), QString()}),
              QStringLiteral("x,\"y,z\","));
}
