/*
 * Keeps a connection's FList and its place in FItems in step, so that a connection is listed in
 * one list at most, and answers questions over the whole list. The predicates share Any, which
 * holds back its answer while the list is changing. CheckAddresses and HoldOutDuplicateAddresses
 * are two ways to meet duplicate addresses: the first refuses, the second marks the devices
 * concerned and carries on.
 */
#include "comm/poller/ConnectionList.h"

#include "comm/poller/DeviceWindow.h"
#include "comm/poller/frmPModbus.h"
#include "platform/Prompt.h"

#include <algorithm>

TConnectionList::~TConnectionList()
{
    for (TFormPModbus *Connection : std::as_const(FItems))
        Connection->FList = nullptr;
}

void TConnectionList::Add(TFormPModbus *Connection)
{
    // The other list's Remove sets FList to nullptr, so it has to run before FList is pointed at
    // this list.
    if (Connection->FList && Connection->FList != this)
        Connection->FList->Remove(Connection);
    Connection->FList = this;
    // A connection added twice keeps its one entry and its place in the order.
    if (!FItems.contains(Connection))
        FItems.append(Connection);
}

void TConnectionList::Remove(TFormPModbus *Connection)
{
    FItems.removeAll(Connection);
    // A connection that belongs to another list keeps its pointer when this list is asked to
    // remove it.
    if (Connection->FList == this)
        Connection->FList = nullptr;
}

TFormPModbus *TConnectionList::Find(const QString &Name) const
{
    for (TFormPModbus *Connection : FItems) {
        if (Connection->ConnectionName == Name)
            return Connection;
    }
    return nullptr;
}

template <typename Pred>
bool TConnectionList::Any(Pred Test) const
{
    // FChanging is tested first, so no connection is touched while the list is being altered. An
    // empty list gives false.
    return !FChanging && std::any_of(FItems.begin(), FItems.end(), Test);
}

bool TConnectionList::HasConnections() const
{
    return !FChanging && !FItems.isEmpty();
}

bool TConnectionList::AnyStarted() const
{
    return Any([](const TFormPModbus *C) { return C->Started; });
}

bool TConnectionList::AnyHasDevices() const
{
    return Any([](const TFormPModbus *C) { return !C->Devices.isEmpty(); });
}

bool TConnectionList::AnyPolling() const
{
    return Any([](const TFormPModbus *C) { return C->IsCommunicating(); });
}

bool TConnectionList::AnyLoggingDeviceConnected() const
{
    return Any([](const TFormPModbus *C) { return C->IsLogging(); });
}

namespace {

const QString NotPolledForAddress = QStringLiteral("Not polled: its address");

void ReportDuplicateAddresses(const TFormPModbus *Connection)
{
    Prompt::message(QStringLiteral("Error"),
                    QStringLiteral("Device address in '%1' does not allow duplicates")
                        .arg(Connection->ConnectionName),
                    PromptIcon::Error);
}

}  // namespace

bool TConnectionList::CheckAddresses() const
{
    for (const TFormPModbus *Connection : FItems) {
        if (!Connection->AllAddressesDistinct()) {
            ReportDuplicateAddresses(Connection);
            return false;
        }
    }
    return true;
}

void TConnectionList::HoldOutDuplicateAddresses() const
{
    for (const TFormPModbus *Connection : FItems) {
        const QVector<IDeviceWindow *> Sharing = Connection->DevicesSharingAnAddress();
        for (IDeviceWindow *Device : Connection->Devices) {
            // Assigned in both directions: a device whose address has become distinct since the
            // last call is polled again.
            Device->Unpolled = Sharing.contains(Device);
            // The old note goes first because AddDeviceNote only skips an identical text: after a
            // change from address 5 to 7, the note about 5 would otherwise stay beside the new
            // one. Removal matches by prefix, so the note must begin with NotPolledForAddress.
            Device->RemoveDeviceNotes(NotPolledForAddress);
            if (Device->Unpolled)
                Device->AddDeviceNote(QStringLiteral("%1 %2 is used by another device of '%3'")
                                          .arg(NotPolledForAddress)
                                          .arg(Device->DevAddr)
                                          .arg(Connection->ConnectionName));
        }
        if (!Sharing.isEmpty())
            ReportDuplicateAddresses(Connection);
    }
}
