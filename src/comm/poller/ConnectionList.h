#pragma once

#include <QString>
#include <QVector>

class TFormPModbus;

// The program's connections, one per Connection Manager row, in row order at start-up and in
// creation order afterwards. The Port Manager adds and removes them; a connection leaves the list
// it is in when it is destroyed. While the list grows or shrinks (Changing) the predicates over
// all connections answer false. A connection may outlive the list (they end with the
// application): the list forgets them when it ends.
class TConnectionList
{
public:
    TConnectionList() = default;
    TConnectionList(const TConnectionList &) = delete;
    TConnectionList &operator=(const TConnectionList &) = delete;
    ~TConnectionList();

    void Add(TFormPModbus *Connection);
    void Remove(TFormPModbus *Connection);
    void SetChanging(bool Changing) { FChanging = Changing; }
    bool Changing() const { return FChanging; }

    const QVector<TFormPModbus *> &Items() const { return FItems; }
    QVector<TFormPModbus *>::const_iterator begin() const { return FItems.begin(); }
    QVector<TFormPModbus *>::const_iterator end() const { return FItems.end(); }
    qsizetype size() const { return FItems.size(); }
    bool isEmpty() const { return FItems.isEmpty(); }
    TFormPModbus *at(qsizetype Index) const { return FItems.at(Index); }
    TFormPModbus *first() const { return FItems.first(); }
    TFormPModbus *last() const { return FItems.last(); }

    // The first connection named Name, or nullptr.
    TFormPModbus *Find(const QString &Name) const;

    // Predicates over all connections for the main window's commands; false while Changing.
    bool HasConnections() const;
    bool AnyStarted() const;
    bool AnyHasDevices() const;
    bool AnyPolling() const;
    bool AnyLoggingDeviceConnected() const;

    // Step 1 of Connect: every connection in order must have distinct device addresses. The
    // first that has not gets "Device address in '%s' does not allow duplicates" and false is
    // returned.
    bool CheckAddresses() const;
    // Step 1 of Connect when nobody may be there to mend the addresses: the devices that share an
    // address on their connection are kept out of polling (Unpolled, with a device note) and the
    // same message is shown for that connection, without waiting; every other device polls.
    void HoldOutDuplicateAddresses() const;

private:
    template <typename Pred>
    bool Any(Pred Test) const;

    QVector<TFormPModbus *> FItems;
    bool FChanging = false;
};
