#pragma once

#include "shell/SettingsFieldTable.h"

#include <QString>

// The values of a device settings file as texts, field type by field type. Whatever is written
// reads back in the same locale, the C locale included; a text that does not read in its field's
// form raises EConvertError naming the key and the text, so an import never turns a damaged
// value into a default without a word.
namespace SettingsFileValues {

// Dates in the regional short form and times in the regional long form, unless that form does
// not read back here (a locale whose digits or words the reader does not take): then
// "yyyy-MM-dd" and "HH:mm:ss".
QString DateText(TDateTime Value);
QString TimeText(TDateTime Value);

// A date or time in the regional form, in ISO 8601 ("2024-06-01"; "12:30:00" or "12:30"), or as
// the number the earlier program wrote: whole days since 1899-12-30, a time as the fraction of
// a day below 1 ("46370", "0.25", either decimal separator).
bool TryReadDate(const QString &Text, TDateTime &Value);
bool TryReadTime(const QString &Text, TDateTime &Value);

// The text of a value of Field, and the value of a text: integers and flags as decimal or
// hexadecimal integers, decimal numbers with either decimal separator, dates and times as
// above; raises EConvertError "Key: 'Text' is not ...".
QString Format(const TSettingsFieldInfo &Field, const TSettingsValue &Value);
TSettingsValue Parse(const TSettingsFieldInfo &Field, const QString &Text);

}  // namespace SettingsFileValues
