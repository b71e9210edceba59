// The commands of the Kelvon reading pages: resets and relays behind the password gate and the
// user's Yes, presets of energies and charges, and the device clock.
#include "KelvonViewFixture.h"

#include "MouseClick.h"
#include "ScriptedPrompt.h"
#include "series/kelvon/KelvonPageCommands.h"
#include "shell/controls/ClockGroup.h"
#include "shell/controls/EnergyLabel.h"

#include <QDateEdit>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>

namespace {

// Clicks the controls of a Kelvon page and compares the prompts asked, their order and the request
// texts left in Form->CommandQueue with what each case expects. OpenPage opens the window, sets
// the password that the scripted answers type and empties the queue. A ScriptedPrompt must exist
// before the click it answers, with its replies added in the order the prompts come. The C locale
// holds during a test because the typed and shown numbers use a decimal point; the system locale
// comes back after the base class has torn down.
class KelvonPages : public KelvonViewTest
{
protected:
    void SetUp() override { QLocale::setDefault(QLocale::c()); }
    void TearDown() override
    {
        KelvonViewTest::TearDown();
        QLocale::setDefault(QLocale::system());
    }

    // A window with its page on show; on a network link the password gate asks (for every
    // write, as the option has it by default).
    void OpenPage(int Model, int PageIndex, bool Tcp = false)
    {
        Open(Model, "2.01", true, Tcp);
        Form->DevicePassword = QStringLiteral("1234");
        // ASSERT_TRUE returns from the function it stands in, which is why this helper has to stay
        // void.
        ASSERT_TRUE(Show(PageIndex));
        // The tests compare the whole queue, so whatever opening and showing the page put there
        // has to go first.
        Form->CommandQueue.clear();
    }
};

}  // namespace

// Every reset: the password, then its question; the write only after "Yes".
TEST_F(KelvonPages, EveryResetGoesOnlyAfterTheGateAndYes)
{
    for (const TKelvonPageCommand &Command : KelvonPageCommands()) {
        SCOPED_TRACE(std::string(Command.Button) + " on " + Command.PageClasses);
        // The table names page classes, not models. A name that starts with "TFrameQKA" is opened
        // as kmA; "TFrameQK_DeviceInfo" has an underscore where the A would be and so is opened as
        // kmB, on the device information page.
        const bool LineA = QLatin1String(Command.PageClasses).startsWith(QLatin1String("TFrameQKA"));
        const int PageIndex = QLatin1String(Command.PageClasses) == QLatin1String("TFrameQK_DeviceInfo")
                                  ? qkDeviceInformation
                                  : qkRealTimeMetering;
        OpenPage(LineA ? kmA : kmB, PageIndex, true);
        auto *Button = Control<QAbstractButton>(Command.Button);
        ASSERT_NE(Button, nullptr);
        Button->setVisible(true);
        {
            ScriptedPrompt Prompts;
            // With Cancel at the password the reset's own question must not appear, so the list of
            // texts ends after one entry.
            Prompts.reply(PromptCancel);
            Button->click();
            EXPECT_EQ(Prompts.texts(), QStringList{"Input device password:"});
        }
        {
            ScriptedPrompt Prompts;
            // The password is accepted here and the question declined, which shows that a right
            // password alone does not send the reset.
            Prompts.reply(PromptOK, QStringLiteral("1234")).reply(PromptNo);
            Button->click();
            EXPECT_EQ(Prompts.texts(), (QStringList{"Input device password:", QLatin1String(Command.Question)}));
            EXPECT_EQ(Prompts.asked().at(1).caption, "Confirm");
        }
        // Checked once for both refusals above: neither the cancelled password nor the "No" may
        // have left a request.
        EXPECT_TRUE(Form->CommandQueue.isEmpty());
        ScriptedPrompt Prompts;
        Prompts.reply(PromptOK, QStringLiteral("1234")).reply(PromptYes);
        Button->click();
        // Equality with a list of one entry also rules out a second request from the same click.
        EXPECT_EQ(Form->CommandQueue, QStringList{QLatin1String(Command.Request)});
    }
}

// The relay button asks by what the label shows: "ON" switches off, anything else (also a label
// still empty) switches on.
TEST_F(KelvonPages, RelaysSwitchByWhatTheirLabelShows)
{
    // No network link here, so the password gate stays out and the relay question is the first and
    // only prompt.
    OpenPage(kmB, qkRealTimeMetering);
    struct RelayCase
    {
        const char *Shown;
        int Relay;
        const char *Question;
        const char *Request;
    };
    // Relay N is written at address N - 1, so relay 2 gives 00,01. The last two bytes are the
    // Modbus coil value: FF,00 switches on and 00,00 switches off.
    const RelayCase Cases[] = {
        {"", 1, "Are you sure you want to switch Relay 1 on?", "01,05,00,00,FF,00"},
        {"ON", 1, "Are you sure you want to switch Relay 1 off?", "01,05,00,00,00,00"},
        {"OFF", 2, "Are you sure you want to switch Relay 2 on?", "01,05,00,01,FF,00"},
        {"ON", 2, "Are you sure you want to switch Relay 2 off?", "01,05,00,01,00,00"},
    };
    for (const RelayCase &C : Cases) {
        // One window serves all the cases, so the request of the case before has to be removed.
        Form->CommandQueue.clear();
        // The byte array behind constData() is a temporary that lives to the end of this
        // statement. Keeping the pointer in a variable for a later line would leave it dangling.
        Control<QLabel>(QStringLiteral("LabelRO%1").arg(C.Relay).toLatin1().constData())->setText(QLatin1String(C.Shown));
        ScriptedPrompt Prompts;
        Prompts.reply(PromptYes);
        Control<QPushButton>(QStringLiteral("SpeedRO%1").arg(C.Relay).toLatin1().constData())->click();
        EXPECT_EQ(Prompts.texts(), QStringList{QLatin1String(C.Question)});
        EXPECT_EQ(Form->CommandQueue, QStringList{QLatin1String(C.Request)});
    }
}

// "12.34" on E_net is 1234 hundredths into 0x0306; the charges go to 0x0308 on.
TEST_F(KelvonPages, PresetsWriteHundredthsIntoTheQuantitysPair)
{
    OpenPage(kmB, qkRealTimeMetering);
    struct PresetCase
    {
        const char *Label;
        const char *Shown;
        const char *Caption;
        const char *Prompt;
        const char *Offered;
        const char *Typed;
        const char *Request;
    };
    // The value goes out as a signed 32-bit number, high word first: "-1" is -100 hundredths,
    // FFFFFF9C, and "0.5" is 50, hex 32. The value offered is the label's text without its unit.
    // The unit in the prompt comes from the quantity and not from that text, as the empty
    // LabelE_imp still asks for kWh.
    const PresetCase Cases[] = {
        {"LabelE_net", "1.00 kWh", "Initializing energy (Are you sure?)", "Please input new value: (kWh)",
         "1.00", "12.34", "01,10,03,06,00,02,04,00,00,04,D2"},
        {"LabelE_imp", "", "Initializing energy (Are you sure?)", "Please input new value: (kWh)", "",
         "-1", "01,10,03,00,00,02,04,FF,FF,FF,9C"},
        {"LabelQ_total", "5.50 Ah", "Initializing charge (Are you sure?)", "Please input new value: (Ah)",
         "5.50", "0.5", "01,10,03,0C,00,02,04,00,00,00,32"},
    };
    for (const PresetCase &C : Cases) {
        SCOPED_TRACE(C.Label);
        Form->CommandQueue.clear();
        auto *Label = Control<TEnergyLabel>(C.Label);
        Label->setText(QLatin1String(C.Shown));
        ScriptedPrompt Prompts;
        Prompts.reply(PromptOK, QLatin1String(C.Typed));
        Click(Label);
        // This has to be fatal, since the at(0) calls below need an entry to read.
        ASSERT_EQ(Prompts.asked().size(), 1);
        EXPECT_EQ(Prompts.asked().at(0).caption, QLatin1String(C.Caption));
        EXPECT_EQ(Prompts.asked().at(0).text, QLatin1String(C.Prompt));
        EXPECT_EQ(Prompts.asked().at(0).value, QLatin1String(C.Offered));
        EXPECT_EQ(Form->CommandQueue, QStringList{QLatin1String(C.Request)});
    }
}

// A value whose hundredths do not fit the 32-bit pair is refused with the conversion message,
// never wrapped; so is a text that is no number. Cancel sends nothing.
TEST_F(KelvonPages, APresetThatDoesNotFitThePairIsRefused)
{
    OpenPage(kmA, qkRealTimeMetering);
    auto *Label = Control<TEnergyLabel>("LabelEp_total");
    // The first two lie one hundredth outside the signed 32-bit range: 2147483648 is one above the
    // maximum and -2147483649 one below the minimum.
    for (const char *Typed : {"21474836.48", "-21474836.49", "abc"}) {
        SCOPED_TRACE(Typed);
        ScriptedPrompt Prompts;
        // The second OK closes the error box that follows the refused value.
        Prompts.reply(PromptOK, QLatin1String(Typed)).reply(PromptOK);
        Click(Label);
        ASSERT_EQ(Prompts.asked().size(), 2);
        EXPECT_EQ(Prompts.asked().at(1).caption, "Error");
        EXPECT_TRUE(Form->CommandQueue.isEmpty());
    }
    ScriptedPrompt Prompts;
    // One hundredth less than the first refused value: 2147483647 is 7FFFFFFF, the largest that
    // fits, and it is sent without an error box.
    Prompts.reply(PromptOK, QStringLiteral("21474836.47"));
    Click(Label);
    EXPECT_EQ(Form->CommandQueue, QStringList{"01,10,01,15,00,02,04,7F,FF,FF,FF"});
    Form->CommandQueue.clear();
    ScriptedPrompt Cancelled;
    Cancelled.reply(PromptCancel);
    Click(Label);
    EXPECT_TRUE(Form->CommandQueue.isEmpty());
}

// A disabled label (no link) takes no click.
TEST_F(KelvonPages, APresetNeedsALiveLink)
{
    // Opened directly because OpenPage has no parameter for the link state, the last argument
    // here.
    Open(kmB, "2.01", true, false, false);
    ASSERT_TRUE(Show(qkRealTimeMetering));
    ScriptedPrompt Prompts;
    Click(Control<TEnergyLabel>("LabelE_imp"));
    EXPECT_TRUE(Prompts.asked().isEmpty());
}

// "Use PC Time" queues nothing: the next cyclic read is the clock write. A custom time is
// queued at once.
TEST_F(KelvonPages, TheDeviceClockIsSetByThePCOrThePickers)
{
    OpenPage(kmB, qkDeviceInformation);
    // The write carries six 16-bit words: year, month, day, hour, minute and second. 2024 is 07E8,
    // and the different values from 5 to 9 would show up two swapped fields.
    Clock.setWallTime(QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)));
    {
        ScriptedPrompt Prompts;
        Prompts.reply(PromptYes);
        // No radio button has been touched yet, so this click relies on PC time being the page's
        // choice when it opens.
        Control<QPushButton>("ButtonCaliClock")->click();
        EXPECT_EQ(Prompts.texts(), QStringList{"Are you sure you want to set device clock?"});
    }
    EXPECT_TRUE(Form->CommandQueue.isEmpty());
    // This flag carries the order from the click to NextDisplayQuery, which answers with the clock
    // write while it is set.
    EXPECT_TRUE(Form->ClockSyncPending);
    QString Next;
    Form->NextDisplayQuery(Next);
    // The text from NextDisplayQuery starts with 05, while entries of CommandQueue start with 01,
    // so the two clock writes in this test differ in their first byte too.
    EXPECT_EQ(Next, "05,10,02,84,00,06,0C,07,E8,00,05,00,06,00,07,00,08,00,09");

    Control<QRadioButton>("RadioButtonCustomTime")->setChecked(true);
    Control<QDateEdit>("DatePickerCustomTime")->setDate(QDate(2023, 12, 31));
    Control<QTimeEdit>("TimePickerCustomTime")->setTime(QTime(23, 59, 58));
    ScriptedPrompt Prompts;
    Prompts.reply(PromptYes);
    Control<QPushButton>("ButtonCaliClock")->click();
    // 2023 is 07E7, then 12, 31, 23, 59 and 58 are 0C, 1F, 17, 3B and 3A in hex.
    EXPECT_EQ(Form->CommandQueue, QStringList{"01,10,02,84,00,06,0C,07,E7,00,0C,00,1F,00,17,00,3B,00,3A"});
}

// What each line and firmware shows of the pages.
TEST_F(KelvonPages, PanelsFollowTheLineFirmwareAndDataLog)
{
    struct LayoutCase
    {
        int Model;
        const char *Firmware;
        bool DataLog;
        int Page;
        // Object names separated by spaces; an empty text checks nothing, as empty parts are
        // skipped.
        const char *Shown;
        const char *Hidden;
    };
    // The first three rows show that PanelMaxMin needs both conditions: it stays hidden with a
    // data log on "2.00" and without one on "2.01", and appears with both.
    const LayoutCase Cases[] = {
        {kmB, "2.00", true, qkRealTimeMetering, "Panel4", "PanelCharge SpeedClearDI1 SpeedClearDI2 PanelMaxMin"},
        {kmB, "2.01", false, qkRealTimeMetering, "PanelCharge SpeedClearDI1 SpeedClearDI2", "PanelMaxMin"},
        {kmB, "2.01", true, qkRealTimeMetering, "PanelCharge PanelMaxMin", ""},
        {kmA, "2.01", true, qkDeviceInformation, "Panel147 LabelAOType", "ModifyDate labelSerial Panel116 PanelClock"},
        {kmB, "2.00", false, qkDeviceInformation, "ModifyDate labelSerial Panel116", "PanelClock"},
        {kmB, "2.01", false, qkDeviceInformation, "Panel116 PanelClock", ""},
        {kmB, "2.00", false, qkGeneralSettings, "RadioGroupParity", "RadioGroupDI1Type RadioGroupDI2Type"},
        {kmB, "2.01", false, qkGeneralSettings, "RadioGroupDI1Type RadioGroupDI2Type", ""},
    };
    for (const LayoutCase &C : Cases) {
        SCOPED_TRACE(KelvonModelName(C.Model).toStdString() + " " + C.Firmware + " page " + std::to_string(C.Page));
        Open(C.Model, C.Firmware, C.DataLog);
        ASSERT_TRUE(Show(C.Page));
        // isVisibleTo(Page()) asks whether the widget would show if the page did, so the result
        // does not depend on the window being on screen. findChild gives null for an unknown name,
        // so a name in the table must exist on that page.
        for (const QString &Name : QString::fromLatin1(C.Shown).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            EXPECT_TRUE(Page()->findChild<QWidget *>(Name)->isVisibleTo(Page())) << Name.toStdString();
        // A hidden control must still exist on the page; hiding it by not creating it would break
        // this loop.
        for (const QString &Name : QString::fromLatin1(C.Hidden).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            EXPECT_FALSE(Page()->findChild<QWidget *>(Name)->isVisibleTo(Page())) << Name.toStdString();
    }
}
