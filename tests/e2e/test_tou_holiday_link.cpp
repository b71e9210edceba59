// The ten-year holiday page of a Varnik B on a real network connection to the meter simulator:
// rules loaded from a holiday-code file, generated into the page, sent with "Update Device" into
// the meter's year blocks and holiday-code blocks (function 0x6A), and shown as read back.
#include "TesmoLinkFixture.h"

#include "HolidayDialogRun.h"
#include "ScriptedPrompt.h"

#include "series/varnik/frmVarnikForm.h"
#include "shell/device/PageClasses.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace {

// "CG 3HW103.15230415": a Varnik B at firmware 3.15, unit 5, its ten-year holidays and holiday
// codes all zero.
const QString VarnikBHolidayImage = QStringLiteral(
    "unit 5\n"
    "hr 0xF000 = 0x4347 0x2033 0x4857 0x3130 0x332E 0x3135 0x3233 0x3034 0x3135\n"
    "hr 0xF112 = 0 0 0\n"
    "hr 0xF1F0 = 0 0\n"
    "hr 0x0FFD = 0*3\n"
    "hr 0x1000 = 0 5 9600 0 0 1 0x86A0 1000 200 5 0*19 0 0 10\n"
    "hr 0x1038 = 0*8\n"
    "hr 0x102E = 0*10\n"
    "hr 0x109E = 0*40\n"
    "hr 0x7184 = 0*7\n"
    "hr 0x7AEA = 0*3\n"
    "hr 0x7B00 = 0*920\n"
    "hr 0xF700 = 0*150\n") + VarnikRealTimePageBlocks;

class VarnikHolidayOnLink : public TesmoLinkTest
{
protected:
    VarnikHolidayOnLink() : TesmoLinkTest(VarnikBHolidayImage) {}

    // Null until the window has a view with a page on it.
    static QWidget *Page(TFormDeviceLogic *Form) { return Form->View ? Form->View->CurrentPage.data() : nullptr; }
    // A missing page or edit reads as an empty string, so the waits can call this while the page
    // is still being built.
    static QString Text(TFormDeviceLogic *Form, const char *Name)
    {
        const QLineEdit *Edit = Page(Form) ? Page(Form)->findChild<QLineEdit *>(QLatin1String(Name)) : nullptr;
        return Edit ? Edit->text() : QString();
    }
    // Needs the page on show and an edit of that name, as neither is checked; call it only after
    // the wait for the page.
    static void Type(TFormDeviceLogic *Form, const char *Name, const char *Text)
    {
        Page(Form)->findChild<QLineEdit *>(QLatin1String(Name))->setText(QLatin1String(Text));
    }
    // Rule 1 on 25 December 2024 every year (schedule 1), rule 2 on 4 July 2024 once (schedule
    // 3); the other rules once in 2000, before the tables.
    QString RulesFile() const
    {
        QByteArray Text = "[Tesmo C]\r\nActualDate1=12/25/2024\r\nActualDate2=07/04/2024\r\n";
        // The year 2000 lies outside the 2024 to 2033 range typed into the page, so these 48 rules
        // add no days and the holiday counts come from rules 1 and 2 alone.
        for (int N = 3; N <= 50; ++N)
            Text += "ActualDate" + QByteArray::number(N) + "=01/01/2000\r\n";
        // Code 1 repeats a rule every year, code 0 keeps it to its own year. Schedules are stored
        // from zero, so Sched2=2 is schedule 3 on the page; the keys left out count as 0, which
        // puts rule 1 on schedule 1.
        Text += "HolidayCode1=1\r\nSched2=2\r\n";
        const QString FileName = Dir.filePath(QStringLiteral("rules.pmt"));
        // The local QFile is flushed and closed when the function returns, so the dialog finds the
        // complete text.
        QFile File(FileName);
        EXPECT_TRUE(File.open(QIODevice::WriteOnly));
        File.write(Text);
        return FileName;
    }

    // Removes the directory with the rules file when the fixture is destroyed, after the dialog
    // has read it.
    QTemporaryDir Dir;
};

}  // namespace

TEST_F(VarnikHolidayOnLink, LoadGenerateAndUpdatePutTheTablesAndRulesIntoTheMeter)
{
    TFormVarnikForm *Form = AddVarnik(10, 5, QStringLiteral("Holidays"));
    ASSERT_NE(Form, nullptr);
    ASSERT_TRUE(Link.StartPolling());
    ASSERT_TRUE(WaitFor([&] { return Form->FirmwareText == "3.15" && Form->View && Form->View->CurrentPage; }));
    Form->View->PageControlIndex->setCurrentWidget(Form->View->TabSheetParaSet);
    QTreeWidget *Tree = Form->View->TreeViewSettings;
    Tree->setCurrentItem(TFormDeviceUI::FindNodeByPath(Tree, QStringLiteral("Power Meter > Ten Years Holiday")));
    // Waits for the last slot of the last year and for the start year, which lie in different
    // register blocks, so the years are typed only once both have been read.
    ASSERT_TRUE(WaitFor([&] {
        return PageIsOfClass(Page(Form), "TFrameQBT_TOUHolidaySettings")
            && Text(Form, "EditYear9Hiliday30") == "00-00 00" && Text(Form, "EditHolidayStartYear") == "0";
    }));
    auto *HolidayPage = qobject_cast<TTOUHolidaySettingsPage *>(Page(Form));
    ASSERT_NE(HolidayPage, nullptr);
    Type(Form, "EditHolidayStartYear", "2024");
    Type(Form, "EditHolidayEndYear", "2033");

    const QString Rules = RulesFile();
    RunHolidayCodeDialog(HolidayPage, [&](THolidayCodeDialog &Dialog) {
        ScriptedPrompt Prompts;
        Prompts.replyFile(Rules, 1);
        DialogControl<QPushButton>(Dialog, QStringLiteral("ButtonLoad"))->click();
        DialogControl<QPushButton>(Dialog, QStringLiteral("ButtonSetTOUHolidayCodeDefSettings"))->click();
        // Only the file choice may prompt; generating the tables asks nothing.
        EXPECT_EQ(Prompts.asked().size(), 1);
    });
    // Generated texts carry the schedule without a leading zero, "12-25 1".
    EXPECT_EQ(Text(Form, "EditYear0Hiliday1"), "12-25 1");
    EXPECT_EQ(Text(Form, "EditYear0Hiliday2"), "07-04 3");
    EXPECT_EQ(Text(Form, "EditHolidayNum1"), "2");
    EXPECT_EQ(Text(Form, "EditYearSettings10"), "2033");
    EXPECT_EQ(Form->Settings.Str(u"ActualDate2"), "07/04/2024");   // the rules are stored

    const int Mark = int(Sim.requests().size());
    {
        ScriptedPrompt Prompts;
        Prompts.reply(PromptOK, Form->DevicePassword).reply(PromptYes);
        Page(Form)->findChild<QPushButton *>(QStringLiteral("ButtonSetTOUHolidaySetting"))->click();
        EXPECT_EQ(Prompts.pending(), 0);
    }
    // The read-backs reload the page with the meter's texts.
    ASSERT_TRUE(WaitFor([&] {
        // The meter's texts pad the schedule to two digits, so "12-25 01" cannot be the generated
        // text still standing there. Checking year 9 as well makes the wait last until the final
        // year block is back.
        return Text(Form, "EditYear0Hiliday1") == "12-25 01" && Text(Form, "EditYear9Hiliday1") == "12-25 01";
    })) << Requests(Mark).join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(Requests(Mark).contains(QStringLiteral("05 10 10 39 00 01 02 00 01")));
    EXPECT_EQ(ReadRegisters(0x7AEA, 3), (QVector<quint16>{1, 2024, 2033}));
    // Each holiday takes three registers: month, day, schedule. They stay in rule order, not date
    // order, and the zero after them starts the empty third slot.
    EXPECT_EQ(ReadRegisters(0x7B00, 7), (QVector<quint16>{12, 25, 1, 7, 4, 3, 0}));
    // A year block has 92 registers: 30 holidays of three, then the year at offset 90 and the
    // number of holidays at 91.
    EXPECT_EQ(ReadRegisters(0x7B00 + 90, 2), (QVector<quint16>{2024, 2}));
    // 2033 holds one holiday because rule 2 applies to 2024 alone.
    EXPECT_EQ(ReadRegisters(0x7B00 + 9 * 92 + 90, 2), (QVector<quint16>{2033, 1}));
    // A rule packs into two registers, one byte each for month, day, year since 2000 and code:
    // 0x0C19 0x1801 is 12/25, 2024, code 1.
    EXPECT_EQ(ReadRegisters(0xF700, 6), (QVector<quint16>{0x0C19, 0x1801, 0x0704, 0x1800, 0x0101, 0x0000}));
    // The schedules follow the 50 rules of two registers each, at 0xF700 + 100 = 0xF764, one
    // register per rule and counted from zero.
    EXPECT_EQ(ReadRegisters(0xF764, 3), (QVector<quint16>{0, 2, 0}));
    EXPECT_EQ(Text(Form, "EditHolidayNum1"), "2");
    EXPECT_EQ(Text(Form, "EditYearSettings10"), "2033");
}
