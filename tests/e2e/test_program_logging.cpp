// The program itself, started with "/L" in a folder of its own against the meter simulator: it
// connects, starts data logging and writes Real-Time and Energy rows of the meter's readings.
#include "MeterSimulator.h"
#include "ProgramFolder.h"

#include <QDir>
#include <QMap>
#include <QTest>
#include <gtest/gtest.h>

#include <ostream>

namespace {

enum class Line { Tcp, Rtu };

void PrintTo(Line Link, std::ostream *Out)
{
    *Out << (Link == Line::Tcp ? "Modbus TCP" : "Modbus RTU");
}

constexpr int SerialPortNum = 7;

// "CB 2HW103.01230415": a Varnik A at firmware 3.01 at unit 5, PT 100.0 V / 100.0 V and CT 5 / 5
// (both ratios 1), secondary readings, energies of 0.1 resolution. Frequency 49.987 Hz, V AN
// 230.456 V, Ep_imp 1234567 and Es 98765 tenths of a kWh (kVAh).
const QString MeterImage = QStringLiteral(
    "unit 5\n"
    "hr 0xF000 = 0x4342 0x2032 0x4857 0x3130 0x332E 0x3031 0x3233 0x3034 0x3135\n"
    "hr 0xF112 = 3\n"
    "hr 0xF1F0 = 0 0\n"
    "hr 0x1000 = 0 5 0 0 0 0 1000 1000 5 5 0*22\n"
    "hr 0x102E = 0*10\n"
    "hr 0x109E = 0*40\n"
    "hr 0x4000 = float:49.987 float:230.456 0*68\n"
    "hr 0x4048 = long:1234567 0*14 long:98765\n"
    "hr 0x4600 = 0*6\n"
    "hr 0x4381 = 0*24\n");

// One connection and one Varnik A logging Real-Time and Energy to text files every 3 s, which
// the connection's logging budget carries.
QString Settings(Line Link, quint16 TcpPort)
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
                            "LogFileFormat=0\n")
                 .arg(Link == Line::Tcp ? "LAN1" : "RS485");
}

// Columns of a data line: the time stamp, then the item's values.
struct TExpectedRow
{
    const char *Item;
    int Columns;
    QMap<int, QString> Values;   // by column; every other value column holds "0"
};

const TExpectedRow RealTimeRow = {"Real-Time", 33, {{1, "230.46"}, {29, "49.99"}}};
const TExpectedRow EnergyRow = {"Energy", 25, {{1, "123456.7"}, {5, "9876.5"}}};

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
            ASSERT_EQ(Cells.size(), Expected.Columns);
            EXPECT_FALSE(Cells.first().isEmpty());
            for (int Column = 1; Column < Cells.size(); ++Column)
                EXPECT_EQ(Cells.at(Column), Expected.Values.value(Column, QStringLiteral("0")))
                    << "column " << Column;
        }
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

    // Connect after 2 s, logging 30 s later, a row every 3 s.
    const bool Logged = QTest::qWaitFor(
        [&] { return DataRows("Real-Time") >= 2 && DataRows("Energy") >= 2; }, 90000);
    const QList<qint64> Running = Program.RunningCopies();
    EXPECT_EQ(Running.size(), 1);
    ASSERT_TRUE(Program.Stop());
    EXPECT_TRUE(Program.RunningCopies().isEmpty());
    ASSERT_TRUE(Logged) << Program.ErrorOutput().toStdString();

    CheckFile(RealTimeRow);
    CheckFile(EnergyRow);
    // Energy is no page's reading here: only the logging reads fetch it.
    EXPECT_FALSE(Sim.requests().filter(QStringLiteral("05 03 40 48 00 12")).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Links, ProgramLogging, ::testing::Values(Line::Tcp, Line::Rtu),
                         [](const auto &Info) {
                             return std::string(Info.param == Line::Tcp ? "Tcp" : "Rtu");
                         });
