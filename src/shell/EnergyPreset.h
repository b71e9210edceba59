#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class TEnergyLabel;
class TFormDeviceLogic;

// The preset of an energy value the user clicked on a reading page, as both device families do
// it: the device's password gate, then the input box offering the label's value without its
// unit, then the requests the family builds from the typed text go to the command queue.
namespace EnergyPreset {

// The value offered for editing: the label's text before its unit (" k..."); a text without a
// unit whole.
QString OfferedText(const QString &LabelText);

// The write of a 32-bit raw value into the register pair at Register, high word first.
QString PairWrite(int Register, qint32 Raw);

// Builds the requests of a typed text; raises EConvertError for a text it cannot write.
using TRequestBuilder = std::function<QStringList(const QString &Typed)>;

// Gate, input box, Requests. Cancel queues nothing; a conversion error shows its message in an
// "Error" box and queues nothing. Returns whether requests were queued.
bool Run(TFormDeviceLogic *Device, const TEnergyLabel *Label, const TRequestBuilder &Requests);

}  // namespace EnergyPreset
