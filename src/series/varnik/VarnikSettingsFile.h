#pragma once

#include "comm/poller/SettingsImport.h"
#include "shell/settingsfile/SettingsFieldLimits.h"
#include "shell/settingsfile/SettingsFileSections.h"

#include <QString>
#include <QStringList>

class TFormVarnikForm;

// The device settings file (".pmt") of a Varnik meter: the whole settings image as an ini file
// of seven sections, keys named after the image's fields. Files carry no passwords: the export
// leaves the three password keys out and deletes them from a file it rewrites; the import takes
// one only where a file has it. The Modbus address is written but never read back. Sections and
// keys of other series in a rewritten file stay as they were. Part of the Varnik device-logic
// form.
class TVarnikSettingsFile
{
public:
    // "Varnik" for the plain model, "VarnikA" for models A, B and C (also their data-log section).
    QString ModelSectionName() const;

    // Section names in file order, and the keys of a section in file order (the model's section
    // by ModelSectionName(); the data-log keys follow its own keys for models A, B and C).
    QStringList VarnikFileSections() const;
    static QStringList VarnikFileKeys(int Section);
    // The two together, as the shared file walk takes them.
    QVector<TSettingsFileSection> VarnikFileLayout() const;
    // The limits every value of the file is checked against, a key of each Integer and number
    // text field it holds.
    static std::span<const TFieldLimit> VarnikFileLimits();

    // Loads FileName into the image, the data-log register lists and the logging channel
    // descriptors. A missing or unreadable file, one without this model's settings (a plain
    // Varnik file for models A, B and C too), or one holding a value the settings writers would
    // refuse, is reported and changes nothing: then false. Decimal numbers are read with either
    // decimal separator.
    bool ImportVarnikSettings(const QString &FileName, TSettingsImport &Import);

    // Writes the image into FileName, keeping what the file holds of other series. Raises
    // std::runtime_error when the file cannot be read or written; the old file then stays.
    void ExportVarnikSettings(const QString &FileName);

    // The logging channels' texts from the image's pulse and analog inputs (after an import, and
    // after an input page stored its controls); a channel whose input counts nothing, or whose
    // module is not fitted, has no name.
    void RefreshChannelDescriptors();

private:
    TFormVarnikForm &Form();
    const TFormVarnikForm &Form() const;
};
