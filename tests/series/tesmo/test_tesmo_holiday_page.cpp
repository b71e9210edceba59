// The ten-year holiday page of a Tesmo window and its holiday-code dialog: the Tesmo classes on
// the Tesmo record, the holiday-code answer of the meter that refreshes an untouched dialog only,
// and "Update Device" at the map of the firmware text with its ten-year limit.
#include "TesmoViewFixture.h"

#include "HolidayDialogRun.h"
#include "ScriptedPrompt.h"
#include "series/tesmo/TesmoPage.h"
#include "series/tesmo/frmQC_TOUHolidayCodeDefination.h"
#include "series/tesmo/frmQC_TOUHolidaySettings.h"
#include "series/tesmo/frmTesmo.h"

#include <QLineEdit>

namespace {

// Opens the holiday page on a record filled with known years and rules, then works through the
// page's own fields and buttons. Answers of the meter go in through HandleReadRegisters, and what
// the page would send is read from the form's CommandQueue. The record has to be filled before the
// page is shown, since the fields take their text from it.
class TesmoHolidayPage : public TesmoViewTest
{
protected:
    void OpenPage(const char *Firmware)
    {
        OpenProgram(lmC, QLatin1String(Firmware));
        FillHolidays();
        ASSERT_TRUE(Show(lpTOUHolidaySettings));
        ASSERT_NE(HolidayPage(), nullptr);
        // Drops whatever opening the page has queued, so that a test counts only the commands of
        // its own click.
        Form->CommandQueue.clear();
    }
    // Null when the page on show is not of the Tesmo holiday class.
    TTOUHolidaySettingsPage *HolidayPage() const { return qobject_cast<TFrameQC_TOUHolidaySettings *>(Page()); }
    // Years 2020 to 2029, each with one holiday on 1 January, schedule 1; rules on 01/01/2024.
    void FillHolidays()
    {
        TTesmoSettings &S = Form->Settings;
        S.SetStr(u"HolidayStartYear", QStringLiteral("2020"));
        S.SetStr(u"HolidayEndYear", QStringLiteral("2029"));
        // The keys count differently: Year%1Hiliday%2 has the year from 0, YearSettings and
        // HolidayNum from 1. K = 9 fills Year9Hiliday1 to 30, YearSettings10 with 2029 and
        // HolidayNum10.
        for (int K = 0; K < 10; ++K) {
            for (int N = 1; N <= 30; ++N)
                S.SetStr(QStringLiteral("Year%1Hiliday%2").arg(K).arg(N), QStringLiteral("01-01 01"));
            S.SetStr(QStringLiteral("YearSettings%1").arg(K + 1), QString::number(2020 + K));
            S.SetStr(QStringLiteral("HolidayNum%1").arg(K + 1), QStringLiteral("1"));
        }
        for (int N = 1; N <= 50; ++N)
            S.SetStr(QStringLiteral("ActualDate%1").arg(N), QStringLiteral("01/01/2024"));
    }
    // The holiday-code answer at 0xF600: rule 1 on the date with code 2, the others 02/03/2024.
    void AnswerHolidayDates(int Month, int Day)
    {
        QVector<quint16> Words;
        // Two words per rule: month and day, then year and code, the first of each in the high
        // byte. 25 December with code 2 is 0x0C19, 0x1802, where 0x18 is 24 for 2024.
        for (int N = 1; N <= 50; ++N)
            Words << (N == 1 ? quint16(Month << 8 | Day) : quint16(0x0203)) << quint16(24 << 8 | (N == 1 ? 2 : 0));
        Form->HandleReadRegisters(0xF600, Words);
    }
};

QString Date(const THolidayCodeDialog &Dialog, int N)
{
    return DialogControl<QLineEdit>(Dialog, QStringLiteral("EditActualDate%1").arg(N))->text();
}

}  // namespace

TEST_F(TesmoHolidayPage, TheDialogOfATesmoPageEditsTheTesmoRulesAndKeepsTypedOnes)
{
    OpenPage("3.01");
    EXPECT_EQ(Control<QLineEdit>("EditYear9Hiliday30")->text(), "01-01 01");
    RunHolidayCodeDialog(HolidayPage(), [&](THolidayCodeDialog &Dialog) {
        EXPECT_NE(qobject_cast<TFormQC_TOUHolidayCodeDefination *>(&Dialog), nullptr);
        EXPECT_EQ(HolidayPage()->HolidayCodeDialog(), &Dialog);
        EXPECT_EQ(Date(Dialog, 50), "01/01/2024");
        // Nothing has been typed yet, so the answer goes through to the fields of the open dialog.
        AnswerHolidayDates(12, 25);
        EXPECT_EQ(Date(Dialog, 1), "12/25/2024");
        EXPECT_EQ(Date(Dialog, 50), "02/03/2024");
        // A changed text in one field is enough to mark the whole dialog as edited.
        DialogControl<QLineEdit>(Dialog, QStringLiteral("EditActualDate50"))->setText(QStringLiteral("07/04/2026"));
        AnswerHolidayDates(11, 28);
        // The record still takes the second answer, but the dialog keeps all its fields, even date
        // 1, which nobody edited.
        EXPECT_EQ(Form->Settings.Str(u"ActualDate1"), "11/28/2024");
        EXPECT_EQ(Date(Dialog, 1), "12/25/2024");
        EXPECT_EQ(Date(Dialog, 50), "07/04/2026");
        Dialog.StoreSettings();
    });
    // The page must forget the dialog once it has closed, or a later answer would reach a dialog
    // that is gone.
    EXPECT_EQ(HolidayPage()->HolidayCodeDialog(), nullptr);
    EXPECT_EQ(Form->Settings.Str(u"ActualDate50"), "07/04/2026");
    EXPECT_EQ(Form->Settings.Int(u"HolidayCode1"), 2);
}

// The blocks of the map the firmware text chooses; more than ten years refused.
TEST_F(TesmoHolidayPage, UpdateDeviceWritesAtTheMapOfTheFirmware)
{
    struct Case
    {
        const char *Firmware;
        const char *Last;
        const char *Header;   // nullptr: refused
    };
    // The header is a Modbus write of three words: address 0x112F from "3.01" or 0x0AEA before it,
    // then 07E4 and 07ED, the years 2020 and 2029. With 2030 as last year the range has eleven
    // years and is refused.
    const Case Cases[] = {{"3.01", "2029", "01,10,11,2F,00,03,06,00,00,07,E4,07,ED"},
                          {"2.99", "2029", "01,10,0A,EA,00,03,06,00,00,07,E4,07,ED"},
                          {"3.01", "2030", nullptr}};
    for (const Case &C : Cases) {
        SCOPED_TRACE(std::string(C.Firmware) + " " + C.Last);
        OpenPage(C.Firmware);
        Control<QLineEdit>("EditHolidayEndYear")->setText(QLatin1String(C.Last));
        ScriptedPrompt Prompts;
        // Replies are used in order: Yes to the question of the button, then OK for the message of
        // a refused range.
        Prompts.reply(PromptYes);
        if (!C.Header)
            Prompts.reply(PromptOK);
        Control<QPushButton>("ButtonSetTOUHolidaySetting")->click();
        EXPECT_EQ(Prompts.pending(), 0);
        if (!C.Header) {
            EXPECT_EQ(Prompts.texts().last(), "The scope of Holiday-setting is more than 10!");
            EXPECT_TRUE(Form->CommandQueue.isEmpty());
            continue;
        }
        // One click queues the whole update, 26 commands in a fixed order.
        ASSERT_EQ(Form->CommandQueue.size(), 11 + 2 + 11 + 2);
        EXPECT_EQ(Form->CommandQueue.first(), QLatin1String(C.Header));
        // The rules go to 0xF600 as 100 words (0x64) in 200 bytes (0xC8), two words for each of 50
        // rules. The first rule reads 01,01,18,00: 1 January 2024 with code 0.
        EXPECT_TRUE(Form->CommandQueue.at(11).startsWith("01,6A,F6,00,00,64,C8,01,01,18,00,"));
    }
}
