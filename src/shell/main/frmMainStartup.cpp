// The start-up automation: one timer, armed 100 ms after the first showing, whose interval tells
// the stage. With nothing configured it leads the user through a connection, a device and
// Connect; with "/L" it connects after 2 s and starts data logging 30 s later. Started with a
// parameter, nobody may be there: nothing configured is told instead, and logging that finds no
// polling connection yet starts with the first one that comes up.
#include "shell/main/frmMain.h"

#include "comm/poller/frmPModbus.h"
#include "comm/ui/frmPortManager.h"
#include "comm/protocol/glbMain.h"
#include "logging/DataLogging.h"
#include "platform/MemIniFile.h"
#include "platform/Prompt.h"
#include "platform/Timer.h"

#include <QFileInfo>
#include <QScopedValueRollback>

namespace {

const int ConnectDelayMs = 2000;
const int LoggingDelayMs = 30000;

}  // namespace

// Each stage waits for its dialogs as a command does: the rules read it meanwhile.
void TFormZorletta::TimerShowDialogTimer()
{
    TimerShowDialog->stop();
    {
        const QScopedValueRollback<int> Waiting(FDialogDepth, FDialogDepth + 1);
        RunStartupStage(TimerShowDialog->interval());
    }
    ActionsDue();
}

void TFormZorletta::RunStartupStage(int Stage)
{
    if (Stage < 1000) {
        if (DeviceWindows().isEmpty()) {
            if (Unattended()) {
                ReportNothingToStart();
                return;
            }
            if (PortManager->RowCount() == 0)
                PortManager->ButtonNewClick();
            else if (PortManager->RowCount() == 1)
                PortManager->ButtonEditClick();
            if (ActionAllowed(TActionRule::AddDevice))
                OperateAddDeviceExecute();
            if (ActionAllowed(TActionRule::Connect))
                OperateStartCommExecute();
        } else if (!Parameters.isEmpty()
                   && Parameters.first().toUpper() == QLatin1String("/L")) {
            if (TemplatesMissing()) {
                // Asked to log, the program would otherwise do nothing without a word.
                Prompt::message(QStringLiteral("Warning"),
                                QStringLiteral("The logging templates folder \"%1\" does not "
                                               "exist: data logging is not started.")
                                    .arg(AppPath + QStringLiteral("TMPL")),
                                PromptIcon::Warning);
                return;
            }
            TimerShowDialog->setInterval(ConnectDelayMs);
            TimerShowDialog->start();
        }
    } else if (Stage < 5000) {
        if (ActionAllowed(TActionRule::Connect)) {
            OperateStartCommExecute();
            TimerShowDialog->setInterval(LoggingDelayMs);
            TimerShowDialog->start();
        }
    } else {
        // Only "/L" comes here: logging starts now, or with the first connection that comes up.
        FLoggingWanted = true;
        StartLoggingWhenWanted();
    }
}

// The dialogs of a first start would wait for somebody; the program waits instead, and says why
// nothing starts.
void TFormZorletta::ReportNothingToStart()
{
    const QString FileName = SettingsIniFile->FileName();
    QString Why;
    if (!QFileInfo::exists(FileName))
        Why = QStringLiteral("does not exist");
    else if (SettingsSnapshot.join(QString()).trimmed().isEmpty())
        Why = QStringLiteral("is empty");
    else
        Why = QStringLiteral("restores no device window");
    Prompt::message(QStringLiteral("Warning"),
                    QStringLiteral("The settings file \"%1\" %2: there is no device to connect "
                                   "or log.").arg(FileName, Why),
                    PromptIcon::Warning);
}
