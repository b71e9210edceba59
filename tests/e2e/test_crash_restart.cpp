// A set-up made through the dialogs survives the program being killed while it logs: the
// unattended restart ("/L") logs the same device into the same file, after its last whole row.
#include "MeterSimulator.h"
#include "ProgramFolder.h"
#include "VarnikAMeterImage.h"
#include "platform/MemIniFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

const int RealTimeCells = 33;   // the time stamp and 32 values

QString RealTimeFile(const ProgramFolder &Program)
{
    const QDir Folder(Program.AppDir() + QStringLiteral("/MonData"));
    const QStringList Found = Folder.entryList(
        {QStringLiteral("Feeder (Varnik A,LAN1,5).*.Real-Time.txt")}, QDir::Files);
    return Found.size() == 1 ? Folder.filePath(Found.first()) : QString();
}

int RealTimeFiles(const ProgramFolder &Program)
{
    return int(QDir(Program.AppDir() + QStringLiteral("/MonData"))
                   .entryList({QStringLiteral("*.Real-Time.txt")}, QDir::Files)
                   .size());
}

bool IsRow(const QString &Line)
{
    return Line.split(QLatin1Char('\t')).size() == RealTimeCells;
}

// The whole lines of the file (a line cut off by the kill has no line end), "EOF" left out.
QStringList WholeLines(const QString &FileName)
{
    QFile File(FileName);
    if (FileName.isEmpty() || !File.open(QIODevice::ReadOnly))
        return {};
    QByteArray Bytes = File.readAll();
    Bytes.truncate(Bytes.lastIndexOf("\r\n") + 2);
    QStringList Lines = QString::fromLocal8Bit(Bytes).split(QStringLiteral("\r\n"));
    Lines.removeAll(QString());
    Lines.removeAll(QStringLiteral("EOF"));
    return Lines;
}

int Rows(const QString &FileName)
{
    const QStringList Lines = WholeLines(FileName);
    return int(std::count_if(Lines.begin(), Lines.end(), IsRow));
}

}  // namespace

TEST(CrashRestart, AKilledFirstStartLogsAgainIntoTheSameFileAfterItsLastWholeRow)
{
    MeterSimulator Sim{VarnikAMeterImage};
    ProgramFolder Program;
    ASSERT_TRUE(Program.IsValid());
    ASSERT_TRUE(Sim.startTcp()) << Sim.errorText().toStdString();
    ASSERT_FALSE(QFile::exists(Program.AppDir() + QStringLiteral("/Zorletta.ini")));

    // The first start: the dialogs, Data Log Settings, Start Data Logging; killed while it logs.
    QProcess First;
    QProcessEnvironment Env = QProcessEnvironment::systemEnvironment();
    Env.insert(QStringLiteral("XDG_CONFIG_HOME"), Program.ConfigDir());
    Env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    Env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    First.setProcessEnvironment(Env);
    First.start(QStringLiteral(TOLVEXAN_FIRST_START),
                {Program.AppDir(), QString::number(Sim.port())});
    ASSERT_TRUE(First.waitForStarted(10000));
    const bool Logged = QTest::qWaitFor([&] { return Rows(RealTimeFile(Program)) >= 3; }, 60000);
    First.kill();   // SIGKILL: nothing of the program runs after it
    ASSERT_TRUE(First.waitForFinished(10000));
    ASSERT_TRUE(Logged) << First.readAllStandardOutput().toStdString()
                        << First.readAllStandardError().toStdString();
    EXPECT_EQ(First.exitStatus(), QProcess::CrashExit);

    const TMemIniFile Saved(Program.AppDir() + QStringLiteral("/Zorletta.ini"));
    EXPECT_EQ(Saved.ReadString("Port_0", "Name", ""), "LAN1");
    EXPECT_EQ(Saved.ReadString("Meter_0", "DevMemo", ""), "Feeder");
    EXPECT_EQ(Saved.ReadString("Meter_0", "MonEnabled", ""), "1");
    const QString FileName = RealTimeFile(Program);
    const QStringList Before = WholeLines(FileName);
    const int RowsBefore = Rows(FileName);

    // The unattended restart: connect after 2 s, logging 30 s later, after the splash's 2 s.
    QElapsedTimer Since;
    Since.start();
    ASSERT_TRUE(Program.Start({QStringLiteral("/L")}));
    const bool Resumed =
        QTest::qWaitFor([&] { return Rows(RealTimeFile(Program)) >= RowsBefore + 1; }, 90000);
    const qint64 FirstRowMs = Since.elapsed();
    QTest::qWaitFor([&] { return Rows(RealTimeFile(Program)) >= RowsBefore + 2; }, 20000);
    ASSERT_TRUE(Program.Stop());
    ASSERT_TRUE(Resumed) << Program.ErrorOutput().toStdString();
    RecordProperty("FirstRowAfterRestartMs", int(FirstRowMs));
    RecordProperty("RowsBeforeKill", RowsBefore);
    // Not before its delays (load only makes them longer); how much later depends on the machine.
    EXPECT_GE(FirstRowMs, 32000);

    // The same file, its whole rows as they were, the new rows after them.
    EXPECT_EQ(RealTimeFiles(Program), 1);
    ASSERT_EQ(RealTimeFile(Program), FileName);
    const QStringList After = ProgramFolder::ReadLines(FileName);
    ASSERT_GE(After.size(), Before.size() + 2);
    EXPECT_EQ(After.mid(0, Before.size()), Before);
    EXPECT_EQ(After.last(), "EOF");
    const QStringList New = After.mid(Before.size(), After.size() - Before.size() - 1);
    ASSERT_GE(New.size(), 1);
    for (const QString &Line : New)
        EXPECT_TRUE(IsRow(Line)) << Line.toStdString();
    EXPECT_GT(New.first().section(QLatin1Char('\t'), 0, 0),
              Before.last().section(QLatin1Char('\t'), 0, 0));
}
