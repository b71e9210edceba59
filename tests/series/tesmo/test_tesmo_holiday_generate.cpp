// "Generate" of the holiday-code dialog on the TOU holiday page of a Tesmo window: the Tesmo
// dialog tells of full years in its own words ("In %s,the", without the Varnik blank).
#include "TesmoViewFixture.h"

#include "HolidayDialogRun.h"
#include "ScriptedPrompt.h"
#include "series/tesmo/TesmoPage.h"
#include "series/tesmo/frmQC_TOUHolidaySettings.h"
#include "series/tesmo/frmTesmo.h"

#include <QLineEdit>

// Puts 31 holiday rules on one date, one more than the 30 entries a year holds, and generates the
// years 2016 to 2025 from them. The rules go into the settings before the page is shown, the years
// into its fields, and the reply is queued before the click that raises the prompt. All ten years
// overflow, yet one message must name them together.
TEST_F(TesmoViewTest, GenerateOnATesmoPageNamesEveryFullYearOnce)
{
    OpenProgram(lmC, QStringLiteral("3.01"));
    for (int N = 1; N <= 50; ++N)
        Form->Settings.SetStr(QStringLiteral("ActualDate%1").arg(N),
                              N <= 31 ? QStringLiteral("03/15/2016") : QStringLiteral("01/01/2000"));
    for (int N = 1; N <= 31; ++N)
        Form->Settings.SetInt(QStringLiteral("HolidayCode%1").arg(N), 1);
    ASSERT_TRUE(Show(lpTOUHolidaySettings));
    auto *HolidayPage = qobject_cast<TFrameQC_TOUHolidaySettings *>(Page());
    ASSERT_NE(HolidayPage, nullptr);
    Control<QLineEdit>("EditHolidayStartYear")->setText(QStringLiteral("2016"));
    Control<QLineEdit>("EditHolidayEndYear")->setText(QStringLiteral("2025"));
    ScriptedPrompt Prompts;
    Prompts.reply(PromptOK);
    RunHolidayCodeDialog(HolidayPage, [&](THolidayCodeDialog &Dialog) {
        DialogControl<QPushButton>(Dialog, "ButtonSetTOUHolidayCodeDefSettings")->click();
    });
    EXPECT_EQ(Prompts.texts(), QStringList{"In 2016,2017,2018,2019,2020,2021,2022,2023,2024,2025,the extra "
                                           "holiday schedules is invalid"});
    EXPECT_EQ(Prompts.asked().value(0).caption, "Confirm");
    EXPECT_EQ(Control<QLineEdit>("EditYearSettings10")->text(), "2025");
    // The 31st holiday is dropped, so the count stops at 30.
    EXPECT_EQ(Control<QLineEdit>("EditHolidayNum10")->text(), "30");
    // The year in this name counts from 0, so Year9 is the tenth year, the same one as
    // EditYearSettings10.
    EXPECT_EQ(Control<QLineEdit>("EditYear9Hiliday30")->text(), "03-15 1");
}
