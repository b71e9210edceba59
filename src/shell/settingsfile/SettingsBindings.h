#pragma once

#include "platform/DateTime.h"

#include <QString>

#include <span>

class QComboBox;
class QWidget;

// Settings pages copy most of their controls to and from the settings image by a table: one row
// per control, naming the field that holds its value and how the control holds it. The image is
// reached through TSettingsFields, so the same tables and walkers serve every series.

enum class TFieldHold {
    Text,        // an edit's text (an address edit's IPText, blanks kept); a drop-down
                 // list's item text, selected by the first item equal
                 // to the field ignoring case (none: no selection, which keeps the field)
    ItemIndex,   // a radio group's or drop-down list's item index; no choice keeps the field
    Checked,     // a check box
    TimeOfDay,   // a time picker's time of day (a Time field, whole seconds); a picker left
                 // at the time it was loaded with keeps the field as it was
};

struct TFieldBinding
{
    const char *Control;
    const char *Field;
    TFieldHold Hold;
};

// A settings image as a page sees it: texts, item indexes and flags by field key.
class TSettingsFields
{
public:
    virtual ~TSettingsFields() = default;
    virtual QString Text(const QString &Key) const = 0;
    virtual int Index(const QString &Key) const = 0;
    virtual bool Flag(const QString &Key) const = 0;
    virtual TDateTime Time(const QString &Key) const = 0;
    virtual void SetText(const QString &Key, const QString &Value) = 0;
    virtual void SetIndex(const QString &Key, int Value) = 0;
    virtual void SetFlag(const QString &Key, bool Value) = 0;
    virtual void SetTime(const QString &Key, TDateTime Value) = 0;
};

// The fields into the page's controls, and the controls' values into the fields. Controls the
// page does not have are passed over. A list that shows no choice because its field holds a code
// it has no item for (one the meter knows and the page does not offer) leaves the field as it
// is, so that a page stored untouched gives the meter its own code back and is never refused
// for it; a list with no choice over a code it has stores none (-1, "").
void LoadFieldBindings(QWidget *Page, std::span<const TFieldBinding> Bindings,
                       const TSettingsFields &Fields);
void StoreFieldBindings(const QWidget *Page, std::span<const TFieldBinding> Bindings,
                        TSettingsFields &Fields);

// Whether a radio group or a drop-down list the user cannot type into shows no choice.
bool ShowsNoChoice(const QWidget *Control);

// Selects the first item equal to Text ignoring case; no item is: no selection.
void SelectComboText(QComboBox *Combo, const QString &Text);
