/*
 * Sets up a disk folder, a controlled clock and simulated meters so that logging tests can produce
 * log rows without a real link. The base fixture writes the templates and points the global
 * AppPath at them, then hands out devices tied to its own connection and context. Rows arise in
 * two ways: FillRow and LogWorkbookRows put values straight into a device, while Serve answers the
 * queries a device issues under the logging object. Expected names and stamps are built from the
 * same clock and the same "Meter 1" prefix, so tests can compare them with what was written.
 */
#include "LoggingFixture.h"

#include "comm/protocol/glbMain.h"
#include "logging/LogOptions.h"
#include "logging/LogWorkbook.h"
#include "logging/LogRowText.h"
#include "logging/DataLogging.h"
#include "platform/Timer.h"
#include "platform/Workbook.h"

#include <QCoreApplication>

#include <QDir>
#include <QFile>
#include <QTest>

TLogTestDevice *TLogTestDevice::NewLogDevice(const TProgramContext &Context)
{
    return Create<TLogTestDevice>(Context, 0, &NewView<TTestView>);
}

// The counter item needs two requests, and the second is shared with pulse input. Counter alone
// gives 2 requests, and counter with pulse input still gives 2, because the shared one is added
// once.
QStringList TLogTestDevice::LogRequests() const
{
    QStringList Requests;
    if (LogItemFlags.LogRealTime)
        Requests << QStringLiteral("01,03,40,00,00,06");
    if (LogItemFlags.LogDemand)
        Requests << QStringLiteral("01,03,46,00,00,04");
    if (LogItemFlags.LogEnergy)
        Requests << QStringLiteral("01,03,45,00,00,0C");
    if (LogItemFlags.LogCounter)
        Requests << QStringLiteral("01,02,00,00,00,02");
    if (LogItemFlags.LogPulseInput || LogItemFlags.LogCounter)
        Requests << QStringLiteral("01,03,43,49,00,04");
    if (LogItemFlags.LogAnalogInput)
        Requests << QStringLiteral("01,03,43,81,00,02");
    return Requests;
}

// With no item switched on, nothing is queued and no cycle starts. Otherwise the requests enter
// the priority queue before the base class begins the cycle.
bool TLogTestDevice::StartLogCycle()
{
    const QStringList Requests = LogRequests();
    if (Requests.isEmpty())
        return false;
    PriorityQueue << Requests;
    return TFormDeviceLogic::StartLogCycle();
}

// Counted from the same list that StartLogCycle queues, so the two cannot disagree when an item is
// added.
int TLogTestDevice::LogQueryCount() const
{
    return int(LogRequests().size());
}

LoggingTest::LoggingTest()
{
    Clock.install();
    Context.LogOptions.MaxLogRows = 64803;
    AppPath = Dir.path() + QStringLiteral("/app/");
    // Creates the program folder as well, which the template writes below depend on. The log
    // folder is merely named here; WriteFile creates it when a test needs a file in advance.
    QDir().mkpath(AppPath + QStringLiteral("TMPL"));
    LogDir = Dir.path() + QStringLiteral("/logs");
    QStringList Sheets;
    for (const char *Item : {"Real-Time", "Demand", "Energy", "Counter", "PulseInput",
                             "AnalogInput", "THD", "VHS", "IHS", "VHS32", "IHS32"}) {
        WriteTemplate(QLatin1String(Item) + QStringLiteral(".csvt"), "Time,A,B,C\r\n");
        WriteTemplate(QLatin1String(Item) + QStringLiteral(".txtt"), "Time\tA\tB\tC\r\n");
        Sheets << QLatin1String(Item);
    }
    TWorkbook Template(Sheets);
    for (int i = 1; i <= Template.sheetCount(); ++i)
        Template.sheet(i).setRange(1, 1, {"Time", "A", "B", "C"});
    Template.saveAs(AppPath + QStringLiteral("TMPL/Mon_Test.xlt"), TWorkbookFormat::Template);
    const QDir Built(QStringLiteral(TOLVEXAN_APP_DIR "/TMPL"));
    for (const QString &Name : Built.entryList({QStringLiteral("Mon_Device.*")}))
        QFile::copy(Built.filePath(Name), AppPath + QStringLiteral("TMPL/") + Name);
}

LoggingTest::~LoggingTest()
{
    // AppPath outlives the fixture, while the temporary folder it names is removed with Dir.
    AppPath.clear();
}

std::unique_ptr<TLogTestDevice> LoggingTest::NewDevice(int Format)
{
    std::unique_ptr<TLogTestDevice> Device(TLogTestDevice::NewLogDevice(Context));
    Device->View->TimerOnShow->stop();   // no identification probe in the logging queue
    Device->DevMemo = QStringLiteral("Meter 1");
    Device->DevTypeName = QStringLiteral("Varnik A");
    Device->DevTypeIndex = 9;
    Device->LogTemplateName = QStringLiteral("Mon_Test");
    // Must match the prefix in LogName and BookName, or the tests look for the wrong files.
    Device->LogFileName = QStringLiteral("Meter 1");
    Device->LogFilePath = LogDir;
    Device->LogFileFormat = Format;
    Device->MonEnabled = true;
    Device->MonUnitIsSec = true;
    Device->MonIntervalMin = 1;
    Device->Connection = &Connection;
    Device->LogItemFlags.LogRealTime = true;
    // The lengths set here fix how many values an item has: FillRow and Serve overwrite existing
    // entries and never resize.
    Device->LogValues[liRealTime] = {0, 0, 0};
    Device->LogValues[liDemand] = {0, 0};
    Device->LogValues[liEnergy] = {0, 0, 0, 0, 0, 0};
    Device->LogValues[liCounter] = {0, 0};
    Device->LogValues[liPulseInput] = {0, 0};
    Device->LogValues[liAnalogInput] = {0, 0};
    Device->CounterIsCounter = {true, true};
    Device->CounterInputState = {false, false};
    Device->PulseInputChannels.resize(2);
    Device->AnalogInputChannels.resize(2);
    return Device;
}

// Item is the rest of the file name, extension included: "Demand.csvt" gives
// "Mon_Test.Demand.csvt". An existing template is replaced.
void LoggingTest::WriteTemplate(const QString &Item, const QByteArray &Text)
{
    QFile File(AppPath + QStringLiteral("TMPL/Mon_Test.") + Item);
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    File.write(Text);
}

void LoggingTest::WriteFile(const QString &Name, const QByteArray &Bytes)
{
    QDir().mkpath(LogDir);
    QFile File(LogPath(Name));
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    File.write(Bytes);
}

QString LoggingTest::LogPath(const QString &Name) const
{
    return LogDir + QLatin1Char('/') + Name;
}

QByteArray LoggingTest::LogBytes(const QString &Name) const
{
    QFile File(LogPath(Name));
    // The marker keeps an absent file distinct from an empty one in a comparison.
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray("<missing>");
}

QString LoggingTest::LogName(const QString &Item, bool Csv, const QString &Date)
{
    return QStringLiteral("Meter 1.") + Date + QLatin1Char('.') + Item
        + (Csv ? QStringLiteral(".csv") : QStringLiteral(".txt"));
}

QString LoggingTest::Stamp() const
{
    QDateTime Now = Clock.now();
    // Rebuilding the time from hour, minute and second drops the milliseconds: 10:00:01.250
    // becomes 10:00:01.
    Now.setTime(QTime(Now.time().hour(), Now.time().minute(), Now.time().second()));
    return LogTimeStamp(DateTime::FromQDateTime(Now));
}

void LoggingTest::FillRow(TLogTestDevice &Device, double Base)
{
    ++Device.CurrentRow;
    Device.StartLogCycle();
    // The queued requests are dropped and the cycle flag is reset, as the values are filled in
    // directly below instead of coming from answers.
    Device.PriorityQueue.clear();
    Device.InLogCycle = false;
    for (int Item = 0; Item < LogItemCount; ++Item) {
        for (int i = 0; i < Device.LogValues[Item].size(); ++i)
            Device.LogValues[Item][i] = Base + i;
        Device.LogValid[Item] = true;
    }
}

void LoggingTest::LogWorkbookRows(TLogTestDevice &Device, QStringList &Stamps, int Count,
                                  qint64 Step)
{
    for (int Row = 0; Row < Count; ++Row) {
        Clock.advance(Step);
        // Stamps carries the numbering across calls: with two stamps already present, three more
        // rows start at 2, 3 and 4.
        FillRow(Device, Stamps.size());
        Device.WriteLogRow(Device.CurrentRow);
        Stamps << Stamp();
    }
    while (Device.LogWorkbook->Saving())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

QString LoggingTest::BookName(int Number, const QString &Date)
{
    return QStringLiteral("Meter 1.") + Date
        + (Number > 1 ? QLatin1Char('.') + QString::number(Number) : QString())
        + QStringLiteral(".xls");
}

void LoggingTest::WaitForSaves(const TLogTestDevice &Device)
{
    WaitForSaves(Device.LogWorkbook.get());
}

// A null book counts as having nothing to save and passes at once.
void LoggingTest::WaitForSaves(TLogWorkbook *Book)
{
    if (Book)
        Book->Save();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Book || !Book->Saving(); }, 60000))
        << "the log workbook is still being saved";
}

DataLoggingTest::DataLoggingTest() : Logging(new TDataLogging(Context))
{
    // The callback reads Windows at the time of the call, so devices added later are seen too.
    Logging->DeviceWindows = [this] { return Windows; };
    Logging->StartedWithParameters = true;
}

DataLoggingTest::~DataLoggingTest()
{
    // Runs while the devices still exist; afterwards the members go in reverse order, Owned first
    // and Logging last.
    Logging->MonitoringTimer->stop();
}

// The fixture takes ownership and returns a plain pointer. It stays valid when Owned grows, since
// the vector moves the owning pointers and not the devices.
TLogTestDevice *DataLoggingTest::Add(std::unique_ptr<TLogTestDevice> Device)
{
    Logging->AttachDevice(Device.get());
    Windows << Device.get();
    Owned.push_back(std::move(Device));
    return Owned.back().get();
}

// Runs until the device has no further query. Each answer sets the values of every item, whichever
// was requested.
void DataLoggingTest::Serve(TLogTestDevice &Device, double Value)
{
    QString Request;
    while (Device.NextLogQuery(Request)) {
        for (int Item = 0; Item < LogItemCount; ++Item) {
            Device.LogValues[Item].fill(Value);
            Device.LogValid[Item] = true;
        }
        Device.AfterResponse();
    }
    QCoreApplication::processEvents();   // the row-ready signal
}
