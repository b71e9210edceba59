// The ten-year holiday generator: fifty rules over a range of years give the ten year slots of the
// ten-year holiday page, the full years and the outcome; the applier writes a generated result
// into a page's edits by their names and leaves the page alone otherwise.
#include "tou/HolidayGenerator.h"

#include <QLineEdit>
#include <QWidget>

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

using G = THolidayGeneration;

// Fifty rules: the given ones first, the rest on a date in 2000, outside every range tested here.
THolidayRules RulesOf(const std::vector<THolidayRule> &Given)
{
    THolidayRules Rules;
    // The fillers carry code 0 and schedule 0 because a missing code or schedule, held as -1, ends
    // a run with RulesMissing.
    Rules.fill(THolidayRule{QStringLiteral("01/01/2000"), 0, 0});
    // Given may hold at most fifty rules, since the index is not checked. Positions are kept,
    // which matters because rules are worked through in order and an earlier one can fill a year
    // before a later one reaches it.
    for (size_t N = 0; N < Given.size(); ++N)
        Rules[N] = Given[N];
    return Rules;
}

std::vector<THolidayRule> Repeat(int Count, const THolidayRule &Rule)
{
    return std::vector<THolidayRule>(size_t(Count), Rule);
}

// First arrives as a copy, so the caller's list is untouched. Then's rules come behind it, which
// lets a case fill a year with thirty rules before the rule under test runs.
std::vector<THolidayRule> Join(std::vector<THolidayRule> First, const std::vector<THolidayRule> &Then)
{
    First.insert(First.end(), Then.begin(), Then.end());
    return First;
}

QStringList Times(int Count, const QString &Entry)
{
    QStringList List;
    for (int I = 0; I < Count; ++I)
        List << Entry;
    return List;
}

// Takes only the counted entries, so a count that is too low shows up as a shorter list. The count
// must not exceed HolidaysPerSlot.
QStringList EntriesOf(const G &Result, int Slot)
{
    QStringList List;
    for (int Q = 0; Q < Result.Counts[Slot]; ++Q)
        List << Result.Entries[Slot][Q];
    return List;
}

// Every slot: its count matches its entries, and the entries past the count are empty.
void ExpectSlotsWellFormed(const G &Result)
{
    for (int J = 0; J < HolidayYearSlots; ++J) {
        SCOPED_TRACE(J);
        // The bounds are asserted before the loop below uses the count as its first index. A
        // failed ASSERT leaves this helper only; the calling test goes on.
        ASSERT_GE(Result.Counts[J], 0);
        ASSERT_LE(Result.Counts[J], HolidaysPerSlot);
        for (int Q = Result.Counts[J]; Q < HolidaysPerSlot; ++Q)
            EXPECT_EQ(Result.Entries[J][Q], "00-00 00");
    }
}

}  // namespace

TEST(HolidayGenerator, YearsOfTheRangeFillTheFirstSlotsAndTheRestStayFree)
{
    struct Case
    {
        const char *Start, *End;
        QStringList Years;   // all ten slots
    };
    // A slot's year is the start year plus its index, and "0" marks a slot without a year. An end
    // before the start is no error: the run counts as generated with ten free slots. Blanks around
    // a year are accepted.
    const Case Cases[] = {
        {"2016", "2020", {"2016", "2017", "2018", "2019", "2020", "0", "0", "0", "0", "0"}},
        {"2020", "2029", {"2020", "2021", "2022", "2023", "2024", "2025", "2026", "2027", "2028", "2029"}},
        {"2020", "2020", {"2020", "0", "0", "0", "0", "0", "0", "0", "0", "0"}},
        {"2020", "2016", {"0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}},   // end before start
        {" 2016", "2017 ", {"2016", "2017", "0", "0", "0", "0", "0", "0", "0", "0"}},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(std::string(C.Start) + ".." + C.End);
        // With filler rules alone no day is placed, so the years are seen to come from the range
        // and not from the rules.
        const G Result = GenerateHolidays(RulesOf({}), C.Start, C.End);
        ASSERT_EQ(Result.Outcome, G::Generated);
        EXPECT_EQ(QStringList(Result.YearTexts.begin(), Result.YearTexts.end()), C.Years);
        for (int J = 0; J < HolidayYearSlots; ++J)
            EXPECT_EQ(Result.Counts[J], 0);
        ExpectSlotsWellFormed(Result);
        EXPECT_EQ(Result.FullYears, "");
    }
}

// What each kind of rule places in which year. The slots not listed stay empty.
TEST(HolidayGenerator, RulesPlaceTheirDaysInTheSlotsOfTheYearsTheyFallIn)
{
    // Slots is keyed by the year minus the start year, so 2017 in a run from 2016 is slot 1. The
    // last number of an entry is the rule's schedule plus one, because schedules are held from 0:
    // schedule 4 reads as 5 in "03-08 5".
    struct Case
    {
        const char *Name;
        std::vector<THolidayRule> Rules;
        const char *Start, *End;
        std::map<int, QStringList> Slots;
        const char *FullYears;
    };
    // Code 0 places its date once and code 1 repeats it each year from the rule's own year on.
    // Code 2 moves to the first Sunday on or after the date: 30 December 2022 is a Friday and
    // gives 1 January 2023, while 30 December 2023 is a Saturday and gives 31 December. Slot 4
    // therefore holds two days in the run from 2019, and slot 5 none. Where a full year ends a
    // rule, the empty slot behind it is the proof: going on from 2020 would have put 3 January
    // into 2021.
    const Case Cases[] = {
        {"once, only in its own year", {{"03/08/2017", 0, 4}}, "2016", "2025", {{1, {"03-08 5"}}}, ""},
        {"same date each year, one-digit groups padded", {{"7/4/2016", 1, 13}}, "2016", "2018",
         {{0, {"07-04 14"}}, {1, {"07-04 14"}}, {2, {"07-04 14"}}}, ""},
        {"same date each year takes 29 February every year", {{"02/29/2016", 1, 0}}, "2016", "2025",
         {{0, {"02-29 1"}}, {1, {"02-29 1"}}, {2, {"02-29 1"}}, {3, {"02-29 1"}}, {4, {"02-29 1"}},
          {5, {"02-29 1"}}, {6, {"02-29 1"}}, {7, {"02-29 1"}}, {8, {"02-29 1"}}, {9, {"02-29 1"}}},
         ""},
        {"dated before the start year: nothing", {{"07/04/2015", 1, 0}}, "2016", "2025", {}, ""},
        {"a rule of year 0 finds no free slot", {{"01/01/0000", 1, 0}}, "2016", "2020", {}, ""},
        {"first Thursday on or after, from Friday and Saturday", {{"11/22/2024", 4, 1}}, "2024", "2025",
         {{0, {"11-28 2"}}, {1, {"11-27 2"}}}, ""},
        {"the rule's entries stand in rule order, equal days kept",
         {{"12/25/2020", 1, 0}, {"01/01/2020", 1, 0}, {"12/25/2020", 0, 1}}, "2020", "2021",
         {{0, {"12-25 1", "01-01 1", "12-25 2"}}, {1, {"12-25 1", "01-01 1"}}}, ""},
        // First Sunday after 30 December falls in January of the next year: into that year's slot.
        {"moved into the next year", {{"12/30/2019", 2, 0}}, "2019", "2028",
         {{1, {"01-05 1"}}, {2, {"01-03 1"}}, {3, {"01-02 1"}}, {4, {"01-01 1", "12-31 1"}},
          {6, {"01-05 1"}}, {7, {"01-04 1"}}, {8, {"01-03 1"}}, {9, {"01-02 1", "12-31 1"}}},
         ""},
        {"moved out of the range: dropped", {{"12/30/2019", 2, 0}}, "2019", "2019", {}, ""},
        // Saturday 1 January 2022 moves to Friday 31 December 2021.
        {"moved into the previous year without a slot", {{"01/01/2022", 6, 2}}, "2022", "2031",
         {{1, {"01-02 3"}}, {2, {"01-01 3"}}, {3, {"01-01 3"}}, {4, {"01-01 3"}},
          {5, {"01-01 3", "12-31 3"}}, {7, {"01-01 3"}}, {8, {"01-01 3"}}, {9, {"01-01 3"}}},
         ""},
        {"moved into the previous year's slot", {{"01/01/2022", 6, 2}}, "2021", "2023",
         {{0, {"12-31 3"}}, {2, {"01-02 3"}}}, ""},
        // The next year is full: the moved day is dropped; the rule goes on with that year, whose
        // full slot then ends it like any recurring rule.
        {"moved into a full year: dropped",
         Join(Repeat(30, {"01/01/2020", 0, 0}), {{"12/30/2019", 2, 0}}), "2019", "2021",
         {{1, Times(30, "01-01 1")}}, "2020"},
        {"a recurring rule stops at a full year",
         Join(Repeat(30, {"05/01/2017", 0, 0}), {{"06/01/2016", 1, 0}}), "2016", "2018",
         {{0, {"06-01 1"}}, {1, Times(30, "05-01 1")}}, "2017"},
        {"31 rules of the start year: thirty each year, every year named once",
         Repeat(31, {"03/15/2016", 1, 0}), "2016", "2025",
         {{0, Times(30, "03-15 1")}, {1, Times(30, "03-15 1")}, {2, Times(30, "03-15 1")},
          {3, Times(30, "03-15 1")}, {4, Times(30, "03-15 1")}, {5, Times(30, "03-15 1")},
          {6, Times(30, "03-15 1")}, {7, Times(30, "03-15 1")}, {8, Times(30, "03-15 1")},
          {9, Times(30, "03-15 1")}},
         "2016,2017,2018,2019,2020,2021,2022,2023,2024,2025"},
    };
    // In the case of 31 rules the thirtieth fills each year and gets it named. The last one stops
    // at 2016 and adds no second name.
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Name);
        const G Result = GenerateHolidays(RulesOf(C.Rules), C.Start, C.End);
        ASSERT_EQ(Result.Outcome, G::Generated) << Result.ErrorText.toStdString();
        ExpectSlotsWellFormed(Result);
        for (int J = 0; J < HolidayYearSlots; ++J) {
            SCOPED_TRACE(J);
            const auto Expected = C.Slots.find(J);
            // A slot missing from the map is compared with an empty list, so a day placed in a
            // wrong year fails here as well as in the slot that lacks it.
            EXPECT_EQ(EntriesOf(Result, J), Expected == C.Slots.end() ? QStringList() : Expected->second);
        }
        EXPECT_EQ(Result.FullYears, C.FullYears);
    }
}

// The weekday moves of codes 2 to 6, each from a day that moves and one that does not.
TEST(HolidayGenerator, WeekdayRulesMoveTheirDate)
{
    struct Case
    {
        const char *Date;   // in 2022..2027
        int Code;
        const char *Entry;
    };
    // Code 3 goes forward to Monday and code 4 to Thursday. Code 5 moves only a Sunday, to the
    // Monday after it. Code 6 also moves a Saturday, but back to the Friday: 4 July 2026 becomes 3
    // July.
    const Case Cases[] = {
        {"03/01/2026", 2, "03-01"},   // Sunday stays
        {"12/24/2022", 2, "12-25"},   // Saturday
        {"09/01/2025", 3, "09-01"},   // Monday stays
        {"08/31/2025", 3, "09-01"},   // Sunday
        {"11/27/2025", 4, "11-27"},   // Thursday stays
        {"07/04/2026", 4, "07-09"},   // Saturday
        {"12/25/2022", 5, "12-26"},   // Sunday
        {"12/24/2022", 5, "12-24"},   // Saturday stays
        {"07/04/2026", 6, "07-03"},   // Saturday
        {"07/04/2027", 6, "07-05"},   // Sunday
        {"07/04/2025", 6, "07-04"},   // Friday stays
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(std::string(C.Date) + " code " + std::to_string(C.Code));
        // The range is the date's own year alone, so slot 0 is the only one in use. That works
        // because none of these moves crosses a year's end. Schedule 6 gives the 7 at the end of
        // the entry.
        const QString Year = QString::fromLatin1(C.Date).right(4);
        const G Result = GenerateHolidays(RulesOf({{C.Date, C.Code, 6}}), Year, Year);
        ASSERT_EQ(Result.Outcome, G::Generated) << Result.ErrorText.toStdString();
        EXPECT_EQ(EntriesOf(Result, 0), QStringList{QString::fromLatin1(C.Entry) + " 7"});
    }
}

TEST(HolidayGenerator, FailedRunsReportWhyAndTheFullYearsSoFar)
{
    // Thirty rules are exactly what one slot takes, so 2016 is named as full before the
    // thirty-first rule is looked at.
    const auto Full2016 = Repeat(30, {"01/01/2016", 0, 0});
    struct Case
    {
        const char *Name;
        std::vector<THolidayRule> Rules;
        const char *Start, *End;
        G::TOutcome Outcome;
        const char *ErrorText;
        const char *FullYears;
    };
    // The cases fix the order of the checks. The end year is converted before the start year, and
    // a range of more than ten years is refused before any rule is placed, so its FullYears stays
    // empty. Within a rule the date is converted before the code is looked at: an empty date with
    // code -1 is a ConversionError and not RulesMissing. A missing schedule counts even in a rule
    // dated 2040. Only ConversionError comes with an ErrorText.
    const Case Cases[] = {
        {"a rule without a code", {{"01/01/2016", 0, 0}, {"01/01/2016", -1, 0}}, "2016", "2025",
         G::RulesMissing, "", ""},
        {"the last rule without a schedule, its year out of range",
         Join(Repeat(49, {"01/01/2016", 0, 0}), {{"05/05/2040", 1, -1}}), "2016", "2025",
         G::RulesMissing, "", "2016"},
        {"an empty date after a full year", Join(Full2016, {{}}), "2016", "2025",
         G::ConversionError, "'' is not a valid integer value", "2016"},
        {"after a full year, a rule without a schedule",
         Join(Full2016, Repeat(20, {"01/01/2040", 1, -1})), "2016", "2025", G::RulesMissing, "", "2016"},
        {"29 February moved by weekday in a common year", {{"02/29/2016", 2, 0}}, "2016", "2025",
         G::ConversionError, "Invalid argument to date encode", ""},
        {"an empty date whatever its code", {{"01/01/2016", 1, 0}, {"", -1, 0}}, "2016", "2025",
         G::ConversionError, "'' is not a valid integer value", ""},
        {"a month that is no number", {{"ab/01/2019", 2, 0}}, "2019", "2020", G::ConversionError,
         "'ab' is not a valid integer value", ""},
        {"a start year that is no number", {}, "20x6", "2025", G::ConversionError,
         "'20x6' is not a valid integer value", ""},
        {"the end year is read first", {}, "x", "", G::ConversionError, "'' is not a valid integer value", ""},
        {"eleven years", {}, "2020", "2030", G::TooManyYears, "", ""},
        {"sixteen years", Full2016, "2020", "2035", G::TooManyYears, "", ""},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Name);
        const G Result = GenerateHolidays(RulesOf(C.Rules), C.Start, C.End);
        EXPECT_EQ(Result.Outcome, C.Outcome);
        EXPECT_EQ(Result.ErrorText, C.ErrorText);
        EXPECT_EQ(Result.FullYears, C.FullYears);
    }
    // The run stops at the year whose date does not exist: 2016 was placed, 2017 was not.
    const G Leap = GenerateHolidays(RulesOf({{"02/29/2016", 2, 0}}), "2016", "2025");
    // 29 February 2016 is a Monday, so the first Sunday on or after it is 6 March. A failed run
    // keeps what it had placed until then, which is why callers must look at Outcome before using
    // the entries.
    EXPECT_EQ(EntriesOf(Leap, 0), QStringList{"03-06 1"});
    EXPECT_EQ(Leap.Counts[1], 0);
}

namespace {

// The numbering is mixed: the year and count edits number their years from 1, the holiday edits
// from 0 with their holidays from 1. Slot 0 thus has EditYearSettings1, EditHolidayNum1 and
// EditYear0Hiliday1. Q is ignored for kinds 0 and 1.
QString EditName(int Kind, int J, int Q)
{
    switch (Kind) {
    case 0: return QStringLiteral("EditYearSettings%1").arg(J + 1);
    case 1: return QStringLiteral("EditHolidayNum%1").arg(J + 1);
    default: return QStringLiteral("EditYear%1Hiliday%2").arg(J).arg(Q + 1);
    }
}

// The page's 320 edits, nested in group boxes as on the page, each holding "old".
struct TPage
{
    QWidget Root;
    TPage()
    {
        // Ten slots of one year, one count and thirty holiday edits make the 320. Root owns the
        // groups and each group its edits, so all of them go with the page.
        for (int J = 0; J < HolidayYearSlots; ++J) {
            auto *Group = new QWidget(&Root);
            for (int Kind = 0; Kind < 3; ++Kind)
                for (int Q = 0; Q < (Kind == 2 ? HolidaysPerSlot : 1); ++Q) {
                    auto *Edit = new QLineEdit(QStringLiteral("old"), Group);
                    Edit->setObjectName(EditName(Kind, J, Q));
                }
        }
    }
    QString Text(int Kind, int J, int Q = 0) const
    {
        // The search goes down through the groups. The name must exist, since the result is used
        // without a check for null.
        return Root.findChild<QLineEdit *>(EditName(Kind, J, Q))->text();
    }
};

}  // namespace

TEST(HolidayGenerator, AGeneratedResultReplacesEveryEditOfThePage)
{
    TPage Page;
    // The day of 2019 moves to 5 January 2020 and that of 2020 to 3 January 2021, outside the
    // range. This leaves one entry, in slot 1, so every other edit must change from "old" to its
    // empty value.
    const G Result = GenerateHolidays(RulesOf({{"12/30/2019", 2, 0}}), "2019", "2020");
    ASSERT_EQ(Result.Outcome, G::Generated);
    ApplyGeneratedHolidays(&Page.Root, Result);
    EXPECT_EQ(Page.Text(0, 0), "2019");
    EXPECT_EQ(Page.Text(1, 0), "0");
    EXPECT_EQ(Page.Text(0, 1), "2020");
    EXPECT_EQ(Page.Text(1, 1), "1");
    EXPECT_EQ(Page.Text(2, 1, 0), "01-05 1");
    for (int J = 0; J < HolidayYearSlots; ++J) {
        SCOPED_TRACE(J);
        if (J >= 2) {
            EXPECT_EQ(Page.Text(0, J), "0");
            EXPECT_EQ(Page.Text(1, J), "0");
        }
        for (int Q = J == 1 ? 1 : 0; Q < HolidaysPerSlot; ++Q)
            EXPECT_EQ(Page.Text(2, J, Q), "00-00 00");
    }
}

TEST(HolidayGenerator, AFailedRunLeavesThePageAsItWas)
{
    // One run for each outcome that is not Generated. The first is the sharpest, as its result
    // already holds an entry for 2016 that must not reach the page.
    const G Failed[] = {
        GenerateHolidays(RulesOf({{"02/29/2016", 2, 0}}), "2016", "2025"),
        GenerateHolidays(RulesOf({{"01/01/2016", -1, 0}}), "2016", "2025"),
        GenerateHolidays(RulesOf({}), "2020", "2035"),
    };
    for (const G &Result : Failed) {
        SCOPED_TRACE(int(Result.Outcome));
        ASSERT_NE(Result.Outcome, G::Generated);
        // Each result gets a new page, so an edit changed by one run cannot be blamed on the next.
        TPage Page;
        ApplyGeneratedHolidays(&Page.Root, Result);
        for (int J = 0; J < HolidayYearSlots; ++J) {
            EXPECT_EQ(Page.Text(0, J), "old");
            EXPECT_EQ(Page.Text(1, J), "old");
            for (int Q = 0; Q < HolidaysPerSlot; ++Q)
                EXPECT_EQ(Page.Text(2, J, Q), "old");
        }
    }
}
