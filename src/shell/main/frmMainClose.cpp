// Closing the main window: the settings are written on every close request; the close itself is
// refused while logging runs and otherwise confirmed, then every connection is stopped.
#include "shell/main/frmMain.h"

#include "comm/poller/frmPModbus.h"
#include "logging/DataLogging.h"
#include "platform/Prompt.h"

void TFormZorletta::FormCloseQuery(bool &CanClose)
{
    WriteSettings();
    CanClose = false;
    if (const QString Refusal = RuleRefusal(TActionRule::Exit, CurrentActionState());
        !Refusal.isEmpty()) {
        Prompt::message(QStringLiteral("Prompt"), Refusal, PromptIcon::Information);
        return;
    }
    if (!Prompt::confirm(QStringLiteral("Are you sure you want to quit the application?")))
        return;
    if (ActionAllowed(TActionRule::Disconnect))
        OperateStopCommExecute();
    // Every predicate over the connections answers false from here on.
    Context.Connections.SetChanging(true);
    CanClose = true;
}

void TFormZorletta::CloseAtTermination()
{
    if (Context.LoggingActive)
        Logging->StopLogging();
    WriteSettings();
    if (ActionAllowed(TActionRule::Disconnect))
        OperateStopCommExecute();
    Context.Connections.SetChanging(true);
}
