#pragma once

#include "comm/poller/SettingsImport.h"
#include "shell/settingsfile/SettingsFieldLimits.h"

#include <QString>

class TFormOstrelinForm;

// The device settings file (".pmt") of a classic meter: the section "Ostrelin" with the 73 keys
// of the settings image in file order (OstrelinFileKeys). The file carries no password: the
// export writes none and deletes one an older file holds; the import takes one only where the
// file has it. The address is written but never read back. Part of the Ostrelin device-logic
// form.
extern const QString OstrelinSection;   // "Ostrelin"

class TOstrelinSettingsFile
{
public:
    // The limits every value of the file is checked against, a key of each Integer and number
    // text field it holds.
    static std::span<const TFieldLimit> OstrelinFileLimits();
    // Loads the section into the image. A missing or unreadable file, one without Ostrelin
    // settings, or one with a value the pages' lists and ranges or the writers would refuse, is
    // reported and changes nothing: then false. Keys the section lacks take their defaults.
    bool ImportOstrelinSettings(const QString &FileName, TSettingsImport &Import);
    // Writes the image into FileName, keeping the file's other sections and keys. Raises
    // std::runtime_error when the file cannot be read or written; the old file then stays.
    void ExportOstrelinSettings(const QString &FileName);

private:
    TFormOstrelinForm &Form();
};
