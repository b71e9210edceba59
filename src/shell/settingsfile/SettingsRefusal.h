#pragma once

#include <QString>

class EConvertError;
class QWidget;

// How a settings page tells the user what a writer refused: the field by the caption the page
// shows for it, and the text as it was typed, "Demand Period: "abc" is not a whole number."
// The binding tables mark each control with the field it shows (LoadFieldBindings), so that a
// writer's refusal, which names the field by its key, finds its control on the page.
namespace SettingsRefusal {

// Marks Control as the one its page shows Field in.
void TagField(QWidget *Control, const QString &Field);
// The control of Page marked with Field; nullptr when there is none.
QWidget *FieldControl(const QWidget *Page, const QString &Field);
// What the page calls Control: a check box's text, a radio group's title, else the label of its
// row and the heading of its column in the grid it sits in (a rule's "#3" and "Setpoint"), else
// the title of the group around it; empty when it has none of these.
QString ControlCaption(const QWidget *Control);
// What Page calls the control that shows Field: its caption, after the title of its group when
// another control of the page has the same caption; the key itself when no control shows it.
QString FieldCaption(const QWidget *Page, const QString &Field);
// Whether Page shows nothing in any of its line edits that show a field (and has one): what a
// page shows before anything was read from the meter or a settings file.
bool NothingShown(const QWidget *Page);
// The message for Error raised while Page was written (Page may be null): a field the page
// shows is named by its caption, a text quoted as typed; any other error as it reads.
QString Text(const EConvertError &Error, const QWidget *Page);

}  // namespace SettingsRefusal
