/*
 * Keeps trying connections that did not start until they poll. Watch fills the waiting list, puts
 * notes on the devices and starts the timer; a connection then reaches TryStart either from Tick,
 * which tests closed links, or through its own OpenDone signal. TryStart takes a started
 * connection off the list, removes its notes and reports it. The timer stops once nothing waits,
 * and the list's weak pointers allow a connection to be destroyed meanwhile.
 */
#include "shell/device/ConnectRetry.h"

#include "comm/poller/DeviceWindow.h"
#include "comm/poller/frmPModbus.h"
#include "comm/ui/frmPortManager.h"
#include "platform/Prompt.h"
#include "platform/Timer.h"

TConnectRetry::TConnectRetry(TFormPortManager *PortManager, QObject *parent)
    : QObject(parent), Timer(new TTimer(this)), FPortManager(PortManager)
{
    Timer->setObjectName(QStringLiteral("TimerConnectRetry"));
    Timer->setInterval(RetryMs);
    Timer->OnTimer = [this] { Tick(); };
}

// The note begins with this text and its removal passes the same text, so it holds only the name;
// the failure reason can differ by the time the note is removed.
QString TConnectRetry::NotPolledStart(const TFormPModbus *Connection)
{
    return QStringLiteral("Not polled: the connection '%1' could not start")
        .arg(Connection->ConnectionName);
}

QString TConnectRetry::NotPolledNote(const TFormPModbus *Connection) const
{
    const int Row = FPortManager->RowOf(Connection);
    const QString Reason = Row >= 0 ? FPortManager->OpenFailureText(Row) : QString();
    return NotPolledStart(Connection)
           + QStringLiteral(" (%1); it is tried again every %2 seconds").arg(Reason).arg(RetryMs / 1000);
}

void TConnectRetry::Watch(const QStringList &Names)
{
    // Drops the notes and signal handlers of the former list first; otherwise a connection watched
    // again would carry both twice.
    Clear();
    for (const QString &Name : Names) {
        TFormPModbus *Connection = FPortManager->Connections.Find(Name);
        if (!Connection || Connection->Started)
            continue;
        FWaiting << Connection;
        // A network link opens when its connect ends: it starts then, not at the next tick,
        // once the socket's handler has returned.
        connect(Connection, &TFormPModbus::OpenDone, this, [this, Connection](bool Opened) {
            if (Opened)
                QMetaObject::invokeMethod(this, [this, Guard = QPointer<TFormPModbus>(Connection)] {
                    if (Guard)
                        TryStart(Guard);
                }, Qt::QueuedConnection);
        });
        const QString Note = NotPolledNote(Connection);
        for (IDeviceWindow *Device : Connection->Devices)
            Device->AddDeviceNote(Note);
    }
    if (Waiting())
        Timer->start();
}

void TConnectRetry::Clear()
{
    Timer->stop();
    for (const QPointer<TFormPModbus> &Connection : std::as_const(FWaiting)) {
        if (!Connection)
            continue;
        disconnect(Connection, nullptr, this, nullptr);
        for (IDeviceWindow *Device : Connection->Devices)
            Device->RemoveDeviceNotes(NotPolledStart(Connection));
    }
    FWaiting.clear();
}

// A test under way (a network connect not yet ended) is left to end.
void TConnectRetry::Tick()
{
    // Walks a copy, since TryStart removes entries from FWaiting during the loop.
    for (const QPointer<TFormPModbus> &Connection : QList<QPointer<TFormPModbus>>(FWaiting)) {
        if (!Connection)
            continue;
        if (!Connection->IsOpen()) {
            const int Row = FPortManager->RowOf(Connection);
            if (Row >= 0 && FPortManager->RowText(Row, ccStatus) != TFormPortManager::StatusTesting)
                FPortManager->TestConnection(Row, false);
        }
        // Asked again because the test may have opened the link at once; a link still connecting
        // is left to OpenDone.
        if (Connection && Connection->IsOpen())
            TryStart(Connection);
    }
    FWaiting.removeAll(nullptr);
    if (!Waiting())
        Timer->stop();
}

void TConnectRetry::TryStart(TFormPModbus *Connection)
{
    // A queued call can arrive after Clear, or after a tick has already started the connection;
    // the list lookup then makes it do nothing. If StartPolling fails, the connection stays listed
    // for another try.
    if (!FWaiting.contains(Connection) || !Connection->StartPolling())
        return;
    FWaiting.removeAll(Connection);
    if (!Waiting())
        Timer->stop();
    disconnect(Connection, nullptr, this, nullptr);
    for (IDeviceWindow *Device : Connection->Devices)
        Device->RemoveDeviceNotes(NotPolledStart(Connection));
    Prompt::message(QStringLiteral("Prompt"),
                    QStringLiteral("The connection '%1' has started; its devices are polled now.")
                        .arg(Connection->ConnectionName),
                    PromptIcon::Information);
    if (Started)
        Started(Connection);
}
