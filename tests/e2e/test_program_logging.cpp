// The program itself, started with "/L" in a folder of its own against the meter simulator: it
// connects, starts data logging and writes Real-Time and Energy rows of the meter's readings.
#include "MeterSimulator.h"
#include "ProgramFolder.h"
#include "VarnikAMeterImage.h"
#include "XlrdOracle.h"
#include "logging/LogJournal.h"
#include "platform/Workbook.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

#include <csignal>
#include <ostream>

namespace {

enum class Line { Tcp, Rtu };

void PrintTo(Line Link, std::ostream *Out)
{
    *Out << (Link == Line::Tcp ? "Modbus TCP" : "Modbus RTU");
}

constexpr int SerialPortNum = 7;

const QString &MeterImage = VarnikAMeterImage;

const QString MeterPassword = QStringLiteral("7391");

// One connection and one Varnik A logging Real-Time and Energy to text files every 3 s, which
// the connection's logging budget carries (three reads a cycle).
QString Settings(Line Link, quint16 TcpPort, int LogFileFormat = 0)
{
    const QString Port = Link == Line::Tcp
        ? QStringLiteral("Name=LAN1\nType=1\nHost=127.0.0.1\nPort=%1\n").arg(TcpPort)
        : QStringLiteral("Name=RS485\nType=0\nPortNum=%1\nBaudrate=19200\nParity=None 1\n")
              .arg(SerialPortNum);
    return QStringLiteral("[Comm]\nComCount=1\n[Port_0]\n") + Port
           + QStringLiteral("[Monitoring]\nMonCount=1\n"
                            "[Meter_0]\nPortID=%1\nDevTypeIndex=9\nDevTypeName=Varnik A\n"
                            "DevAddr=5\nDevMemo=Feeder\nMonEnabled=1\n"
                            "MonItems=1,0,0,0,1,0,0,0,0,0\nMonIntervalMin=3\nMonUnitIsSec=1\n"
                            "LogFileFormat=%2\n")
                 .arg(Link == Line::Tcp ? "LAN1" : "RS485")
                 .arg(LogFileFormat);
}

// The value columns of a data line (after the time stamp): the image's registers converted as
// the pages show them and read back as numbers; an empty cell for a value without a number.
struct TExpectedRow
{
    const char *Item;
    QStringList Values;
};

// Voltages times 4 with two decimals below 1000 V, currents times 10 with four decimals below
// 10 A, powers times 40 / 1000 in kW with five decimals below 10, power factors with three,
// the frequency with two, unbalances in percent with one (100 without).
const TExpectedRow RealTimeRow = {
    "Real-Time",
    {"230.46", "230", "232.4", "230.95", "400", "1000.2", "10401", "399.96",   // V AN .. V LL
     "4.5678", "12.346", "123.46", "1234.6",                                    // I A .. I Avg
     "49.38", "6", "-12", "1200",                                                // kW
     "4", "-10", "104000", "4.93824",                                            // kvar
     "52", "1000.03", "0.02", "1052.09",                                         // kVA
     "0.988", "-0.5", "1", "0.9",                                                // PF
     "49.99", "", "1.2", "100"}};                                                // Hz, I N, unbalances

// Totals (Ep_imp, Ep_exp, Eq_imp, Eq_exp, Es, Ep_total, Ep_net, Eq_total, Eq_net) in tenths,
// signed from firmware 3.01; then the per-phase energies, logged by quantity, not by phase.
const TExpectedRow EnergyRow = {
    "Energy",
    {"123456.7", "234.5", "9876.5", "1", "54321", "123691.2", "-1234.5", "9877.5", "9875.5",
     "10.1", "10.3", "10.5", "10.2", "10.4", "10.6",
     "10.7", "10.9", "11.1", "10.8", "11", "11.2",
     "11.3", "11.4", "11.5"}};

class ProgramLogging : public ::testing::TestWithParam<Line>
{
protected:
    QString LogFile(const char *Item) const
    {
        const QString Connection = GetParam() == Line::Tcp ? "LAN1" : "RS485";
        const QDir Folder(Program.AppDir() + QStringLiteral("/MonData"));
        const QStringList Found = Folder.entryList(
            {QStringLiteral("Feeder (Varnik A,%1,5).*.%2.txt").arg(Connection, Item)}, QDir::Files);
        return Found.size() == 1 ? Folder.filePath(Found.first()) : QString();
    }
    int DataRows(const char *Item) const
    {
        return int(ProgramFolder::ReadLines(LogFile(Item)).filter(QStringLiteral("\t")).size()) - 1;
    }
    QStringList TemplateHeader(const char *Item) const
    {
        return ProgramFolder::ReadLines(
            Program.AppDir() + QStringLiteral("/TMPL/Mon_Varnik.%1.txtt").arg(Item));
    }
    void CheckFile(const TExpectedRow &Expected) const
    {
        SCOPED_TRACE(Expected.Item);
        const QStringList Lines = ProgramFolder::ReadLines(LogFile(Expected.Item));
        const QStringList Header = TemplateHeader(Expected.Item);
        ASSERT_FALSE(Header.isEmpty());
        ASSERT_GE(Lines.size(), Header.size() + 3);   // the header, two rows or more, "EOF"
        EXPECT_EQ(Lines.mid(0, Header.size()), Header);
        EXPECT_EQ(Lines.last(), "EOF");
        for (int Row = Header.size(); Row < Lines.size() - 1; ++Row) {
            SCOPED_TRACE(Lines.at(Row).toStdString());
            const QStringList Cells = Lines.at(Row).split(QLatin1Char('\t'));
            ASSERT_EQ(Cells.size(), Expected.Values.size() + 1);
            EXPECT_FALSE(Cells.first().isEmpty());
            EXPECT_EQ(Cells.mid(1).join(QLatin1Char('|')).toStdString(),
                      Expected.Values.join(QLatin1Char('|')).toStdString());
        }
    }

    // Lines of the files the program wrote in its folder (not itself, not its templates) and of
    // its error output that hold Text; a port number that happens to contain it does not count.
    QStringList LinesHolding(const QString &Text) const
    {
        QStringList Found = Program.ErrorOutput().split(QLatin1Char('\n')).filter(Text);
        QDirIterator Files(Program.AppDir(), QDir::Files, QDirIterator::Subdirectories);
        while (Files.hasNext()) {
            const QString Path = Files.next();
            if (Path == Program.Program() || Path.contains(QLatin1String("/TMPL/")))
                continue;
            QFile File(Path);
            if (!File.open(QIODevice::ReadOnly))
                continue;
            for (const QString &Line : QString::fromLatin1(File.readAll()).split(QLatin1Char('\n')))
                if (Line.contains(Text) && !Line.startsWith(QLatin1String("Port=")))
                    Found << Path + QStringLiteral(": ") + Line;
        }
        return Found;
    }

    MeterSimulator Sim{MeterImage};
    ProgramFolder Program;
};

}  // namespace

TEST_P(ProgramLogging, SlashLWritesRowsOfTheMetersReadings)
{
    ASSERT_TRUE(Program.IsValid());
    if (GetParam() == Line::Tcp) {
        ASSERT_TRUE(Sim.startTcp()) << Sim.errorText().toStdString();
    } else {
        ASSERT_TRUE(Sim.startRtu(19200)) << Sim.errorText().toStdString();
        Program.MapPort(SerialPortNum, Sim.masterPort());
    }
    Program.WriteSettings(Settings(GetParam(), Sim.port()));
    ASSERT_TRUE(Program.Start({QStringLiteral("/L")}));

    // Connect after 2 s, logging 30 s later, a row every 3 s; rows keep coming although every
    // cycle reads a value without a number.
    const bool Logged = QTest::qWaitFor(
        [&] { return DataRows("Real-Time") >= 2 && DataRows("Energy") >= 2; }, 90000);
    const QList<qint64> Running = Program.RunningCopies();
    EXPECT_EQ(Running.size(), 1);
    ASSERT_TRUE(Program.Stop());
    EXPECT_TRUE(Program.RunningCopies().isEmpty());
    ASSERT_TRUE(Logged) << Program.ErrorOutput().toStdString();

    // Built with the sanitizers, the program reports into its error output; a clean run has
    // no report there.
    const QStringList Reports = Program.ErrorOutput().split(QLatin1Char('\n')).filter(
        QRegularExpression(QStringLiteral("runtime error:|Sanitizer")));
    EXPECT_EQ(Reports.join(QLatin1Char('\n')).toStdString(), "");

    CheckFile(RealTimeRow);
    CheckFile(EnergyRow);
    // The password the General block brought is in no log and no output.
    EXPECT_EQ(LinesHolding(MeterPassword).join(QLatin1Char('\n')).toStdString(), "");
    // Energy is no page's reading here: only the logging reads fetch it.
    EXPECT_FALSE(Sim.requests().filter(QStringLiteral("05 03 40 48 00 12")).isEmpty());
    EXPECT_FALSE(Sim.requests().filter(QStringLiteral("05 03 46 20 00 1E")).isEmpty());
}

// Data rows of the Real-Time sheet of the device's workbook, as far as it reads yet; with
// Journaled also the rows its journal holds that the file does not yet (it is written whole at
// most once a minute).
int WorkbookDataRows(const QString &AppDir, bool Journaled = false)
{
    const QDir Folder(AppDir + QStringLiteral("/MonData"));
    const QStringList Found =
        Folder.entryList({QStringLiteral("Feeder (Varnik A,LAN1,5).*.xls")}, QDir::Files);
    if (Found.size() != 1)
        return 0;
    try {
        const auto Book = TWorkbook::open(Folder.filePath(Found.first()));
        const TWorksheet &Sheet = Book->sheet(QStringLiteral("Real-Time"));
        int Rows = 0;
        for (int Row = 2; Row <= Sheet.usedRange().lastRow; ++Row)
            Rows += Sheet.cell(Row, 2).isNumber();
        if (Journaled)
            Rows += int(TLogJournal::MissingRows(Folder.filePath(Found.first())).size());
        return Rows;
    } catch (const std::exception &) {
        return 0;
    }
}

// The program started with "/L" logging to a workbook; true once it has logged Rows rows.
bool LogsWorkbookRows(MeterSimulator &Sim, ProgramFolder &Program, int Rows)
{
    if (!Program.IsValid() || !Sim.startTcp())
        return false;
    Program.WriteSettings(Settings(Line::Tcp, Sim.port(), 2));
    return Program.Start({QStringLiteral("/L")})
           && QTest::qWaitFor([&] { return WorkbookDataRows(Program.AppDir(), true) >= Rows; }, 90000);
}

// An unattended restart: the workbook warning is shown, but nobody answers it, and the rows come
// all the same.
TEST(ProgramWorkbookLogging, SlashLWritesWorkbookRowsWithNobodyAnsweringABox)
{
    MeterSimulator Sim{MeterImage};
    ProgramFolder Program;
    const bool Logged = LogsWorkbookRows(Sim, Program, 2);
    ASSERT_TRUE(Program.Stop());
    ASSERT_TRUE(Logged) << Program.ErrorOutput().toStdString();
}

// A shutdown or a logout ends the program with SIGTERM: it closes as at the user's request,
// logging stops and the workbook file itself holds every row that was logged (none left in the
// journal for the next start), and its lock is gone. Read by xlrd, not by our own reader.
TEST(ProgramWorkbookLogging, SigtermWritesEveryLoggedRowIntoTheWorkbookFile)
{
    MeterSimulator Sim{MeterImage};
    ProgramFolder Program;
    const bool Logged = LogsWorkbookRows(Sim, Program, 3);
    const int Before = WorkbookDataRows(Program.AppDir(), true);
    EXPECT_EQ(Program.EndBySignal(SIGTERM), 0) << Program.ErrorOutput().toStdString();
    ASSERT_TRUE(Logged) << Program.ErrorOutput().toStdString();

    const QDir Folder(Program.AppDir() + QStringLiteral("/MonData"));
    const QStringList Found =
        Folder.entryList({QStringLiteral("Feeder (Varnik A,LAN1,5).*.xls")}, QDir::Files);
    ASSERT_EQ(Found.size(), 1);
    const QString Name = Folder.filePath(Found.first());
    EXPECT_TRUE(TLogJournal::MissingRows(Name).isEmpty());
    EXPECT_TRUE(Folder.entryList({QStringLiteral(".~lock.*")}, QDir::Files | QDir::Hidden).isEmpty());
    int Rows = 0;
    for (const XlrdSheet &Sheet : XlrdOracle::read(Name))
        if (Sheet.name == QLatin1String("Real-Time"))
            for (int Row = 2; Row <= Sheet.rows; ++Row)
                Rows += Sheet.at(Row, 2).isNumber();
    // Rows that came between the count and the signal are there too.
    EXPECT_GE(Rows, Before);
    EXPECT_EQ(Rows, WorkbookDataRows(Program.AppDir()));
}

INSTANTIATE_TEST_SUITE_P(Links, ProgramLogging, ::testing::Values(Line::Tcp, Line::Rtu),
                         [](const auto &Info) {
                             return std::string(Info.param == Line::Tcp ? "Tcp" : "Rtu");
                         });
