// The program started with "/L" in a folder of its own against a simulated "Ostrelin S" meter,
// over Modbus TCP and over Modbus RTU on a pty pair: it logs the Real-Time and THD rows under
// the headers of the family's templates, each value the number its page text shows with the
// meter's ratios, and no log holds the meter's password.
#include "MeterSimulator.h"
#include "OstrelinImages.h"
#include "ProgramFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>


namespace {

enum class OstrelinLine { Tcp, Rtu };

constexpr int OstrelinSerialPortNum = 8;

class OstrelinProgramLogging : public ::testing::TestWithParam<OstrelinLine>
{
protected:
    OstrelinProgramLogging() : Sim(OstrelinMeterImage(OstrelinS140)) {}

    QString Connection() const { return GetParam() == OstrelinLine::Tcp ? "LAN1" : "RS485"; }

    bool StartMeter()
    {
        if (GetParam() == OstrelinLine::Tcp)
            return Sim.startTcp();
        if (!Sim.startRtu(9600))
            return false;
        Program.MapPort(OstrelinSerialPortNum, Sim.masterPort());
        return true;
    }

    QString Settings() const
    {
        const QString Port = GetParam() == OstrelinLine::Tcp
            ? QStringLiteral("Name=LAN1\nType=1\nHost=127.0.0.1\nPort=%1\n").arg(Sim.port())
            : QStringLiteral("Name=RS485\nType=0\nPortNum=%1\nBaudrate=9600\nParity=None 1\n")
                  .arg(OstrelinSerialPortNum);
        return QStringLiteral("[Comm]\nComCount=1\n[Port_0]\n") + Port
            + QStringLiteral("[Monitoring]\nMonCount=1\n[Meter_0]\nPortID=%1\nDevTypeIndex=13\n"
                             "DevTypeName=Ostrelin S\nDevAddr=5\nDevMemo=North\nMonEnabled=1\n"
                             "MonItems=1,0,1,0,0\nMonIntervalMin=6\nMonUnitIsSec=1\nLogFileFormat=0\n")
                  .arg(Connection());
    }

    QString LogFile(const char *Item) const
    {
        const QDir Folder(Program.AppDir() + QStringLiteral("/MonData"));
        const QStringList Found = Folder.entryList(
            {QStringLiteral("North (Ostrelin S,%1,5).*.%2.txt").arg(Connection(), QLatin1String(Item))},
            QDir::Files);
        return Found.size() == 1 ? Folder.filePath(Found.first()) : QString();
    }

    int DataRows(const char *Item) const
    {
        return int(ProgramFolder::ReadLines(LogFile(Item)).filter(QStringLiteral("\t")).size()) - 1;
    }

    void CheckFile(const char *Item, const QStringList &Values) const
    {
        SCOPED_TRACE(Item);
        const QStringList Lines = ProgramFolder::ReadLines(LogFile(Item));
        const QStringList Header = ProgramFolder::ReadLines(
            Program.AppDir() + QStringLiteral("/TMPL/Mon_Ostrelin.%1.txtt").arg(QLatin1String(Item)));
        ASSERT_FALSE(Header.isEmpty());
        ASSERT_GE(Lines.size(), Header.size() + 3);   // the header, two rows or more, "EOF"
        EXPECT_EQ(Lines.mid(0, Header.size()), Header);
        EXPECT_EQ(Lines.last(), "EOF");
        for (int Row = Header.size(); Row < Lines.size() - 1; ++Row) {
            SCOPED_TRACE(Lines.at(Row).toStdString());
            const QStringList Cells = Lines.at(Row).split(QLatin1Char('\t'));
            ASSERT_EQ(Cells.size(), Values.size() + 1);
            EXPECT_EQ(Cells.mid(1).join(QLatin1Char('|')).toStdString(),
                      Values.join(QLatin1Char('|')).toStdString());
        }
    }

    // Lines of the files the program wrote (not itself, not its templates) that hold Text.
    QStringList LinesHolding(const QString &Text) const
    {
        QStringList Found;
        QDirIterator Files(Program.AppDir() + QStringLiteral("/MonData"), QDir::Files,
                           QDirIterator::Subdirectories);
        while (Files.hasNext()) {
            QFile File(Files.next());
            if (File.open(QIODevice::ReadOnly) && File.readAll().contains(Text.toLatin1()))
                Found << File.fileName();
        }
        return Found;
    }

    MeterSimulator Sim;
    ProgramFolder Program;
};

}  // namespace

TEST_P(OstrelinProgramLogging, SlashLWritesRealTimeAndTHDRowsOfTheMetersValues)
{
    ASSERT_TRUE(Program.IsValid());
    ASSERT_TRUE(StartMeter()) << Sim.errorText().toStdString();
    Program.WriteSettings(Settings());
    ASSERT_TRUE(Program.Start({QStringLiteral("/L")}));

    const bool Logged = QTest::qWaitFor(
        [&] { return DataRows("Real-Time") >= 2 && DataRows("THD") >= 2; }, 120000);
    ASSERT_TRUE(Program.Stop());
    ASSERT_TRUE(Logged) << Program.ErrorOutput().toStdString();

    CheckFile("Real-Time", OstrelinLoggedRealTime());
    CheckFile("THD", OstrelinLoggedTHD());
    EXPECT_TRUE(LogFile("Energy").isEmpty());
    EXPECT_EQ(LinesHolding(QStringLiteral("1234")).join(QLatin1Char('\n')).toStdString(), "");
    // The THD item reads both harmonic blocks for its details.
    EXPECT_FALSE(Sim.requests().filter(QStringLiteral("05 03 01 D6 00 63")).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Links, OstrelinProgramLogging,
                         ::testing::Values(OstrelinLine::Tcp, OstrelinLine::Rtu),
                         [](const auto &Info) {
                             return std::string(Info.param == OstrelinLine::Tcp ? "Tcp" : "Rtu");
                         });
