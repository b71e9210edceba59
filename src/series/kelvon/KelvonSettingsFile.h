#pragma once

#include "comm/poller/SettingsImport.h"
#include "shell/settingsfile/SettingsFieldLimits.h"
#include "shell/settingsfile/SettingsFileSections.h"

#include <QString>
#include <QVector>

class TFormKelvonForm;

// The device settings file (".pmt") of a Kelvon meter: the section of the line in use, "Kelvon A"
// or "Kelvon B", walked as a table of keys over the settings image; the other line's section and
// every other section stay as they are. The file carries no password (the export deletes one
// the section holds; the import takes one only where the section has it), and the address is
// written but never read back. Part of the Kelvon device-logic form.
class TKelvonSettingsFile
{
public:
    // "Kelvon A" or "Kelvon B" for the line.
    static QString KelvonSectionName(int Model);
    // The section of the line and its keys in file order.
    static TSettingsFileSection KelvonFileSection(int Model);
    // The limits every value of the line's section is checked against, a key of each Integer
    // and number text field it holds.
    static std::span<const TFieldLimit> KelvonFileLimits(int Model);

    // Loads the line's section into the image. A missing or unreadable file, one without the
    // line's section, or one with a value the line's lists and ranges or its writers would
    // refuse, is reported and changes nothing: then false. Dates and times are also taken as
    // the day numbers and day fractions the earlier program wrote.
    bool ImportKelvonSettings(const QString &FileName, TSettingsImport &Import);
    // Writes the line's section; raises std::runtime_error when the file cannot be read or
    // written (the old file then stays).
    void ExportKelvonSettings(const QString &FileName);

private:
    TFormKelvonForm &Form();
};
