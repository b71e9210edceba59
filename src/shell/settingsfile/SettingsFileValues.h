#pragma once

#include "shell/settingsfile/SettingsFieldTable.h"

#include <QString>

// The values of a device settings file as texts, field type by field type. What is written
// reads back the same on any computer in any locale; a text that does not read in its field's
// form raises EConvertError naming the key and the text, so an import never turns a damaged
// value into a default without a word.
namespace SettingsFileValues {

// Dates and times in ISO 8601 ("2024-06-01", "13:04:05"), which no locale reads otherwise.
QString DateText(TDateTime Value);
QString TimeText(TDateTime Value);

// A date or time in ISO 8601 ("2024-06-01"; "12:30:00" or "12:30"), as the number the earlier
// program wrote (whole days since 1899-12-30, a time as the fraction of a day below 1: "46370",
// "0.25", either decimal separator), or in the regional form files were written in before:
// this computer's, then the C locale's month names ("1 Jun 2024") and a 12-hour clock
// ("1:04:05 PM").
bool TryReadDate(const QString &Text, TDateTime &Value);
// Whether Text is a date of numbers alone that reads both ways round ("03/04/2024": day and
// month both 12 or less and not the same), which TryReadDate takes in this computer's order.
bool ReadsBothWays(const QString &Text);
bool TryReadTime(const QString &Text, TDateTime &Value);

// The text of a value of Field, and the value of a text: integers and flags as decimal or
// hexadecimal integers, decimal numbers with either decimal separator, dates and times as
// above; raises EConvertError "Key: 'Text' is not ...".
QString Format(const TSettingsFieldInfo &Field, const TSettingsValue &Value);
TSettingsValue Parse(const TSettingsFieldInfo &Field, const QString &Text);

// Texts a line of the file cannot keep as they are, as a meter's words may give them: one with
// a control character (the file would no longer read as text) or a blank at either end (the
// reader strips it). Such a text goes readable under its key, each control character as "?" and
// its ends trimmed, and exactly under its exact key, every control character, blank and "%" as
// "%" and the two hexadecimal digits of its code. Any other text is written as itself and has no
// exact key, as files always had (an address in its mask form too, whose blanks the series
// puts back), and a file without one reads as it always did.
bool KeepsText(const QString &Text);
QString ReadableText(const QString &Text);
QString ExactKey(const QString &Key);
QString ExactText(const QString &Text);
// The text an exact key's value holds; a null text when the value is not of that form or
// holds a NUL (which no meter's text holds).
QString TextOfExact(const QString &Value);

}  // namespace SettingsFileValues
