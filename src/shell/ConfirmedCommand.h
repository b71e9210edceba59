#pragma once

#include <QStringList>

class QLabel;
class TFormDeviceLogic;

// A command a page sends to the meter at the user's word: the device's password gate first,
// then Question in a "Confirm" box with Yes and No; on Yes the requests go to the device's
// command queue in their order. Returns whether they were queued; a refused gate or No queues
// nothing.
bool RunConfirmedCommand(TFormDeviceLogic *Device, const QString &Question,
                         const QStringList &Requests);

// The switch of relay 1 or 2 (coil 0 or 1) from what its label shows: "off" when the label
// shows "ON", "on" for anything else (also an empty label before the first answer).
QString RelaySwitchQuestion(int Relay, const QString &LabelText);
QString RelaySwitchWrite(int Relay, const QString &LabelText);
// The switch as a confirmed command; nothing without a device or a label.
void SwitchRelay(TFormDeviceLogic *Device, int Relay, const QLabel *Label);
