#pragma once

#include <QString>

#include <span>

class TSettingsImage;

// What a field of a settings image may hold beyond what its register takes: the items of the
// list that edits it, or the range its page offers. A series lists its limits as a table; the
// import of a device settings file checks every value against it before the window takes any.
struct TFieldLimit
{
    const char *Key;                  // "%1" numbered From..To, as the field tables write runs
    double Min = 0;                   // an Integer field's codes, or a number text's range
    double Max = 0;
    const char *Choices = nullptr;    // a list holding its item's text: the items, blank-separated
    int From = 0;
    int To = 0;
};

namespace SettingsFieldLimits {

// Checks every field Limits names in Image: an Integer field's code within Min..Max; a text
// that is not empty one of Choices (ignoring case, as the list selects it) or a number within
// Min..Max, written with either decimal separator (brought to this computer's in Image). A
// value Held holds in the same field passes whatever it is: a code or number the meter itself
// sent stays. Raises EConvertError "Key: 'Value' is out of range (Min..Max)" or "... is not one
// of ..." for the first value that fails.
void Check(TSettingsImage &Image, const TSettingsImage &Held, std::span<const TFieldLimit> Limits);

}  // namespace SettingsFieldLimits
