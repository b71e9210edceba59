#pragma once

#include "comm/poller/SettingsImport.h"
#include "shell/settingsfile/SettingsFieldLimits.h"
#include "shell/settingsfile/SettingsFileSections.h"

#include <QString>
#include <QVector>

class TFormTesmoForm;
class TMemIniFile;

// The sections of a Tesmo device settings file: "Tesmo C" with "Tesmo_PulseInput" for the
// meters from firmware "2.01" and every Tesmo C and Tesmo D; "Tesmo" for Tesmo A and Tesmo B
// below "2.01".
extern const QString TesmoCSection;        // "Tesmo C"
extern const QString TesmoSection;         // "Tesmo"
extern const QString TesmoPulseSection;    // "Tesmo_PulseInput"

// The main section for the configured model (TTesmoModel) and the meter's firmware text.
// Before the meter has answered (empty firmware) a Tesmo A or Tesmo B cannot tell its register
// map: it takes "Tesmo C" when the file holds Tesmo C settings (FileHoldsTesmoC), so the
// settings a newer meter saved, its pulse inputs among them, come back at every start.
QString TesmoSectionRule(int Model, const QString &Firmware, bool FileHoldsTesmoC);

// The device settings file (".pmt") of a Tesmo meter, walked as tables of keys over the settings
// image. Files carry no passwords: the export leaves the three password keys out and deletes
// those an older file still holds; the import takes one only where a file has it. The address
// is written but never read back. Part of the Tesmo device-logic form.
class TTesmoSettingsFile
{
public:
    // The sections written and read with Section, and their keys in file order. The keys only
    // meters from "3.01" have are there only at such a firmware.
    static QVector<TSettingsFileSection> TesmoFileLayout(const QString &Section,
                                                         const QString &Firmware);
    // Whether the section of a file holds settings of its own (the holiday codes that other
    // series' files and holiday-code files keep in "Tesmo C" do not count).
    static bool HoldsTesmoSettings(const TMemIniFile &Ini, const QString &Section);
    // The limits every value of the file is checked against, a key of each Integer and number
    // text field it holds.
    static std::span<const TFieldLimit> TesmoFileLimits();

    // Loads FileName into the image and rebuilds the pulse-input channels. A missing or
    // unreadable file, one without the settings of the section the rule picks, or one with a
    // value the pages' lists and ranges or the writers would refuse, is reported and changes
    // nothing: then false. Keys the file lacks take their defaults.
    bool ImportTesmoSettings(const QString &FileName, TSettingsImport &Import);

    // Writes the image into FileName, keeping what the file holds of other sections. Raises
    // std::runtime_error when the file cannot be read or written; the old file then stays.
    void ExportTesmoSettings(const QString &FileName);

private:
    QString SectionFor(const TMemIniFile &Ini) const;
    TFormTesmoForm &Form();
    const TFormTesmoForm &Form() const;
};
