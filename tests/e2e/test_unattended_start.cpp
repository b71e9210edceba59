// The program started with "/L" when nobody is there to answer a box: two Varnik A meters on two
// connections, the far one meeting a fault. No box waits; the near meter logs its rows, the far
// one logs once its fault is gone, and every message is kept in "Messages.txt" beside the
// settings. UnattendedFaults of the whole start (the settings or instance file) are told there too, and
// the program waits.
#include "MeterSimulator.h"
#include "ProgramFolder.h"
#include "VarnikAMeterImage.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace {

// Runs one test body over a table of faults. Each row prepares the files and the far simulator
// through the fixture, then the program is started and judged by what it leaves outside: the
// message file, the log rows and its still running. Order matters: the near simulator listens
// before a row prepares, because the settings text takes its port, and FarPort is set before
// FarLan() is used. A row's Mend runs only after the wait for its messages.
constexpr int UnattendedFarSerialPort = 7;
const QString UnattendedSettingsName = QStringLiteral("Zorletta.ini");

// Declared ahead because the two need each other: the fault's functions take the fixture, and the
// fixture's base takes the fault as its parameter.
class UnattendedStart;

struct TUnattendedFault
{
    // Becomes the last part of the test's name, so it must be unique in the table and hold no
    // spaces or punctuation.
    const char *Name;
    // Writes what the start meets (the settings, files, the far meter as the fault has it).
    std::function<void(UnattendedStart &)> Prepare;
    // Takes the fault away once it was told; none: it stays.
    std::function<void(UnattendedStart &)> Mend;
    // True demands rows from the near meter; false demands nothing and also switches off the check
    // that the far meter logged none.
    bool NearLogs;
    bool FarLogs;
    QStringList Told;   // what "Messages.txt" holds in the end ("%1": the program folder)
};

// GoogleTest finds this by its name and argument type; without it a failing row would be printed
// as raw bytes.
void PrintTo(const TUnattendedFault &Fault, std::ostream *Out)
{
    *Out << Fault.Name;
}

class UnattendedStart : public ::testing::TestWithParam<TUnattendedFault>
{
public:
    QString App() const { return Program.AppDir(); }

    // The "[Port_1]" body of the far connection.
    QString FarLan() const
    {
        // FarPort is 0 until a row has started the far simulator and stored its port, so call this
        // afterwards.
        return QStringLiteral("Name=LAN2\nType=1\nHost=127.0.0.1\nPort=%1\n").arg(FarPort);
    }
    static QString FarSerial()
    {
        return QStringLiteral("Name=RS485\nType=0\nPortNum=%1\nBaudrate=19200\nParity=None 1\n")
            .arg(UnattendedFarSerialPort);
    }
    // A Varnik A at address 5 logging Real-Time every 2 s (more keys may follow).
    static QString MeterSection(int Index, const QString &Link, const QString &Memo,
                                const QString &More = QString())
    {
        // More lands behind the last key and so belongs to this section; it must end with a line
        // break if another section follows.
        return QStringLiteral("[Meter_%1]\nPortID=%2\nDevTypeIndex=9\nDevTypeName=Varnik A\n"
                              "DevAddr=5\nDevMemo=%3\nMonEnabled=1\n"
                              "MonItems=1,0,0,0,0,0,0,0,0,0\nMonIntervalMin=2\nMonUnitIsSec=1\n")
                   .arg(Index)
                   .arg(Link, Memo)
            + More;
    }
    // The near meter on LAN1, the far one (or more) on the far link.
    QString SettingsText(const QString &FarPortBody, const QString &FarMeters) const
    {
        // The count follows the section headers: one far meter gives 2, the two of
        // DuplicateAddresses give 3. Far sections are numbered from 1, as the near meter is 0.
        const int Meters = int(FarMeters.count(QStringLiteral("[Meter_"))) + 1;
        return QStringLiteral("[Comm]\nComCount=2\n[Port_0]\nName=LAN1\nType=1\n"
                              "Host=127.0.0.1\nPort=%1\n[Port_1]\n")
                   .arg(Near.port())
               + FarPortBody + QStringLiteral("[Monitoring]\nMonCount=%1\n").arg(Meters)
               + MeterSection(0, QStringLiteral("LAN1"), QStringLiteral("Near")) + FarMeters;
    }
    void WriteSettings(const QString &FarPortBody, const QString &FarMeters)
    {
        Program.WriteSettings(SettingsText(FarPortBody, FarMeters));
    }
    // Both meters up, on LAN1 and LAN2.
    void StartBoth()
    {
        // A failed ASSERT leaves only this helper, not its caller; the test body looks for it
        // after Prepare.
        ASSERT_TRUE(Far.startTcp()) << Far.errorText().toStdString();
        FarPort = Far.port();
        WriteSettings(FarLan(), MeterSection(1, "LAN2", "Far"));
    }
    // The far gateway is down: its port is known, nothing listens there yet.
    void FarGatewayDown()
    {
        // Started only to learn a port number, which the settings can name now and Mend can listen
        // on later.
        ASSERT_TRUE(Far.startTcp()) << Far.errorText().toStdString();
        FarPort = Far.port();
        Far.stop();
    }

    // Data rows of a device's Real-Time file that hold readings.
    static int RowsWithReadings(const QString &Folder, const QString &Memo, const QString &Link)
    {
        // The name carries memo, link and address, such as "Far (Varnik A,LAN2,5)", so Link must
        // be the name the settings give the connection.
        const QStringList Found = QDir(Folder).entryList(
            {QStringLiteral("%1 (Varnik A,%2,5).*.Real-Time.txt").arg(Memo, Link)}, QDir::Files);
        // No file yet gives 0, which lets a wait poll from the start; two matching files also give
        // 0, not their sum.
        if (Found.size() != 1)
            return 0;
        int Rows = 0;
        // A row counts when its first cell starts with a digit and its second is not empty, which
        // leaves out headings and stamped rows without a value.
        static const QRegularExpression Stamp(QStringLiteral("^\\d"));
        for (const QString &Line : ProgramFolder::ReadLines(QDir(Folder).filePath(Found.first()))) {
            const QStringList Cells = Line.split(QLatin1Char('\t'));
            if (Cells.size() > 1 && Stamp.match(Cells.first()).hasMatch() && !Cells.at(1).isEmpty())
                ++Rows;
        }
        return Rows;
    }
    QString Messages() const
    {
        QFile File(App() + QStringLiteral("/Messages.txt"));
        return File.open(QIODevice::ReadOnly) ? QString::fromUtf8(File.readAll()) : QString();
    }
    QStringList Told() const
    {
        QStringList Told;
        // Only texts with a marker go through arg(), since Qt warns when there is no placeholder
        // to fill.
        for (const QString &Text : GetParam().Told)
            Told << (Text.contains(QLatin1String("%1")) ? Text.arg(App()) : Text);
        return Told;
    }
    // Each text may stand anywhere in the file; order, repeats and additional messages are not
    // checked.
    bool AllTold() const
    {
        const QString Kept = Messages();
        for (const QString &Text : Told())
            if (!Kept.contains(Text))
                return false;
        return true;
    }

    // Members are destroyed in reverse order, so the program folder goes before the simulators.
    MeterSimulator Near{VarnikAMeterImage};
    MeterSimulator Far{VarnikAMeterImage};
    ProgramFolder Program;
    quint16 FarPort = 0;
    QString FarLink = QStringLiteral("LAN2");
    QString FarFolder;   // the far meter's log folder
};

TEST_P(UnattendedStart, NoBoxWaitsAndEachFaultCostsOnlyWhatItTouches)
{
    const TUnattendedFault &Fault = GetParam();
    ASSERT_TRUE(Program.IsValid());
    ASSERT_TRUE(Near.startTcp()) << Near.errorText().toStdString();
    // The default is set before Prepare so that a row can replace it, as LogFolderIsAFile does.
    FarFolder = App() + QStringLiteral("/MonData");
    Fault.Prepare(*this);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(Program.Start({QStringLiteral("/L")}));

    EXPECT_TRUE(QTest::qWaitFor([&] { return AllTold(); }, 60000))
        << "told:\n" << Messages().toStdString() << "\nexpected:\n"
        << Told().join(QLatin1Char('\n')).toStdString();
    // Mending any earlier could let the program start without ever meeting the fault.
    if (Fault.Mend)
        Fault.Mend(*this);
    // Two rows show that logging goes on, not just that it began; at a 2 s interval the limit
    // leaves ample time.
    if (Fault.NearLogs)
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return RowsWithReadings(App() + "/MonData", "Near", "LAN1") >= 2; }, 90000));
    if (Fault.FarLogs)
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return RowsWithReadings(FarFolder, "Far", FarLink) >= 1; }, 90000));
    EXPECT_EQ(Program.RunningCopies().size(), 1);   // nothing ended it
    ASSERT_TRUE(Program.Stop());
    // Looked at after the near meter had time to log and the program has stopped, so a late far
    // row cannot slip past.
    if (!Fault.FarLogs && Fault.NearLogs)
        EXPECT_EQ(RowsWithReadings(FarFolder, "Far", FarLink), 0);
    EXPECT_TRUE(AllTold()) << Messages().toStdString();
}

// Filled in two steps: the table's arg("%1", reason) puts "%1" back in place of itself and the
// reason in "%2", then Told() sets the folder, known only at run time. It must stay above the
// table, which uses it while being initialised.
const QString UnattendedNothingToStart =
    QStringLiteral("The settings file \"%1/Zorletta.ini\" %2: there is no device to connect or log.");

const TUnattendedFault UnattendedFaults[] = {
    {"RefusedDeviceSettingsFile",
     [](UnattendedStart &T) {
         // Nothing is mended, yet the far meter must log: the refused file is moved aside.
         T.StartBoth();
         T.Program.WriteAppFile("PMT/Far (LAN2,5).pmt", "[Pyrel]\r\nCT1=5\r\n");
     },
     {}, true, true,
     {"Error: The device settings file \"%1/PMT/Far (LAN2,5).pmt\"",
      "Warning: The device settings file \"%1/PMT/Far (LAN2,5).pmt\" was moved to "
      "\"%1/PMT/Far (LAN2,5).pmt.refused\"."}},
    {"GatewayUpLate",
     [](UnattendedStart &T) {
         T.FarGatewayDown();
         T.WriteSettings(T.FarLan(), T.MeterSection(1, "LAN2", "Far"));
     },
     [](UnattendedStart &T) { ASSERT_TRUE(T.Far.startTcp(T.FarPort)) << T.Far.errorText().toStdString(); },
     true, true,
     {"Error: These connections could not start and are not polled:",
      "    'LAN2': Cannot connect the host '127.0.0.1' at "}},
    {"SerialPortMissing",
     [](UnattendedStart &T) {
         // The port is mapped but the simulator's serial side is not started until Mend, at the
         // 19200 baud FarSerial() names.
         T.Program.MapPort(UnattendedFarSerialPort, T.Far.masterPort());
         T.FarLink = QStringLiteral("RS485");
         T.WriteSettings(T.FarSerial(), T.MeterSection(1, "RS485", "Far"));
     },
     [](UnattendedStart &T) { ASSERT_TRUE(T.Far.startRtu(19200)) << T.Far.errorText().toStdString(); },
     true, true,
     {"Error: These connections could not start and are not polled:",
      "    'RS485': Cannot open the serial port 'COM7'"}},
    {"LogFolderIsAFile",
     [](UnattendedStart &T) {
         ASSERT_TRUE(T.Far.startTcp());
         T.FarPort = T.Far.port();
         T.FarFolder = T.App() + QStringLiteral("/FarLogs");
         // A plain file takes the folder's name, so the folder cannot be created until Mend
         // removes it.
         T.Program.WriteAppFile("FarLogs", "not a folder");
         T.WriteSettings(T.FarLan(), T.MeterSection(1, "LAN2", "Far",
                                                    "LogFilePath=" + T.FarFolder + "\n"));
     },
     [](UnattendedStart &T) { ASSERT_TRUE(QFile::remove(T.FarFolder)); },
     true, true,
     {"Error: Failed to open the template - ", "    Cannot create folder \"%1/FarLogs\""}},
    {"DuplicateAddresses",
     [](UnattendedStart &T) {
         // MeterSection() gives both far meters address 5, so LAN2 is refused while LAN1 carries
         // on.
         ASSERT_TRUE(T.Far.startTcp());
         T.FarPort = T.Far.port();
         T.WriteSettings(T.FarLan(), T.MeterSection(1, "LAN2", "Far")
                                         + T.MeterSection(2, "LAN2", "Twin"));
     },
     {}, true, false,
     {"Error: Device address in 'LAN2' does not allow duplicates"}},
    {"LoggingBudgetTooSmall",
     [](UnattendedStart &T) {
         // Four requests of 625 ms need 2.5 s, more than the 1 s asked for. The replacements touch
         // the far section alone; the near meter keeps its 2 s.
         ASSERT_TRUE(T.Far.startTcp());
         T.FarPort = T.Far.port();
         // Real-Time and Energy every second: four requests of 625 ms each.
         T.WriteSettings(T.FarLan(),
                         T.MeterSection(1, "LAN2", "Far").replace("MonItems=1,0,0,0,0",
                                                                  "MonItems=1,0,0,0,1")
                             .replace("MonIntervalMin=2", "MonIntervalMin=1"));
     },
     {}, true, true,
     {"Error: Too many monitoring devices and options in list. Please disable some devices in "
      "'LAN2'",
      "Prompt: Data logging on 'LAN2' starts with a logging interval of at least "}},
    {"DamagedInstanceFile",
     [](UnattendedStart &T) {
         T.StartBoth();
         const QString Folder = T.Program.ConfigDir() + QStringLiteral("/Norvane/Tolvexan");
         ASSERT_TRUE(QDir().mkpath(Folder));
         QFile File(Folder + QStringLiteral("/Instance.ini"));
         ASSERT_TRUE(File.open(QIODevice::WriteOnly));
         File.write(QByteArray(256, '\0'));
     },
     {}, true, true,
     {"Warning: The instance file \"", "Instance.ini.damaged\"; the program starts with empty slots."}},
    {"MonCountLowestInteger",
     [](UnattendedStart &T) {
         // The replacement relies on exactly one far section, which makes the text "MonCount=2";
         // with another it would match nothing and the row would test ordinary settings.
         T.Program.WriteSettings(T.SettingsText(T.FarLan(), T.MeterSection(1, "LAN2", "Far"))
                                     .replace("MonCount=2", "MonCount=-2147483648"));
     },
     {}, false, false,
     {"Warning: The key \"MonCount=-2147483648\" in section [Monitoring]",
      UnattendedNothingToStart.arg("%1", "restores no device window")}},
    {"EmptySettingsFile", [](UnattendedStart &T) { T.Program.WriteSettings(QString()); }, {}, false,
     false, {UnattendedNothingToStart.arg("%1", "is empty")}},
    {"SettingsFileOfNulBytes",
     [](UnattendedStart &T) { T.Program.WriteAppFile(UnattendedSettingsName, QByteArray(64, '\0')); }, {}, false,
     false,
     {"Warning: The settings file \"%1/Zorletta.ini\" could not be read: ",
      UnattendedNothingToStart.arg("%1", "does not exist")}},
};

INSTANTIATE_TEST_SUITE_P(UnattendedFaults, UnattendedStart, ::testing::ValuesIn(UnattendedFaults),
                         [](const auto &Info) { return std::string(Info.param.Name); });

}  // namespace
