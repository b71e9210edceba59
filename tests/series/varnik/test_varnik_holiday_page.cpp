// The ten-year holiday page of a Varnik window and its holiday-code dialog: the fresh page, the
// copy to and from the record, the button the box enables, the dialog's run from the page, its
// rules to and from the table and holiday-code files, the refresh that keeps unsaved rules, and
// "Update Device" with its ten-year limit.
#include "VarnikViewFixture.h"
#include "VarnikWriterTestSupport.h"

#include "FilePermissions.h"
#include "HolidayDialogRun.h"
#include "ScriptedPrompt.h"
#include "series/varnik/frmQBT_TOUHolidayCodeDefination.h"
#include "series/varnik/frmQBT_TOUHolidaySettings.h"
#include "series/varnik/frmVarnik.h"
#include "shell/fit/TextSize.h"
#include "tou/HolidayCode.h"
#include "tou/HolidayCodeFile.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QTemporaryDir>

using namespace VarnikTest;

namespace {

class VarnikHolidayPage : public VarnikViewTest
{
protected:
    void OpenPage(bool Polling = true)
    {
        Open(imB, QStringLiteral("3.15"), false, Polling, &NewView<TFormVarnik>);
        ASSERT_TRUE(Show(qbTenYearsHoliday));
        ASSERT_NE(HolidayPage(), nullptr);
        Form->CommandQueue.clear();
    }
    TTOUHolidaySettingsPage *HolidayPage() const { return qobject_cast<TFrameQBT_TOUHolidaySettings *>(Page()); }
    QPushButton *MakeButton() const { return Control<QPushButton>("ButtonHolidaySetting"); }
    QCheckBox *Box() const { return Control<QCheckBox>("CheckHoliSetEnable"); }
    QString File(const char *Name) const { return Dir.filePath(QLatin1String(Name)); }
    void WriteFile(const char *Name, const QByteArray &Bytes) const
    {
        QFile Out(File(Name));
        ASSERT_TRUE(Out.open(QIODevice::WriteOnly));
        Out.write(Bytes);
    }
    // The holiday-code answer of the meter: rule 1 on the date with code 1, the rest 01/01/2024.
    void AnswerHolidayDates(int Month, int Day, int Year)
    {
        QVector<quint16> Words;
        for (int N = 1; N <= 50; ++N)
            Words << (N == 1 ? quint16(Month << 8 | Day) : quint16(0x0101))
                  << (N == 1 ? quint16((Year - 2000) << 8 | 1) : quint16(24 << 8));
        Form->HandleReadRegisters(0xF700, Words);
    }

    QTemporaryDir Dir;
};

QString Date(const THolidayCodeDialog &Dialog, int N)
{
    return DialogControl<QLineEdit>(Dialog, QStringLiteral("EditActualDate%1").arg(N))->text();
}
int Code(const THolidayCodeDialog &Dialog, int N)
{
    return DialogControl<QComboBox>(Dialog, QStringLiteral("CBHolidayCode%1").arg(N))->currentIndex();
}
int Sched(const THolidayCodeDialog &Dialog, int N)
{
    return DialogControl<QComboBox>(Dialog, QStringLiteral("CBSched%1").arg(N))->currentIndex();
}

}  // namespace

TEST_F(VarnikHolidayPage, AFreshPageIsAsDesigned)
{
    OpenPage();
    int Edits = 0;
    for (const QLineEdit *Edit : Page()->findChildren<QLineEdit *>()) {
        SCOPED_TRACE(Edit->objectName().toStdString());
        EXPECT_EQ(Edit->text(), "");
        EXPECT_EQ(Edit->maxLength(), 32767);
        const QString Name = Edit->objectName();
        EXPECT_EQ(Edit->toolTip(), Name.contains(QLatin1String("Hiliday")) ? "Format: MM-DD ID"
                                   : Name.startsWith(QLatin1String("EditHolidayNum")) ? "Range: 0~30"
                                                                                     : "Range: 2000~2099");
        ++Edits;
    }
    EXPECT_EQ(Edits, 2 + 10 * 32);
    EXPECT_NE(Control<QLineEdit>("EditYear9Hiliday30"), nullptr);
    EXPECT_NE(Control<QLineEdit>("EditHolidayNum10"), nullptr);
    EXPECT_FALSE(Box()->isChecked());
    EXPECT_EQ(Box()->text(), "Enable Holidays Years Settings");
    EXPECT_FALSE(MakeButton()->isEnabled());
    EXPECT_EQ(MakeButton()->text(), "Make Holiday Settings(10 Year)");
    EXPECT_TRUE(Control<QPushButton>("ButtonSetTOUHolidaySetting")->isEnabled());
    QStringList Titles;
    for (const QGroupBox *Group : Page()->findChildren<QGroupBox *>())
        if (Group->title().endsWith(QLatin1String("Year Holidays")))
            Titles << Group->title();
    EXPECT_EQ(Titles, (QStringList{"1st Year Holidays", "2nd Year Holidays", "3rd Year Holidays",
                                   "4th Year Holidays", "5th Year Holidays", "6th Year Holidays",
                                   "7th Year Holidays", "8th Year Holidays", "9th Year Holidays",
                                   "10th Year Holidays"}));
}

// Every field of the record its own text, through the page and back into a cleared record: the
// holiday edits count years from 0, the year and count edits from 1.
TEST_F(VarnikHolidayPage, LoadThenStoreBringsBackEveryField)
{
    OpenPage();
    TVarnikSettings &S = Form->Settings;
    S.SetBool(u"HoliSetEnable", true);
    S.SetBool(u"HolidaySettingEnabled", true);
    S.SetStr(u"HolidayStartYear", QStringLiteral("2024"));
    S.SetStr(u"HolidayEndYear", QStringLiteral("2033"));
    for (int K = 0; K < 10; ++K) {
        for (int N = 1; N <= 30; ++N)
            S.SetStr(QStringLiteral("Year%1Hiliday%2").arg(K).arg(N), QStringLiteral("%1-%2 %3").arg(K).arg(N).arg(K + N));
        S.SetStr(QStringLiteral("YearSettings%1").arg(K + 1), QString::number(2024 + K));
        S.SetStr(QStringLiteral("HolidayNum%1").arg(K + 1), QString::number(K));
    }
    const TVarnikSettings Expected = S;
    HolidayPage()->LoadSettings();
    EXPECT_EQ(Control<QLineEdit>("EditYear0Hiliday1")->text(), "0-1 1");
    EXPECT_EQ(Control<QLineEdit>("EditYear9Hiliday30")->text(), "9-30 39");
    EXPECT_EQ(Control<QLineEdit>("EditYearSettings1")->text(), "2024");
    EXPECT_EQ(Control<QLineEdit>("EditHolidayNum10")->text(), "9");
    EXPECT_TRUE(Box()->isChecked());
    for (int K = 0; K < 10; ++K) {
        for (int N = 1; N <= 30; ++N)
            S.SetStr(QStringLiteral("Year%1Hiliday%2").arg(K).arg(N), QString());
        S.SetStr(QStringLiteral("YearSettings%1").arg(K + 1), QString());
        S.SetStr(QStringLiteral("HolidayNum%1").arg(K + 1), QString());
    }
    S.SetBool(u"HoliSetEnable", false);
    S.SetStr(u"HolidayStartYear", QString());
    HolidayPage()->StoreSettings();
    EXPECT_TRUE(S == Expected);
}

// The button's state outlives the page; the box drives it at once, the record's flag only with
// StoreSettings.
TEST_F(VarnikHolidayPage, TheBoxDrivesTheButtonAndTheButtonStateOutlivesThePage)
{
    Open(imB, QStringLiteral("3.15"), false, true, &NewView<TFormVarnik>);
    Form->Settings.SetBool(u"HolidaySettingEnabled", true);
    Form->Settings.SetBool(u"HoliSetEnable", false);
    ASSERT_TRUE(Show(qbTenYearsHoliday));
    EXPECT_FALSE(Box()->isChecked());
    EXPECT_TRUE(MakeButton()->isEnabled());

    Box()->setChecked(true);
    Box()->setChecked(false);
    EXPECT_FALSE(MakeButton()->isEnabled());
    EXPECT_FALSE(Form->Settings.Bool(u"HolidaySettingEnabled"));
    Box()->setChecked(true);
    EXPECT_TRUE(MakeButton()->isEnabled());
    EXPECT_TRUE(Form->Settings.Bool(u"HolidaySettingEnabled"));
    EXPECT_FALSE(Form->Settings.Bool(u"HoliSetEnable"));
    HolidayPage()->StoreSettings();
    EXPECT_TRUE(Form->Settings.Bool(u"HoliSetEnable"));

    // A header decoded with the enable register cleared clears both.
    Form->Settings.SetBool(u"HoliSetEnable", false);
    HolidayPage()->LoadSettings();
    EXPECT_FALSE(MakeButton()->isEnabled());
    EXPECT_FALSE(Form->Settings.Bool(u"HolidaySettingEnabled"));
}

// The dialog is the page's, known to it exactly while it runs, released after the event; it keeps
// Tahoma 8 pt whatever size the page's text takes.
TEST_F(VarnikHolidayPage, TheDialogIsKnownExactlyWhileItRuns)
{
    OpenPage();
    ApplyTextSizeTo(Page(), 4);
    QPointer<THolidayCodeDialog> Shown;
    RunHolidayCodeDialog(HolidayPage(), [&](THolidayCodeDialog &Dialog) {
        Shown = &Dialog;
        EXPECT_NE(qobject_cast<TFormQBT_TOUHolidayCodeDefination *>(&Dialog), nullptr);
        EXPECT_EQ(HolidayPage()->HolidayCodeDialog(), &Dialog);
        EXPECT_EQ(Dialog.parentWidget(), Page());
        EXPECT_EQ(Dialog.windowTitle(), "TOU Holiday Code Defination");
        EXPECT_EQ(Dialog.size(), QSize(839, 622));
        EXPECT_EQ(Dialog.font().family(), "Tahoma");
        EXPECT_EQ(Dialog.font().pointSize(), 8);
        EXPECT_EQ(DialogControl<QLineEdit>(Dialog, "EditActualDate50")->font().pointSize(), 8);
        ApplyTextSizeTo(Page(), 6);
        EXPECT_EQ(Dialog.font().pointSize(), 8);
        EXPECT_EQ(DialogControl<QComboBox>(Dialog, "CBHolidayCode1")->count(), 7);
        EXPECT_EQ(DialogControl<QComboBox>(Dialog, "CBSched1")->itemText(13), "14");
        EXPECT_EQ(DialogControl<QPushButton>(Dialog, "ButtonLoad")->toolTip(), "Load a Settings from a file");
        DialogControl<QPushButton>(Dialog, "ButtonClose")->click();
    });
    EXPECT_EQ(HolidayPage()->HolidayCodeDialog(), nullptr);
    ASSERT_FALSE(Shown.isNull());   // released after the current event
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(Shown.isNull());

    // The page goes while the dialog runs (another page is shown from within it).
    RunHolidayCodeDialog(HolidayPage(), [&](THolidayCodeDialog &Dialog) {
        Shown = &Dialog;
        Show(qbTOUSettings);
    });
    EXPECT_TRUE(Shown.isNull());
    EXPECT_EQ(View()->CurrentPageIndex, int(qbTOUSettings));
}

// Generate follows "Update Device" as the dialog opens, and only then.
TEST_F(VarnikHolidayPage, GenerateFollowsUpdateDeviceAsTheDialogOpens)
{
    for (bool Polling : {true, false}) {
        SCOPED_TRACE(Polling);
        OpenPage(Polling);
        RunHolidayCodeDialog(HolidayPage(), [&](THolidayCodeDialog &Dialog) {
            auto *Generate = DialogControl<QPushButton>(Dialog, "ButtonSetTOUHolidayCodeDefSettings");
            EXPECT_EQ(Generate->isEnabled(), Polling);
            SetPolling(!Polling);
            EXPECT_EQ(Generate->isEnabled(), Polling);
        });
    }
}

// A table with empty dates opens with empty edits, code "0", schedule "1"; a code or schedule
// outside its list shows no selection and goes back as it came; dates go back as typed.
TEST_F(VarnikHolidayPage, TheDialogShowsTheTableAndStoresItBack)
{
    OpenPage();
    RunHolidayCodeDialog(HolidayPage(), [&](THolidayCodeDialog &Dialog) {
        for (int N : {1, 50}) {
            EXPECT_EQ(Date(Dialog, N), "");
            EXPECT_EQ(DialogControl<QComboBox>(Dialog, QStringLiteral("CBHolidayCode%1").arg(N))->currentText(), "0");
            EXPECT_EQ(DialogControl<QComboBox>(Dialog, QStringLiteral("CBSched%1").arg(N))->currentText(), "1");
        }
    });
    TVarnikSettings &S = Form->Settings;
    S.SetStr(u"ActualDate1", QStringLiteral("1/2/2015"));
    S.SetInt(u"HolidayCode1", 6);
    S.SetInt(u"Sched1", 13);
    S.SetInt(u"HolidayCode3", 7);
    S.SetInt(u"HolidayCode4", -1);
    S.SetInt(u"Sched5", 14);
    const TVarnikSettings Expected = S;   // codes the lists lack stay the meter's own
    RunHolidayCodeDialog(HolidayPage(), [&](THolidayCodeDialog &Dialog) {
        EXPECT_EQ(Date(Dialog, 1), "1/2/2015");
        EXPECT_EQ(Code(Dialog, 1), 6);
        EXPECT_EQ(Sched(Dialog, 1), 13);
        EXPECT_EQ(Code(Dialog, 3), -1);
        EXPECT_EQ(Code(Dialog, 4), -1);
        EXPECT_EQ(Sched(Dialog, 5), -1);
        EXPECT_FALSE(Dialog.ChangedSinceLoad());
        Dialog.StoreSettings();
    });
    EXPECT_TRUE(S == Expected);
}

// Load reads the rules of a file into the controls only: the table keeps its rules after Close,
// and the next dialog shows the table again.
TEST_F(VarnikHolidayPage, LoadShowsTheFileAndCloseKeepsTheTable)
{
    OpenPage();
    Form->Settings.SetStr(u"ActualDate1", QStringLiteral("07/04/2024"));
    struct Case
    {
        const char *Value;
        int Shown;
    };
    const Case Cases[] = {{"7", -1}, {"-1", -1}, {"0x3", 3}, {"abc", 0}};
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Value);
        WriteFile("rules.pmt", QByteArray("[Tesmo C]\r\nActualDate1=12/25/2024\r\nHolidayCode3=") + C.Value
                                   + "\r\nSched1=13\r\n");
        RunHolidayCodeDialog(HolidayPage(), [&](THolidayCodeDialog &Dialog) {
            ScriptedPrompt Prompts;
            Prompts.replyFile(File("rules.pmt"), 1);
            DialogControl<QPushButton>(Dialog, "ButtonLoad")->click();
            ASSERT_EQ(Prompts.asked().size(), 1);
            EXPECT_EQ(Prompts.asked().at(0).kind, PromptRequest::Kind::OpenFile);
            EXPECT_EQ(Prompts.asked().at(0).filter,
                      "Device Settings file (*.txt, *.pmt)|*.txt; *.pmt|Any file (*.*)|*.*");
            EXPECT_EQ(Date(Dialog, 1), "12/25/2024");
            EXPECT_EQ(Date(Dialog, 2), "");
            EXPECT_EQ(Sched(Dialog, 1), 13);
            EXPECT_EQ(Sched(Dialog, 2), 0);
            EXPECT_EQ(Code(Dialog, 3), C.Shown);
            EXPECT_TRUE(Dialog.ChangedSinceLoad());
            DialogControl<QPushButton>(Dialog, "ButtonClose")->click();
        });
        EXPECT_EQ(Form->Settings.Str(u"ActualDate1"), "07/04/2024");
        EXPECT_EQ(Form->Settings.Int(u"HolidayCode3"), 0);
    }
    // A file without the section: empty dates, code "0", schedule "1" in every row.
    WriteFile("other.ini", "[Zorletta]\r\nActualDate1=01/01/2020\r\n");
    RunHolidayCodeDialog(HolidayPage(), [&](THolidayCodeDialog &Dialog) {
        EXPECT_EQ(Date(Dialog, 1), "07/04/2024");
        DialogControl<QComboBox>(Dialog, "CBSched7")->setCurrentIndex(5);
        ScriptedPrompt Prompts;
        Prompts.replyFile(File("other.ini"), 2);
        DialogControl<QPushButton>(Dialog, "ButtonLoad")->click();
        EXPECT_EQ(Date(Dialog, 1), "");
        EXPECT_EQ(Sched(Dialog, 7), 0);
        EXPECT_TRUE(Dialog.Rules() == HolidayCodeRules());
    });
}

// A file that cannot be read is reported and changes no control; a cancelled dialog changes
// nothing either.
TEST_F(VarnikHolidayPage, AFailedLoadChangesNothing)
{
    OpenPage();
    WriteFile("binary.pmt", QByteArray("[Tesmo C]\r\nActualDate1=\0\0", 25));
    WriteFile("locked.pmt", "[Tesmo C]\r\nActualDate1=12/25/2024\r\n");
    FilePermissionsEnforced Enforced;
    ASSERT_TRUE(QFile::setPermissions(File("locked.pmt"), QFileDevice::Permissions()));
    RunHolidayCodeDialog(HolidayPage(), [&](THolidayCodeDialog &Dialog) {
        DialogControl<QLineEdit>(Dialog, "EditActualDate2")->setText(QStringLiteral("typed"));
        const TSettingsImage Before = Dialog.Rules();
        for (const char *Name : {"binary.pmt", "locked.pmt", "missing.pmt"}) {
            SCOPED_TRACE(Name);
            ScriptedPrompt Prompts;
            Prompts.replyFile(File(Name), 1).reply(PromptOK);
            DialogControl<QPushButton>(Dialog, "ButtonLoad")->click();
            EXPECT_EQ(Prompts.pending(), 0);
            EXPECT_EQ(Prompts.asked().last().caption, "Error");
            EXPECT_TRUE(Prompts.texts().last().contains(File(Name))) << Prompts.texts().last().toStdString();
            EXPECT_TRUE(Dialog.Rules() == Before);
        }
        ScriptedPrompt Prompts;
        Prompts.reply(PromptCancel);
        DialogControl<QPushButton>(Dialog, "ButtonLoad")->click();
        EXPECT_TRUE(Dialog.Rules() == Before);
    });
}

// Save writes what the controls hold, with ".pmt" appended to a name without extension; a
// file of the appended name is replaced only when the user agrees. The table is not touched.
TEST_F(VarnikHolidayPage, SaveWritesTheControls)
{
    OpenPage();
    RunHolidayCodeDialog(HolidayPage(), [&](THolidayCodeDialog &Dialog) {
        DialogControl<QLineEdit>(Dialog, "EditActualDate1")->setText(QStringLiteral("1/2/2015"));
        DialogControl<QComboBox>(Dialog, "CBHolidayCode1")->setCurrentIndex(5);
        DialogControl<QComboBox>(Dialog, "CBSched50")->setCurrentIndex(-1);
        {
            ScriptedPrompt Prompts;
            Prompts.replyFile(File("rules"), 1);
            DialogControl<QPushButton>(Dialog, "ButtonSave")->click();
            EXPECT_EQ(Prompts.asked().at(0).kind, PromptRequest::Kind::SaveFile);
        }
        TSettingsImage Saved = HolidayCodeRules();
        QString Error;
        ASSERT_TRUE(HolidayCodeFile::Read(File("rules.pmt"), Saved, Error)) << Error.toStdString();
        EXPECT_TRUE(Saved == Dialog.Rules());
        EXPECT_EQ(Saved.Str(u"ActualDate1"), "1/2/2015");
        EXPECT_EQ(Saved.Int(u"Sched50"), -1);

        DialogControl<QLineEdit>(Dialog, "EditActualDate1")->setText(QStringLiteral("03/04/2025"));
        {
            ScriptedPrompt Prompts;
            Prompts.replyFile(File("rules"), 1).reply(PromptNo);
            DialogControl<QPushButton>(Dialog, "ButtonSave")->click();
            EXPECT_EQ(Prompts.pending(), 0);
            EXPECT_EQ(Prompts.asked().at(1).text, "rules.pmt already exists.\nDo you want to replace it?");
        }
        ASSERT_TRUE(HolidayCodeFile::Read(File("rules.pmt"), Saved, Error));
        EXPECT_EQ(Saved.Str(u"ActualDate1"), "1/2/2015");
    });
    EXPECT_EQ(Form->Settings.Str(u"ActualDate1"), "");
    EXPECT_EQ(Form->Settings.Int(u"Sched50"), 0);
}

// An answer of the holiday codes while the dialog is open updates the record and the page; the
// dialog shows it only while nothing was typed or loaded into it since it was last loaded or
// stored.
TEST_F(VarnikHolidayPage, AnAnswerRefreshesAnUntouchedDialogOnly)
{
    OpenPage();
    RunHolidayCodeDialog(HolidayPage(), [&](THolidayCodeDialog &Dialog) {
        AnswerHolidayDates(3, 4, 2025);
        EXPECT_EQ(Date(Dialog, 1), "03/04/2025");
        EXPECT_EQ(Code(Dialog, 1), 1);
        EXPECT_EQ(Date(Dialog, 2), "01/01/2024");

        DialogControl<QLineEdit>(Dialog, "EditActualDate2")->setText(QStringLiteral("12/25/2025"));
        AnswerHolidayDates(5, 6, 2026);
        Form->HandleReadRegisters(0x7AEA, {1, 2026, 2035});
        EXPECT_EQ(Form->Settings.Str(u"ActualDate1"), "05/06/2026");
        EXPECT_EQ(Control<QLineEdit>("EditHolidayStartYear")->text(), "2026");
        EXPECT_EQ(Date(Dialog, 1), "03/04/2025");
        EXPECT_EQ(Date(Dialog, 2), "12/25/2025");

        // Stored (the view stores the page before an export): the dialog is the table again.
        HolidayPage()->StoreSettings();
        EXPECT_EQ(Form->Settings.Str(u"ActualDate2"), "12/25/2025");
        EXPECT_EQ(Form->Settings.Str(u"ActualDate1"), "03/04/2025");
        AnswerHolidayDates(7, 8, 2027);
        EXPECT_EQ(Date(Dialog, 1), "07/08/2027");
        EXPECT_EQ(Date(Dialog, 2), "01/01/2024");
    });
}

// "Update Device" sends up to ten years with the rules and their read-backs; a wider range is
// refused by the writer with nothing queued.
TEST_F(VarnikHolidayPage, UpdateDeviceSendsTenYearsAndRefusesMore)
{
    OpenPage();
    FillValidImage(Form->Settings);
    struct Case
    {
        const char *First;
        const char *Last;
        bool Sent;
    };
    for (const Case &C : {Case{"2020", "2029", true}, Case{"2020", "2030", false}, Case{"2029", "2020", false}}) {
        SCOPED_TRACE(std::string(C.First) + ".." + C.Last);
        HolidayPage()->LoadSettings();
        Control<QLineEdit>("EditHolidayStartYear")->setText(QLatin1String(C.First));
        Control<QLineEdit>("EditHolidayEndYear")->setText(QLatin1String(C.Last));
        Form->CommandQueue.clear();
        ScriptedPrompt Prompts;
        Prompts.reply(PromptYes);
        if (!C.Sent)
            Prompts.reply(PromptOK);
        Control<QPushButton>("ButtonSetTOUHolidaySetting")->click();
        EXPECT_EQ(Prompts.pending(), 0);
        EXPECT_EQ(Form->Settings.Str(u"HolidayEndYear"), QLatin1String(C.Last));   // stored either way
        if (!C.Sent) {
            EXPECT_EQ(Prompts.texts().last(), "The scope of Holiday-setting is more than 10!");
            EXPECT_TRUE(Form->CommandQueue.isEmpty());
            continue;
        }
        ASSERT_EQ(Form->CommandQueue.size(), 1 + 11 + 2 + 11 + 2);
        EXPECT_EQ(Form->CommandQueue.at(1), "01,10,7A,EA,00,03,06,00,00,07,E4,07,ED");
        EXPECT_TRUE(Form->CommandQueue.at(12).startsWith("01,6A,F7,00,00,64,C8,01,01,18,00,"));
        EXPECT_EQ(Form->CommandQueue.last(), "01,03,F7,64,00,32");
    }
}
