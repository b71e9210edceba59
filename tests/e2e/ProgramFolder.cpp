/*
 * Sets up a disposable installation of the program and drives it as a child process through one
 * QProcess. The constructor fills the folders and fixes the environment, so settings, extra files
 * and the port map are written between construction and Start, which launches the copy. Stop and
 * EndBySignal then end that same process, and the remaining methods read what it left on disk or
 * look it up among the system's processes.
 */
#include "ProgramFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <csignal>

namespace {

bool CopyTree(const QString &From, const QString &To)
{
    // QFile::copy creates no folders, so the target must exist first.
    if (!QDir().mkpath(To))
        return false;
    // Without the Subdirectories flag the iterator stays on the top level: files in nested folders
    // are not copied.
    QDirIterator It(From, QDir::Files);
    while (It.hasNext()) {
        It.next();
        if (!QFile::copy(It.filePath(), To + QLatin1Char('/') + It.fileName()))
            return false;
    }
    return true;
}

bool WriteFile(const QString &FileName, const QByteArray &Bytes)
{
    QDir().mkpath(QFileInfo(FileName).absolutePath());
    QFile File(FileName);
    return File.open(QIODevice::WriteOnly | QIODevice::Truncate)
           && File.write(Bytes) == Bytes.size();
}

}  // namespace

ProgramFolder::ProgramFolder()
{
    // The order matters: the program folder must exist before the copies go into it, and the first
    // failure skips the rest and leaves FValid false.
    FValid = FApps.isValid() && FConfig.isValid() && QDir().mkpath(AppDir())
             && QFile::copy(QStringLiteral(TOLVEXAN_PROGRAM), Program())
             && CopyTree(QStringLiteral(TOLVEXAN_APP_DIR "/TMPL"), AppDir() + QStringLiteral("/TMPL"));
    QProcessEnvironment Env = QProcessEnvironment::systemEnvironment();
    Env.insert(QStringLiteral("XDG_CONFIG_HOME"), FConfig.path());
    Env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    Env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));   // a point as decimal separator
    FProcess.setProcessEnvironment(Env);
    FProcess.setWorkingDirectory(FApps.path());
    FProcess.setStandardOutputFile(QProcess::nullDevice());
    // Lies beside the program folder, not in it; a file, unlike a pipe, needs no reading while the
    // program runs.
    FProcess.setStandardErrorFile(FApps.path() + QStringLiteral("/stderr.txt"));
}

ProgramFolder::~ProgramFolder()
{
    Stop();
}

void ProgramFolder::WriteSettings(const QString &IniText) const
{
    WriteFile(AppDir() + QStringLiteral("/Zorletta.ini"), IniText.toUtf8());
}

void ProgramFolder::WriteAppFile(const QString &RelativePath, const QByteArray &Bytes) const
{
    WriteFile(AppDir() + QLatin1Char('/') + RelativePath, Bytes);
}

void ProgramFolder::MapPort(int Number, const QString &Path) const
{
    // The file is truncated, so each call replaces the previous mapping: MapPort(78, "/dev/pts/3")
    // leaves just COM78=/dev/pts/3.
    WriteFile(FConfig.path() + QStringLiteral("/Norvane/Tolvexan/PortMap.ini"),
              QStringLiteral("[PortMap]\nCOM%1=%2\n").arg(Number).arg(Path).toUtf8());
}

bool ProgramFolder::Start(const QStringList &Arguments)
{
    FProcess.start(Program(), Arguments);
    return FProcess.waitForStarted(10000);
}

bool ProgramFolder::Stop()
{
    if (FProcess.state() == QProcess::NotRunning)
        return true;
    FProcess.terminate();
    if (!FProcess.waitForFinished(10000)) {
        FProcess.kill();
        FProcess.waitForFinished(10000);
    }
    return FProcess.state() == QProcess::NotRunning;
}

int ProgramFolder::EndBySignal(int Signal)
{
    if (FProcess.state() == QProcess::NotRunning)
        return -1;
    ::kill(pid_t(FProcess.processId()), Signal);
    // After a time-out the process is still running; a later Stop or the destructor ends it.
    if (!FProcess.waitForFinished(60000) || FProcess.exitStatus() != QProcess::NormalExit)
        return -1;
    return FProcess.exitCode();
}

QString ProgramFolder::ErrorOutput() const
{
    QFile File(FApps.path() + QStringLiteral("/stderr.txt"));
    return File.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(File.readAll()) : QString();
}

QList<qint64> ProgramFolder::RunningCopies() const
{
    QList<qint64> Pids;
    // The exe links in /proc hold resolved paths, so a symbolic link in the temporary path would
    // otherwise prevent a match.
    const QString Target = QFileInfo(Program()).canonicalFilePath();
    const QStringList Entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &Entry : Entries) {
        bool IsPid = false;
        const qint64 Pid = Entry.toLongLong(&IsPid);
        // The number check passes over entries such as "self".
        if (IsPid && QFileInfo(QStringLiteral("/proc/%1/exe").arg(Entry)).symLinkTarget() == Target)
            Pids << Pid;
    }
    return Pids;
}

QStringList ProgramFolder::ReadLines(const QString &FileName)
{
    QFile File(FileName);
    if (FileName.isEmpty() || !File.open(QIODevice::ReadOnly))
        return {};
    QStringList Lines = QString::fromLocal8Bit(File.readAll()).split(QStringLiteral("\r\n"));
    // "a\r\nb\r\n" splits into "a", "b" and ""; just that last piece goes, blank lines before it
    // stay.
    if (!Lines.isEmpty() && Lines.last().isEmpty())
        Lines.removeLast();
    return Lines;
}
