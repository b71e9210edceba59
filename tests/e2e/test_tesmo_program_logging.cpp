// The program started with "/L" in a folder of its own against two simulated Tesmo meters on
// one connection, a "Tesmo C" at firmware 3.01 (the new map) and a "Tesmo A" at 2.00 (the old
// map): it logs their Real-Time, Energy and Counter rows under the headers of their templates,
// the values as the pages show them, read back as numbers. A "Tesmo C" at 2.00 logs its energies
// per tariff in the order of its header.
#include "MeterSimulator.h"
#include "IdentWords.h"
#include "ProgramFolder.h"
#include "TesmoImages.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

#include <span>

#include <ostream>

namespace {

enum class Line { Tcp, Rtu };

void PrintTo(Line Link, std::ostream *Out)
{
    *Out << (Link == Line::Tcp ? "Modbus TCP" : "Modbus RTU");
}

constexpr int SerialPortNum = 8;
const QString MeterPassword = QStringLiteral("7391");

// Unit 5, "Tesmo C" 3.01: a 333 mV current input, primary energies, inputs 1 and 3 counting;
// real-time floats whose every logged value differs, the neutral current not a number; signed
// energy pairs; four counters and four input states.
const QString TesmoCImage = QStringLiteral(
    "unit 5\n"
    "hr 0xF000 = %1\n"
    "hr 0xF0C0 = 0 0 0 0 0 333\n"
    "hr 0x1000 = 7391 5 19200 3 0 0 0 4000 1000 500 5 500 5 0 0 0 0 0 0 0 0 15 1 0 0*13 5 0 6 "
    "9600 3 10 82 500\n"
    "hr 0x1900 = 5 1000 0*15\n"
    "hr 0x2180 = float:49.987 float:230.14 float:231.06 float:229.5 float:230.2 float:398.7 "
    "float:1234.6 float:400.44 float:401 float:4.5678 float:12.3456 float:123.456 float:nan "
    "float:0.5 float:0 float:46.79 float:1500 float:-250 float:30000 float:31250 float:100 "
    "float:200 float:-300 float:0 float:1600 float:2600000 float:123.456 float:500000 "
    "float:0.98765 float:-0.5 float:1 float:0.9 float:0.0123 float:0.05 float:82 0*28\n"
    "hr 0x2080 = long:-1234567 long:102 long:103 long:104 long:105 long:106 long:107 long:108 "
    "long:109 long:110 long:111 long:112 long:113 long:114 long:115 long:116 long:117 long:118 "
    "long:119 long:120 long:121 long:122 long:123 long:124 long:125 long:126 long:127 long:128 "
    "long:129 long:130 long:131 long:132 long:133 long:134 long:135 long:136 long:137 long:138 "
    "long:139 long:140 long:141 long:142\n"
    "hr 0x2160 = long:1000 long:-1 long:7 long:65536\n"
    "di 0x0000 = 1 0 1 1\n")
    .arg(IdentWordsText(TesmoC301.IdentText));

// Unit 6, "Tesmo A" 2.00: PT 400.0 / 100.0 V and CT 500 / 5 A (ratios 4 and 100); registers
// scaled by them; energy totals, the last one past 31 bits (unsigned in this map).
const QString TesmoAImage = QStringLiteral(
    "unit 6\n"
    "hr 0xF000 = %1\n"
    "hr 0x0100 = 7391 6 9600 0 0 0 4000 1000 500 5 0 5 15\n"
    "hr 0x0130 = 5002 2301 2302 2303 3999 4000 4001 1234 500 1 12 100 -100 0 1000 1 2 3 4 1500 "
    "1000 -500 999 0 12 1000 76 10 20 30 0 7 8 9 100 200 300\n"
    "hr 0x0156 = long:1234567 long:2345 long:98765 long:10 long:-1\n"
    "unit 254\nhr 0xF060 = 0x00AB 0xCDEF 0x0123\n")
    .arg(IdentWordsText(TesmoA200.IdentText));

QString Settings(Line Link, quint16 TcpPort)
{
    const QString Port = Link == Line::Tcp
        ? QStringLiteral("Name=LAN1\nType=1\nHost=127.0.0.1\nPort=%1\n").arg(TcpPort)
        : QStringLiteral("Name=RS485\nType=0\nPortNum=%1\nBaudrate=19200\nParity=None 1\n")
              .arg(SerialPortNum);
    const QString Meter = QStringLiteral(
        "[Meter_%1]\nPortID=%2\nDevTypeIndex=%3\nDevTypeName=%4\nDevAddr=%5\nDevMemo=%6\n"
        "MonEnabled=1\nMonItems=%7\nMonIntervalMin=6\nMonUnitIsSec=1\nLogFileFormat=0\n");
    const QString Connection = Link == Line::Tcp ? "LAN1" : "RS485";
    return QStringLiteral("[Comm]\nComCount=1\n[Port_0]\n") + Port
           + QStringLiteral("[Monitoring]\nMonCount=2\n")
           + Meter.arg(0).arg(Connection).arg(6).arg("Tesmo C").arg(5).arg("North")
                 .arg("1,0,0,0,1,0,1,0,0")
           + Meter.arg(1).arg(Connection).arg(4).arg("Tesmo A").arg(6).arg("South")
                 .arg("1,0,0,0,1,0,0,0,0");
}

struct TExpectedRows
{
    const char *Device;     // "North (Tesmo C"
    const char *Template;
    const char *Item;
    QStringList Values;
};

const TExpectedRows Expected[] = {
    {"North (Tesmo C", "Mon_Tesmo3", "Real-Time",
     {"230.1", "231.1", "229.5", "230.2", "398.7", "1235", "400.4", "401",   // volts
      "4.568", "12.35", "123.5", "46.79",                                     // amps, average
      "1.5", "-0.25", "30", "31.25", "0.1", "0.2", "-0.3", "0",               // kW, kvar
      "1.6", "2600", "0.123", "500", "0.988", "-0.5", "1", "0.9",             // kVA, PF
      "49.99", "", "0.5", "1.2", "5"}},                                       // Hz, I N, I 4, unbalances
    {"North (Tesmo C", "Mon_Tesmo3", "Energy",
     {"-123456.7", "10.2", "10.3", "10.4", "10.5", "10.6", "10.7", "10.8", "10.9", "11", "11.1",
      "11.2", "11.3", "11.4", "11.5", "11.6", "11.7", "11.8", "11.9", "12", "12.1", "12.2", "12.3",
      "12.4", "12.5", "12.7", "12.9", "12.6", "12.8", "13", "13.1", "13.3", "13.5", "13.2", "13.4",
      "13.6", "13.7", "13.9", "14.1", "13.8", "14", "14.2"}},
    // Inputs 2 and 4 are state inputs.
    {"North (Tesmo C", "Mon_Tesmo3", "Counter", {"1000", "OFF", "7", "ON"}},
    {"South (Tesmo A", "Mon_Tesmo", "Real-Time",
     {"920.4", "920.8", "921.2", "1600", "1600", "1600", "123.4", "50", "0.1",
      "40", "-40", "0", "400", "0.4", "0.8", "1.2", "1.6", "4", "8", "12", "600",
      "1", "-0.5", "0.999", "0", "50.02", "1.2", "1.2", "100"}},
    // Below "2.01" a "Tesmo A" has no per-phase energies: those columns keep their start value.
    {"South (Tesmo A", "Mon_Tesmo", "Energy",
     {"123456.7", "234.5", "9876.5", "1", "429496729.5", "0", "0", "0", "0", "0", "0", "0", "0",
      "0", "0", "0", "0", "0", "0", "0"}},
};

// The program's folder and a simulator of the meters of Image, on the link of the parameter.
class TesmoLoggingLink : public ::testing::TestWithParam<Line>
{
protected:
    explicit TesmoLoggingLink(const QString &Image) : Sim(Image) {}

    // The meter on the test's line: a TCP port, or a pty pair the program's port number leads to.
    bool StartMeter()
    {
        if (GetParam() == Line::Tcp)
            return Sim.startTcp();
        if (!Sim.startRtu(19200))
            return false;
        Program.MapPort(SerialPortNum, Sim.masterPort());
        return true;
    }
    // Waits until every expected file holds two rows or more.
    bool WaitForRows(std::span<const TExpectedRows> Expected) const
    {
        return QTest::qWaitFor([&] {
            for (const TExpectedRows &Rows : Expected)
                if (DataRows(Rows) < 2)
                    return false;
            return true;
        }, 120000);
    }

    QString LogFile(const TExpectedRows &Rows) const
    {
        const QString Connection = GetParam() == Line::Tcp ? "LAN1" : "RS485";
        const QDir Folder(Program.AppDir() + QStringLiteral("/MonData"));
        const QStringList Found = Folder.entryList(
            {QStringLiteral("%1,%2,*).*.%3.txt").arg(QLatin1String(Rows.Device), Connection,
                                                     QLatin1String(Rows.Item))},
            QDir::Files);
        return Found.size() == 1 ? Folder.filePath(Found.first()) : QString();
    }
    int DataRows(const TExpectedRows &Rows) const
    {
        return int(ProgramFolder::ReadLines(LogFile(Rows)).filter(QStringLiteral("\t")).size()) - 1;
    }
    void CheckFile(const TExpectedRows &Rows) const
    {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(Rows.Device, Rows.Item).toStdString());
        const QStringList Lines = ProgramFolder::ReadLines(LogFile(Rows));
        const QStringList Header = ProgramFolder::ReadLines(
            Program.AppDir() + QStringLiteral("/TMPL/%1.%2.txtt").arg(Rows.Template, Rows.Item));
        ASSERT_FALSE(Header.isEmpty());
        ASSERT_GE(Lines.size(), Header.size() + 3);   // the header, two rows or more, "EOF"
        EXPECT_EQ(Lines.mid(0, Header.size()), Header);
        EXPECT_EQ(Lines.last(), "EOF");
        for (int Row = Header.size(); Row < Lines.size() - 1; ++Row) {
            SCOPED_TRACE(Lines.at(Row).toStdString());
            const QStringList Cells = Lines.at(Row).split(QLatin1Char('\t'));
            ASSERT_EQ(Cells.size(), Rows.Values.size() + 1);
            EXPECT_FALSE(Cells.first().isEmpty());
            EXPECT_EQ(Cells.mid(1).join(QLatin1Char('|')).toStdString(),
                      Rows.Values.join(QLatin1Char('|')).toStdString());
        }
    }
    // Lines of the files the program wrote (not itself, not its templates) and of its error
    // output that hold Text.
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
            for (const QString &L : QString::fromLatin1(File.readAll()).split(QLatin1Char('\n')))
                if (L.contains(Text) && !L.startsWith(QLatin1String("Port=")))
                    Found << Path + QStringLiteral(": ") + L;
        }
        return Found;
    }

    MeterSimulator Sim;
    ProgramFolder Program;
};

class TesmoProgramLogging : public TesmoLoggingLink
{
protected:
    TesmoProgramLogging() : TesmoLoggingLink(TesmoCImage + TesmoAImage) {}
};

}  // namespace

TEST_P(TesmoProgramLogging, SlashLWritesTheRowsOfBothMaps)
{
    ASSERT_TRUE(Program.IsValid());
    ASSERT_TRUE(StartMeter()) << Sim.errorText().toStdString();
    Program.WriteSettings(Settings(GetParam(), Sim.port()));
    ASSERT_TRUE(Program.Start({QStringLiteral("/L")}));

    const bool Logged = WaitForRows(Expected);
    ASSERT_TRUE(Program.Stop());
    ASSERT_TRUE(Logged) << Program.ErrorOutput().toStdString();

    for (const TExpectedRows &Rows : Expected)
        CheckFile(Rows);
    // The password the General blocks brought is in no log and no output.
    EXPECT_EQ(LinesHolding(MeterPassword).join(QLatin1Char('\n')).toStdString(), "");
    // The Counter item reads the input states; the "Tesmo A" logs no counters below "2.01".
    EXPECT_FALSE(Sim.requests().filter(QStringLiteral("05 02 00 00 00 04")).isEmpty());
    EXPECT_TRUE(Sim.requests().filter(QStringLiteral("06 03 03 A0 00 08")).isEmpty());
}

namespace {

// Unit 7, "Tesmo C" 2.00: PT and CT ratios 1; energy totals 100.1 .. 100.5 kWh, per-phase pairs
// 200.1 .. 201.5 in the meter's order, tariff pair k (tariff-major) k + 1.5.
QString TesmoC200Image()
{
    QStringList PhasePairs, TariffPairs;
    for (int Pair = 0; Pair < 15; ++Pair)
        PhasePairs << QStringLiteral("long:%1").arg(2001 + Pair);
    for (int Pair = 0; Pair < 25; ++Pair)
        TariffPairs << QStringLiteral("long:%1").arg(10 * (Pair + 1) + 5);
    return QStringLiteral(
               "unit 7\n"
               "hr 0xF000 = %1\n"
               "hr 0xF080 = 0 0 0 0 0 200\n"
               "hr 0x0100 = 7391 7 9600 0 0 0 1000 1000 5 5 0 5 15 0 0 0 0 0 3 1\n"
               "hr 0x03D0 = 3 1000\n"
               "hr 0x0156 = long:1001 long:1002 long:1003 long:1004 long:1005\n"
               "hr 0x0160 = %2\n"
               "hr 0x0200 = %3\n"
               "unit 254\nhr 0xF060 = 0x00AB 0xCDEF 0x0123\n")
        .arg(IdentWordsText("FE 5HW102.00230415"), PhasePairs.join(QLatin1Char(' ')),
             TariffPairs.join(QLatin1Char(' ')));
}

// Energy: the totals, then per phase import and export of active, then of reactive energy,
// then apparent energy per phase. Energy(TOU): the five quantities of Sharp, Peak, Valley,
// Normal and Total, as the meter keeps them.
const TExpectedRows TariffExpected[] = {
    {"West (Tesmo C", "Mon_Tesmo", "Energy",
     {"100.1", "100.2", "100.3", "100.4", "100.5", "200.1", "200.3", "200.5", "200.2", "200.4",
      "200.6", "200.7", "200.9", "201.1", "200.8", "201", "201.2", "201.3", "201.4", "201.5"}},
    {"West (Tesmo C", "Mon_Tesmo", "Energy(TOU)",
     {"1.5", "2.5", "3.5", "4.5", "5.5", "6.5", "7.5", "8.5", "9.5", "10.5", "11.5", "12.5",
      "13.5", "14.5", "15.5", "16.5", "17.5", "18.5", "19.5", "20.5", "21.5", "22.5", "23.5",
      "24.5", "25.5"}},
};

class TesmoTariffProgramLogging : public TesmoLoggingLink
{
protected:
    TesmoTariffProgramLogging() : TesmoLoggingLink(TesmoC200Image()) {}
};

}  // namespace

TEST_P(TesmoTariffProgramLogging, SlashLLogsTheTariffEnergiesOfTheOldMapInHeaderOrder)
{
    ASSERT_TRUE(Program.IsValid());
    ASSERT_TRUE(StartMeter()) << Sim.errorText().toStdString();
    const QString Port = GetParam() == Line::Tcp
        ? QStringLiteral("Name=LAN1\nType=1\nHost=127.0.0.1\nPort=%1\n").arg(Sim.port())
        : QStringLiteral("Name=RS485\nType=0\nPortNum=%1\nBaudrate=19200\nParity=None 1\n")
              .arg(SerialPortNum);
    Program.WriteSettings(
        QStringLiteral("[Comm]\nComCount=1\n[Port_0]\n") + Port
        + QStringLiteral("[Monitoring]\nMonCount=1\n[Meter_0]\nPortID=%1\nDevTypeIndex=6\n"
                         "DevTypeName=Tesmo C\nDevAddr=7\nDevMemo=West\nMonEnabled=1\n"
                         "MonItems=0,0,0,0,1,0,0,1,0\nMonIntervalMin=6\nMonUnitIsSec=1\n"
                         "LogFileFormat=0\n")
              .arg(GetParam() == Line::Tcp ? "LAN1" : "RS485"));
    ASSERT_TRUE(Program.Start({QStringLiteral("/L")}));

    const bool Logged = WaitForRows(TariffExpected);
    ASSERT_TRUE(Program.Stop());
    ASSERT_TRUE(Logged) << Program.ErrorOutput().toStdString();
    for (const TExpectedRows &Rows : TariffExpected)
        CheckFile(Rows);
}

INSTANTIATE_TEST_SUITE_P(Links, TesmoTariffProgramLogging,
                         ::testing::Values(Line::Tcp, Line::Rtu),
                         [](const auto &Info) {
                             return std::string(Info.param == Line::Tcp ? "Tcp" : "Rtu");
                         });

INSTANTIATE_TEST_SUITE_P(Links, TesmoProgramLogging, ::testing::Values(Line::Tcp, Line::Rtu),
                         [](const auto &Info) {
                             return std::string(Info.param == Line::Tcp ? "Tcp" : "Rtu");
                         });
