// Logging into a workbook from a real connection polling the meter simulator over TCP, on the
// system clock.
#include "LoggingFixture.h"
#include "MeterSimulator.h"
#include "XlrdOracle.h"

#include "comm/protocol/QvModbusTcp.h"
#include "comm/poller/frmPModbus.h"
#include "logging/DataLogging.h"
#include "platform/Timer.h"

#include <QTest>

namespace {

// Unit 1: the test series' identification block and its readings, 230.5, 231.0 and 229.9 V as
// tenths.
const QString Image = QStringLiteral("unit 1\nhr 0x4000 = 2305 2310 2299 0 0 0\nhr 0xF000 = 0*9\n");

// The test series, taking its Real-Time values from the logging read.
class TWireLogDevice : public TLogTestDevice
{
    Q_OBJECT
public:
    using TLogTestDevice::TLogTestDevice;

    void HandleReadRegisters(quint16 StartAddr, const QVector<quint16> &Values) override
    {
        if (StartAddr == 0x4000 && Values.size() == 6) {
            LogValues[liRealTime] = {Values[0] / 10.0, Values[1] / 10.0, Values[2] / 10.0};
            LogValid[liRealTime] = true;
        }
        TLogTestDevice::HandleReadRegisters(StartAddr, Values);
    }
};

}  // namespace

class LogWire : public DataLoggingTest
{
protected:
    LogWire()
    {
        Clock::install(nullptr);   // the system clock: the connection's timing is real
        Logging->Connections = [this] { return QList<TFormPModbus *>{&Link}; };
        Logging->BudgetFits = [](TFormPModbus *Connection) { return Connection->LogBudgetFits(); };
    }
    ~LogWire() override
    {
        Logging->StopLogging();
        if (Link.Started) {
            Link.StopPolling();
            EXPECT_TRUE(QTest::qWaitFor([&] { return !Link.Started; }, 5000));
        }
        Link.DetachAllDevices();
    }

    bool Open()
    {
        Link.ModbusTcp->QueryInterval = 20;
        Link.ModbusTcp->QueryTimeout = 500;
        Link.IsTcp = true;
        Link.ConnectionName = QStringLiteral("LAN1");
        Link.ModbusTcp->SetPort(Sim.port());
        bool Done = Link.ModbusTcp->Open();
        const QMetaObject::Connection Watch =
            QObject::connect(&Link, &TFormPModbus::OpenDone, [&](bool) { Done = true; });
        const bool Opened = QTest::qWaitFor([&] { return Done; }, 5000) && Link.IsOpen();
        QObject::disconnect(Watch);
        return Opened;
    }

    MeterSimulator Sim{Image};
    TFormPModbus Link{Context};
    // Logs three rows of the simulator's readings in the given file format at the shortest
    // interval the connection carries, after a start at a shorter one was refused.
    TLogTestDevice *LogThreeRows(int Format)
    {
        EXPECT_TRUE(Sim.startTcp()) << Sim.errorText().toStdString();
        EXPECT_TRUE(Open());
        auto Device = std::unique_ptr<TLogTestDevice>(
            TFormDeviceLogic::Create<TWireLogDevice>(Context, 0, &NewView<TTestView>));
        Device->DevAddr = 1;
        Device->LogTemplateName = QStringLiteral("Mon_Test");
        Device->LogFileName = QStringLiteral("Meter 1");
        Device->LogFilePath = LogDir;
        Device->LogFileFormat = Format;
        Device->MonEnabled = true;
        Device->MonUnitIsSec = true;
        Device->LogItemFlags.LogRealTime = true;
        Device->LogValues[liRealTime] = {0, 0, 0};
        TLogTestDevice *Meter = Add(std::move(Device));
        Link.AttachDevice(Meter);
        EXPECT_TRUE(Link.StartPolling());

        ScriptedPrompt Prompts;
        Prompts.setDefault(PromptOK);
        Meter->MonIntervalMin = 1;   // a logging read and a display read take longer on this link
        Logging->StartedWithParameters = false;   // somebody is there to change the interval
        Logging->OperateStartMonitorExecute();
        EXPECT_FALSE(Logging->LoggingActive);
        EXPECT_EQ(Prompts.texts(), QStringList{LogBudgetMessage(QStringLiteral("LAN1"))});

        Logging->StartedWithParameters = true;   // no confirmation
        Meter->MonIntervalMin = 2;
        Logging->OperateStartMonitorExecute();
        EXPECT_TRUE(Logging->LoggingActive);
        EXPECT_TRUE(QTest::qWaitFor([&] { return Meter->CurrentRow == 4 && Meter->RowWritten; }, 20000))
            << "row " << Meter->CurrentRow;
        Logging->StopLogging();
        EXPECT_EQ(Meter->LostLastLog, 0);
        return Meter;
    }
};

TEST_F(LogWire, ThreeWorkbookRowsAtAnIntervalTheConnectionCarries)
{
    TLogTestDevice *Meter = LogThreeRows(2);
    const QString Book = LogDir + QStringLiteral("/Meter 1.") + Meter->FileDate + QStringLiteral(".xls");
    const XlrdSheet Sheet = XlrdOracle::read(Book).first();
    EXPECT_EQ(Sheet.name, QStringLiteral("Real-Time"));
    EXPECT_EQ(Sheet.rows, 5);
    for (int Row = 2; Row <= 4; ++Row) {
        SCOPED_TRACE(Row);
        EXPECT_TRUE(Sheet.at(Row, 1).isText());
        EXPECT_EQ(Sheet.at(Row, 2), TCellValue(230.5));
        EXPECT_EQ(Sheet.at(Row, 3), TCellValue(231.0));
        EXPECT_EQ(Sheet.at(Row, 4), TCellValue(229.9));
    }
    EXPECT_EQ(Sheet.at(5, 1), TCellValue("EOF"));
}

TEST_F(LogWire, ThreeTextRowsAtAnIntervalTheConnectionCarries)
{
    TLogTestDevice *Meter = LogThreeRows(0);
    QFile File(LogDir + QStringLiteral("/Meter 1.") + Meter->FileDate + QStringLiteral(".Real-Time.txt"));
    ASSERT_TRUE(File.open(QIODevice::ReadOnly)) << File.fileName().toStdString();
    const QStringList Lines = QString::fromUtf8(File.readAll()).split(QStringLiteral("\r\n"));
    ASSERT_EQ(Lines.size(), 6) << Lines.join('|').toStdString();   // header, 3 rows, EOF, ""
    for (int Row = 1; Row <= 3; ++Row) {
        SCOPED_TRACE(Row);
        EXPECT_TRUE(Lines[Row].endsWith(QStringLiteral("\t230.5\t231\t229.9")))
            << Lines[Row].toStdString();
    }
    EXPECT_EQ(Lines[4], QStringLiteral("EOF"));
}

// A meter without the Demand block refuses that logged read with exception 02, each cycle. Its
// answer comes at once (it does not hold the link for the response time), so the cycle ends and
// the display reads go on between cycles; Real-Time is logged, and the refused values count as
// lost data of the device, which stays in contact.
TEST_F(LogWire, ALoggedBlockTheMeterRefusesIsLostEachCycleWhileDisplayReadsGoOn)
{
    ASSERT_TRUE(Sim.startTcp()) << Sim.errorText().toStdString();
    ASSERT_TRUE(Open());
    Link.ModbusTcp->QueryTimeout = 5000;   // as network connections have it
    auto Device = std::unique_ptr<TLogTestDevice>(
        TFormDeviceLogic::Create<TWireLogDevice>(Context, 0, &NewView<TTestView>));
    Device->DevAddr = 1;
    Device->LogTemplateName = QStringLiteral("Mon_Test");
    Device->LogFileName = QStringLiteral("Meter 1");
    Device->LogFilePath = LogDir;
    Device->LogFileFormat = 0;
    Device->MonEnabled = true;
    Device->MonUnitIsSec = true;
    Device->MonIntervalMin = 2;
    Device->LogItemFlags.LogRealTime = true;
    Device->LogItemFlags.LogDemand = true;
    Device->LogValues[liRealTime] = {0, 0, 0};
    Device->LogValues[liDemand] = {0, 0};
    Device->View->TimerOnShow->stop();     // no identification probe among the logging reads
    Device->View->ShowPage(tpReadings);   // the page whose display read is polled
    TLogTestDevice *Meter = Add(std::move(Device));
    Link.AttachDevice(Meter);
    ASSERT_TRUE(Link.StartPolling());
    ASSERT_TRUE(QTest::qWaitFor([&] { return Meter->CommState == csNormal; }, 5000));

    ScriptedPrompt Prompts;
    Prompts.setDefault(PromptOK);
    Sim.clearRequests();
    Logging->OperateStartMonitorExecute();
    ASSERT_TRUE(Logging->LoggingActive);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Meter->CurrentRow == 4 && Meter->RowWritten; }, 20000))
        << "row " << Meter->CurrentRow;
    EXPECT_EQ(Meter->LostLastLog, 1);   // "Log Failure"
    Logging->StopLogging();

    EXPECT_EQ(Meter->CommState, csNormal);
    EXPECT_EQ(Meter->LostCount, 3);   // one block in each of three cycles
    QStringList Kinds;                // "log" per Real-Time logging read, "display" per display read
    for (const QString &Frame : Sim.requests()) {
        const QString Pdu = Frame.section(QLatin1Char(' '), 6);
        if (Pdu == QLatin1String("01 03 40 00 00 06"))
            Kinds << QStringLiteral("log");
        else if (Pdu == QLatin1String("01 03 40 00 00 02") && !Kinds.isEmpty()
                 && Kinds.last() != QLatin1String("display"))
            Kinds << QStringLiteral("display");
    }
    EXPECT_EQ(Kinds.mid(0, 5), QStringList({"log", "display", "log", "display", "log"}))
        << Sim.requests().join('|').toStdString();

    QFile File(LogDir + QStringLiteral("/Meter 1.") + Meter->FileDate + QStringLiteral(".Real-Time.txt"));
    ASSERT_TRUE(File.open(QIODevice::ReadOnly)) << File.fileName().toStdString();
    const QStringList Lines = QString::fromUtf8(File.readAll()).split(QStringLiteral("\r\n"));
    ASSERT_EQ(Lines.size(), 6) << Lines.join('|').toStdString();
    for (int Row = 1; Row <= 3; ++Row)
        EXPECT_TRUE(Lines[Row].endsWith(QStringLiteral("\t230.5\t231\t229.9")))
            << Lines[Row].toStdString();
}

#include "test_log_wire.moc"
