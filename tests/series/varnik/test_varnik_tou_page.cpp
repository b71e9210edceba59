// The time-of-use settings page of a Varnik window: the fresh page, the copy to and from the
// record, the billing mode, the restore button that needs its box and a polling connection, and
// the restore requests built from what the page shows.
#include "VarnikViewFixture.h"

#include "ScriptedPrompt.h"
#include "TOUPageChecks.h"
#include "series/varnik/frmQBT_TOUSettings.h"
#include "series/varnik/frmVarnik.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Drives the time-of-use page through its widgets and compares what reaches the form's Settings
// record and CommandQueue. LoadSettings copies the record to the page. Restore builds its requests
// straight from the widgets, while the update button stores the page first and then writes the
// record. Replies to message boxes are scripted before the click that raises them. Each test opens
// its own window, since the record, the queue and the polling state belong to the form.
class VarnikTOUPage : public VarnikViewTest
{
protected:
    // The default is a serial connection that is polling, the state in which both command buttons
    // can be enabled. Clearing the queue at the end means that whatever a test finds there was put
    // there by its own clicks.
    void OpenPage(bool Tcp = false, bool Polling = true)
    {
        Open(imB, QStringLiteral("3.15"), Tcp, Polling, &NewView<TFormVarnik>);
        ASSERT_TRUE(Show(qbTOUSettings));
        ASSERT_NE(TOUPage(), nullptr);
        Form->CommandQueue.clear();
    }
    // The cast gives null when another page is showing, which is what OpenPage checks before a
    // test uses the pointer.
    TTOUSettingsPage *TOUPage() const { return qobject_cast<TFrameQBT_TOUSettings *>(Page()); }
    void Type(const char *Edit, const char *Text) { Control<QLineEdit>(Edit)->setText(QLatin1String(Text)); }
    QPushButton *RestoreButton() const { return Control<QPushButton>("ButtonResetInitiallization"); }
    void Tick(bool On) { Control<QCheckBox>("CheckResetInitialization")->setChecked(On); }
    // Counts, flags and billing typed on the page, never stored.
    void TypeGeneral()
    {
        // These seven numbers become words 0 to 6 of the block at 0x7800, in this order: 4, 3, 8,
        // 2, 65 (0x41), 2 and 10.
        Type("EditYearTimeZoneNum", "4");
        Type("EditDailyMeterNum", "3");
        Type("EditDailyNum", "8");
        Type("EditTariffNum", "2");
        Type("EditWeekend", "65");
        Type("EditWeekendNum", "2");
        Type("EditSpecialDayNum", "10");
        Control<QCheckBox>("CheckTOUEnable")->setChecked(true);
        Control<QRadioButton>("RadioButtonSettingDay")->setChecked(true);
        // Day, hour, minute and second go out as four separate words, 10 to 13: 15, 8, 30, 0 is
        // sent as 00,0F,00,08,00,1E,00,00.
        Type("EditBalanceTime", "15 08:30:00");
        Tick(true);
    }
};

}  // namespace

TEST_F(VarnikTOUPage, AFreshPageIsAsDesigned)
{
    OpenPage();
    TOUPageChecks::ExpectFreshPage(Page());
    EXPECT_TRUE(Control<QPushButton>("ButtonSetTOUSetting")->isEnabled());
}

TEST_F(VarnikTOUPage, LoadThenStoreBringsBackEveryField)
{
    OpenPage();
    TOUPageChecks::ExpectRoundTrip(TOUPage(), Form->Settings);
}

// The box drives the button whoever changes it; a record with the flag set opens enabled.
TEST_F(VarnikTOUPage, TheRestoreButtonFollowsTheBox)
{
    // OpenPage is not used here because the flag has to be in the record before Show builds and
    // loads the page.
    Open(imB, QStringLiteral("3.15"), false, true, &NewView<TFormVarnik>);
    Form->Settings.SetBool(u"ResetInitialization", true);
    ASSERT_TRUE(Show(qbTOUSettings));
    EXPECT_TRUE(RestoreButton()->isEnabled());
    Form->Settings.SetBool(u"ResetInitialization", false);
    // A change made in the record reaches the widgets only when the page loads again.
    TOUPage()->LoadSettings();
    EXPECT_FALSE(RestoreButton()->isEnabled());
    Tick(true);
    EXPECT_TRUE(RestoreButton()->isEnabled());
}

TEST_F(VarnikTOUPage, TheBillingModeShowsZeroOneAndMoreAndLeavesANegativeAlone)
{
    OpenPage();
    auto *EndOfMonth = Control<QRadioButton>("RadioButtonEndofMonth");
    auto *Assign = Control<QRadioButton>("RadioButtonSettingDay");
    // The order matters. Mode 0 sits between 1 and 5 so that each of them has to move the
    // selection, and -1 follows 5, so its expected true is the choice left over from 5.
    const std::pair<int, bool> Cases[] = {{1, true}, {0, false}, {5, true}, {-1, true}};
    for (const auto &[Mode, Assigned] : Cases) {
        SCOPED_TRACE(Mode);
        Form->Settings.SetInt(u"BalanceType", Mode);
        TOUPage()->LoadSettings();
        EXPECT_EQ(Assign->isChecked(), Assigned);
        EXPECT_EQ(EndOfMonth->isChecked(), !Assigned);
    }
}

// Both commands wait for a polling connection; the restore needs the box too.
TEST_F(VarnikTOUPage, StoppingPollingDisablesBothButtons)
{
    OpenPage();
    Tick(true);
    EXPECT_TRUE(RestoreButton()->isEnabled());
    SetPolling(false);
    EXPECT_FALSE(RestoreButton()->isEnabled());
    EXPECT_FALSE(Control<QPushButton>("ButtonSetTOUSetting")->isEnabled());
    // The slot is called directly because click() does nothing on a disabled button. This shows
    // that the handler checks for itself and does not rely on the button's state.
    TOUPage()->ButtonResetInitiallizationClick();   // no prompt, nothing queued
    EXPECT_TRUE(Form->CommandQueue.isEmpty());
    // The box stayed ticked while polling was off, so the restore button comes back without
    // another tick.
    SetPolling(true);
    EXPECT_TRUE(RestoreButton()->isEnabled());
    Tick(false);
    EXPECT_FALSE(RestoreButton()->isEnabled());
}

// The texts shown go out though never stored: the write of the general block, then the general
// block, daylight saving, seasons, the 14 schedules and both holiday blocks read back.
TEST_F(VarnikTOUPage, RestoreSendsWhatThePageShows)
{
    OpenPage();
    TypeGeneral();
    ScriptedPrompt Prompts;
    Prompts.reply(PromptYes);
    RestoreButton()->click();
    EXPECT_EQ(Prompts.texts(), QStringList{"Are you sure you want to restore TOU Settings to Defaults?"});
    // Twenty requests: one write and 19 reads. The write is device 01, function 10, register
    // 0x7800, 0x0E words in 0x1C bytes, then the data. Schedules start 42 registers apart (0x2A),
    // and their read lengths alternate between 43 and 42 words.
    const QStringList Expected = {
        "01,10,78,00,00,0E,1C,00,04,00,03,00,08,00,02,00,41,00,02,00,0A,00,01,00,01,00,01,00,0F,00,08,00,1E,00,00",
        "01,03,78,00,00,0F", "01,03,77,00,00,18", "01,03,78,20,00,24", "01,03,78,44,00,2B",
        "01,03,78,6E,00,2A", "01,03,78,98,00,2B", "01,03,78,C2,00,2A", "01,03,78,EC,00,2B",
        "01,03,79,16,00,2A", "01,03,79,40,00,2B", "01,03,79,6A,00,2A", "01,03,79,94,00,2B",
        "01,03,79,BE,00,2A", "01,03,79,E8,00,2B", "01,03,7A,12,00,2A", "01,03,7A,3C,00,2B",
        "01,03,7A,66,00,2A", "01,03,7A,90,00,2E", "01,03,7A,BD,00,2D"};
    EXPECT_EQ(Form->CommandQueue, Expected);
    EXPECT_EQ(Form->Settings.Str(u"YearTimeZoneNo."), "");   // the record waits for the read-backs
}

TEST_F(VarnikTOUPage, RestoreBillingTimesAndModes)
{
    // One billing time and radio state with the end of the write it should give. For 28 23:59:59
    // with end of month the tail is mode 0, then 0x1C, 0x17, 0x3B, 0x3B.
    struct Case
    {
        const char *Time;
        bool Assign;
        bool EndOfMonth;
        const char *Tail;   // words 9..13; nullptr: refused
    };
    // Single digits without padding are accepted, but the time needs its day, hour, minute and
    // second: "15 00:00" has no seconds and is refused.
    const Case Cases[] = {
        {"1 0:0:0", true, false, ",00,01,00,01,00,00,00,00,00,00"},
        {"1 0:0:0", false, false, ",FF,FF,00,01,00,00,00,00,00,00"},   // neither: -1
        {"28 23:59:59", false, true, ",00,00,00,1C,00,17,00,3B,00,3B"},
        {"15 00:00", true, false, nullptr},
        {"12-31 140", true, false, nullptr},
    };
    OpenPage();
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Time);
        TypeGeneral();
        Type("EditBalanceTime", C.Time);
        // Auto-exclusive radio buttons do not let the checked one be cleared, so the state with
        // neither chosen can be reached only with exclusivity off on both.
        Control<QRadioButton>("RadioButtonSettingDay")->setAutoExclusive(false);
        Control<QRadioButton>("RadioButtonEndofMonth")->setAutoExclusive(false);
        Control<QRadioButton>("RadioButtonSettingDay")->setChecked(C.Assign);
        Control<QRadioButton>("RadioButtonEndofMonth")->setChecked(C.EndOfMonth);
        // The page stays open for all cases, so the requests of the case before must go first.
        Form->CommandQueue.clear();
        ScriptedPrompt Prompts;
        Prompts.reply(PromptYes);
        // A refused time is found only after the question is answered, so a second box follows,
        // the error message, and needs a reply of its own.
        if (!C.Tail)
            Prompts.reply(PromptOK);
        RestoreButton()->click();
        EXPECT_EQ(Prompts.pending(), 0);
        if (!C.Tail) {
            EXPECT_TRUE(Form->CommandQueue.isEmpty());
            EXPECT_EQ(Prompts.asked().last().caption, "Error");
            EXPECT_TRUE(Prompts.texts().last().startsWith("BalanceTime: ")) << Prompts.texts().last().toStdString();
            continue;
        }
        // The size is asserted fatally because first() must not be called on an empty list.
        ASSERT_EQ(Form->CommandQueue.size(), 20);
        EXPECT_TRUE(Form->CommandQueue.first().endsWith(QLatin1String(C.Tail)))
            << Form->CommandQueue.first().toStdString();
    }
}

TEST_F(VarnikTOUPage, ARefusedGateOrNoQueuesNothing)
{
    // Over TCP with a device password set, the password prompt comes before the restore question,
    // so each script starts with a password.
    OpenPage(true);
    Form->DevicePassword = QStringLiteral("1234");
    TypeGeneral();
    {
        ScriptedPrompt Prompts;
        Prompts.reply(PromptOK, QStringLiteral("0000")).reply(PromptOK);   // wrong, then the message
        RestoreButton()->click();
        EXPECT_EQ(Prompts.pending(), 0);
    }
    {
        ScriptedPrompt Prompts;
        Prompts.reply(PromptOK, QStringLiteral("1234")).reply(PromptNo);
        RestoreButton()->click();
        EXPECT_EQ(Prompts.pending(), 0);
    }
    EXPECT_TRUE(Form->CommandQueue.isEmpty());
    // The typed billing time is not in the record either: a restore that was turned down leaves
    // Settings as it was.
    EXPECT_EQ(Form->Settings.Str(u"BalanceTime"), "");
}

// "Update Device" stores the page and runs the writer: a ticked box goes out in the full write.
TEST_F(VarnikTOUPage, UpdateDeviceWritesTheStoredRecord)
{
    OpenPage();
    Form->Settings.SetStr(u"BalanceTime", QStringLiteral("01 00:00:00"));
    TOUPage()->LoadSettings();
    // This types 15 08:30:00 over the billing time just loaded.
    TypeGeneral();
    // The writer converts the whole page and one bad field stops it all, so each editable field
    // needs text that parses. Seasons and holidays take month-day and a number, day segments take
    // hour:minute and a number, and other fields get 1 only if still empty.
    for (QLineEdit *Edit : Page()->findChildren<QLineEdit *>())
        if (Edit->objectName().startsWith(QLatin1String("EditTimeZone"))
            || Edit->objectName().startsWith(QLatin1String("EditOfficialHoliday")))
            Edit->setText(QStringLiteral("01-01 01"));
        else if (Edit->objectName().startsWith(QLatin1String("EditDayTime")))
            Edit->setText(QStringLiteral("00:00 01"));
        else if (Edit->text().isEmpty() && !Edit->isReadOnly())
            Edit->setText(QStringLiteral("1"));
    ScriptedPrompt Prompts;
    Prompts.reply(PromptYes);
    Control<QPushButton>("ButtonSetTOUSetting")->click();
    EXPECT_EQ(Prompts.texts(), QStringList{"Are you sure you want to send these parameters to the device?"});
    EXPECT_TRUE(Form->Settings.Bool(u"ResetInitialization"));
    ASSERT_FALSE(Form->CommandQueue.isEmpty());
    // The prefix covers words 0 to 9, up to the billing mode. The billing time after it is left
    // unchecked.
    EXPECT_TRUE(Form->CommandQueue.first().startsWith(
        "01,10,78,00,00,0E,1C,00,04,00,03,00,08,00,02,00,41,00,02,00,0A,00,01,00,01,00,01,"));
}
