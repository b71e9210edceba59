#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QLabel;
class TFormDeviceLogic;

// Presetting an energy register from the value label that shows it, the flow every series'
// energy pages share.
namespace EnergyPreset {

// The value offered for editing: the label's text up to its unit (the first UnitStart); a text
// without one stays whole.
QString PresetText(const QString &LabelText, const QString &UnitStart = QStringLiteral(" k"));

// The input box of a preset, and where the unit of the label's text begins.
struct TPresetBox
{
    QString Caption = QStringLiteral("Initializing energy (Are you sure?)");
    QString Prompt = QStringLiteral("Please input new value: (kWh/kvarh/kVAh)");
    QString UnitStart = QStringLiteral(" k");
};

// The write of a 32-bit count into the pair at Register: two registers, four data bytes, high
// word first.
QString PairWrite(quint16 Register, qint32 Raw);

// The click on an energy label: the device's password gate, the input box with the label's
// value, then the requests Requests makes of the typed text queued in their order. A refused
// gate or Cancel sends nothing; a text Requests refuses (EConvertError) shows the conversion
// error and sends nothing.
void Run(TFormDeviceLogic *Device, const QLabel *Label,
         const std::function<QStringList(const QString &Text)> &Requests,
         const TPresetBox &Box = TPresetBox());

}  // namespace EnergyPreset
