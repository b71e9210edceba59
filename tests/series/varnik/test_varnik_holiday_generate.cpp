// "Generate" of the holiday-code dialog on the ten-year holiday page of a Varnik window: the rules
// as typed in the dialog expanded over the page's years into its tables, or the page left as it
// was with the reason told; the full years told in any case; the rules stored and the dialog
// closed every time, a conversion error shown only after that.
#include "VarnikViewFixture.h"

#include "HolidayDialogRun.h"
#include "ScriptedPrompt.h"
#include "series/varnik/frmQBT_TOUHolidaySettings.h"
#include "series/varnik/frmVarnik.h"

#include <QComboBox>
#include <QLineEdit>

#include <map>
#include <vector>

namespace {

// One row of the dialog: N is the number in the names of its controls and stored settings, Code
// and Sched are combo box indexes, and -1 stands for no choice made.
struct TRule
{
    int N;   // 1..50
    const char *Date;
    int Code;
    int Sched;
};

// Makes the rules First to First + Count - 1, all alike, to use up the thirty places of a year.
// With code 0 they fill only the year of their date, with code 1 every year of the range.
std::vector<TRule> Many(int First, int Count, const char *Date, int Code)
{
    std::vector<TRule> Rules;
    for (int N = First; N < First + Count; ++N)
        Rules.push_back({N, Date, Code, 0});
    return Rules;
}

std::vector<TRule> Join(std::vector<TRule> First, const std::vector<TRule> &Then)
{
    First.insert(First.end(), Then.begin(), Then.end());
    return First;
}

// Every prompt, with whether the rules were stored and the dialog closed when it was raised.
class TWatchingPrompt : public ScriptedPrompt
{
public:
    std::function<bool()> StoredAndClosed;
    QList<bool> After;
    PromptReply respond(const PromptRequest &Request) override
    {
        After << StoredAndClosed();
        return ScriptedPrompt::respond(Request);
    }
};

using TTexts = std::map<QString, QString>;

class VarnikHolidayGenerate : public VarnikViewTest
{
protected:
    // The page on a polling link (so Generate is enabled), its tables 2020-2029 with one holiday
    // each, all fifty rules once in 2000, outside every range below.
    void OpenPage()
    {
        Open(imB, QStringLiteral("3.15"), false, true, &NewView<TFormVarnik>);
        TVarnikSettings &S = Form->Settings;
        // The year number counts from 0 in the holiday keys and from 1 in the others: K = 3 fills
        // Year3Hiliday1 to Year3Hiliday30, YearSettings4 with 2023 and HolidayNum4. The settings
        // go in before Show, so the page comes up with them.
        for (int K = 0; K < 10; ++K) {
            for (int N = 1; N <= 30; ++N)
                S.SetStr(QStringLiteral("Year%1Hiliday%2").arg(K).arg(N), QStringLiteral("01-01 01"));
            S.SetStr(QStringLiteral("YearSettings%1").arg(K + 1), QString::number(2020 + K));
            S.SetStr(QStringLiteral("HolidayNum%1").arg(K + 1), QStringLiteral("1"));
        }
        for (int N = 1; N <= 50; ++N)
            S.SetStr(QStringLiteral("ActualDate%1").arg(N), QStringLiteral("01/01/2000"));
        ASSERT_TRUE(Show(qbTenYearsHoliday));
        ASSERT_NE(HolidayPage(), nullptr);
    }
    TTOUHolidaySettingsPage *HolidayPage() const { return qobject_cast<TFrameQBT_TOUHolidaySettings *>(Page()); }
    TTexts PageTexts() const
    {
        TTexts Texts;
        for (const QLineEdit *Edit : Page()->findChildren<QLineEdit *>())
            if (Edit->window() == Page()->window())   // not the dialog's, released a moment later
                Texts[Edit->objectName()] = Edit->text();
        return Texts;
    }
    // Compares the stored settings with what was typed, rule by rule. An empty list gives true, so
    // in cases without rules StoredAndClosed depends on the closing alone.
    bool RulesStored(const std::vector<TRule> &Rules) const
    {
        bool Stored = true;
        for (const TRule &R : Rules)
            Stored = Stored && Form->Settings.Str(QStringLiteral("ActualDate%1").arg(R.N)) == QLatin1String(R.Date)
                && Form->Settings.Int(QStringLiteral("HolidayCode%1").arg(R.N)) == R.Code
                && Form->Settings.Int(QStringLiteral("Sched%1").arg(R.N)) == R.Sched;
        return Stored;
    }
};

}  // namespace

TEST_F(VarnikHolidayGenerate, GenerateFillsThePageOrTellsWhyNotAndAlwaysStoresAndCloses)
{
    const QString Missing = QStringLiteral("The HolidayCode and SchedNum should not be null, please set the code.");
    const QString TenFull = QStringLiteral(
        "In 2016,2017,2018,2019,2020,2021,2022,2023,2024,2025, the extra holiday schedules is invalid");
    const auto Full2016 = Many(1, 30, "01/01/2016", 0);
    struct Case
    {
        const char *Name;
        const char *Start, *End;
        std::vector<TRule> Rules;
        QList<std::pair<QString, QString>> Prompts;   // caption, text
        TTexts Shown;                                 // empty: the page keeps its tables
    };
    // Code 2 moves the day: 12/30/2019, a Monday, lands on Sunday 01-05 of 2020, and 12/30/2020 on
    // Sunday 01-03 of 2021. A moved day is listed under the year it falls in, so 2019 stays empty.
    // The final 1 is schedule index 0, counted from 1. A range of fewer than ten years clears the
    // slots behind it: 2016 to 2020 uses slots 1 to 5, and 6 to 10 become 0. Thirty entries in a
    // year already bring the full-year message, with or without a 31st rule.
    const Case Cases[] = {
        {"a day moved into the next year", "2019", "2028", {{1, "12/30/2019", 2, 0}}, {},
         {{"EditYearSettings1", "2019"}, {"EditHolidayNum1", "0"}, {"EditYear0Hiliday1", "00-00 00"},
          {"EditYear1Hiliday1", "01-05 1"}, {"EditYear1Hiliday2", "00-00 00"}, {"EditHolidayNum2", "1"},
          {"EditYear2Hiliday1", "01-03 1"}, {"EditYearSettings10", "2028"}}},
        {"five years, the other slots free", "2016", "2020", {}, {},
         {{"EditYearSettings5", "2020"}, {"EditHolidayNum5", "0"}, {"EditYear4Hiliday1", "00-00 00"},
          {"EditYearSettings6", "0"}, {"EditHolidayNum6", "0"}, {"EditYear5Hiliday1", "00-00 00"},
          {"EditYearSettings10", "0"}, {"EditHolidayNum10", "0"}, {"EditYear9Hiliday30", "00-00 00"}}},
        {"end before start: every slot free", "2020", "2016", {}, {},
         {{"EditYearSettings1", "0"}, {"EditHolidayNum1", "0"}, {"EditYear0Hiliday1", "00-00 00"},
          {"EditYearSettings10", "0"}}},
        {"31 rules of the start year", "2016", "2025", Many(1, 31, "03/15/2016", 1),
         {{"Confirm", TenFull}},
         {{"EditHolidayNum1", "30"}, {"EditHolidayNum10", "30"}, {"EditYear9Hiliday30", "03-15 1"}}},
        {"a rule without a code", "2016", "2025", {{1, "07/04/2016", 1, 0}, {3, "01/01/2000", -1, 0}},
         {{"Confirm", Missing}}, {}},
        {"full years, then a rule without a schedule", "2016", "2025",
         Join(Many(1, 30, "03/15/2016", 1), {{50, "01/01/2000", 0, -1}}),
         {{"Confirm", Missing}, {"Confirm", TenFull}}, {}},
        {"29 February by weekday meets 2017", "2016", "2025", {{1, "02/29/2016", 2, 0}},
         {{"Error", "Invalid argument to date encode"}}, {}},
        {"a full year, then the date error", "2016", "2025", Join(Full2016, {{31, "02/29/2017", 2, 0}}),
         {{"Confirm", "In 2016, the extra holiday schedules is invalid"},
          {"Error", "Invalid argument to date encode"}},
         {}},
        {"an empty date", "2016", "2025", {{5, "", 1, 0}}, {{"Error", "'' is not a valid integer value"}}, {}},
        {"sixteen years", "2020", "2035", {{1, "07/04/2020", 1, 0}},
         {{"Confirm", "The scope of Holiday-setting is more than 10!"}}, {}},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Name);
        OpenPage();
        Control<QLineEdit>("EditHolidayStartYear")->setText(QLatin1String(C.Start));
        Control<QLineEdit>("EditHolidayEndYear")->setText(QLatin1String(C.End));
        // Taken after the two year boxes are set, because they are edits of the page too and would
        // otherwise count as a difference.
        const TTexts Before = PageTexts();
        TWatchingPrompt Prompts;
        // One reply for each expected prompt; pending() and the size check below then catch a
        // prompt too few or too many.
        for (int I = 0; I < C.Prompts.size(); ++I)
            Prompts.reply(PromptOK);
        bool Closed = false;
        Prompts.StoredAndClosed = [&] { return Closed && RulesStored(C.Rules); };
        const int Result = RunHolidayCodeDialog(HolidayPage(), [&](THolidayCodeDialog &Dialog) {
            // Connected before the button is clicked, so that the closing caused by the click is
            // seen, and seen before a later error box.
            QObject::connect(&Dialog, &QDialog::finished, [&] { Closed = true; });
            // Only the rows of this case are changed; the others keep the rules from OpenPage,
            // dated 2000 and so outside the range.
            for (const TRule &R : C.Rules) {
                DialogControl<QLineEdit>(Dialog, QStringLiteral("EditActualDate%1").arg(R.N))->setText(QLatin1String(R.Date));
                DialogControl<QComboBox>(Dialog, QStringLiteral("CBHolidayCode%1").arg(R.N))->setCurrentIndex(R.Code);
                DialogControl<QComboBox>(Dialog, QStringLiteral("CBSched%1").arg(R.N))->setCurrentIndex(R.Sched);
            }
            DialogControl<QPushButton>(Dialog, "ButtonSetTOUHolidayCodeDefSettings")->click();
        });
        EXPECT_TRUE(Closed);
        // Generate closes the dialog as rejected even when it has filled the page, so the result
        // does not tell success from failure.
        EXPECT_EQ(Result, int(QDialog::Rejected));
        EXPECT_EQ(HolidayPage()->HolidayCodeDialog(), nullptr);
        EXPECT_TRUE(RulesStored(C.Rules));
        EXPECT_EQ(Prompts.pending(), 0);
        ASSERT_EQ(Prompts.asked().size(), C.Prompts.size());
        for (int I = 0; I < C.Prompts.size(); ++I) {
            EXPECT_EQ(Prompts.asked().at(I).caption, C.Prompts.at(I).first);
            EXPECT_EQ(Prompts.asked().at(I).text, C.Prompts.at(I).second);
            // The error box comes once the rules are stored and the dialog has closed.
            if (C.Prompts.at(I).first == QLatin1String("Error")) {
                EXPECT_TRUE(Prompts.After.at(I));
            }
        }
        const TTexts After = PageTexts();
        // The page has to stay whole even if some rules were good: rule 1 is valid in the row
        // whose rule 3 lacks a code, and 02/29/2016 exists in 2016 before 2017 has no such day.
        // Nothing may reach the tables until all rules have been expanded.
        if (C.Shown.empty()) {
            EXPECT_TRUE(After == Before);
            continue;
        }
        EXPECT_EQ(After.at(QStringLiteral("EditHolidayStartYear")), QLatin1String(C.Start));
        for (const auto &[Name, Text] : C.Shown)
            EXPECT_EQ(After.at(Name), Text) << Name.toStdString();
    }
}
