// Settings files the program did not write itself or that hold what no meter can have: files that
// are no text, foreign bytes, device sections kept over several close requests, addresses out of
// range and log file names that would lead out of the log folder.
#include "MainWindowFixture.h"

#include "comm/poller/frmPModbus.h"
#include "comm/ui/frmPortManager.h"
#include "comm/protocol/glbMain.h"
#include "platform/MemIniFile.h"
#include "platform/Timer.h"
#include "comm/poller/DeviceWindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QByteArray Connections2 =
    "[Comm]\r\nComCount=2\r\n"
    "[Port_0]\r\nName=COM-Line\r\nType=0\r\nPortNum=5\r\nBaudrate=9600\r\nQueryInterval=200\r\n"
    "Parity=None 1\r\n"
    "[Port_1]\r\nName=LAN1\r\nType=1\r\nHost=127.0.0.1\r\nPort=502\r\nQueryInterval=300\r\n";

QByteArray MeterSection(int Index, const char *Port, const char *Memo, const QByteArray &Keys)
{
    return QByteArray("[Meter_") + QByteArray::number(Index) + "]\r\nPortID=" + Port
        + "\r\nDevTypeIndex=8\r\nDevTypeName=Varnik\r\nDevMemo=" + Memo + "\r\n" + Keys;
}

QByteArray MonCount(int Count)
{
    return "[Monitoring]\r\nMonCount=" + QByteArray::number(Count) + "\r\n";
}

// Whether every line of Original stands, byte for byte and in order, in Written.
bool KeepsEveryLine(const QByteArray &Original, const QByteArray &Written)
{
    qsizetype From = 0;
    for (const QByteArray &Line : Original.split('\n')) {
        const qsizetype At = Written.indexOf(Line, From);
        if (At < 0)
            return false;
        From = At + Line.size();
    }
    return true;
}

class MainSettingsFiles : public MainWindowTest
{
protected:
    void WriteIniBytes(const QByteArray &Bytes)
    {
        QFile File(IniPath());
        ASSERT_TRUE(File.open(QIODevice::WriteOnly));
        File.write(Bytes);
    }
    static QByteArray FileBytes(const QString &Name)
    {
        QFile File(Name);
        return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray("<missing>");
    }
    // Opens the window, answers the warnings raised at start with OK and returns their texts.
    QStringList OpenAndCollectWarnings()
    {
        ScriptedPrompt Script;
        Script.setDefault(PromptOK);
        Open();
        QCoreApplication::sendPostedEvents();
        Main->TimerShowDialog->stop();
        for (const PromptRequest &Request : Script.asked())
            EXPECT_EQ(Request.caption, "Warning");
        return Script.texts();
    }
    void CloseAndEnd()
    {
        ASSERT_TRUE(CloseWith(PromptYes));
        Destroy();
        for (TFormPModbus *Connection : QVector<TFormPModbus *>(Connections.Items()))
            delete Connection;
        Connections.SetChanging(false);
    }
    // The sections Meter_0 .. Meter_<Count-1> of the saved file, by description.
    QStringList SavedMemos(int Count) const
    {
        const TMemIniFile Ini(IniPath());
        QStringList Memos;
        for (int Index = 0; Index < Count; ++Index)
            Memos << Ini.ReadString(QStringLiteral("Meter_%1").arg(Index), "DevMemo", "<none>");
        return Memos;
    }
};

}  // namespace

// A file that is no text is moved aside (the next free name each time) and the program starts
// with defaults; a readable file keeps every line it had, foreign bytes included.
TEST_F(MainSettingsFiles, DamagedSettingsFilesAreMovedAsideOrKeptByteForByte)
{
    const QByteArray Readable = Connections2 + MonCount(1)
        + MeterSection(0, "LAN1", "Pump", "DevAddr=3\r\n");
    QByteArray Utf16("\xFF\xFE");
    for (const char C : Readable)
        Utf16 += QByteArray(1, C) + QByteArray(1, '\0');
    QByteArray Random(300, '\0');
    for (int I = 0; I < Random.size(); ++I)
        Random[I] = char((I * 151 + 7) % 255 + 1);   // no NUL, but control bytes
    struct TCase
    {
        const char *Name;
        QByteArray Bytes;
        const char *Reason;   // empty: the file can be read
        int Windows;
    };
    const TCase Cases[] = {
        {"UTF-16", Utf16, "it is UTF-16 text, not single-byte or UTF-8 text", 0},
        {"NUL bytes", Readable + QByteArray(4, '\0'), "it holds NUL bytes", 0},
        {"random bytes", Random, "it holds bytes that are not text", 0},
        {"Latin-1 comment", "; Schaltschrank f\xFCr Halle 2\r\n" + Readable, "", 1},
        {"truncated section", Readable + "[Meter_1]\r\nPortI", "", 1},
    };
    int Aside = 0;
    for (const TCase &Case : Cases) {
        SCOPED_TRACE(Case.Name);
        WriteIniBytes(Case.Bytes);
        const QStringList Warnings = OpenAndCollectWarnings();
        EXPECT_EQ(Windows().size(), Case.Windows);
        if (QByteArray(Case.Reason).isEmpty()) {
            EXPECT_TRUE(Warnings.isEmpty()) << Warnings.join(" | ").toStdString();
            EXPECT_EQ(Main->PortManager->RowCount(), 2);
            Windows().first()->MonIntervalMin = 30;   // a change, so that the file is written
            CloseAndEnd();
            const QByteArray Written = FileBytes(IniPath());
            EXPECT_TRUE(KeepsEveryLine(Case.Bytes, Written)) << Written.constData();
            EXPECT_TRUE(Written.contains("\r\nMonIntervalMin=30\r\n"));
            continue;
        }
        const QString Moved = IniPath() + QStringLiteral(".unreadable")
            + (Aside > 0 ? QStringLiteral(".%1").arg(Aside + 1) : QString());
        ++Aside;
        EXPECT_EQ(Warnings,
                  QStringList{QStringLiteral("The settings file \"%1\" could not be read: %2. It was "
                                             "moved to \"%3\"; the program starts with default "
                                             "settings.")
                                  .arg(IniPath(), QLatin1String(Case.Reason), Moved)});
        EXPECT_EQ(FileBytes(Moved), Case.Bytes);
        EXPECT_FALSE(QFileInfo::exists(IniPath()));
        EXPECT_EQ(Main->PortManager->RowCount(), 0);
        CloseAndEnd();
        // The first close writes a clean file of defaults; the file moved aside stays as it was.
        const TMemIniFile Written(IniPath());
        EXPECT_FALSE(Written.LoadFailed());
        EXPECT_EQ(Written.ReadInteger("Comm", "ComCount", -1), 0);
        EXPECT_EQ(FileBytes(Moved), Case.Bytes);
    }
}

// Every close request writes the settings, also one answered No: a kept section must not take
// the number that an earlier request of the same run gave to another one.
TEST_F(MainSettingsFiles, KeptSectionsSurviveSeveralCloseRequests)
{
    WriteIniBytes(Connections2 + MonCount(4) + MeterSection(0, "LAN1", "First", "DevAddr=1\r\n")
                  + MeterSection(1, "LAN1", "Idle", "DevAddr=2\r\nMonEnabled=0\r\n")
                  + MeterSection(2, "Gone", "Lost 1", "DevAddr=3\r\nMonIntervalMin=5\r\n")
                  + MeterSection(3, "Away", "Lost 2", "DevAddr=4\r\nMonDays=9\r\n"));
    EXPECT_EQ(OpenAndCollectWarnings().size(), 2);
    ASSERT_EQ(Windows().size(), 2);
    EXPECT_FALSE(CloseWith(PromptNo));
    EXPECT_EQ(SavedMemos(3), (QStringList{"First", "Lost 1", "Lost 2"}));
    for (IDeviceWindow *Device : Windows())
        Device->MonEnabled = true;   // the idle window is saved from now on
    CloseAndEnd();

    const TMemIniFile Ini(IniPath());
    EXPECT_EQ(Ini.ReadInteger("Monitoring", "MonCount", 0), 4);
    QStringList Memos = SavedMemos(4);
    std::sort(Memos.begin(), Memos.begin() + 2);   // the windows in child order
    EXPECT_EQ(Memos, (QStringList{"First", "Idle", "Lost 1", "Lost 2"}));
    struct TKept
    {
        const char *Section, *PortID;
        int Addr, MonIntervalMin, MonDays;
    };
    for (const TKept &Kept : {TKept{"Meter_2", "Gone", 3, 5, 1}, TKept{"Meter_3", "Away", 4, 15, 9}}) {
        SCOPED_TRACE(Kept.Section);
        EXPECT_EQ(Ini.ReadString(Kept.Section, "PortID", ""), Kept.PortID);
        EXPECT_EQ(Ini.ReadInteger(Kept.Section, "DevAddr", 0), Kept.Addr);
        EXPECT_EQ(Ini.ReadInteger(Kept.Section, "MonIntervalMin", 15), Kept.MonIntervalMin);
        EXPECT_EQ(Ini.ReadInteger(Kept.Section, "MonDays", 1), Kept.MonDays);
    }
}

// 0 would be a broadcast and 300 would become 44: such a device gets no window, the user is told
// and its section stays for the next run.
TEST_F(MainSettingsFiles, ADeviceAddressOutOfRangeOpensNoWindowAndIsKept)
{
    struct TCase
    {
        const char *Name;
        QByteArray Key;
        int Shown;
    };
    const TCase Cases[] = {
        {"0", "DevAddr=0\r\n", 0},
        {"248", "DevAddr=248\r\n", 248},
        {"300", "DevAddr=300\r\n", 300},
        {"missing", "", 0},
    };
    for (const TCase &Case : Cases) {
        SCOPED_TRACE(Case.Name);
        const QByteArray Bad = MeterSection(0, "LAN1", "Bad", Case.Key + "MonIntervalMin=7\r\n");
        WriteIniBytes(Connections2 + MonCount(2) + Bad
                      + MeterSection(1, "LAN1", "Good", "DevAddr=5\r\n"));
        EXPECT_EQ(OpenAndCollectWarnings(),
                  QStringList{QStringLiteral("The device \"Bad\" (LAN1, address %1) has no window: "
                                             "its address is not in 1..247.")
                                  .arg(Case.Shown)});
        EXPECT_EQ(Captions(), QStringList{"Good (LAN1,5) *"});
        Windows().first()->MonIntervalMin = 30;
        CloseAndEnd();
        const QByteArray Written = FileBytes(IniPath());
        EXPECT_TRUE(Written.contains(Bad)) << Written.constData();
        EXPECT_EQ(SavedMemos(2), (QStringList{"Bad", "Good"}));
    }
}

// A name from the file is cleaned as a typed one is: its rows stay in the log folder.
TEST_F(MainSettingsFiles, ALogFileNameCannotLeadOutOfTheLogFolder)
{
    WriteIniBytes(Connections2 + MonCount(1)
                  + MeterSection(0, "LAN1", "Feeder", "DevAddr=1\r\nLogFileName=../../x\r\n"));
    ASSERT_TRUE(OpenAndCollectWarnings().isEmpty());
    ASSERT_EQ(Windows().size(), 1);
    auto *Device = qobject_cast<TFormDeviceLogic *>(Windows().first());
    ASSERT_NE(Device, nullptr);
    EXPECT_EQ(Device->LogFileName, "....x");

    QFile Template(AppPath + QStringLiteral("TMPL/Mon_Test.Real-Time.txtt"));
    ASSERT_TRUE(Template.open(QIODevice::WriteOnly));
    Template.write("Time\tA\r\n");
    Template.close();
    Device->LogTemplateName = QStringLiteral("Mon_Test");
    Device->LogItemFlags = TLogItemFlags();
    Device->LogItemFlags.LogRealTime = true;
    Device->LogValues[liRealTime] = {1};
    Device->LogValid[liRealTime] = true;
    Device->OpenLogFiles(true);
    Device->CurrentRow = 2;
    Device->WriteLogRow(2);

    const QString Folder = AppPath + QStringLiteral("MonData");
    const QStringList Written = QDir(Folder).entryList(QDir::Files | QDir::Hidden);
    ASSERT_EQ(Written.size(), 1);
    EXPECT_TRUE(Written.first().startsWith("....x.")) << Written.first().toStdString();
    EXPECT_TRUE(QDir(Folder + QStringLiteral("/../..")).entryList({"x.*"}, QDir::Files).isEmpty());
    EXPECT_TRUE(QDir(AppPath).entryList({"x.*"}, QDir::Files).isEmpty());
}
