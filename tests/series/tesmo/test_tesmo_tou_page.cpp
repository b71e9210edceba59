// The time-of-use settings page of a Tesmo window: the fresh page, the copy to and from the
// record, the restore requests of the map the firmware text chooses, the restore button's link
// gate, and the fault word of the general block reported while the page is shown.
#include "TesmoViewFixture.h"

#include "ScriptedPrompt.h"
#include "TOUPageChecks.h"
#include "series/tesmo/TesmoPage.h"
#include "series/tesmo/frmQC_TOUSettings.h"
#include "series/tesmo/frmTesmo.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>

namespace {

class TesmoTOUPage : public TesmoViewTest
{
protected:
    void OpenPage(const char *Firmware)
    {
        OpenProgram(lmC, QLatin1String(Firmware));
        ASSERT_TRUE(Show(lpTOUSettings));
        ASSERT_NE(TOUPage(), nullptr);
        Form->CommandQueue.clear();
    }
    TTOUSettingsPage *TOUPage() const { return qobject_cast<TFrameQC_TOUSettings *>(Page()); }
    QPushButton *RestoreButton() const { return Control<QPushButton>("ButtonResetInitiallization"); }
};

// Schedule s of the map at Base, read with 43 registers when s is odd.
QStringList ScheduleReads(int Base)
{
    QStringList Reads;
    for (int S = 0; S < 14; ++S)
        Reads << QStringLiteral("01,03,%1,%2,00,%3")
                     .arg((Base + 0x2A * S) >> 8, 2, 16, QLatin1Char('0'))
                     .arg((Base + 0x2A * S) & 0xFF, 2, 16, QLatin1Char('0'))
                     .arg(S % 2 == 0 ? "2B" : "2A")
                     .toUpper();
    return Reads;
}

}  // namespace

TEST_F(TesmoTOUPage, AFreshPageIsAsDesignedAndBringsBackEveryField)
{
    OpenPage("3.01");
    TOUPageChecks::ExpectFreshPage(Page());
    TOUPageChecks::ExpectRoundTrip(TOUPage(), Form->Settings);
}

// The map follows the firmware text compared as text; no daylight-saving read-back: 19 requests.
TEST_F(TesmoTOUPage, RestoreUsesTheMapOfTheFirmwareText)
{
    struct Case
    {
        const char *Firmware;
        const char *Write;
        const char *General;
        const char *Seasons;
        int Schedules;
        const char *Holidays;
        const char *MoreHolidays;
    };
    const Case Cases[] = {
        {"2.99", "01,10,08,00,00,0E,1C", "01,03,08,00,00,0F", "01,03,08,20,00,24", 0x0844,
         "01,03,0A,90,00,2E", "01,03,0A,BD,00,2D"},
        {"3.01", "01,10,11,20,00,0E,1C", "01,03,11,20,00,0F", "01,03,11,40,00,24", 0x1164,
         "01,03,13,B0,00,2E", "01,03,13,DD,00,2D"},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Firmware);
        OpenPage(C.Firmware);
        for (const char *Name : {"EditYearTimeZoneNum", "EditDailyMeterNum", "EditDailyNum", "EditTariffNum",
                                 "EditWeekend", "EditWeekendNum", "EditSpecialDayNum"})
            Control<QLineEdit>(Name)->setText(QStringLiteral("1"));
        Control<QLineEdit>("EditBalanceTime")->setText(QStringLiteral("1 0:0:0"));
        Control<QCheckBox>("CheckResetInitialization")->setChecked(true);
        ScriptedPrompt Prompts;
        Prompts.reply(PromptYes);
        RestoreButton()->click();
        const QStringList Expected = QStringList{QLatin1String(C.Write) + QStringLiteral(
                                                     ",00,01,00,01,00,01,00,01,00,01,00,01,00,01,00,00,00,01,"
                                                     "00,00,00,01,00,00,00,00,00,00"),
                                                 QLatin1String(C.General), QLatin1String(C.Seasons)}
            + ScheduleReads(C.Schedules) + QStringList{QLatin1String(C.Holidays), QLatin1String(C.MoreHolidays)};
        EXPECT_EQ(Form->CommandQueue.size(), 19);
        EXPECT_EQ(Form->CommandQueue, Expected);
        TearDown();
    }
}

TEST_F(TesmoTOUPage, StoppingPollingDisablesBothButtons)
{
    OpenPage("3.01");
    Control<QCheckBox>("CheckResetInitialization")->setChecked(true);
    EXPECT_TRUE(RestoreButton()->isEnabled());
    SetPolling(false);
    EXPECT_FALSE(RestoreButton()->isEnabled());
    EXPECT_FALSE(Control<QPushButton>("ButtonSetTOUSetting")->isEnabled());
    SetPolling(true);
    EXPECT_TRUE(RestoreButton()->isEnabled());
}

// The general block reloads the page, then its fault word is reported once, in a "Confirm" box.
TEST_F(TesmoTOUPage, TheGeneralBlockReloadsThePageAndReportsItsFaultWord)
{
    OpenPage("3.01");
    QVector<quint16> General(15, 0);
    General[0] = 6;
    General[8] = 1;
    General[14] = 0x0081;
    ScriptedPrompt Prompts;
    Prompts.reply(PromptOK);
    Form->Settings.SetStr(u"YearTimeZoneNo.", QStringLiteral("6"));
    Form->Settings.SetStr(u"TOUFaultStatusWord", QStringLiteral("0081"));
    Form->Settings.SetBool(u"ResetInitialization", true);
    View()->ShowRegisters(0x1120, General);
    QCoreApplication::processEvents();
    EXPECT_EQ(Control<QLineEdit>("EditYearTimeZoneNum")->text(), "6");
    EXPECT_EQ(Control<QLineEdit>("EditFaultStatusWord")->text(), "0081");
    EXPECT_TRUE(RestoreButton()->isEnabled());
    EXPECT_EQ(Prompts.texts(), QStringList{"Tariff Number is error."});
    EXPECT_EQ(Prompts.asked().value(0).caption, "Confirm");
}
