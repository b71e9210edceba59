#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

// What one press of the user gives (a page's Update Device, Send All, a button's write or read)
// is one command, whatever number of requests it queues. The ledger keeps which request belongs
// to which command and which of them the meter answered, so that a command its meter stopped
// answering is told as it ended: not sent, or sent in part. Requests the program queues itself
// (a page's reads, a decoder's reads, probes, logging) belong to no command and are never told.
//
// Requests are told apart by a key (the request text, for a device window); a command's
// requests are taken in their order, and a request taken whose key a command waits for belongs
// to the oldest such command. The class knows no widgets.
class TCommandLedger
{
public:
    // The state of one request of a command.
    enum class TPartState { Waiting, Out, Answered, NotSent };
    // How a command ended: every write reached the meter, some of them, or none.
    enum class TEnd { Whole, Part, Nothing };

    struct TPart
    {
        QString Key;
        QString Label;        // what the user is told of it
        bool Write = false;   // a read-back or a read the user asked for is no write
        TPartState State = TPartState::Waiting;
    };

    struct TOutcome
    {
        int Id = 0;             // as Open gave it
        QString Name;           // the command as the user gave it; empty for an unnamed one
        TEnd End = TEnd::Whole;
        QStringList Reached;    // the labels of what reached the meter
        QStringList NotSent;    // and of what did not
    };

    // A request taken: the command it belongs to and its place there; Id 0 for none.
    struct TRef
    {
        int Id = 0;
        int Index = -1;
        bool IsCommand() const { return Id != 0; }
    };

    // A command the user gave, with its requests in their order.
    int Open(const QString &Name, const QVector<TPart> &Parts);
    // The request with Key goes out: the command it belongs to, if any.
    TRef Take(const QString &Key);
    // The transaction of the request ended: answered, or failed and going out again, or given up.
    void Answered(const TRef &Ref);
    void Requeued(const TRef &Ref);
    void GivenUp(const TRef &Ref);
    // A waiting request with Key fails without going out (its meter is given up).
    void FailWaiting(const QString &Key);
    // Every waiting request of every command fails without going out.
    void FailAllWaiting();
    // The commands that ended since the last call, in the order they were given; those that
    // ended whole too.
    QList<TOutcome> TakeEnded();
    // Polling stopped: every command is forgotten, untold.
    void Clear();
    bool Empty() const { return m_commands.isEmpty(); }

    // What the user is told of a command that did not end whole, Device naming the meter.
    static QString EndText(const QString &Device, const TOutcome &Outcome);
    // What the user is told of a request text: the registers or coil it writes or reads.
    static QString PartLabel(const QString &Text);

private:
    struct TCommand
    {
        int Id = 0;
        QString Name;
        QVector<TPart> Parts;
    };
    static bool Ended(const TCommand &Command);
    static TOutcome OutcomeOf(const TCommand &Command);
    TPart *PartOf(const TRef &Ref);

    QList<TCommand> m_commands;
    int m_nextId = 1;
};
