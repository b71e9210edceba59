/*
 * Turns rule texts into year tables and writes them into a page. GenerateHolidays hands one result
 * to a TGeneratorRun, which fills it in place through a reference. SetYears has to run before
 * PlaceRule, because the first year and the number of used slots that it sets decide where a rule
 * may land. PlaceRule then walks those slots, lets OccurrenceOf work out the moved date and
 * appends through Place. A text that does not convert travels as EConvertError up to
 * GenerateHolidays and becomes an outcome there. ApplyGeneratedHolidays works from the finished
 * result alone.
 */
#include "tou/HolidayGenerator.h"

#include "platform/DateTime.h"
#include "platform/EConvertError.h"
#include "platform/TextConvert.h"
#include "shell/settingsfile/MeterTextHelpers.h"

#include <QLineEdit>
#include <QWidget>

namespace {

constexpr int LastCode = 6;
constexpr int FirstMovingCode = 2;   // codes 2..6 move the date by its weekday

// Days that codes 2..6 move a date by, by its weekday (Monday first, Sunday last).
constexpr int DayMoves[LastCode - FirstMovingCode + 1][7] = {
    {6, 5, 4, 3, 2, 1, 0},     // 2: first Sunday on or after
    {0, 6, 5, 4, 3, 2, 1},     // 3: first Monday on or after
    {3, 2, 1, 0, 6, 5, 4},     // 4: first Thursday on or after
    {0, 0, 0, 0, 0, 0, 1},     // 5: Sunday to Monday
    {0, 0, 0, 0, 0, -1, 1},    // 6: Saturday to Friday, Sunday to Monday
};

const QString EmptyEntry = QStringLiteral("00-00 00");

// Blanks around the number are ignored, but the error quotes the text as typed. The result is
// widened to 64 bits so that differences and sums of years further down cannot overflow.
qint64 IntegerOf(const QString &Text)
{
    int Value = 0;
    if (!TextConvert::TryStrToInt(Text.trimmed(), Value))
        throw EConvertError::OfText(Text, QStringLiteral("is not a valid integer value"));
    return Value;
}

// Weekday of a date, Monday 1 to Sunday 7.
int IsoWeekday(TDateTime Date)
{
    // DayOfWeek counts from Sunday as 1: Sunday gives (1 + 5) % 7 + 1 = 7, Monday (2 + 5) % 7 + 1
    // = 1.
    return (DateTime::DayOfWeek(Date) + 5) % 7 + 1;
}

// Where and on which day a rule falls in one of its years.
struct TOccurrence
{
    qint64 Year;
    QString MonthDay;   // "MM-DD"
};

// Packed is the rule's date packed to "MMDDYYYY". Codes 0 and 1 keep month and day as they are;
// the others read them as a date of Year, which raises EConvertError when it does not exist.
TOccurrence OccurrenceOf(const QString &Packed, int Code, qint64 Year)
{
    if (Code < FirstMovingCode)
        return {Year, Packed.mid(0, 2) + QLatin1Char('-') + Packed.mid(2, 2)};
    // The year digits of the rule's own date are replaced by Year. A 02/29 met in a common year
    // raises here and ends the whole run, not just this rule.
    TDateTime Date = TMeterTextHelpers::ParseDateMDY(Packed.mid(0, 2) + QLatin1Char('/')
                                                     + Packed.mid(2, 2) + QLatin1Char('/')
                                                     + QString::number(Year));
    // 07/04/2026 is a Saturday, column 5: code 6 moves it by -1 to 07/03, code 3 by 2 to Monday
    // 07/06.
    Date += DayMoves[Code - FirstMovingCode][IsoWeekday(Date) - 1];
    const QString Text = TMeterTextHelpers::FormatDateMDY(Date);
    // The year is taken after the move, since it may differ from the one asked for: 12/30/2024, a
    // Monday, moves by 6 under code 2 and returns 2025 with "01-05".
    int MovedYear, Month, Day;
    DateTime::DecodeDate(Date, MovedYear, Month, Day);
    return {MovedYear, Text.mid(0, 2) + QLatin1Char('-') + Text.mid(3, 2)};
}

class TGeneratorRun
{
public:
    explicit TGeneratorRun(THolidayGeneration &Result) : R(Result)
    {
        // Presets the slots as free, so later steps need to write just what the range and the
        // rules reach.
        R.YearTexts.fill(QStringLiteral("0"));
        R.Counts.fill(0);
        for (auto &Slot : R.Entries)
            Slot.fill(EmptyEntry);
    }

    // Returns false when the range is refused.
    bool SetYears(const QString &StartYearText, const QString &EndYearText)
    {
        const qint64 End = IntegerOf(EndYearText);
        FStart = IntegerOf(StartYearText);
        // 2020 to 2029 differs by 9 and fills ten slots; 2020 to 2030 differs by 10 and is
        // refused.
        if (End - FStart >= HolidayYearSlots)
            return false;
        // An end year before the start year is not refused: it leaves no slot in use, so the rules
        // place nothing and the tables stay free.
        FUsedSlots = End < FStart ? 0 : int(End - FStart + 1);
        for (int K = 0; K < FUsedSlots; ++K)
            R.YearTexts[K] = QString::number(FStart + K);
        return true;
    }

    void PlaceRule(const THolidayRule &Rule)
    {
        const QString Packed = TMeterTextHelpers::PackTwoDigitGroups(Rule.Date);
        // Converted before the code is looked at, so a bad year in a rule without a code still
        // ends the run with a conversion error.
        qint64 Year = IntegerOf(Packed.mid(4, 4));
        if (Rule.Code < 0 || Rule.Code > LastCode)
            return;
        for (int J = 0; J < FUsedSlots; ++J) {
            // Year moves on only after a match. A rule dated before FStart therefore meets no
            // slot, and one that finds its slot full stays on that year and matches none of the
            // later ones.
            if (Year != FStart + J || R.Counts[J] >= HolidaysPerSlot)
                continue;
            const TOccurrence At = OccurrenceOf(Packed, Rule.Code, Year);
            const int Target = SlotOf(At.Year);
            // The target slot can differ from J, so its own count is tested again. The list index
            // becomes a schedule number: index 0 on July 4 gives "07-04 1".
            if (Target >= 0 && R.Counts[Target] < HolidaysPerSlot)
                Place(Target, At.MonthDay + QLatin1Char(' ') + QString::number(Rule.Schedule + 1));
            // Code 0 keeps its year and so matches once; the others go on even when the moved date
            // was dropped.
            if (Rule.Code != 0)
                ++Year;
        }
    }

private:
    int SlotOf(qint64 Year) const
    {
        const qint64 K = Year - FStart;
        return K >= 0 && K < FUsedSlots ? int(K) : -1;
    }

    // The caller must have checked that the slot has room. The count reaches the limit once per
    // slot, so a year joins FullYears once.
    void Place(int Slot, const QString &Entry)
    {
        R.Entries[Slot][R.Counts[Slot]++] = Entry;
        if (R.Counts[Slot] < HolidaysPerSlot)
            return;
        if (!R.FullYears.isEmpty())
            R.FullYears += QLatin1Char(',');
        R.FullYears += R.YearTexts[Slot];
    }

    // Written directly, so FullYears keeps what was gathered when an exception cuts the run short.
    THolidayGeneration &R;
    qint64 FStart = 0;
    int FUsedSlots = 0;
};

bool RuleIncomplete(const THolidayRule &Rule)
{
    return Rule.Code == -1 || Rule.Schedule == -1;
}

}  // namespace

QString HolidayRulesMissingText()
{
    return QStringLiteral("The HolidayCode and SchedNum should not be null, please set the code.");
}

QString HolidayRangeTooWideText()
{
    return QStringLiteral("The scope of Holiday-setting is more than 10!");
}

THolidayGeneration GenerateHolidays(const THolidayRules &Rules, const QString &StartYearText,
                                    const QString &EndYearText)
{
    THolidayGeneration Result;
    TGeneratorRun Run(Result);
    try {
        if (!Run.SetYears(StartYearText, EndYearText)) {
            Result.Outcome = THolidayGeneration::TooManyYears;
            return Result;
        }
        for (const THolidayRule &Rule : Rules)
            Run.PlaceRule(Rule);
    } catch (const EConvertError &Error) {
        Result.Outcome = THolidayGeneration::ConversionError;
        Result.ErrorText = Error.message();
        return Result;
    }
    // Checked after placing, so FullYears is complete even when the outcome becomes RulesMissing.
    for (const THolidayRule &Rule : Rules) {
        if (RuleIncomplete(Rule)) {
            Result.Outcome = THolidayGeneration::RulesMissing;
            break;
        }
    }
    return Result;
}

void ApplyGeneratedHolidays(QWidget *Page, const THolidayGeneration &Generation)
{
    if (!Page || Generation.Outcome != THolidayGeneration::Generated)
        return;
    const auto SetEdit = [Page](const QString &Name, const QString &Text) {
        // An edit that the page lacks is skipped without notice.
        if (auto *Edit = Page->findChild<QLineEdit *>(Name))
            Edit->setText(Text);
    };
    for (int J = 0; J < HolidayYearSlots; ++J) {
        SetEdit(QStringLiteral("EditYearSettings%1").arg(J + 1), Generation.YearTexts[J]);
        SetEdit(QStringLiteral("EditHolidayNum%1").arg(J + 1), QString::number(Generation.Counts[J]));
        for (int Q = 0; Q < HolidaysPerSlot; ++Q)
            SetEdit(QStringLiteral("EditYear%1Hiliday%2").arg(J).arg(Q + 1), Generation.Entries[J][Q]);
    }
    Page->update();
}
