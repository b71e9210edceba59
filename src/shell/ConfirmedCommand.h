#pragma once

#include <QStringList>

class TFormDeviceLogic;

// A command a page sends to the meter at the user's word: the device's password gate first,
// then Question in a "Confirm" box with Yes and No; on Yes the requests go to the device's
// command queue in their order. Returns whether they were queued; a refused gate or No queues
// nothing.
bool RunConfirmedCommand(TFormDeviceLogic *Device, const QString &Question,
                         const QStringList &Requests);
