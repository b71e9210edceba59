#pragma once

#include "shell/settingsfile/SettingsBindings.h"

#include <span>

class QGridLayout;
class QWidget;

// The controls of the time-of-use settings page, made from tables, and the one table that ties
// each of them to its field of the settings image (LoadSettings walks it one way, StoreSettings
// the other). The billing mode's two radio buttons are the only controls outside the table.
namespace TOUSettingsControls {

// Panel1's groups: General, Monthly Billing Mode with the enable and restore controls beside
// it, Daylight Saving Time, TOU Seasons, Holidays.
void BuildPanel1(QGridLayout *Grid);
// The fourteen "TOU Schedule #s" groups.
void BuildSchedules(QGridLayout *Grid);

// Count entry edits named Pattern.arg(n) (n = 1..Count) in rows of PerRow in the group's grid,
// each row captioned by its first number on the left and its last on the right; Hint on each.
void AddEntryRows(QWidget *Group, const QString &Pattern, int Count, int PerRow, const char *Hint);

// Counts, flags, billing time, fault word, seasons, holidays, segments, daylight saving: the
// order of the record.
std::span<const TFieldBinding> Bindings();

}  // namespace TOUSettingsControls
