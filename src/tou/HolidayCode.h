#pragma once

#include <QStringList>

class TSettingsFieldTable;
class TSettingsImage;

// The kind of a holiday rule: the item index of the rule's code list. The generator gives each
// kind its date arithmetic; the dialog explains them with HolidayCodeCaptions().
enum THolidayCode : int {
    hcOnce = 0,
    hcSameDateEachYear = 1,
    hcFirstSundayOnOrAfter = 2,
    hcFirstMondayOnOrAfter = 3,
    hcFirstThursdayOnOrAfter = 4,
    hcSundayToMonday = 5,
    hcWeekendToWeekday = 6,
};
constexpr int HolidayCodeCount = 7;

// "0 - Holiday only occurs once" .. "6 - Holiday moved from Sat. to  Fri. or Sun. to Mon.",
// the double blanks as shown.
const QStringList &HolidayCodeCaptions();

// The holiday-code table alone (THolidayCodeTable): ActualDate1..50 (texts as typed),
// HolidayCode1..50 and Sched1..50 (item indexes, -1 for none), with the keys of the settings
// images. An image over it holds a set of fifty rules apart from any meter: what the dialog
// shows, or what a holiday-code file holds.
const TSettingsFieldTable &HolidayCodeFieldTable();
TSettingsImage HolidayCodeRules();
