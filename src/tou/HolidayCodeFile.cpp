/*
 * Keeps a set of holiday rules as one section of an INI file, one entry per key. The field's type
 * in the image's table decides whether an entry is handled as a number or as text, so the image
 * passed in must have all the keys of HolidayCodeFileKeys. Read and Write return false with a
 * message in Error when they fail, and leave Error alone otherwise.
 */
#include "tou/HolidayCodeFile.h"

#include "platform/MemIniFile.h"
#include "shell/settingsfile/SettingsImage.h"
#include "tou/TOUImageFields.h"

#include <QFileInfo>

namespace HolidayCodeFile {

namespace {

bool IsInteger(const TSettingsImage &Rules, const QString &Key)
{
    return Rules.FieldTable().Fields().at(Rules.IndexOf(Key)).Type == TSettingsFieldType::Integer;
}

}  // namespace

QString Filter()
{
    return QStringLiteral("Device Settings file (*.txt, *.pmt)|*.txt; *.pmt|Any file (*.*)|*.*");
}

QString DefaultExtension()
{
    return QStringLiteral("pmt");
}

QString WithDefaultExtension(const QString &FileName)
{
    // "rules" becomes "rules.pmt", while "rules.txt" stays. Whatever follows the last dot counts
    // as an extension, so "rules.v2" stays too.
    if (FileName.isEmpty() || !QFileInfo(FileName).suffix().isEmpty())
        return FileName;
    return FileName + QLatin1Char('.') + DefaultExtension();
}

bool Read(const QString &FileName, TSettingsImage &Rules, QString &Error)
{
    if (!QFileInfo(FileName).isFile()) {
        Error = QStringLiteral("The file \"%1\" cannot be read: it does not exist").arg(FileName);
        return false;
    }
    const TMemIniFile Ini(FileName);
    if (Ini.LoadFailed()) {
        Error = QStringLiteral("The file \"%1\" cannot be read: %2").arg(FileName, Ini.ErrorString());
        return false;
    }
    const QString Section = HolidayCodeFileSection();
    for (const QString &Key : HolidayCodeFileKeys()) {
        // An entry missing from the file overwrites the field as well: a number becomes 0, the
        // first item of its list, and a text becomes empty.
        if (IsInteger(Rules, Key))
            Rules.SetInt(Key, Ini.ReadInteger(Section, Key, 0));
        else
            Rules.SetStr(Key, Ini.ReadString(Section, Key, QString()));
    }
    return true;
}

bool Write(const QString &FileName, const TSettingsImage &Rules, QString &Error)
{
    TMemIniFile Ini(FileName);
    // A target that exists but cannot be loaded ends the write before any entry is set.
    if (Ini.LoadFailed()) {
        Error = QStringLiteral("The file \"%1\" cannot be read: %2").arg(FileName, Ini.ErrorString());
        return false;
    }
    const QString Section = HolidayCodeFileSection();
    for (const QString &Key : HolidayCodeFileKeys()) {
        if (IsInteger(Rules, Key))
            Ini.WriteInteger(Section, Key, Rules.Int(Key));
        else
            Ini.WriteString(Section, Key, Rules.Str(Key));
    }
    // The loop above only changes the copy in memory; the file itself is written here.
    if (!Ini.UpdateFile()) {
        Error = QStringLiteral("The file \"%1\" cannot be written: %2").arg(FileName, Ini.ErrorString());
        return false;
    }
    return true;
}

}  // namespace HolidayCodeFile
