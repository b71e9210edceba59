#pragma once

#include <QStringList>

#include <span>

class QLabel;
class QWidget;
class TFormKelvonForm;

// The commands of the Kelvon reading pages: each a button that, after the device's password
// gate and the user's Yes to its question, queues its write; the page's poll reads the result.
struct TKelvonPageCommand
{
    const char *Button;
    const char *PageClasses;   // blank-separated
    const char *Question;
    const char *Request;
};
std::span<const TKelvonPageCommand> KelvonPageCommands();

// Connects each command button the page has (by name) to its command.
void ConnectKelvonCommands(QWidget *Page, TFormKelvonForm *Device);

// Presets of an energy or charge value from the label that shows it: the typed value in
// hundredths, high word first, into the register pair at Register. A value that does not read
// or does not fit the pair is refused with the conversion message and queues nothing.
QString KelvonPresetWrite(quint16 Register, const QString &Text);
void PresetKelvonEnergy(TFormKelvonForm *Device, const QLabel *Label, quint16 Register);
void PresetKelvonCharge(TFormKelvonForm *Device, const QLabel *Label, quint16 Register);
