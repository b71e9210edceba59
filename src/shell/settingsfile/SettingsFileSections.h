#pragma once

#include "comm/poller/SettingsImport.h"
#include "shell/settingsfile/SettingsFieldLimits.h"
#include "shell/settingsfile/SettingsImage.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <initializer_list>
#include <span>

class TMemIniFile;

// One section of a device settings file (".pmt"): its name and the keys of the image fields it
// holds, in file order.
struct TSettingsFileSection
{
    QString Name;
    QStringList Keys;
};

// The device settings file of every series as tables: each series lists its sections and their
// keys, and these walk them over its settings image, each key by the type its field table gives
// it (SettingsFileValues). The rules are the same for all series: a file never holds a password
// (the export leaves the password keys out), yet a password key an older file holds is still
// taken; the Modbus address is written but never read back, so a file never moves a window to
// another address; a missing value reads as its type's default (a decimal number as its field's
// initial value, a date as 1 January 2000); a text its line cannot keep (a meter's control
// characters, blanks at its ends) also goes exactly under its exact key (SettingsFileValues::
// KeepsText); other sections and keys of the file stay. An import
// takes a file whole or not at all: a value that does not read in its form, lies beyond its
// field's limits or would be refused by the writers refuses the file, naming its key.
namespace SettingsFileSections {

// Keys of the fields of Groups that a file holds, in image order.
QStringList GroupKeys(const TSettingsFieldTable &Table, std::initializer_list<TSettingsGroupId> Groups);
// Runs of one suffix per input, suffix after suffix: "DI1_Name", "DI2_Name", .., "DI1_Unit", ..
QStringList InputKeys(const QStringList &Inputs, std::initializer_list<const char *> Suffixes);

// Writes every key of Sections from Image, the passwords left out.
void Write(TMemIniFile &Ini, const TSettingsImage &Image, const QVector<TSettingsFileSection> &Sections);
// Reads every key of Sections into Image but the address; a password only where the file has it.
// An empty value reads as its type's default, its key added to Empty when given. Raises
// EConvertError naming every key whose value does not read in its field's form. With an Import,
// what was read otherwise than it stands goes into it (and, of a window's own file, a date or
// time that reads in no form takes its default there instead of refusing the file).
// A key of the sections the file lacks goes into the Import's Missing (not of a window's own
// file). An exact key is taken only for a free text, not for one Limits names as a number or list.
void Read(const TMemIniFile &Ini, TSettingsImage &Image, const QVector<TSettingsFileSection> &Sections,
          QStringList *Empty = nullptr, TSettingsImport *Import = nullptr,
          std::span<const TFieldLimit> Limits = {});

// The series' own checks of the image a file brought: the writers' encodings over it
// (TRegisterEncoder::ForImport), raising EConvertError naming the first field they refuse.
using TImportCheck = std::function<void()>;

// Reads Sections of Ini into Image, a copy of the window's image Held, and checks every value:
// its form, then its field's Limits (a value Held holds passes; a number or list text the
// file holds empty first takes its key's default), then Check. The values refused are reported, every one of a
// step that refuses some ("The device settings file ... was not loaded: Key: ...; Key: ..."),
// and give false: the caller then leaves the window's image as it is. A text longer than any
// setting holds is refused too. Of a window's own file (Import.Own) only the form is held to
// (a number text or code that is no number, or beyond a meter's word, takes its default), and
// what took its default is left in Import.Defaulted for the caller to tell; another file's
// dates read in this computer's order are told in a box, and the keys it lacked (which took
// their defaults) are left in Import.Missing.
bool ReadChecked(const TMemIniFile &Ini, TSettingsImage &Image, const TSettingsImage &Held,
                 const QVector<TSettingsFileSection> &Sections, std::span<const TFieldLimit> Limits,
                 const TImportCheck &Check, TSettingsImport &Import);

// What an import tells of the keys Missing from its file: how many, and the first few.
QString MissingKeysText(const QStringList &Missing);

// Deletes Keys from each of Sections (a password an older version wrote).
void DeleteKeys(TMemIniFile &Ini, const QStringList &Sections, const QStringList &Keys);
// Whether Section holds at least one of Keys.
bool HoldsAnyKey(const TMemIniFile &Ini, const QString &Section, const QStringList &Keys);

// The reader trims the blanks that align an address text's octets ("  1.  2.  3.  4"); this puts
// them back, filling each text of Keys on the left to 15 characters.
void PadAddressTexts(TSettingsImage &Image, const QStringList &Keys);

// An export's file, loaded; raises std::runtime_error when it exists but cannot be read.
void CheckExportLoaded(const TMemIniFile &Ini);
// Saves an export; raises std::runtime_error when it cannot be written (the old file stays).
void SaveExport(TMemIniFile &Ini);
// For an import: a missing or unreadable file is reported ("Error") and gives false.
bool CheckImportLoaded(const TMemIniFile &Ini);
// Reports why an import is refused, in the words every series uses.
void ReportImportError(const QString &Text);

}  // namespace SettingsFileSections
