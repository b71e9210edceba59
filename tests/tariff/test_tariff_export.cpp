// The saved form of the tariff tables: the grid of lines built from the visible groups, and the
// bytes of its text and CSV files.
#include "ScriptedPrompt.h"

#include "tariff/TariffTableExport.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The cells of a row follow this order after its caption, so a full row has six fields.
const QStringList Columns{"Sharp", "Peak", "Valley", "Normal", "Total"};

// Takes the caption bare; the parentheses around it in the header line are added by Lines().
TTariffExportGroup Group(const char *Caption, const QList<QStringList> &Rows)
{
    return {QLatin1String(Caption), Columns, Rows};
}

// A file that cannot be opened reads as "<missing>", which keeps it apart from an empty one.
QByteArray Read(const QString &Path)
{
    QFile File(Path);
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray("<missing>");
}

TEST(TariffTableExport, GroupsAreSeparatedByOneEmptyLine)
{
    struct Case
    {
        const char *Name;
        QList<TTariffExportGroup> Groups;
        QList<QStringList> Lines;
    };
    const QStringList Row{"I A ", "1.000 A", "", "", "", "2.000 A"};
    const QStringList Header{"(Maximum Demand)", "Sharp", "Peak", "Valley", "Normal", "Total"};
    // The empty line stands between groups, not before the first or after the last. "three" gives
    // eight lines: header and row of A, empty, header of B, empty, then the last header and its
    // two rows.
    const Case Cases[] = {
        {"none", {}, {}},
        {"one", {Group("Maximum Demand", {Row})}, {Header, Row}},
        {"one without rows", {Group("Maximum Demand", {})}, {Header}},
        {"three",
         {Group("A", {Row}), Group("B", {}), Group("Maximum Demand", {Row, Row})},
         {QStringList{"(A)"} + Columns, Row, {}, QStringList{"(B)"} + Columns, {}, Header, Row, Row}},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Name);
        EXPECT_EQ(TariffTableExport::Lines(C.Groups), C.Lines);
    }
}

// A comma-decimal value holds the CSV separator: it is quoted so that it stays one field; the
// text file keeps it bare.
TEST(TariffTableExport, TextAndCsvEndEveryLineWithCrLf)
{
    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    const QList<QStringList> Lines = TariffTableExport::Lines(
        {Group("Current Month TOU (Accumulated)", {{"Ep_imp", "1234,5 kWh", "", "0,0 kWh", "", "1234,5 kWh"}}),
         Group("Maximum Demand", {{"I A ", "", "", "", "", ""}})});
    const QString Text = Dir.filePath(QStringLiteral("t.txt"));
    const QString Csv = Dir.filePath(QStringLiteral("t.csv"));
    ASSERT_TRUE(TariffTableExport::SaveTableAsText(Lines, Text));
    ASSERT_TRUE(TariffTableExport::SaveTableAsCsv(Lines, Csv));
    // Empty cells keep their separators, so the last row ends in five tabs. The line between
    // groups has none at all, just CR LF.
    EXPECT_EQ(Read(Text),
              "(Current Month TOU (Accumulated))\tSharp\tPeak\tValley\tNormal\tTotal\r\n"
              "Ep_imp\t1234,5 kWh\t\t0,0 kWh\t\t1234,5 kWh\r\n"
              "\r\n"
              "(Maximum Demand)\tSharp\tPeak\tValley\tNormal\tTotal\r\n"
              "I A \t\t\t\t\t\r\n");
    // Quotes go around the fields that hold a comma; parentheses and a trailing space do not call
    // for them.
    EXPECT_EQ(Read(Csv),
              "(Current Month TOU (Accumulated)),Sharp,Peak,Valley,Normal,Total\r\n"
              "Ep_imp,\"1234,5 kWh\",,\"0,0 kWh\",,\"1234,5 kWh\"\r\n"
              "\r\n"
              "(Maximum Demand),Sharp,Peak,Valley,Normal,Total\r\n"
              "I A ,,,,,\r\n");
}

TEST(TariffTableExport, AFileThatCannotBeWrittenIsReported)
{
    // Has to exist before the save, because the failing save raises the message box that this
    // scripted reply answers.
    ScriptedPrompt Prompts;
    Prompts.reply(PromptOK);
    EXPECT_FALSE(TariffTableExport::SaveTableAsText({{"x"}}, QStringLiteral("/nonexistent-dir/t.txt")));
    ASSERT_EQ(Prompts.asked().size(), 1);
    EXPECT_EQ(Prompts.asked().first().caption, "Error");
}

}  // namespace
