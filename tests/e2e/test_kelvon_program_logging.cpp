// The program started with "/L" in a folder of its own against three simulated Kelvon meters on
// one line, a "Kelvon B" at firmware "2.01", a "Kelvon A" and a "Kelvon B" below "2.01": it
// identifies them and logs their Real-Time and Energy rows under the headers of the Kelvon
// template, each value the number its display text shows.
#include "KelvonImages.h"
#include "MeterSimulator.h"
#include "ProgramFolder.h"

#include <QDir>
#include <QTest>
#include <gtest/gtest.h>

#include <ostream>

namespace {

enum class KelvonLine { Tcp, Rtu };

// GoogleTest finds this by argument-dependent lookup, so it must stay in the enum's namespace;
// without it a failure would print the parameter as raw bytes.
void PrintTo(KelvonLine Link, std::ostream *Out)
{
    *Out << (Link == KelvonLine::Tcp ? "Modbus TCP" : "Modbus RTU");
}

// Used twice, in MapPort and as PortNum in the settings; both must carry the same number or the
// program opens a port the simulator is not on.
constexpr int KelvonSerialPortNum = 9;

// The meters on the line: description, unit, image.
struct TKelvonLoggedMeter
{
    const char *Memo;
    int Unit;
    const TKelvonSimMeter &Meter;
};

// The index here becomes the N of [Meter_N]. Memos must differ because log files are found by
// them, and units must differ because one simulator answers for all three.
const TKelvonLoggedMeter KelvonLoggedMeters[] = {
    {"Battery", 5, KelvonB201},
    {"Solar", 6, KelvonA110},
    {"Charger", 7, KelvonB200},
};

QString KelvonLineImage()
{
    QString Image;
    for (const TKelvonLoggedMeter &Logged : KelvonLoggedMeters)
        Image += KelvonMeterImage(Logged.Meter, Logged.Unit);
    return Image;
}

class KelvonProgramLogging : public ::testing::TestWithParam<KelvonLine>
{
protected:
    KelvonProgramLogging() : Sim(KelvonLineImage()) {}

    // Must succeed before Settings() is called, since the TCP settings take the port number from
    // the running simulator. The RTU speed has to equal the Baudrate written there.
    bool StartMeter()
    {
        if (GetParam() == KelvonLine::Tcp)
            return Sim.startTcp();
        if (!Sim.startRtu(19200))
            return false;
        Program.MapPort(KelvonSerialPortNum, Sim.masterPort());
        return true;
    }

    QString Settings() const
    {
        const bool Tcp = GetParam() == KelvonLine::Tcp;
        const QString Port = Tcp
            ? QStringLiteral("Name=LAN1\nType=1\nHost=127.0.0.1\nPort=%1\n").arg(Sim.port())
            : QStringLiteral("Name=RS485\nType=0\nPortNum=%1\nBaudrate=19200\nParity=None 1\n")
                  .arg(KelvonSerialPortNum);
        QString Text = QStringLiteral("[Comm]\nComCount=1\n[Port_0]\n") + Port
            + QStringLiteral("[Monitoring]\nMonCount=3\n");
        // The 3 here, MonCount=3 and the length of KelvonLoggedMeters go together; a fourth meter
        // needs all of them changed.
        for (int I = 0; I < 3; ++I) {
            const TKelvonLoggedMeter &Logged = KelvonLoggedMeters[I];
            // DevTypeIndex is 14 plus the model, so model 0 gives 14 with the name "Kelvon A". The
            // memo is filled in last, so no later arg() can replace a % sign inside it.
            Text += QStringLiteral("[Meter_%1]\nPortID=%2\nDevTypeIndex=%3\nDevTypeName=%4\n"
                                   "DevAddr=%5\nDevMemo=%6\nMonEnabled=1\nMonItems=1,1\n"
                                   "MonIntervalMin=6\nMonUnitIsSec=1\nLogFileFormat=0\n")
                        .arg(I)
                        .arg(Tcp ? "LAN1" : "RS485")
                        .arg(14 + Logged.Meter.Model)
                        .arg(Logged.Meter.Model == 0 ? "Kelvon A" : "Kelvon B")
                        .arg(Logged.Unit)
                        .arg(QLatin1String(Logged.Memo));
        }
        return Text;
    }

    // Matches names such as "Battery (" followed by anything and ending in ".Energy.txt". The
    // result is empty unless exactly one file matches, so a second log for the same meter and item
    // counts as none.
    QString LogFile(const char *Memo, const char *Item) const
    {
        const QDir Folder(Program.AppDir() + QStringLiteral("/MonData"));
        const QStringList Found = Folder.entryList(
            {QStringLiteral("%1 (*.%2.txt").arg(QLatin1String(Memo), QLatin1String(Item))}, QDir::Files);
        return Found.size() == 1 ? Folder.filePath(Found.first()) : QString();
    }

    // Counts the lines holding a tab and takes one off for the column titles: three such lines
    // mean two rows. With no lines the result is -1, which AllLogged() treats as not ready.
    int DataRows(const char *Memo, const char *Item) const
    {
        return int(ProgramFolder::ReadLines(LogFile(Memo, Item)).filter(QStringLiteral("\t")).size()) - 1;
    }

    bool AllLogged() const
    {
        for (const TKelvonLoggedMeter &Logged : KelvonLoggedMeters)
            if (DataRows(Logged.Memo, "Real-Time") < 2 || DataRows(Logged.Memo, "Energy") < 2)
                return false;
        return true;
    }

    void CheckFile(const char *Memo, const char *Item, const char *Row) const
    {
        SCOPED_TRACE(std::string(Memo) + " " + Item);
        const QStringList Lines = ProgramFolder::ReadLines(LogFile(Memo, Item));
        const QStringList Header = ProgramFolder::ReadLines(
            Program.AppDir() + QStringLiteral("/TMPL/Mon_Kelvon.%1.txtt").arg(QLatin1String(Item)));
        ASSERT_FALSE(Header.isEmpty());
        // Also guards the loop below, which starts after the header and stops short of the last
        // line.
        ASSERT_GE(Lines.size(), Header.size() + 3);   // the header, two rows or more, "EOF"
        EXPECT_EQ(Lines.mid(0, Header.size()), Header);
        EXPECT_EQ(Lines.last(), "EOF");
        for (int Index = Header.size(); Index < Lines.size() - 1; ++Index) {
            SCOPED_TRACE(Lines.at(Index).toStdString());
            const QStringList Cells = Lines.at(Index).split(QLatin1Char('\t'));
            EXPECT_FALSE(Cells.first().isEmpty());
            // The first cell is only required to be non-empty; the others, joined with "|", must
            // equal Row exactly, so cells "x", "1", "2" are compared as "1|2".
            EXPECT_EQ(Cells.mid(1).join(QLatin1Char('|')).toStdString(), Row);
        }
    }

    // Declared before Program, so it is destroyed after it.
    MeterSimulator Sim;
    ProgramFolder Program;
};

}  // namespace

TEST_P(KelvonProgramLogging, SlashLLogsTheRealTimeAndEnergyRowsOfEveryLineAndFirmware)
{
    ASSERT_TRUE(Program.IsValid());
    ASSERT_TRUE(StartMeter()) << Sim.errorText().toStdString();
    Program.WriteSettings(Settings());
    ASSERT_TRUE(Program.Start({QStringLiteral("/L")}));

    // The result is kept rather than asserted at once, so the program is stopped even after a
    // timeout, and the files are checked only when it no longer runs.
    const bool Logged = QTest::qWaitFor([&] { return AllLogged(); }, 120000);
    ASSERT_TRUE(Program.Stop());
    ASSERT_TRUE(Logged) << Program.ErrorOutput().toStdString();

    for (const TKelvonLoggedMeter &Meter : KelvonLoggedMeters) {
        CheckFile(Meter.Memo, "Real-Time", Meter.Meter.RealTimeRow);
        CheckFile(Meter.Memo, "Energy", Meter.Meter.EnergyRow);
    }
    // Each meter was identified and read its model options at the length of its line and
    // firmware; only the newer Kelvon B logs its charges.
    const QStringList Requests = Sim.requests();
    // Each string is unit, function 03, start register and register count in hex: "05 03 F2 00 00
    // 0A" asks unit 5 for 10 registers from F200. The filter matches anywhere in a request, so
    // bytes around the string do not matter.
    for (const char *Sent : {"05 03 F2 00 00 0A", "06 03 F2 00 00 06", "07 03 F2 00 00 09",
                             "05 03 03 00 00 10", "06 03 01 15 00 02", "07 03 03 00 00 08"})
        EXPECT_FALSE(Requests.filter(QLatin1String(Sent)).isEmpty()) << Sent;
    // Finding the 8-register read above does not rule out a 16-register one to unit 7 as well,
    // hence this separate check.
    EXPECT_TRUE(Requests.filter(QStringLiteral("07 03 03 00 00 10")).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Links, KelvonProgramLogging,
                         ::testing::Values(KelvonLine::Tcp, KelvonLine::Rtu),
                         [](const auto &Info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // PrintTo texts with their spaces cannot serve here.
                             return Info.param == KelvonLine::Tcp ? "Tcp" : "Rtu";
                         });
