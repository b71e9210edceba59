// The waveform log's pure parts: the sample reads of a record, the scaling of the samples,
// and the saved capture as text, CSV and workbook.
#include "PyrelLogImages.h"
#include "PyrelTestLocale.h"
#include "XlrdOracle.h"

#include "platform/TextConvert.h"
#include "series/pyrel/PyrelWaveformFile.h"
#include "series/pyrel/PyrelWaveformSamples.h"
#include "shell/device/WaveCaptureSave.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The text a retrieval collects from the image's samples, read at record Slot.
QString PyrelWaveDataOf(int Slot, double PtRatio, double CtRatio)
{
    // The samples are the same for every slot; Slot only shifts the read addresses, from which
    // ChunkText tells volts from amperes. The samples begin 10 words into a record, so slot 2,
    // based at 7700, is read from 7710 on.
    const QVector<quint16> Samples = PyrelLogImage::WaveSamples();
    QString Collected;
    for (int I = 0; I < TPyrelWaveformSamples::Reads; ++I)
        Collected += TPyrelWaveformSamples::ChunkText(
            quint16(TPyrelWaveformSamples::RecordBase(Slot) + 10 + 80 * I), Samples.mid(80 * I, 80),
            PtRatio, CtRatio);
    // Each chunk begins with its own semicolon. The first one is cut off, or an empty field would
    // shift every sample by one.
    return Collected.mid(1);
}

QList<QStringList> PyrelGoldenWaveRows()
{
    // The golden files fix these values: another time, reason or ratio would change their bytes.
    return TPyrelWaveformFile::Rows(QStringLiteral("2024-05-06 12:00:00"), QStringLiteral("5"),
                                    QStringLiteral("Manual trigger"), PyrelWaveDataOf(2, 1.0, 1.0));
}

QByteArray PyrelWaveFileBytes(const QString &Name)
{
    QFile File(Name);
    // ASSERT cannot be used in a function that returns a value, so a file that will not open fails
    // the test but still returns empty bytes.
    EXPECT_TRUE(File.open(QIODevice::ReadOnly)) << Name.toStdString();
    return File.readAll();
}

}  // namespace

TEST(PyrelWaveformReads, TwelveReadsOfEightyWordsCoverTheSamples)
{
    // A request ends in the start address and the word count as hex bytes: 16,8A is 5770 and 00,50
    // is 80. The twelfth read starts at 5770 + 11 x 80 = 6650. Records lie 970 words apart, so
    // slot 4 starts at 5770 + 4 x 970 = 9650.
    const QStringList First = TPyrelWaveformSamples::Requests(0);
    ASSERT_EQ(First.size(), 12);
    EXPECT_EQ(First.first(), "01,03,16,8A,00,50");   // 5770
    EXPECT_EQ(First.last(), "01,03,19,FA,00,50");    // 6650
    const QStringList Last = TPyrelWaveformSamples::Requests(4);
    ASSERT_EQ(Last.size(), 12);
    EXPECT_EQ(Last.first(), "01,03,25,B2,00,50");    // 9650
    EXPECT_EQ(Last.last(), "01,03,29,22,00,50");     // 10530
}

class PyrelWaveformScaling : public DecimalLocaleTest
{
};
DECIMAL_LOCALES(PyrelWaveformScaling);

TEST_P(PyrelWaveformScaling, SamplesAreSignedAndRoundedToTheirSteps)
{
    // The word is unsigned but counts as signed: 64536 stands for -1000 and gives -357.1. Volts
    // are rounded to tenths, amperes to thousandths.
    EXPECT_EQ(TextConvert::FloatToStr(TPyrelWaveformSamples::Volts(quint16(-1000), 1.0)), L("-357.1"));
    EXPECT_EQ(TextConvert::FloatToStr(TPyrelWaveformSamples::Amperes(1000, 1.0)), L("4.343"));
    EXPECT_EQ(TextConvert::FloatToStr(TPyrelWaveformSamples::Volts(1000, 4.0)), L("1428.4"));
    // A current this small rounds to zero and must not print as minus zero.
    EXPECT_EQ(TextConvert::FloatToStr(TPyrelWaveformSamples::Amperes(quint16(-1), 0.1)), L("0"));
    // 35 x 0.3571 = 12.4985, which rounds to 12.5.
    EXPECT_DOUBLE_EQ(TPyrelWaveformSamples::Volts(35, 1.0), 12.5);
}

// Blocks 0, 2, 4 hold voltages, 1, 3, 5 currents, wherever a read starts in the record.
TEST_P(PyrelWaveformScaling, AReadTakesTheKindOfItsBlock)
{
    const QVector<quint16> Ones(80, 1000);
    // A block is 160 samples, or two reads. Offset 640 falls in block 640 / 160 = 4, volts; offset
    // 80 is the second half of block 0, still volts; offset 160 begins block 1, amperes.
    const QString VoltsText = TPyrelWaveformSamples::ChunkText(9650 + 640, Ones, 1.0, 1.0);
    EXPECT_EQ(VoltsText.count(L(";357.1")), 80);
    const QString Mixed = TPyrelWaveformSamples::ChunkText(7710 + 80, Ones, 1.0, 1.0);
    EXPECT_EQ(Mixed, QStringList(80, L("357.1")).join(QLatin1Char(';')).prepend(QLatin1Char(';')));
    const QString Currents = TPyrelWaveformSamples::ChunkText(5770 + 160, Ones, 1.0, 1.0);
    EXPECT_EQ(Currents.count(L(";4.343")), 80);
}

TEST(PyrelWaveformText, BadFieldsDrawAsZero)
{
    // A bad or empty field keeps its place, so the 2 stays at index 3. Blocks beyond the end of
    // the text are still full length and hold zeros.
    const auto Blocks = TPyrelWaveformSamples::BlockValues(QStringLiteral("1.5;x;;2"));
    EXPECT_DOUBLE_EQ(Blocks[0].at(0), 1.5);
    EXPECT_DOUBLE_EQ(Blocks[0].at(1), 0.0);
    EXPECT_DOUBLE_EQ(Blocks[0].at(3), 2.0);
    EXPECT_DOUBLE_EQ(Blocks[5].at(159), 0.0);
}

TEST(PyrelWaveformText, TheTriggerTimeWritesItsMillisecondsInThreeDigits)
{
    const QString Time = QStringLiteral("2024-05-06 12:00:00");
    EXPECT_EQ(TPyrelWaveformFile::TriggerText(Time, "5"), "2024-05-06 12:00:00.005");
    EXPECT_EQ(TPyrelWaveformFile::TriggerText(Time, "50"), "2024-05-06 12:00:00.050");
    EXPECT_EQ(TPyrelWaveformFile::TriggerText(Time, "999"), "2024-05-06 12:00:00.999");
    // An empty text or one above 999 adds no fraction, and the time stays as it was.
    EXPECT_EQ(TPyrelWaveformFile::TriggerText(Time, ""), Time);
    EXPECT_EQ(TPyrelWaveformFile::TriggerText(Time, "1000"), Time);
    EXPECT_EQ(TPyrelWaveformFile::TriggerText(QString(), QString()), QString());
}

class PyrelWaveformFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The default locale is global to the process, so it is kept here and put back in
        // TearDown. The golden files have decimal points, hence the fixed US English.
        FSaved = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void TearDown() override { QLocale::setDefault(FSaved); }

    QTemporaryDir Dir;

private:
    QLocale FSaved;
};

TEST_F(PyrelWaveformFileTest, TextAndCsvEqualTheGoldenFiles)
{
    const struct
    {
        TExportFormat Format;
        const char *Name;
    } Cases[] = {{TExportFormat::Text, "PyrelWaveformLog.txt"},
                 {TExportFormat::Csv, "PyrelWaveformLog.csv"}};
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.Name);
        const QString Name = Dir.filePath(QLatin1String(C.Name));
        ASSERT_TRUE(SaveWaveCapture({Name, C.Format}, PyrelGoldenWaveRows()));
        const QByteArray Saved = PyrelWaveFileBytes(Name);
        // Six heading lines and 160 samples, from -80 to 79, each ended by CR LF.
        EXPECT_EQ(Saved.count("\r\n"), 166);
        EXPECT_EQ(Saved, PyrelWaveFileBytes(PyrelLogImage::GoldenPath(C.Name)));
    }
}

TEST_F(PyrelWaveformFileTest, CsvQuotesTheDecimalCommas)
{
    // This must come before the rows are made, since the numbers become text there.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QList<QStringList> Rows = PyrelGoldenWaveRows();
    ASSERT_EQ(Rows.size(), 166);
    const QString Csv = Dir.filePath("wave.csv");
    ASSERT_TRUE(SaveWaveCapture({Csv, TExportFormat::Csv}, Rows));
    const QList<QByteArray> Lines = PyrelWaveFileBytes(Csv).split('\n');
    // Index 6 is the first sample line after the six headings. Only fields with a comma are
    // quoted, so -1057 stays bare. Splitting at the line feed leaves the carriage return at the
    // end.
    EXPECT_EQ(Lines.at(6), "-80,-1057,-3171,\"-5285,1\",\"-25,711\",\"-51,421\",\"-77,132\"\r");
}

TEST_F(PyrelWaveformFileTest, TheWorkbookHoldsEveryCellAsText)
{
    const QString Xls = Dir.filePath("wave.xls");
    ASSERT_TRUE(SaveWaveCapture({Xls, TExportFormat::Excel}, PyrelGoldenWaveRows()));
    const QList<XlrdSheet> Sheets = XlrdOracle::read(Xls);
    ASSERT_FALSE(Sheets.isEmpty());
    const XlrdSheet &Sheet = Sheets.first();
    EXPECT_EQ(Sheet.rows, 166);
    EXPECT_EQ(Sheet.columns, 7);
    EXPECT_EQ(Sheet.at(3, 1).text(), "Time of capturing waveform: 2024-05-06 12:00:00.005");
    EXPECT_EQ(Sheet.at(4, 1).text(), "Reason of capturing waveform: Manual trigger");
    // Rows and columns count from 1 here: the first sample is in row 7, so sample 0 is in row 7 +
    // 80 = 87.
    EXPECT_EQ(Sheet.at(7, 1).text(), "-80");
    EXPECT_EQ(Sheet.at(87, 1).text(), "0");
    EXPECT_EQ(Sheet.at(166, 1).text(), "79");
    EXPECT_EQ(Sheet.at(7, 4).text(), "-5285.1");
    for (const auto &[Where, Cell] : Sheet.cells.asKeyValueRange())
        ASSERT_FALSE(Cell.isNumber()) << Where.first << "," << Where.second;
}
