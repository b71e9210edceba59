/*
 * Copies values between settings fields and the controls of a page, following a table that pairs a
 * control's name with a field and the way it is held. LoadFieldBindings fills the controls and
 * StoreFieldBindings writes them back, each passing over rows whose control the page lacks. The
 * two are not exact mirrors: storing leaves a field alone where its control cannot show the value
 * in full, as with a code the list has no item for or a time finer than a second. A page should be
 * loaded before it is stored, or its controls' initial values overwrite the fields.
 */
#include "shell/settingsfile/SettingsBindings.h"

#include "platform/RadioGroup.h"
#include "shell/controls/IPAddressEdit.h"
#include "shell/settingsfile/SettingsRefusal.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QTimeEdit>

// A radio group or a list the user cannot type into that shows no item: a code it lacks, or
// none yet. A list the user may type into shows what was typed.
bool ShowsNoChoice(const QWidget *Control)
{
    if (auto *Group = qobject_cast<const TRadioGroup *>(Control))
        return Group->ItemIndex() < 0;
    if (auto *Combo = qobject_cast<const QComboBox *>(Control))
        return Combo->currentIndex() < 0 && !Combo->isEditable();
    return false;
}

namespace {

void LoadText(QWidget *Control, const QString &Text)
{
    if (auto *Address = qobject_cast<TIPAddressEdit *>(Control))
        Address->SetIPText(Text);
    else if (auto *Edit = qobject_cast<QLineEdit *>(Control))
        Edit->setText(Text);
    else if (auto *Combo = qobject_cast<QComboBox *>(Control))
        SelectComboText(Combo, Text);
}

QString StoredText(const QWidget *Control)
{
    if (auto *Address = qobject_cast<const TIPAddressEdit *>(Control))
        return Address->IPText();
    if (auto *Edit = qobject_cast<const QLineEdit *>(Control))
        return Edit->text();
    if (auto *Combo = qobject_cast<const QComboBox *>(Control))
        return Combo->currentIndex() < 0 ? QString() : Combo->currentText();
    return QString();
}

// A combo box of 3 items given index 5 is set to -1, no choice; the field then keeps its 5 when
// the page is stored, through HoldsCodeItLacks.
void LoadIndex(QWidget *Control, int Index)
{
    if (auto *Group = qobject_cast<TRadioGroup *>(Control))
        Group->SetItemIndex(Index);
    else if (auto *Combo = qobject_cast<QComboBox *>(Control))
        Combo->setCurrentIndex(Index >= 0 && Index < Combo->count() ? Index : -1);
}

int StoredIndex(const QWidget *Control)
{
    if (auto *Group = qobject_cast<const TRadioGroup *>(Control))
        return Group->ItemIndex();
    if (auto *Combo = qobject_cast<const QComboBox *>(Control))
        return Combo->currentIndex();
    return -1;
}


// Whether the list Control shows no choice because its field holds a code it has no item for:
// a code past its items, a text none of its items is.
bool HoldsCodeItLacks(const QWidget *Control, TFieldHold Hold, const QString &Key,
                      const TSettingsFields &Fields)
{
    if (!ShowsNoChoice(Control))
        return false;
    if (Hold == TFieldHold::ItemIndex) {
        const auto *Group = qobject_cast<const TRadioGroup *>(Control);
        const auto *Combo = qobject_cast<const QComboBox *>(Control);
        // With 3 items a field of 5 is a code the list lacks, while -1 is not and is stored as
        // usual.
        return Fields.Index(Key) >= (Group ? Group->Count() : Combo ? Combo->count() : 0);
    }
    const auto *Combo = qobject_cast<const QComboBox *>(Control);
    // MatchFixedString ignores case, in step with SelectComboText, so both agree on which texts
    // the list has. An empty field is no missing code and goes on to an ordinary store.
    const QString Text = Fields.Text(Key);
    return Hold == TFieldHold::Text && Combo && !Text.isEmpty()
        && Combo->findText(Text, Qt::MatchFixedString) < 0;
}

QTime BindingTimeOfDay(TDateTime Value)
{
    int Hour = 0, Minute = 0, Second = 0, Msec = 0;
    DateTime::DecodeTime(Value, Hour, Minute, Second, Msec);
    // Milliseconds are dropped so that the result can equal what a picker returns after loading.
    return QTime(Hour, Minute, Second);
}

void LoadBindingTime(QWidget *Control, TDateTime Value)
{
    if (auto *Picker = qobject_cast<QTimeEdit *>(Control))
        Picker->setTime(BindingTimeOfDay(Value));
}

// A picker shows whole seconds of the day only: while it shows what the field gives, the field
// keeps its value (a date part, milliseconds) unchanged.
void StoreBindingTime(const QWidget *Control, const QString &Key, TSettingsFields &Fields)
{
    auto *Picker = qobject_cast<const QTimeEdit *>(Control);
    if (!Picker)
        return;
    const QTime Shown = Picker->time();
    if (Shown == BindingTimeOfDay(Fields.Time(Key)))
        return;
    // The new value is built from hour, minute and second alone, so a date the field carried is
    // not kept once the time is changed.
    Fields.SetTime(Key, DateTime::EncodeTime(Shown.hour(), Shown.minute(), Shown.second()));
}

}  // namespace

void LoadFieldBindings(QWidget *Page, std::span<const TFieldBinding> Bindings,
                       const TSettingsFields &Fields)
{
    // Values go in through the controls' ordinary setters, so a page's handlers for change signals
    // run during loading unless it blocks them.
    for (const TFieldBinding &Row : Bindings) {
        auto *Control = Page->findChild<QWidget *>(QLatin1String(Row.Control));
        if (!Control)
            continue;
        const QString Key = QLatin1String(Row.Field);
        SettingsRefusal::TagField(Control, Key);
        switch (Row.Hold) {
        case TFieldHold::Text: LoadText(Control, Fields.Text(Key)); break;
        case TFieldHold::ItemIndex: LoadIndex(Control, Fields.Index(Key)); break;
        case TFieldHold::Checked:
            if (auto *Check = qobject_cast<QAbstractButton *>(Control))
                Check->setChecked(Fields.Flag(Key));
            break;
        case TFieldHold::TimeOfDay: LoadBindingTime(Control, Fields.Time(Key)); break;
        }
    }
}

void StoreFieldBindings(const QWidget *Page, std::span<const TFieldBinding> Bindings,
                        TSettingsFields &Fields)
{
    for (const TFieldBinding &Row : Bindings) {
        const auto *Control = Page->findChild<const QWidget *>(QLatin1String(Row.Control));
        if (!Control)
            continue;
        const QString Key = QLatin1String(Row.Field);
        // Has to come before the switch: the control would report no choice, and storing that
        // would wipe the code the field holds.
        if (HoldsCodeItLacks(Control, Row.Hold, Key, Fields))
            continue;
        switch (Row.Hold) {
        case TFieldHold::Text: Fields.SetText(Key, StoredText(Control)); break;
        case TFieldHold::ItemIndex: Fields.SetIndex(Key, StoredIndex(Control)); break;
        case TFieldHold::Checked:
            if (auto *Check = qobject_cast<const QAbstractButton *>(Control))
                Fields.SetFlag(Key, Check->isChecked());
            break;
        case TFieldHold::TimeOfDay: StoreBindingTime(Control, Key, Fields); break;
        }
    }
}

void SelectComboText(QComboBox *Combo, const QString &Text)
{
    if (!Combo)
        return;
    // The first item that matches without regard to case wins: among "Off" and "On", the text "on"
    // selects index 1.
    for (int I = 0; I < Combo->count(); ++I) {
        if (Combo->itemText(I).compare(Text, Qt::CaseInsensitive) == 0) {
            Combo->setCurrentIndex(I);
            return;
        }
    }
    // No choice is shown rather than a wrong one; for a list that cannot be typed into,
    // HoldsCodeItLacks then sees that the field's text has to be kept.
    Combo->setCurrentIndex(-1);
}
