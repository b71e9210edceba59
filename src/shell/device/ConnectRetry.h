#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>

class TFormPModbus;
class TFormPortManager;
class TTimer;

// The connections that an unattended Connect could not start: each is tested again every
// RetryMs, quietly, and starts polling as soon as its link opens, while the others poll on.
// Until then its devices carry a note that says why they are not polled.
class TConnectRetry : public QObject
{
    Q_OBJECT
public:
    explicit TConnectRetry(TFormPortManager *PortManager, QObject *parent = nullptr);

    static constexpr int RetryMs = 30000;

    // The connections named are waited for (instead of any waited for before).
    void Watch(const QStringList &Names);
    // Nothing is waited for any more (Disconnect).
    void Clear();
    bool Waiting() const { return !FWaiting.isEmpty(); }

    // A connection waited for has started polling.
    std::function<void(TFormPModbus *)> Started;

    TTimer *Timer;

private:
    void Tick();
    void TryStart(TFormPModbus *Connection);
    QString NotPolledNote(const TFormPModbus *Connection) const;
    static QString NotPolledStart(const TFormPModbus *Connection);

    TFormPortManager *const FPortManager;
    QList<QPointer<TFormPModbus>> FWaiting;
};
