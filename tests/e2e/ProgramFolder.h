#pragma once

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

// The built program copied with its "TMPL" folder into a temporary folder (the program finds its
// files beside its own executable, so a copy, not a link), a per-user configuration folder of
// its own, and the program started there and stopped by its process id.
class ProgramFolder
{
public:
    ProgramFolder();
    ~ProgramFolder();
    ProgramFolder(const ProgramFolder &) = delete;
    ProgramFolder &operator=(const ProgramFolder &) = delete;

    bool IsValid() const { return FValid; }
    QString AppDir() const { return FApps.path() + QStringLiteral("/app"); }
    QString Program() const { return AppDir() + QStringLiteral("/tolvexan"); }

    void WriteSettings(const QString &IniText) const;   // "Zorletta.ini" beside the program
    // Any file of the program folder (RelativePath inside it), or of the per-user folder.
    void WriteAppFile(const QString &RelativePath, const QByteArray &Bytes) const;
    QString ConfigDir() const { return FConfig.path(); }
    void MapPort(int Number, const QString &Path) const;   // the per-user port map

    bool Start(const QStringList &Arguments);
    // SIGTERM, then SIGKILL when it does not end; true when it has ended.
    bool Stop();
    // Sends the signal and waits for the program to end by itself: its exit code, or -1 when it
    // did not end in time or was ended by a signal.
    int EndBySignal(int Signal);
    // Processes that run the copied program (this one or any other start of it).
    QList<qint64> RunningCopies() const;
    QString ErrorOutput() const;   // what the program wrote to its error output

    // The lines of a text file (CR LF line ends), without the empty piece after the last one.
    static QStringList ReadLines(const QString &FileName);

private:
    QTemporaryDir FApps;
    QTemporaryDir FConfig;
    QProcess FProcess;
    bool FValid = false;
};
