// The log files of a Pyrel window in a temporary folder, with the templates the build makes:
// THD alone reads the harmonic blocks for its details yet writes only the "THD" file; Demand
// fills the columns A to AA of the workbook's second sheet; the sheets of a workbook are taken
// by position, and a template or a workbook of today with four sheets gains two; a summary group
// of a Pyrel and a Varnik member adds up their energies.
#include "PyrelTestSupport.h"
#include "XlrdOracle.h"

#include "FakeClock.h"
#include "ScriptedPrompt.h"
#include "comm/protocol/glbMain.h"
#include "logging/LogOptions.h"
#include "logging/LogRowText.h"
#include "logging/LogWorkbook.h"
#include "logging/PellixFiles.h"
#include "platform/Workbook.h"
#include "series/varnik/frmVarnikForm.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <vector>

using namespace PyrelTest;

namespace {

using PyrelFileFlag = bool TLogItemFlags::*;
using PyrelBlocks = QMap<quint16, QVector<quint16>>;

// The lines of a text file, without the empty piece after the last line end.
QStringList PyrelFileLines(const QString &Path)
{
    QFile File(Path);
    if (!File.open(QIODevice::ReadOnly))
        return {QStringLiteral("<missing>")};
    QStringList Lines = QString::fromLatin1(File.readAll()).split(QStringLiteral("\r\n"));
    if (!Lines.isEmpty() && Lines.last().isEmpty())
        Lines.removeLast();
    return Lines;
}

// A temporary program folder with the Pyrel and summary templates of the build, the fake clock
// at 2024-01-05 10:00 and a context with the logging options at their defaults.
class PyrelLogFiles : public ::testing::Test
{
protected:
    PyrelLogFiles()
    {
        Clock.install();
        Context.LogOptions.MaxLogRows = 64803;
        AppPath = Dir.path() + QStringLiteral("/app/");
        QDir().mkpath(AppPath + QStringLiteral("TMPL"));
        LogDir = Dir.path() + QStringLiteral("/logs");
        const QDir Built(QStringLiteral(TOLVEXAN_APP_DIR "/TMPL"));
        for (const QString &Name :
             Built.entryList({QStringLiteral("Mon_Pyrel.*"), QStringLiteral("Mon_Device.*")}))
            QFile::copy(Built.filePath(Name), AppPath + QStringLiteral("TMPL/") + Name);
    }
    ~PyrelLogFiles() override
    {
        AppPath.clear();
    }

    // A logging window "Feeder" of Format (0 text, 1 CSV, 2 workbook) with the switches On.
    std::unique_ptr<TFormPyrelForm> Logger(int Format, const std::vector<PyrelFileFlag> &On)
    {
        auto Form = NewForm(xmD, &Serial, nullptr);
        Form->PriorityQueue.clear();
        Form->LogFileName = QStringLiteral("Feeder");
        Form->LogFilePath = LogDir;
        Form->LogFileFormat = Format;
        Form->MonEnabled = true;
        Form->MonUnitIsSec = true;
        Form->MonIntervalMin = 1;
        for (PyrelFileFlag F : On)
            Form->LogItemFlags.*F = true;
        return Form;
    }
    // One cycle: the next row, every read answered from Blocks (zeros for a block not there),
    // the row written.
    static void Cycle(TFormPyrelForm &Form, const PyrelBlocks &Blocks)
    {
        ++Form.CurrentRow;
        ASSERT_TRUE(Form.StartLogCycle());
        QString Request;
        while (Form.NextLogQuery(Request)) {
            const QStringList Pairs = Request.split(QLatin1Char(','));
            const quint16 Start = (Pairs.at(2) + Pairs.at(3)).toUShort(nullptr, 16);
            const int Count = (Pairs.at(4) + Pairs.at(5)).toInt(nullptr, 16);
            Form.HandleReadRegisters(Start, Blocks.value(Start, QVector<quint16>(Count, 0)));
            Form.AfterResponse();
        }
        Form.WriteLogRow(Form.CurrentRow);
    }
    static void WaitForSaves(const TFormPyrelForm &Form)
    {
        TLogWorkbook *Book = Form.LogWorkbook.get();
        if (Book)
            Book->Save();   // rows otherwise reach the file at most once a minute
        EXPECT_TRUE(QTest::qWaitFor([&] { return !Book || !Book->Saving(); }, 60000))
            << "the log workbook is still being saved";
    }
    QString LogPath(const QString &Name) const { return LogDir + QLatin1Char('/') + Name; }

    FakeClock Clock{QDateTime(QDate(2024, 1, 5), QTime(10, 0))};
    QTemporaryDir Dir;
    QString LogDir;
    TProgramContext Context;   // the link's and so its windows'
    Link Serial{false, true, Context};
};

// THD words 1.00 .. 8.00 %; both harmonic blocks 2.50 % throughout, so the crest factors read
// 0.250 and the K factors 25.0.
PyrelBlocks PyrelTHDBlocks()
{
    PyrelBlocks Blocks;
    Blocks[0x4042] = {100, 200, 300, 400, 500, 600, 700, 800};
    Blocks[0x404A] = QVector<quint16>(102, 250);
    Blocks[0x40B0] = QVector<quint16>(99, 250);
    return Blocks;
}

}  // namespace

TEST_F(PyrelLogFiles, THDAloneReadsTheHarmonicBlocksYetWritesOnlyTheTHDFile)
{
    auto Form = Logger(0, {&TLogItemFlags::LogTHD});
    Form->OpenLogFiles(true);
    Cycle(*Form, PyrelTHDBlocks());
    const QString Row2 = LogTimeStamp(Form->RowTime);
    // Without the harmonic blocks the details stay 0, whatever the cycle before brought.
    Context.LogOptions.OnlyLogTHD = true;
    Clock.advance(1000);
    Cycle(*Form, PyrelTHDBlocks());
    const QString Row3 = LogTimeStamp(Form->RowTime);

    EXPECT_EQ(QDir(LogDir).entryList(QDir::Files), QStringList({"Feeder.20240105.THD.txt"}));
    const QStringList Details = {"2.5", "2.5", "2.5", "0.25", "2.5", "2.5", "2.5", "0.25",
                                 "2.5", "2.5", "2.5", "0.25", "2.5", "2.5", "25",
                                 "2.5", "2.5", "25", "2.5", "2.5", "25"};
    const QStringList Totals = {"1", "2", "3", "4", "5", "6", "7", "8"};
    const QStringList Lines = PyrelFileLines(LogPath("Feeder.20240105.THD.txt"));
    ASSERT_EQ(Lines.size(), 4);
    EXPECT_TRUE(Lines.at(0).startsWith(QLatin1String("Time\t")));
    EXPECT_EQ(Lines.at(1), (QStringList{Row2} + Totals + Details).join(QLatin1Char('\t')));
    EXPECT_EQ(Lines.at(2),
              (QStringList{Row3} + Totals + QStringList(21, QStringLiteral("0")))
                  .join(QLatin1Char('\t')));
    EXPECT_EQ(Lines.at(3), "EOF");
}

// The Demand sheet is the workbook's second: its row holds the time stamp and 26 values, column
// A to AA, beside the template's header.
TEST_F(PyrelLogFiles, DemandFillsColumnsAToAAOfTheSecondSheet)
{
    ScriptedPrompt Prompts;
    auto Form = Logger(2, {&TLogItemFlags::LogDemand});
    Form->OpenLogFiles(true);
    PyrelBlocks Blocks;
    Blocks[0x4124] = QVector<quint16>(108, 25);   // 0.025 kW or kvar with the ratios at 1
    Blocks[0x4190] = QVector<quint16>(86, 1000);
    Cycle(*Form, Blocks);
    WaitForSaves(*Form);

    const QList<XlrdSheet> Sheets = XlrdOracle::read(LogPath("Feeder.20240105.xls"));
    ASSERT_EQ(Sheets.size(), 6);
    const XlrdSheet &Demand = Sheets.at(1);
    EXPECT_EQ(Demand.name, "Demand");
    EXPECT_EQ(Demand.columns, 27);
    EXPECT_EQ(Demand.rows, 3);
    EXPECT_EQ(Demand.at(1, 27), TCellValue("I Average"));
    EXPECT_EQ(Demand.at(2, 1), TCellValue(LogTimeStamp(Form->RowTime)));
    for (int Column = 2; Column <= 13; ++Column)
        EXPECT_EQ(Demand.at(2, Column), TCellValue(0.025)) << Column;
    for (int Column = 14; Column <= 27; ++Column)
        EXPECT_EQ(Demand.at(2, Column), TCellValue(1.0)) << Column;
    EXPECT_EQ(Demand.at(3, 1), TCellValue("EOF"));
    for (int Sheet : {0, 2, 3, 4, 5})
        EXPECT_EQ(Sheets.at(Sheet).rows, 1) << Sheets.at(Sheet).name.toStdString();
}

// The sheets go by position, whatever their names: a template of four sheets gains a fifth
// and a sixth before the first row, and the spectra go there.
TEST_F(PyrelLogFiles, AFourSheetTemplateGainsTwoSheetsBeforeTheFirstRow)
{
    ScriptedPrompt Prompts;
    {
        TWorkbook Template({"One", "Two", "Three", "Four"});
        for (int Sheet = 1; Sheet <= 4; ++Sheet)
            Template.sheet(Sheet).setCell(1, 1, TCellValue(QStringLiteral("Header %1").arg(Sheet)));
        Template.saveAs(AppPath + QStringLiteral("TMPL/Mon_Pyrel.xlt"), TWorkbookFormat::Template);
    }
    auto Form = Logger(2, {&TLogItemFlags::LogTHD, &TLogItemFlags::LogSpectrum});
    Form->OpenLogFiles(true);
    const QList<XlrdSheet> Opened = XlrdOracle::read(LogPath("Feeder.20240105.xls"));
    ASSERT_EQ(Opened.size(), 6);
    EXPECT_EQ(Opened.at(3).name, "Four");
    EXPECT_EQ(Opened.at(4).rows, 0);
    EXPECT_EQ(Opened.at(5).rows, 0);

    Cycle(*Form, PyrelTHDBlocks());
    WaitForSaves(*Form);
    const QList<XlrdSheet> Sheets = XlrdOracle::read(LogPath("Feeder.20240105.xls"));
    ASSERT_EQ(Sheets.size(), 6);
    for (int Sheet : {0, 1, 2})
        EXPECT_EQ(Sheets.at(Sheet).rows, 1) << Sheet;   // Real-Time, Demand, Energy: off
    const XlrdSheet &THD = Sheets.at(3);
    EXPECT_EQ(THD.at(1, 1), TCellValue("Header 4"));
    EXPECT_EQ(THD.columns, 30);
    EXPECT_EQ(THD.at(2, 2), TCellValue(1.0));
    EXPECT_EQ(THD.at(2, 30), TCellValue(25.0));
    for (int Sheet : {4, 5}) {
        SCOPED_TRACE(Sheet);
        const XlrdSheet &Spectrum = Sheets.at(Sheet);
        EXPECT_EQ(Spectrum.columns, 91);   // A to CM
        EXPECT_EQ(Spectrum.at(2, 1), TCellValue(LogTimeStamp(Form->RowTime)));
        EXPECT_EQ(Spectrum.at(2, 91), TCellValue(2.5));
        EXPECT_EQ(Spectrum.at(3, 1), TCellValue("EOF"));
    }
}

// Today's workbook of four sheets, continued: two sheets are added, and the rows of its fourth
// sheet go on below the rows there.
TEST_F(PyrelLogFiles, TodaysWorkbookOfFourSheetsIsContinuedWithTwoMore)
{
    ScriptedPrompt Prompts;
    QDir().mkpath(LogDir);
    {
        TWorkbook Today({"Real-Time", "Demand", "Energy", "THD"});
        Today.sheet(4).setCell(1, 1, TCellValue(QStringLiteral("Time")));
        Today.sheet(4).setCell(2, 1, TCellValue(QStringLiteral("earlier")));
        Today.sheet(4).setCell(3, 1, TCellValue(QStringLiteral("EOF")));
        Today.saveAs(LogPath("Feeder.20240105.xls"));
    }
    auto Form = Logger(2, {&TLogItemFlags::LogTHD, &TLogItemFlags::LogSpectrum});
    Form->OpenLogFiles(true);
    EXPECT_EQ(Form->CurrentRow, 2);
    Cycle(*Form, PyrelTHDBlocks());
    WaitForSaves(*Form);
    const QList<XlrdSheet> Sheets = XlrdOracle::read(LogPath("Feeder.20240105.xls"));
    ASSERT_EQ(Sheets.size(), 6);
    EXPECT_EQ(Sheets.at(3).at(2, 1), TCellValue("earlier"));
    EXPECT_EQ(Sheets.at(3).at(3, 2), TCellValue(1.0));
    EXPECT_EQ(Sheets.at(3).at(4, 1), TCellValue("EOF"));
    EXPECT_EQ(Sheets.at(4).at(2, 91), TCellValue(2.5));
    EXPECT_EQ(Sheets.at(5).at(2, 91), TCellValue(2.5));
}

// A Pyrel member's cells are its Energy values 1, 2 and 6 (the total active energy), a Varnik
// member's its values 1, 2 and 6, and the sum adds them up.
TEST_F(PyrelLogFiles, ASummaryGroupSumsThePyrelAndTheVarnikEnergies)
{
    Context.LogOptions.MonSumEnabled = true;
    auto Pyrel = Logger(1, {&TLogItemFlags::LogEnergy});
    std::unique_ptr<TFormVarnikForm> Varnik(TFormVarnikForm::New(Context, imA));
    Varnik->Connection = &Serial;
    Varnik->LogFileName = QStringLiteral("Hall");
    Varnik->LogFilePath = LogDir;
    Varnik->LogFileFormat = 1;
    Varnik->MonEnabled = true;
    Varnik->MonUnitIsSec = true;
    Varnik->MonIntervalMin = 1;
    Varnik->LogItemFlags.LogEnergy = true;

    TPellixFiles Pellix(Context.LogOptions);
    Pellix.FormPellixGroup({Pyrel.get(), Varnik.get()});
    ASSERT_EQ(Pellix.PellixMembers.size(), 2);
    Pellix.PellixFileDate = QStringLiteral("20240105");
    Pellix.PellixRowTime = DateTime::FromQDateTime(Clock.now());
    Pellix.OpenPellixFiles(true);

    // Pyrel energy pairs in register order (tenths of kWh): 12.5 import, 2.5 export, then the
    // reactive ones, the total (15) and net (10) active energies at words 8 and 10, apparent at
    // 16.
    QVector<quint16> Energy(18, 0);
    Energy[1] = 125;
    Energy[3] = 25;
    Energy[9] = 150;
    Energy[11] = 100;
    PyrelBlocks Blocks;
    Blocks[0x11B2] = Energy;
    ++Pyrel->CurrentRow;
    ASSERT_TRUE(Pyrel->StartLogCycle());
    QString Request;
    while (Pyrel->NextLogQuery(Request)) {
        Pyrel->HandleReadRegisters(0x11B2, Energy);
        Pyrel->AfterResponse();
    }
    ASSERT_TRUE(Pyrel->LogValid[liEnergy]);
    Varnik->LogValues[liEnergy].fill(0.0);
    Varnik->LogValues[liEnergy][0] = 100;
    Varnik->LogValues[liEnergy][1] = 20;
    Varnik->LogValues[liEnergy][5] = 3;
    Varnik->LogValid[liEnergy] = true;

    Pellix.WritePellixRow(++Pellix.PellixRow);
    const QString Time = LogTimeStamp(Pellix.PellixRowTime);
    const std::pair<const char *, QString> Expected[] = {
        {"EP_IMP", Time + ",12.5,100,112.5"},
        {"EP_EXP", Time + ",2.5,20,22.5"},
        {"EP_TOTAL", Time + ",15,3,18"},
    };
    for (const auto &[Item, Line] : Expected) {
        SCOPED_TRACE(Item);
        const QStringList Lines =
            PyrelFileLines(LogPath(QStringLiteral("20240105.%1.csv").arg(QLatin1String(Item))));
        EXPECT_EQ(Lines, QStringList({"Time,Feeder,Hall,Sum", Line, "EOF"}));
    }
    EXPECT_FALSE(QFile::exists(LogPath("20240105.DMD_P.csv")));
}
