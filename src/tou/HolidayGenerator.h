#pragma once

#include "tou/TOUBlockMap.h"

#include <QString>

#include <array>

class QWidget;

// The ten-year holiday generator: fifty holiday rules expanded over the years from a start year
// to an end year into the ten year slots of the ten-year holiday page. A pure function computes
// the slots; a thin applier writes a generated result into the page's edits by their object
// names, so the holiday-code dialog of either series can drive it without knowing the page class.
//
// A rule is the date edit's text ("MM/DD/YYYY", one-digit groups allowed) and the item indexes of
// its code and schedule lists (-1 when nothing is chosen). Codes (item index of the code list):
//   0 once, in the year of its date only;  1 the same date each year;
//   2 first Sunday on or after the date;   3 first Monday on or after;
//   4 first Thursday on or after;          5 moved from Sunday to Monday;
//   6 moved from Saturday to Friday or from Sunday to Monday.
// A rule acts from the year of its date on: code 0 in that year's slot, codes 1-6 in that slot and
// each following one. The entries of a year stand in rule order; a year takes 30 and then joins
// FullYears, and a rule of codes 1-6 whose own year's slot is full places nothing in it or later.
// Codes 0 and 1 copy month and day without a calendar test (02/29 every year); codes 2-6 test the
// date of each year they are placed in. A date moved across a year end (12/30 to the first Sunday
// of January, a Saturday 1 January to 31 December) goes into the slot of the moved date's year,
// or is dropped when that year has no slot or a full one; the rule carries on with its next year
// either way. Only the slots of the range hold a year: a free slot takes nothing.
struct THolidayRule
{
    QString Date;       // the date edit's text as typed
    int Code = 0;       // 0..6; -1 none
    int Schedule = 0;   // schedule index 0..13 (schedule 1..14); -1 none
};

constexpr int HolidayRuleCount = TOUBlocks::HolidayCodes;       // 50
constexpr int HolidayYearSlots = TOUBlocks::Years;              // 10
constexpr int HolidaysPerSlot = TOUBlocks::HolidaysPerYear;     // 30

using THolidayRules = std::array<THolidayRule, HolidayRuleCount>;

struct THolidayGeneration
{
    enum TOutcome {
        Generated,         // the slots below are the page's new tables: apply them
        RulesMissing,      // a rule has no code or no schedule: tell the user, page unchanged
        TooManyYears,      // end year - start year is 10 or more: refused, page unchanged
        ConversionError,   // a year or date did not convert: ErrorText, page unchanged
    };
    TOutcome Outcome = Generated;
    QString ErrorText;   // ConversionError: "'x' is not a valid integer value" or
                         // "Invalid argument to date encode"

    // Slot j is the page's group "(j+1)th Year Holidays". A free slot holds year "0", count 0
    // and thirty "00-00 00". An entry is "MM-DD S" with S the schedule number 1..14.
    std::array<QString, HolidayYearSlots> YearTexts;
    std::array<int, HolidayYearSlots> Counts{};
    std::array<std::array<QString, HolidaysPerSlot>, HolidayYearSlots> Entries;

    // The years that reached 30 entries, in the order they did, joined by ",". Set whatever the
    // outcome (as far as the run got), since the user is told of full years also after an error.
    QString FullYears;
};

// The message texts of the outcomes, for the dialog to show (caption "Confirm").
QString HolidayRulesMissingText();   // "The HolidayCode and SchedNum should not be null, ..."
QString HolidayRangeTooWideText();   // "The scope of Holiday-setting is more than 10!"

// One run of Generate. The end year is read before the start year (its error comes first), then
// every rule is placed, then every rule is checked for a missing code or schedule. Never throws.
THolidayGeneration GenerateHolidays(const THolidayRules &Rules, const QString &StartYearText,
                                    const QString &EndYearText);

// Writes a Generated result into the page under Page: "EditYearSettings1".."EditYearSettings10",
// "EditHolidayNum1".."EditHolidayNum10" and "EditYear0Hiliday1".."EditYear9Hiliday30" (QLineEdit
// object names), all of them, free slots and empty entries included, then repaints the page.
// Any other outcome leaves the page as it is.
void ApplyGeneratedHolidays(QWidget *Page, const THolidayGeneration &Generation);
