#pragma once

#include <QStringList>

class QLabel;
class TFormDeviceLogic;

// The caption most families ask their commands' questions under.
inline const char *const ConfirmCaption = "Confirm";

// Question in a box with Caption, Yes and No: whether Yes was pressed.
bool ConfirmCommand(const QString &Question, const char *Caption = ConfirmCaption);

// A command a page sends to the meter at the user's word: the device's password gate first,
// then Question in a box with Caption, Yes and No; on Yes the requests go to the device's
// command queue in their order. Returns whether they were queued; a refused gate or No queues
// nothing.
bool RunConfirmedCommand(TFormDeviceLogic *Device, const QString &Question,
                         const QStringList &Requests, const char *Caption = ConfirmCaption);

// The switch of relay 1 or 2 (coil 0 or 1) from what its label shows: "off" when the label
// shows "ON", "on" for anything else (also an empty label before the first answer).
QString RelaySwitchQuestion(int Relay, const QString &LabelText);
QString RelaySwitchWrite(int Relay, const QString &LabelText);
// The switch as a confirmed command; nothing without a device or a label.
void SwitchRelay(TFormDeviceLogic *Device, int Relay, const QLabel *Label,
                 const char *Caption = ConfirmCaption);
