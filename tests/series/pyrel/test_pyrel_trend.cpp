// The trending log's pure parts: the reads the ring position plans, the assembly of the
// answers into records, and the saved file as text, CSV and workbook.
#include "PyrelLogImages.h"
#include "PyrelTestLocale.h"
#include "XlrdOracle.h"

#include "comm/protocol/glbMain.h"
#include "platform/DateTime.h"
#include "platform/TextConvert.h"
#include "series/pyrel/PyrelTrendFile.h"
#include "series/pyrel/PyrelTrendPlanner.h"
#include "series/pyrel/PyrelTrendRecords.h"
#include "shell/device/WaveCaptureSave.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using TPyrelReads = QVector<TPyrelTrendRead>;

// The text a retrieval collects from the image's ring for newest record N, finished.
QString PyrelTrendDataOf(int N, double PtRatio, double CtRatio)
{
    // Ring holds the registers from RingStart on, so a read's start address less RingStart is its
    // index. ChunkText writes a chunk backwards, last word first, so each later and therefore
    // newer chunk goes in front, and the whole text runs from the newest word to the oldest.
    // Finished drops the separator that leads the text.
    const QVector<quint16> Ring = PyrelLogImage::Ring();
    QString Collected;
    for (const TPyrelTrendRead &Read : TPyrelTrendPlanner::DataReads(N))
        Collected.prepend(TPyrelTrendRecords::ChunkText(
            Ring.mid(Read.Start - TPyrelTrendPlanner::RingStart, Read.Count), PtRatio, CtRatio));
    return TPyrelTrendRecords::Finished(Collected);
}

QString PyrelGoldenTrendData()
{
    // The input behind the golden files; the numbers are formatted under the default locale at the
    // time of the call.
    return PyrelTrendDataOf(PyrelLogImage::GoldenNewest, PyrelLogImage::GoldenPtRatio,
                            PyrelLogImage::GoldenCtRatio);
}

TDateTime PyrelGoldenNewestTime()
{
    return ParseTimeStamp(QStringLiteral("2024-05-06 12:30:00"));
}

QByteArray PyrelFileBytes(const QString &Name)
{
    // A file that does not open fails the test but does not stop it; the caller then compares with
    // empty bytes.
    QFile File(Name);
    EXPECT_TRUE(File.open(QIODevice::ReadOnly)) << Name.toStdString();
    return File.readAll();
}

}  // namespace

TEST(PyrelTrendPlanner, TheReadsOfTheEdgePositions)
{
    struct TCase
    {
        // N is the newest record counted from 1, so it is also the index from 0 of the oldest
        // record, the one the reads begin with.
        int N;
        int Reads;
        TPyrelTrendRead First;
        TPyrelTrendRead Last;
    };
    // A record is 7 words and a full read 17 records, 0x77 words. N = 336 starts at record 0: 336
    // = 19 x 17 + 13 gives 20 reads, the last of 13 x 7 = 0x5B words. N = 335 first reads the
    // single record 335 at 0x32A1, then 335 records from the ring's start: 19 full reads and one
    // of 12 records, 0x54 words.
    const TCase Cases[] = {
        {336, 20, {0x2978, 0x77}, {0x324D, 0x5B}},
        {1, 21, {0x297F, 0x77}, {0x2978, 7}},
        {17, 20, {0x29EF, 0x77}, {0x2978, 0x77}},
        {335, 21, {0x32A1, 7}, {0x324D, 0x54}},
    };
    for (const TCase &C : Cases) {
        SCOPED_TRACE(C.N);
        const TPyrelReads Reads = TPyrelTrendPlanner::DataReads(C.N);
        ASSERT_EQ(Reads.size(), C.Reads);
        EXPECT_EQ(Reads.first(), C.First);
        EXPECT_EQ(Reads.last(), C.Last);
    }
    // N = 1: 19 full reads from record 1, 12 records, then record 0.
    EXPECT_EQ(TPyrelTrendPlanner::DataReads(1).at(19), (TPyrelTrendRead{0x3254, 0x54}));
    // N = 17: 18 full reads from record 17, 13 records to the end, one full read from record 0.
    EXPECT_EQ(TPyrelTrendPlanner::DataReads(17).at(18), (TPyrelTrendRead{0x324D, 0x5B}));
    // The same reads as request texts: device 1, function 3, then start and count as two bytes
    // each.
    EXPECT_EQ(TPyrelTrendPlanner::DataRequests(336).first(), "01,03,29,78,00,77");
    EXPECT_EQ(TPyrelTrendPlanner::DataRequests(336).last(), "01,03,32,4D,00,5B");
}

TEST(PyrelTrendPlanner, AWordOfZeroCountsAsTheLastRecordAndOneBeyondTheRingAsNone)
{
    // A word of 0 stands for the ring's end, record 336, while a result of 0 means no record.
    // DataReads takes the result, not the raw word, so its 0 plans no reads.
    EXPECT_EQ(TPyrelTrendPlanner::NewestRecord(0), 336);
    EXPECT_EQ(TPyrelTrendPlanner::NewestRecord(1), 1);
    EXPECT_EQ(TPyrelTrendPlanner::NewestRecord(336), 336);
    EXPECT_EQ(TPyrelTrendPlanner::NewestRecord(337), 0);
    EXPECT_EQ(TPyrelTrendPlanner::NewestRecord(0xFFFF), 0);
    EXPECT_TRUE(TPyrelTrendPlanner::DataReads(0).isEmpty());
    EXPECT_TRUE(TPyrelTrendPlanner::DataReads(337).isEmpty());
}

TEST(PyrelTrendPlanner, EveryPositionReadsEveryRingWordOnceOldestFirst)
{
    // The closing count adds two runs, from record N to the end and from record 0 to N - 1, each
    // divided by 17 and rounded up. For N = 336 the first run is empty and adds nothing.
    for (int N = 1; N <= 336; ++N) {
        SCOPED_TRACE(N);
        // One counter for each ring word; a gap leaves a 0 and an overlap a 2, so comparing with
        // all ones finds both.
        QVector<int> Times(336 * 7, 0);
        QVector<int> RecordOrder;
        for (const TPyrelTrendRead &Read : TPyrelTrendPlanner::DataReads(N)) {
            // 119 words are 17 whole records. One record more would be 126 words, over the 125
            // registers Modbus allows in one read, and whole records keep a record from being
            // split between two answers.
            ASSERT_LE(Read.Count, 119);
            ASSERT_EQ(Read.Count % 7, 0);
            ASSERT_GE(Read.Start, TPyrelTrendPlanner::RingStart);
            ASSERT_LE(Read.Start + Read.Count - 1, TPyrelTrendPlanner::RingEnd);
            for (int W = 0; W < Read.Count; ++W)
                ++Times[Read.Start - TPyrelTrendPlanner::RingStart + W];
            for (int R = 0; R < Read.Count / 7; ++R)
                RecordOrder << (Read.Start - TPyrelTrendPlanner::RingStart) / 7 + R;
        }
        EXPECT_EQ(Times, QVector<int>(336 * 7, 1));
        // The modulo carries the order over the ring's end; for N = 336 it starts at record 0.
        for (int I = 0; I < int(RecordOrder.size()); ++I)
            ASSERT_EQ(RecordOrder.at(I), (N + I) % 336);
        // Full reads of 17 records, and a shorter one to end each of the two runs.
        EXPECT_EQ(TPyrelTrendPlanner::DataReads(N).size(), (336 - N + 16) / 17 + (N + 16) / 17);
    }
}

// The fixture adds nothing of its own: the base brings the locale each test runs under, so the
// expected numbers are built with L() or FloatToStr rather than written with a fixed decimal
// point.
class PyrelTrendAssembly : public DecimalLocaleTest
{
};
DECIMAL_LOCALES(PyrelTrendAssembly);

TEST_P(PyrelTrendAssembly, ARecordSavesItsValuesInColumnOrder)
{
    // A record's words are one value in hundredths, then three pairs of a voltage in tenths and a
    // current in thousandths: 5000 is 50, 2200 is 220 and 1500 is 1.5. The text holds them last
    // word first, each led by a semicolon.
    const QVector<quint16> Words = {5000, 2200, 1500, 2210, 1510, 2190, 1490};
    const QString Text = TPyrelTrendRecords::ChunkText(Words, 1.0, 1.0);
    EXPECT_EQ(Text, L(";1.49;219;1.51;221;1.5;220;50"));
    // The newest record of a ring whose records are all this one.
    QString Collected;
    // The records are alike, so the order in which they are joined does not matter here.
    for (int R = 0; R < 336; ++R)
        Collected += Text;
    const QVector<TPyrelTrendRecord> Slots =
        TPyrelTrendRecords::BySlot(TPyrelTrendRecords::Finished(Collected));
    ASSERT_EQ(Slots.size(), 336);
    // The columns regroup the words: word 0, the voltages from words 1, 3 and 5, then the currents
    // from words 2, 4 and 6.
    const TPyrelTrendRecord Expected = {L("50"), L("220"), L("221"), L("219"),
                                        L("1.5"), L("1.51"), L("1.49")};
    EXPECT_EQ(Slots.last(), Expected);
    EXPECT_EQ(Slots.first(), Expected);
}

TEST_P(PyrelTrendAssembly, TheRatiosScaleVoltagesAndCurrents)
{
    // The first value takes no ratio; a voltage is multiplied by PT (220.0 x 3 = 660) and a
    // current by CT (1.5 x 40 = 60). The word's place in its record, the index modulo 7, decides
    // which applies.
    EXPECT_DOUBLE_EQ(TPyrelTrendRecords::WordValue(0, 5000, 3.0, 40.0), 50.0);
    EXPECT_DOUBLE_EQ(TPyrelTrendRecords::WordValue(3, 2200, 3.0, 40.0), 660.0);
    EXPECT_DOUBLE_EQ(TPyrelTrendRecords::WordValue(6, 1500, 3.0, 40.0), 60.0);
    EXPECT_DOUBLE_EQ(TPyrelTrendRecords::WordValue(7, 5000, 3.0, 40.0), 50.0);   // next record
    EXPECT_DOUBLE_EQ(TPyrelTrendRecords::WordValue(1, 65535, 1.0, 1.0), 6553.5);   // unsigned
}

// The first answer holds the oldest records; what a later answer brings goes in front.
TEST_P(PyrelTrendAssembly, SlotsRunFromTheOldestToTheNewestRecord)
{
    // With N = 17 the oldest is record 17, in slot 0, and the newest record 16, in slot 335. Slot
    // 318 holds record 335, the last one before the ring wraps.
    const QString Data = PyrelTrendDataOf(17, 1.0, 1.0);
    const QVector<TPyrelTrendRecord> Slots = TPyrelTrendRecords::BySlot(Data);
    EXPECT_EQ(Slots.at(0).at(0), TextConvert::FloatToStr(PyrelLogImage::RingWord(17, 0) / 100.0));
    EXPECT_EQ(Slots.at(335).at(1), TextConvert::FloatToStr(PyrelLogImage::RingWord(16, 1) / 10.0));
    EXPECT_EQ(Slots.at(318).at(6), TextConvert::FloatToStr(PyrelLogImage::RingWord(335, 6) / 1000.0));
    EXPECT_EQ(Data.count(QLatin1Char(';')), 336 * 7 - 1);
}

TEST(PyrelTrendAssemblyFields, AFieldThatIsNoNumberDrawsAsMinusOne)
{
    // Text that does not parse and an empty field give the same -1, so an unfilled slot is drawn
    // like an unreadable one.
    EXPECT_DOUBLE_EQ(TPyrelTrendRecords::FieldValue(QStringLiteral("x")), -1.0);
    EXPECT_DOUBLE_EQ(TPyrelTrendRecords::FieldValue(QString()), -1.0);
    // A partial text leaves the older slots empty.
    const QVector<TPyrelTrendRecord> Slots = TPyrelTrendRecords::BySlot(QStringLiteral("1;2;3;4;5;6;7"));
    // The text begins with the newest record, so seven fields fill the last slot. Field 7 is word
    // 0 and comes first; fields 6, 4 and 2 are the voltages and 5, 3 and 1 the currents.
    EXPECT_EQ(Slots.at(335), (TPyrelTrendRecord{"7", "6", "4", "2", "5", "3", "1"}));
    EXPECT_TRUE(Slots.at(0).at(0).isEmpty());
}

// Fixes the decimal point for the golden comparisons and gives each test its own folder, which
// goes away with the fixture.
class PyrelTrendFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The default locale is shared by the whole process, so it is kept here and put back after
        // the test.
        FSaved = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void TearDown() override { QLocale::setDefault(FSaved); }

    QList<QStringList> GoldenRows() const
    {
        return TPyrelTrendFile::Rows(PyrelGoldenTrendData(), PyrelLogImage::GoldenInterval,
                                     PyrelGoldenNewestTime());
    }

    QTemporaryDir Dir;

private:
    QLocale FSaved;
};

TEST_F(PyrelTrendFileTest, TextAndCsvEqualTheGoldenFiles)
{
    const struct
    {
        TExportFormat Format;
        const char *Name;
    } Cases[] = {{TExportFormat::Text, "PyrelTrendLog.txt"}, {TExportFormat::Csv, "PyrelTrendLog.csv"}};
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.Name);
        const QString Name = Dir.filePath(QLatin1String(C.Name));
        ASSERT_TRUE(SaveWaveCapture({Name, C.Format}, GoldenRows()));
        const QByteArray Saved = PyrelFileBytes(Name);
        // Six header rows and 336 records, each ended by a line break, the last one too.
        EXPECT_EQ(Saved.count("\r\n"), 342);
        EXPECT_EQ(Saved, PyrelFileBytes(PyrelLogImage::GoldenPath(C.Name)));
    }
}

// Without a time read the newest record lies at the start of the date count.
TEST_F(PyrelTrendFileTest, TheHeaderTakesTheIntervalAndTimeAsTheyAre)
{
    // The time 0.0 is written as a date like any other, not left blank, and the interval is
    // printed as given, in minutes.
    const QList<QStringList> Rows = TPyrelTrendFile::Rows(PyrelGoldenTrendData(), 60, 0.0);
    ASSERT_EQ(Rows.size(), 342);
    EXPECT_EQ(Rows.at(2).join(QString()), "Time of the newest trending record: 1899-12-30 00:00:00");
    EXPECT_EQ(Rows.at(3).join(QString()), "Logging data interval is 60 minutes");
}

// The locale's decimal comma stays in the values; the CSV fields that hold one are quoted, so a
// CSV reader gets every value whole.
TEST_F(PyrelTrendFileTest, CsvUnderADecimalCommaReadsBackWhole)
{
    // Set before GoldenRows() runs, because the values become text there. TearDown puts the
    // earlier locale back.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString Csv = Dir.filePath("trend.csv");
    ASSERT_TRUE(SaveWaveCapture({Csv, TExportFormat::Csv}, GoldenRows()));
    QProcess Python;
    // Python's csv module reads the file as an independent check; newline='' leaves the line ends
    // to that module. It prints the row count, the first data row (index 6, after the header) and
    // the last.
    Python.start(XlrdOracle::python(),
                 {QStringLiteral("-c"),
                  QStringLiteral("import csv,sys\n"
                                 "rows=list(csv.reader(open(sys.argv[1],newline='')))\n"
                                 "print(len(rows)); print('|'.join(rows[6])); print('|'.join(rows[341]))"),
                  Csv});
    ASSERT_TRUE(Python.waitForFinished(20000));
    const QStringList Out = QString::fromUtf8(Python.readAllStandardOutput()).split(QLatin1Char('\n'));
    ASSERT_GE(Out.size(), 3) << Python.readAllStandardError().toStdString();
    EXPECT_EQ(Out.at(0), "342");
    // Eight fields: the slot number and seven values. A comma taken for a separator would split
    // 50,07 in two and give more.
    EXPECT_EQ(Out.at(1), "0|50,07|443,6|444|444,4|105,3|105,5|105,7");
    EXPECT_EQ(Out.at(2), "335|50,06|443,4|443,8|444,2|105|105,2|105,4");
}

TEST_F(PyrelTrendFileTest, TheWorkbookHoldsEveryCellAsText)
{
    const QString Xls = Dir.filePath("trend.xls");
    ASSERT_TRUE(SaveWaveCapture({Xls, TExportFormat::Excel}, GoldenRows()));
    const QList<XlrdSheet> Sheets = XlrdOracle::read(Xls);
    ASSERT_FALSE(Sheets.isEmpty());
    // Rows and columns of the sheet count from 1: row 3 is Rows.at(2), row 7 the first data row
    // and row 342 the last.
    const XlrdSheet &Sheet = Sheets.first();
    EXPECT_EQ(Sheet.rows, 342);
    EXPECT_EQ(Sheet.columns, 8);
    EXPECT_EQ(Sheet.at(1, 1).text(), "Data from Tolvexan V2.x");
    EXPECT_EQ(Sheet.at(3, 1).text(), "Time of the newest trending record: 2024-05-06 12:30:00");
    EXPECT_EQ(Sheet.at(4, 1).text(), "Logging data interval is 15 minutes");
    EXPECT_EQ(Sheet.at(6, 8).text(), "I C");
    EXPECT_EQ(Sheet.at(7, 1).text(), "0");
    EXPECT_EQ(Sheet.at(7, 2).text(), "50.07");
    EXPECT_EQ(Sheet.at(342, 1).text(), "335");
    EXPECT_EQ(Sheet.at(342, 8).text(), "105.4");
    // The values were formatted before saving, so even the slot numbers have to be stored as text
    // cells.
    for (const auto &[Where, Cell] : Sheet.cells.asKeyValueRange())
        ASSERT_FALSE(Cell.isNumber()) << Where.first << "," << Where.second;
}
