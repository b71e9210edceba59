#pragma once

#include <QString>

class TFormDeviceLogic;

// Checks that a settings writer makes before it queues anything, the same for every family
// whose General block carries the meter password and the Modbus address.
namespace DeviceWriteChecks {

// The address text of the image as a number 1..247; otherwise the message "Invalid device
// address" (caption "Prompt") and -1.
int CheckedAddress(const QString &AddressText);

// The password word the meter takes: over a network the one the gate read from the meter, on a
// serial link the image's. Raises EConvertError naming the field, never its value, when it is
// not a number 0..9999.
quint16 PasswordWord(const TFormDeviceLogic &Device, const QString &ImagePassword);

// The meter password word Word as read: kept by the gate in the device's DevicePassword as four
// digits, and the text the settings image takes, which over a network is none, so that no page,
// file or export of a network device ever carries it.
QString CapturedPassword(TFormDeviceLogic &Device, quint16 Word);

}  // namespace DeviceWriteChecks
