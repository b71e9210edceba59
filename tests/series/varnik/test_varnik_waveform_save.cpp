// A retrieved waveform capture saved as text, CSV and workbook, read back from the files.
#include "series/varnik/VarnikWaveSamples.h"
#include "shell/device/WaveCaptureSave.h"

#include "ScriptedPrompt.h"
#include "XlrdOracle.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

namespace {

// A capture of N samples per segment whose sample i of channel c reads c + i / 1000 in the
// locale's notation.
QString CaptureOf(int N)
{
    QStringList Values;
    // Segments run through the six channels for the first N samples and again for the next N, so S
    // % 6 is the channel and S / 6 the half. With N = 256, sample 3 of segment 7 reads 1 + (256 +
    // 3) / 1000 = 1.259.
    for (int S = 0; S < VarnikWaveSamples::Segments; ++S)
        for (int I = 0; I < N; ++I)
            Values << QLocale().toString(S % 6 + ((S / 6) * N + I) / 1000.0, 'g', 15);
    return Values.join(QLatin1Char(';'));
}

QList<QStringList> RowsOf(int N)
{
    return VarnikWaveSamples::SaveRows("2026-12-14 10:30:05", "250", "Manual trigger",
                                       CaptureOf(N), N);
}

QList<QStringList> LegacyRows()
{
    return RowsOf(VarnikWaveSamples::LegacySegmentSamples);
}

// The split is on CR LF, so a file with bare line feeds comes back as one line and fails the size
// check. The empty piece after a closing CR LF is dropped, which makes the list size the line
// count.
QStringList LinesOf(const QString &FileName)
{
    QFile File(FileName);
    EXPECT_TRUE(File.open(QIODevice::ReadOnly));
    QStringList Lines = QString::fromUtf8(File.readAll()).split(QStringLiteral("\r\n"));
    if (!Lines.isEmpty() && Lines.last().isEmpty())
        Lines.removeLast();
    return Lines;
}

TEST(WaveformSave, TextAndCsvHoldTheHeaderAndOneLinePerSample)
{
    QTemporaryDir Dir;
    for (int N : {VarnikWaveSamples::LegacySegmentSamples, VarnikWaveSamples::PagedSegmentSamples}) {
        SCOPED_TRACE(N);
        const QString Text = Dir.filePath("capture.txt");
        ASSERT_TRUE(SaveWaveCapture({Text, TExportFormat::Text}, RowsOf(N)));
        const QStringList Lines = LinesOf(Text);
        // Four header lines precede 2 * N samples numbered from -N to N - 1; with N = 256 that is
        // 516 lines, from -256 to 255.
        ASSERT_EQ(Lines.size(), 4 + 2 * N);
        EXPECT_EQ(Lines.at(0), "Time of capturing waveform: 2026-12-14 10:30:05.250");
        EXPECT_EQ(Lines.at(1), "Reason of capturing waveform: Manual trigger");
        EXPECT_EQ(Lines.at(2), QStringLiteral("'") + QString(72, QLatin1Char('-')));
        EXPECT_EQ(Lines.at(3), "No.\tVolts A\tVolts B\tVolts C\tI A\tI B\tI C");
        EXPECT_EQ(Lines.at(4).section(QLatin1Char('\t'), 0, 0), QString::number(-N));
        EXPECT_EQ(Lines.last().section(QLatin1Char('\t'), 0, 0), QString::number(N - 1));

        const QString Csv = Dir.filePath("capture.csv");
        ASSERT_TRUE(SaveWaveCapture({Csv, TExportFormat::Csv}, RowsOf(N)));
        QString Trigger = QStringLiteral("0");   // sample 0 of each channel: c + N / 1000
        for (int C = 0; C < 6; ++C)
            Trigger += QLatin1Char(',') + QLocale().toString(C + N / 1000.0, 'g', 15);
        // Samples start at index 4 with -N, which puts sample 0 at 4 + N. The expected fields
        // carry no quotes, so the default locale must not write decimals with a comma here.
        EXPECT_EQ(LinesOf(Csv).at(4 + N), Trigger);
    }
}

TEST(WaveformSave, CsvQuotesCommaDecimals)
{
    const QLocale Before;
    QLocale::setDefault(QLocale(QLocale::German));
    QTemporaryDir Dir;
    const QString Csv = Dir.filePath("capture.csv");
    const bool Saved = SaveWaveCapture({Csv, TExportFormat::Csv}, LegacyRows());
    const QStringList Lines = LinesOf(Csv);
    // The locale goes back before the first ASSERT, which leaves the test on failure and would
    // keep German notation for later tests.
    QLocale::setDefault(Before);
    ASSERT_TRUE(Saved);
    EXPECT_EQ(Lines.at(4 + 256), "0,\"0,256\",\"1,256\",\"2,256\",\"3,256\",\"4,256\",\"5,256\"");
}

// Oracle rows and columns count from 1: rows 1 to 4 are the header, row 5 is sample -256 and row
// 516 is sample 255, whose last channel reads 5 + 511 / 1000. Cells must be text even where they
// look like numbers.
TEST(WaveformSave, WorkbookCellsAreAllText)
{
    QTemporaryDir Dir;
    const QString Xls = Dir.filePath("capture.xls");
    ASSERT_TRUE(SaveWaveCapture({Xls, TExportFormat::Excel}, LegacyRows()));
    const QList<XlrdSheet> Sheets = XlrdOracle::read(Xls);
    ASSERT_FALSE(Sheets.isEmpty());
    const XlrdSheet &Sheet = Sheets.first();
    EXPECT_EQ(Sheet.rows, 4 + 512);
    EXPECT_EQ(Sheet.columns, 7);
    EXPECT_EQ(Sheet.at(1, 1).text(), "Time of capturing waveform: 2026-12-14 10:30:05.250");
    EXPECT_EQ(Sheet.at(4, 7).text(), "I C");
    for (const auto &[Where, Cell] : Sheet.cells.asKeyValueRange()) {
        SCOPED_TRACE(QStringLiteral("%1,%2").arg(Where.first).arg(Where.second).toStdString());
        EXPECT_FALSE(Cell.isNumber());
    }
    EXPECT_EQ(Sheet.at(5, 1).text(), "-256");
    EXPECT_EQ(Sheet.at(4 + 512, 7).text(), "5.511");
}

// The folder "missing" is never made, so each format has to fail, say so in exactly one message
// and leave no file. A fresh prompt per format keeps the count from adding up.
TEST(WaveformSave, AFileThatCannotBeWrittenIsReported)
{
    QTemporaryDir Dir;
    for (TExportFormat Format : {TExportFormat::Text, TExportFormat::Csv, TExportFormat::Excel}) {
        ScriptedPrompt Prompts;
        Prompts.reply(PromptOK);
        const QString Name = Dir.filePath("missing/capture.x");
        EXPECT_FALSE(SaveWaveCapture({Name, Format}, LegacyRows()));
        ASSERT_EQ(Prompts.asked().size(), 1);
        EXPECT_TRUE(Prompts.texts().first().startsWith("Cannot create file"));
        EXPECT_FALSE(QFile::exists(Name));
    }
}

}  // namespace
