// The program started with "/L" in a folder of its own against two simulated "Pyrel D" meters on
// one Modbus TCP connection, one logging Real-Time, Demand and Energy to CSV files and the other
// the same to a workbook: every row holds the meter's registers as the pages show them with the
// ratios of its General block (PT 400.0 / 100.0 V, CT 500 / 5 A), read back as numbers.
#include "MeterSimulator.h"
#include "ProgramFolder.h"
#include "PyrelImages.h"
#include "XlrdOracle.h"

#include "platform/Workbook.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Real-Time 0x4000: frequency, eight voltages (x 4), four currents (x 100), the neutral current
// not a number, four each of kW, kvar and kVA (x 0.4), four power factors, two unbalances (x 100).
const char *const PyrelLoggedRealTimeBlock =
    "hr 0x4000 = float:49.987 float:57.5 float:57.625 float:58 float:57 float:100 float:100.25 "
    "float:99.75 float:100 float:1.25 float:0.5 float:0.125 float:0.0625 float:nan "
    "float:1000 float:-2500 float:250 float:0 float:500 float:-125 float:25 float:2.5 "
    "float:1250 float:2500 float:5000 float:8750 float:0.5 float:-0.25 float:1 float:0.875 "
    "float:0.015625 float:1 0 0\n";

// Demand 0x4124: twelve records of nine words, the demand in the second (x 0.4), the last one
// negative; 0x4190: totals, predictions and the current demands (x 0.1).
QString PyrelLoggedDemandBlocks()
{
    QStringList Records;
    for (int Record = 0; Record < 12; ++Record)
        Records << QStringLiteral("0 %1 0*7").arg(Record == 11 ? -5 : 10 * (Record + 1));
    return QStringLiteral("hr 0x4124 = %1\n").arg(Records.join(QLatin1Char(' ')))
        + QStringLiteral(
              "hr 0x4190 = 0 100 0*8 250 0*8 -50 0*8 5 0*8 60000 0*8 1234 0*8 56 0*8 7 0*8 "
              "12345 0*7 1 2 3 4 5\n");
}

// Energy 0x11B2: nine unsigned pairs in tenths, the total active energy at its largest.
const char *const PyrelLoggedEnergyBlock =
    "hr 0x11B2 = long:1234567 long:2345 long:100 long:0 long:4294967295 long:11 long:12 "
    "long:13 long:17\n";

struct TPyrelLoggedRows
{
    const char *Item;
    QStringList Values;   // empty: a value without a number
};

const TPyrelLoggedRows PyrelLoggedRows[] = {
    {"Real-Time",
     {"230", "230.5", "232", "228", "400", "401", "399", "400",   // volts
      "125", "50", "12.5", "6.25",                               // amps
      "400", "-1000", "100", "0", "200", "-50", "10", "1",       // kW, kvar
      "500", "1000", "2000", "3500", "0.5", "-0.25", "1", "0.875",   // kVA, PF
      "49.99", "", "1.6", "100"}},                               // Hz, I N, unbalances
    {"Demand",
     {"4", "16", "28", "40", "8", "20", "32", "44", "12", "24", "36", "-2",   // by phase
      "40", "100", "-20", "2", "24000", "0.4", "0.8", "1.2", "1.6", "2",     // totals, predicted
      "123.4", "5.6", "0.7", "1235"}},                                       // currents
    {"Energy", {"123456.7", "234.5", "10", "0", "1.7", "429496729.5", "1.1", "1.2", "1.3"}},
};

QString PyrelLoggingImage(int Unit)
{
    return PyrelMeterImage(PyrelD, Unit) + QLatin1String(PyrelLoggedRealTimeBlock)
        + PyrelLoggedDemandBlocks() + QLatin1String(PyrelLoggedEnergyBlock);
}

// A "Pyrel D" logging Real-Time, Demand and Energy every 8 seconds: the two meters' four reads
// and a display read each fit the connection's logging budget at that interval, not at 6.
QString PyrelLoggingMeter(int Number, const char *Memo, int Unit, int Format)
{
    return QStringLiteral("[Meter_%1]\nPortID=LAN1\nDevTypeIndex=3\nDevTypeName=Pyrel D\n"
                          "DevAddr=%2\nDevMemo=%3\nMonEnabled=1\nMonItems=1,1,0,0,1\n"
                          "MonIntervalMin=8\nMonUnitIsSec=1\nLogFileFormat=%4\n")
        .arg(Number).arg(Unit).arg(QLatin1String(Memo)).arg(Format);
}

class PyrelProgramLogging : public ::testing::Test
{
protected:
    PyrelProgramLogging() : Sim(PyrelLoggingImage(10) + PyrelLoggingImage(11)) {}

    QString LogFile(const QString &Pattern) const
    {
        const QDir Folder(Program.AppDir() + QStringLiteral("/MonData"));
        const QStringList Found = Folder.entryList({Pattern}, QDir::Files);
        return Found.size() == 1 ? Folder.filePath(Found.first()) : QString();
    }
    QString CsvFile(const char *Item) const
    {
        return LogFile(QStringLiteral("Feeder (Pyrel D,LAN1,10).*.%1.csv").arg(QLatin1String(Item)));
    }
    QString Workbook() const { return LogFile(QStringLiteral("Bay (Pyrel D,LAN1,11).*.xls")); }

    int CsvDataRows(const char *Item) const
    {
        return int(ProgramFolder::ReadLines(CsvFile(Item)).size()) - 2;   // header, "EOF"
    }
    // Data rows of the workbook's first three sheets, as far as it reads yet; read again only
    // when the file changed.
    int WorkbookDataRows()
    {
        const QFileInfo Info(Workbook());
        if (!Info.exists() || Info.lastModified() == FBookSeen)
            return FBookRows;
        FBookSeen = Info.lastModified();
        try {
            const auto Book = TWorkbook::open(Info.filePath());
            int Rows = 1 << 30;
            for (int Sheet = 1; Sheet <= 3; ++Sheet) {
                const TWorksheet &Found = Book->sheet(Sheet);
                int Numbers = 0;
                for (int Row = 2; Row <= Found.usedRange().lastRow; ++Row)
                    Numbers += Found.cell(Row, 2).isNumber();
                Rows = std::min(Rows, Numbers);
            }
            FBookRows = Rows;
        } catch (const std::exception &) {
        }
        return FBookRows;
    }

    void CheckCsv(const TPyrelLoggedRows &Rows) const
    {
        SCOPED_TRACE(Rows.Item);
        const QStringList Lines = ProgramFolder::ReadLines(CsvFile(Rows.Item));
        const QStringList Header = ProgramFolder::ReadLines(
            Program.AppDir() + QStringLiteral("/TMPL/Mon_Pyrel.%1.csvt").arg(QLatin1String(Rows.Item)));
        ASSERT_EQ(Header.size(), 1);
        ASSERT_GE(Lines.size(), 4);   // the header, two rows or more, "EOF"
        EXPECT_EQ(Lines.first(), Header.first());
        EXPECT_EQ(Lines.last(), "EOF");
        // The time stamp, then the values.
        const QString Values = QLatin1Char(',') + Rows.Values.join(QLatin1Char(','));
        for (int Row = 1; Row < Lines.size() - 1; ++Row) {
            const QString &Line = Lines.at(Row);
            EXPECT_TRUE(Line.endsWith(Values) && Line.size() > Values.size())
                << Line.toStdString() << "\nwanted the values " << Values.toStdString();
        }
    }
    static void CheckSheet(const XlrdSheet &Sheet, const TPyrelLoggedRows &Rows)
    {
        SCOPED_TRACE(Rows.Item);
        EXPECT_EQ(Sheet.name, QLatin1String(Rows.Item));
        EXPECT_EQ(Sheet.columns, Rows.Values.size() + 1);
        ASSERT_GE(Sheet.rows, 4);
        EXPECT_EQ(Sheet.at(Sheet.rows, 1), TCellValue("EOF"));
        for (int Row = 2; Row < Sheet.rows; ++Row) {
            SCOPED_TRACE(Row);
            EXPECT_TRUE(Sheet.at(Row, 1).isText());
            for (int I = 0; I < Rows.Values.size(); ++I) {
                const QString &Text = Rows.Values.at(I);
                EXPECT_EQ(Sheet.at(Row, I + 2), Text.isEmpty() ? TCellValue() : TCellValue(Text.toDouble()))
                    << "value " << I;
            }
        }
    }

    MeterSimulator Sim;
    ProgramFolder Program;

private:
    QDateTime FBookSeen;
    int FBookRows = 0;
};

}  // namespace

TEST_F(PyrelProgramLogging, SlashLWritesTheMetersValuesToCsvFilesAndToAWorkbook)
{
    ASSERT_TRUE(Program.IsValid());
    ASSERT_TRUE(Sim.startTcp()) << Sim.errorText().toStdString();
    Program.WriteSettings(
        QStringLiteral("[Comm]\nComCount=1\n[Port_0]\nName=LAN1\nType=1\nHost=127.0.0.1\nPort=%1\n"
                       "[Monitoring]\nMonCount=2\n")
            .arg(Sim.port())
        + PyrelLoggingMeter(0, "Feeder", 10, 1) + PyrelLoggingMeter(1, "Bay", 11, 2));
    ASSERT_TRUE(Program.Start({QStringLiteral("/L")}));

    const bool Logged = QTest::qWaitFor([&] {
        for (const TPyrelLoggedRows &Rows : PyrelLoggedRows)
            if (CsvDataRows(Rows.Item) < 2)
                return false;
        return WorkbookDataRows() >= 2;
    }, 120000);
    ASSERT_TRUE(Program.Stop());
    ASSERT_TRUE(Logged) << Program.ErrorOutput().toStdString() << "\nlog files: "
                        << QDir(Program.AppDir() + QStringLiteral("/MonData"))
                               .entryList(QDir::Files).join(QStringLiteral(", ")).toStdString()
                        << "\nworkbook rows: " << WorkbookDataRows() << "\nrequests: "
                        << Sim.requests().mid(0, 40).join(QStringLiteral(" | ")).toStdString();

    for (const TPyrelLoggedRows &Rows : PyrelLoggedRows)
        CheckCsv(Rows);
    EXPECT_TRUE(CsvFile("THD").isEmpty());
    const QList<XlrdSheet> Sheets = XlrdOracle::read(Workbook());
    ASSERT_EQ(Sheets.size(), 6);
    for (int Sheet = 0; Sheet < 3; ++Sheet)
        CheckSheet(Sheets.at(Sheet), PyrelLoggedRows[Sheet]);
    // Demand is no page's reading here: only the logging reads fetch it, at each meter's unit.
    for (const char *Frame : {"0A 03 41 24 00 6C", "0A 03 41 90 00 56", "0A 03 11 B2 00 12",
                              "0B 03 41 24 00 6C", "0B 03 41 90 00 56", "0B 03 11 B2 00 12"})
        EXPECT_FALSE(Sim.requests().filter(QLatin1String(Frame)).isEmpty()) << Frame;
    EXPECT_TRUE(Sim.requests().filter(QStringLiteral("03 40 42 00 08")).isEmpty());
}
