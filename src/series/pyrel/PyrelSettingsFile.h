#pragma once

#include "comm/poller/SettingsImport.h"
#include "platform/DateTime.h"
#include "shell/settingsfile/SettingsFieldLimits.h"
#include "shell/settingsfile/SettingsFileSections.h"

#include <QString>
#include <QVector>

class TFormPyrelForm;
class TPyrelSettings;

extern const QString PyrelSection;   // "Pyrel"

// The device settings file (".pmt") of a Pyrel meter: the section "Pyrel" with a key for every
// field of the settings image, in image order (383 keys), each in the form its field's type
// gives it; times and dates in ISO 8601, which reads the same on any computer. The
// file carries no password: the export writes none and deletes one an older file holds; the
// import takes one only where the file has it. The address is written but never read back.
// Part of the Pyrel device-logic form.
class TPyrelSettingsFile
{
public:
    // The one section and its keys, in file order.
    static QVector<TSettingsFileSection> PyrelFileLayout();
    // The limits every value of the file is checked against, a key of each Integer and number
    // text field it holds.
    static std::span<const TFieldLimit> PyrelFileLimits();
    // A voltage eligibility date that was never set (day 0) becomes 1 January 2000, so that a
    // file and the meter always get a date the meter takes.
    static void ApplyZeroDateRule(TPyrelSettings &Image);
    // That date: 1 January 2000.
    static TDateTime UnsetDateSubstitute();

    // Loads the section into the image. A missing or unreadable file, one without Pyrel
    // settings, or one with a value the writers would refuse is reported and changes nothing:
    // then false. Keys the section lacks take their defaults.
    bool ImportPyrelSettings(const QString &FileName, TSettingsImport &Import);
    // Writes the image into FileName after the zero-date rule (whose dates stay in the image),
    // keeping the file's other sections and keys. Raises std::runtime_error when the file
    // cannot be read or written; the old file then stays.
    void ExportPyrelSettings(const QString &FileName);

private:
    TFormPyrelForm &Form();
};
