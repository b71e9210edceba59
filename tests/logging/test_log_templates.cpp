/*
 * Holds the log template files to the number of values each item logs. The first test walks a
 * fixed table of series and items; the second takes the lengths from the arrays of a real window.
 * Both build a file's path from the template folder, the series' template name and the item's
 * name. A change to an array's length therefore needs its templates and the table changed with it.
 */
#include "TestContext.h"
#include "comm/poller/LogItems.h"
#include "platform/Workbook.h"
#include "series/varnik/frmVarnikForm.h"

#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

#include <vector>

namespace {

struct TTemplateItem
{
    const char *Item;
    int Values;   // the length of the item's value array in the series
};

struct TSeriesTemplates
{
    const char *Name;
    std::vector<TTemplateItem> Items;
};

// Names are parts of file names, as in Mon_Varnik.Demand.txtt, and must match them exactly. A
// series lists only the items it logs. A length of 0 is valid: that template holds the Time title
// alone.
const TSeriesTemplates Series[] = {
    {"Mon_Varnik", {{"Real-Time", 32}, {"Demand", 6}, {"Energy", 24}, {"Energy(TOU)", 25},
                    {"PulseInput", 28}, {"Counter", 28}, {"AnalogInput", 4}, {"THD", 29},
                    {"VHS", 90}, {"IHS", 90}, {"VHS32", 96}, {"IHS32", 96}, {"PhaseAngle", 6}}},
    {"Mon_Tesmo", {{"Real-Time", 29}, {"Demand", 6}, {"Energy", 20}, {"Energy(TOU)", 25},
                   {"PulseInput", 4}, {"Counter", 4}, {"THD", 6}, {"VHS", 90}, {"IHS", 90},
                   {"PhaseAngle", 0}}},
    {"Mon_Tesmo3", {{"Real-Time", 33}, {"Demand", 14}, {"Energy", 42}, {"Energy(TOU)", 60},
                    {"PulseInput", 4}, {"Counter", 4}, {"THD", 33}, {"VHS", 90}, {"IHS", 120},
                    {"VHS32", 96}, {"IHS32", 128}, {"PhaseAngle", 6}}},
    {"Mon_Ostrelin", {{"Real-Time", 32}, {"Demand", 3}, {"Energy", 8}, {"THD", 29}, {"VHS", 90},
                      {"IHS", 90}}},
    {"Mon_Kelvon", {{"Real-Time", 3}, {"Energy", 8}}},
    {"Mon_Pyrel", {{"Real-Time", 32}, {"Demand", 26}, {"Energy", 9}, {"THD", 29}, {"VHS", 90},
                   {"IHS", 90}}},
};

QByteArray Read(const QString &FileName)
{
    QFile File(FileName);
    // A file that cannot be opened reads as empty.
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}

}  // namespace

// Every item a series logs has a text and a CSV template beside the program: one header line,
// "Time" and one title per value.
TEST(LogTemplates, OneTitlePerLoggedValue)
{
    const QString Folder = QStringLiteral(TOLVEXAN_APP_DIR "/TMPL/");
    for (const TSeriesTemplates &Templates : Series) {
        for (const TTemplateItem &Item : Templates.Items) {
            const QString Base = Folder + QLatin1String(Templates.Name) + QLatin1Char('.')
                + QLatin1String(Item.Item);
            SCOPED_TRACE(Base.toStdString());
            const QByteArray Text = Read(Base + QStringLiteral(".txtt"));
            // An unreadable file stops the test here, before the line end is cut off below.
            ASSERT_TRUE(Text.endsWith("\r\n"));
            ASSERT_EQ(Text.count('\n'), 1);
            const QList<QByteArray> Titles = Text.chopped(2).split('\t');
            EXPECT_EQ(Titles.first(), "Time");
            // Demand with 6 values needs 7 titles, the first being Time.
            EXPECT_EQ(Titles.size(), Item.Values + 1);
            // The CSV template must equal the text one byte for byte once tabs become commas. The
            // copy is needed because replace changes the array it is called on.
            EXPECT_EQ(Read(Base + QStringLiteral(".csvt")), QByteArray(Text).replace('\t', ','));
        }
        EXPECT_TRUE(QFile::exists(Folder + QLatin1String(Templates.Name) + QStringLiteral(".xlt")));
    }
}

// A series' window and its templates agree: every item's text, CSV and workbook header names one
// column per value of the window's array.
TEST(LogTemplates, AVarnikWindowHasAColumnPerValue)
{
    const std::unique_ptr<TFormVarnikForm> Form(TFormVarnikForm::New(DefaultContext(), imB));
    const QString Base = QStringLiteral(TOLVEXAN_APP_DIR "/TMPL/") + Form->LogTemplateName;
    const std::unique_ptr<TWorkbook> Book = TWorkbook::open(Base + QStringLiteral(".xlt"));
    // This runs over every log item, so unlike the table it allows the series no gaps.
    for (int Item = 0; Item < LogItemCount; ++Item) {
        const QString Name = LogItemName(LogItem(Item));
        SCOPED_TRACE(Name.toStdString());
        // The extra column is Time.
        const int Columns = int(Form->LogValues[Item].size()) + 1;
        const QByteArray Text = Read(Base + QLatin1Char('.') + Name + QStringLiteral(".txtt"));
        EXPECT_EQ(Text.chopped(2).split('\t').size(), Columns);
        EXPECT_EQ(Read(Base + QLatin1Char('.') + Name + QStringLiteral(".csvt")).chopped(2).split(',').size(),
                  Columns);
        const TWorksheet *Sheet = Book->findSheet(Name);
        ASSERT_NE(Sheet, nullptr);
        // The used range ends at the last column and row in use, so a stray cell right of the
        // titles or below them fails here as well as a missing title.
        EXPECT_EQ(Sheet->usedRange().lastColumn, Columns);
        EXPECT_EQ(Sheet->usedRange().lastRow, 1);
    }
}
