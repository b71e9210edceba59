#pragma once

#include "comm/poller/ProgramContext.h"
#include "platform/PromptLog.h"
#include "platform/TerminationSignals.h"
#include "platform/WidgetPrompt.h"
#include "shell/main/InstanceSlots.h"

#include <QObject>
#include <QPointer>

#include <memory>

class TFormLogo;
class TFormZorletta;

// The program's start: the splash for two seconds, the program folder, the instance slots, then
// the main window and the event loop. Every way out before the main window ends the process
// with exit code 0: silently when this folder runs already or every slot is taken; after an
// error box naming the path and the reason when the per-user folder cannot be used or the
// slots' guard stays locked. No box is ever shown under the splash: the splash makes way for the
// first one. Started with a command-line parameter ("/L"), nobody may be there to answer: the
// messages of the run are shown without waiting and kept in MessagesFileName(). Asked to end from
// outside (SIGTERM, SIGINT, SIGHUP), the program closes as it does at the user's request, without
// asking: logging stops, its files are written, the settings too.
class TProgramStart : public QObject
{
    Q_OBJECT
public:
    explicit TProgramStart(QObject *parent = nullptr);
    ~TProgramStart() override;

    // Runs the whole start and the event loop; the process's exit code. The application object
    // must exist.
    int Exec();

    // Shows the splash and continues once it has been up for two seconds.
    void Start();
    // After the splash: the program folder, the slot check, the main window.
    void Continue();
    // The outcome of the slot check: the main window, or the end.
    void SlotsChecked(TSlotCheck Result);

    TFormZorletta *MainWindow() const { return FMain.get(); }
    TFormLogo *Splash() const;   // while it exists

    // Beside the settings file.
    static QString MessagesFileName();

private:
    void End();
    void Terminate();
    void CannotStart(const QString &Path, const QString &Reason);
    void HideSplash();

    TTerminationSignals FTermination;
    WidgetPrompt FPrompts;
    TPromptLog FMessages;
    std::unique_ptr<TInstanceSlotStore> FSlots;
    QPointer<TFormLogo> FLogo;
    // The program's options and logging state: the main window keeps them up to date and hands
    // them on; they outlive it.
    TProgramContext FContext;
    std::unique_ptr<TFormZorletta> FMain;
    bool FLoopRuns = false;
};
