#pragma once

#include "platform/EConvertError.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <limits>
#include <span>

class TSettingsImage;

// What the capture makes of a meter's word in a field, beyond what its page offers. A file
// brings what a window of the same model held, and that is what its meter sent: a code its
// page's list lacks, the zero words of a block the meter does not use. Such a value goes back to
// a meter as the word it came from, so an import takes it.
enum class TFieldSent {
    Page,         // nothing beyond the page's range: the capture maps the word into it
    Zero,         // the page's range and 0, what the zero word of an unused block reads as
    Word,         // any word as it is (0..65535): a code the page's list may lack
    WordLessOne,  // any word less one (-1..65534): a list counted from 1 by the meter
};

// The range of a number text whose bounds depend on the meter's ratios or set-up, which its
// writers check: any finite number.
inline constexpr double AnyFiniteNumber = std::numeric_limits<double>::max();

// What a field of a settings image may hold beyond what its register takes: the items of the
// list that edits it, or the range its page offers, and what a meter's word gives it. A series
// lists its limits as a table, a key of every Integer and number text field its file holds; the
// import of a device settings file checks every value against it before the window takes any.
struct TFieldLimit
{
    const char *Key;                  // "%1" numbered From..To, as the field tables write runs
    double Min = 0;                   // an Integer field's codes, or a number text's range
    double Max = 0;
    const char *Choices = nullptr;    // a list holding its item's text: the items, blank-separated
    int From = 0;
    int To = 0;
    int Inner = 0;                    // "%2" numbered 1..Inner within each of From..To
    TFieldSent Sent = TFieldSent::Page;
    bool Text = false;                // a text its writers check (length, characters, form)
    const char *Default = nullptr;    // what an empty value reads as; else 0, or Min above 0
};

namespace SettingsFieldLimits {

// Raises nothing for no errors, the one error as it is, or one error naming them all, each
// message after the other ("A: ...; B: ...").
void RaiseAll(const QList<EConvertError> &Errors);

// Checks every field Limits names in Image: an Integer field's code within Min..Max or what
// Sent adds; a text one of Choices (ignoring case, as the list selects it) or a finite number
// within the same, written with either decimal separator (brought to this computer's in Image)
// and a unit after it allowed. A value Held holds in the same field passes whatever it is: a
// code or number the meter itself sent stays. Raises EConvertError naming every value that
// fails, one "Key: 'Value' is out of range (Low..High)" or "... is not one of ..." each, the
// range the widest the key takes.
void Check(TSettingsImage &Image, const TSettingsImage &Held, std::span<const TFieldLimit> Limits);

// Gives every number or list text of Limits among Keys that Image holds empty its default: an
// empty value of a file reads as the key's default.
void FillEmpty(TSettingsImage &Image, std::span<const TFieldLimit> Limits, const QStringList &Keys);

// Of a window's own file, which holds what its meter sent: every number text or code Limits
// names that is no number, or lies beyond anything a meter's word gives, takes its key's default.
// Each is told: "Key: 'Text' is not a valid number; Default was taken".
QStringList DefaultUnreadable(TSettingsImage &Image, std::span<const TFieldLimit> Limits);

// The limit of Limits that names Key (a key of a run when its number lies in From..To), or null.
const TFieldLimit *Find(std::span<const TFieldLimit> Limits, const QString &Key);

}  // namespace SettingsFieldLimits
