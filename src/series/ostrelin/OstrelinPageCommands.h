#pragma once

#include <QDateTime>
#include <QStringList>

#include <span>

class QLabel;
class QWidget;
class TFormOstrelinForm;

// The commands of the Ostrelin reading pages: each a button that, after the device's password
// gate and the user's Yes to its question, queues its write; the page's poll reads the result.
struct TOstrelinPageCommand
{
    const char *Button;
    const char *PageClass;
    const char *Question;
    const char *Request;
    const char *Caption;   // of the question's box
};
std::span<const TOstrelinPageCommand> OstrelinPageCommands();

// These meters ask their relay switches, max/min reset and clock setting under "Prompt".
inline const char *const OstrelinPromptCaption = "Prompt";

// Connects each command button the page has (by name) to its command.
void ConnectOstrelinCommands(QWidget *Page, TFormOstrelinForm *Device);

// The energy pair at 0x0156 + Offset set to the typed kWh or kvarh, high word first. A text that
// is no number, is negative or does not fit the unsigned pair raises EConvertError.
QString OstrelinEnergyPresetWrite(const TFormOstrelinForm &Device, int Offset, const QString &Text);
// The click on an energy value label of that offset: gate, input box, write.
void PresetOstrelinEnergy(TFormOstrelinForm *Device, const QLabel *Label, int Offset);

// The clock write of a date and time chosen on the page: year, month, day, hour, minute, second
// at 0x032A.
QString OstrelinCustomClockWrite(const QDate &Date, const QTime &Time);
