// Closing the main window: the settings are written on every close request; the close itself is
// refused while logging runs and otherwise confirmed, then every connection is stopped.
#include "shell/main/frmMain.h"

#include "comm/poller/frmPModbus.h"
#include "platform/Prompt.h"

void TFormZorletta::FormCloseQuery(bool &CanClose)
{
    WriteSettings();
    CanClose = false;
    if (LoggingActive) {
        Prompt::message(QStringLiteral("Prompt"),
                        QStringLiteral("Please stop data logging before quitting the application."),
                        PromptIcon::Information);
        return;
    }
    if (!Prompt::confirm(QStringLiteral("Are you sure you want to quit the application?")))
        return;
    if (OperateStopCommUpdate())
        OperateStopCommExecute();
    // Every predicate over the connections answers false from here on.
    ConnectionsChanging = true;
    CanClose = true;
}
