// The Kelvon settings pages: the image into the controls and back, Update Device, the relay
// mode radios, the data-log lists, space and mode rule, and the change-password dialog.
#include "KelvonViewFixture.h"
#include "PasswordDialogEntry.h"

#include "ScriptedPrompt.h"
#include "platform/DateTime.h"
#include "series/kelvon/frmQKB_DataLogSettings.h"
#include "shell/controls/PageLayout.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>

namespace {

using TDL = TFrameQKB_DataLogSettings;

// One image serves both lines: the round-trip test fills kmA and kmB with it. BacklightTime is not
// among the keys, and the general update test depends on that when it expects an empty string
// after a refused question.
void FillGeneral(TKelvonSettings &S)
{
    // Values go in as text, so leading and trailing zeros count: the password has to come back to
    // its edit as 0042, not 42.
    const std::pair<const char *, const char *> Texts[] = {
        {"Password", "0042"}, {"Address", "5"}, {"Baudrate", "9600"}, {"RO1MomentaryOnTime", "300"}, {"RO2MomentaryOnTime", "450"},
        {"Imax", "100"}, {"Umax", "75"}, {"VSensorInput", "500"}, {"VSensorOutput", "5"},
        {"HighLimit", "20.00"}, {"LowLimit", "1.000"}, {"AlarmSetpoint", "250.0"}, {"AlarmDelay", "3"},
        {"VMaxInput", "600"}, {"IMaxInput", "200"}, {"IDividerOutput", "75"}, {"RO1AlarmSetpoint", "12.5"},
        {"RO1AlarmDelay", "4"}, {"RO2AlarmSetpoint", "1.000"}, {"RO2AlarmDelay", "0"},
        {"AO1HighLimit", "90"}, {"AO1LowLimit", "10"}, {"AO2HighLimit", "80"}, {"AO2LowLimit", "0"}};
    for (const auto &[Key, Value] : Texts)
        S.SetStr(QString::fromLatin1(Key), QLatin1String(Value));
    // TheGeneralPagesShowTheImage relies on three of these: RO1Output 1 and RO2Output 2 pick the
    // radios it expects checked, and RO1AlarmVar 3 picks the "Watt   (kW)" entry. Change them
    // together.
    const std::pair<const char *, int> Ints[] = {
        {"RO1Output", 1}, {"RO2Output", 2}, {"AOObject", 2}, {"AlarmItems", 1}, {"AlarmOperator", 1},
        {"AlarmOutput", 2}, {"Parity", 2}, {"VSensorType", 1}, {"ISensorType", 1}, {"RO1AlarmVar", 3},
        {"RO1AlarmOperator", 0}, {"RO2AlarmVar", 2}, {"RO2AlarmOperator", 1}, {"DI1Type", 1}, {"DI2Type", 0},
        {"AO1Channel", 2}, {"AO1HLOpt", 2}, {"AO1LLOpt", 0}, {"AO2Channel", 1}, {"AO2HLOpt", 1}, {"AO2LLOpt", 2}};
    for (const auto &[Key, Value] : Ints)
        S.SetInt(QString::fromLatin1(Key), Value);
}

void FillDataLog(TKelvonSettings &S)
{
    S.SetBool(u"DataLogEnabled", true);
    // Entries are joined by commas and have the same text as the items of the logged list; these
    // two are rows 0 and 8 of the source list.
    S.SetStr(u"LoggingDestSet", QStringLiteral("0200: Voltage,0306: E_net"));
    // Mode 2 enables only the scheduling picker. The start and end values below are filled all the
    // same, so the round trip also covers pickers that are disabled.
    S.SetInt(u"LoggingMode", 2);
    S.SetStr(u"LoggingInterval", QStringLiteral("15"));
    S.SetDate(u"LogStartTime.Date", DateTime::EncodeDate(2024, 1, 2));
    S.SetTime(u"LogStartTime.Time", DateTime::EncodeTime(8, 30, 15));
    S.SetDate(u"LogEndTime.Date", DateTime::EncodeDate(2024, 12, 31));
    S.SetTime(u"LogEndTime.Time", DateTime::EncodeTime(23, 0, 0));
    S.SetTime(u"LogScheduling.Time", DateTime::EncodeTime(6, 45, 0));
}

QStringList Items(const QListWidget *List)
{
    QStringList Texts;
    for (int I = 0; I < List->count(); ++I)
        Texts << List->item(I)->text();
    return Texts;
}

}  // namespace

// The accessors look the page and its controls up on each call instead of keeping pointers, so
// they can be used again after another Open and Show.
class KelvonSettingsPages : public KelvonViewTest
{
protected:
    TSettingsPage *Settings() const { return TSettingsPage::Of(Page()); }
    QListWidget *List(const char *Name) const { return Control<QListWidget>(Name); }
    // Clears first, so that exactly the given rows end up selected. Rows must exist in the list,
    // since item() gives null past the end, and several rows need a list that allows multiple
    // selection.
    void SelectRows(QListWidget *Target, std::initializer_list<int> Rows)
    {
        Target->clearSelection();
        for (int Row : Rows)
            Target->item(Row)->setSelected(true);
    }
};

// What a page loads it stores unchanged, on every page of both lines (baud rates included).
TEST_F(KelvonSettingsPages, LoadThenStoreLeavesTheImageAsItWas)
{
    struct RoundCase
    {
        int Model;
        int Page;
        const char *Baud;
    };
    // The rates differ from the 9600 of FillGeneral in the two general cases. In the data-log case
    // the general values are in the image too and must survive a store from a page about something
    // else.
    const RoundCase Cases[] = {{kmA, qkGeneralSettings, "19200"},
                               {kmB, qkGeneralSettings, "38400"},
                               {kmB, qkDataLogSettings, "9600"}};
    for (const RoundCase &C : Cases) {
        SCOPED_TRACE(KelvonModelName(C.Model).toStdString() + " page " + std::to_string(C.Page));
        Open(C.Model, "2.01", true);
        FillGeneral(Form->Settings);
        FillDataLog(Form->Settings);
        // Has to follow FillGeneral, which writes its own Baudrate, and come before Show, which
        // loads the controls from the image.
        Form->Settings.SetStr(u"Baudrate", QLatin1String(C.Baud));
        ASSERT_TRUE(Show(C.Page));
        // Copied after Show, not before: showing a page can itself change the image, as the
        // data-log page does when it replaces zero dates with 2000-01-01.
        const TKelvonSettings Before = Form->Settings;
        Settings()->StoreSettings();
        EXPECT_TRUE(Form->Settings == Before);
        // and what the controls hold goes into the image
        Settings()->LoadSettings();
        Settings()->StoreSettings();
        EXPECT_TRUE(Form->Settings == Before);
    }
}

TEST_F(KelvonSettingsPages, TheGeneralPagesShowTheImage)
{
    Open(kmB, "2.01", false);
    FillGeneral(Form->Settings);
    Form->Settings.SetStr(u"Baudrate", QStringLiteral("57600"));   // not in the list
    ASSERT_TRUE(Show(qkGeneralSettings));
    EXPECT_EQ(Control<QLineEdit>("EditPassword")->text(), "0042");
    EXPECT_EQ(Control<QLineEdit>("EditPassword")->echoMode(), QLineEdit::Password);
    // A rate outside the list leaves the combo without a selection, which Qt reports as -1. The
    // store below must then leave the image's rate alone instead of writing an empty one.
    EXPECT_EQ(Control<QComboBox>("ComboDevBaud")->currentIndex(), -1);
    EXPECT_TRUE(Control<QRadioButton>("RadioButtonRO1Output1")->isChecked());
    EXPECT_TRUE(Control<QRadioButton>("RadioButtonRO2Output2")->isChecked());
    EXPECT_EQ(Control<QComboBox>("ComboRO1AlarmVar")->currentText(), "Watt   (kW)");
    Settings()->StoreSettings();
    EXPECT_EQ(Form->Settings.Str(u"Baudrate"), "57600");   // the meter's own rate goes back
}

// Latch 0, Momentary 1, Alarm 2 and above; a negative mode checks none, which reads back -1.
TEST(KelvonRelayModeRadios, ModesAndRadios)
{
    // Declared before the radios so that it is destroyed after them; the other way round it would
    // delete children that live on the stack. Sharing a parent also makes the radios mutually
    // exclusive.
    QWidget Parent;
    QRadioButton Latch(&Parent), Momentary(&Parent), Alarm(&Parent);
    // The order matters, because the same radios are used throughout: -1 comes after 7, when Alarm
    // is checked, so it shows that a checked radio of an exclusive group really gets cleared.
    const std::pair<int, QRadioButton *> Cases[] = {
        {0, &Latch}, {1, &Momentary}, {2, &Alarm}, {7, &Alarm}, {-1, nullptr}};
    for (const auto &[Mode, Checked] : Cases) {
        SCOPED_TRACE(Mode);
        CheckRadioAt(Mode, {&Latch, &Momentary, &Alarm});
        for (QRadioButton *Radio : {&Latch, &Momentary, &Alarm})
            EXPECT_EQ(Radio->isChecked(), Radio == Checked);
        // Reading back gives the radio's position, not the mode that was set: 7 checks Alarm and
        // returns 2.
        EXPECT_EQ(CheckedRadioAt({&Latch, &Momentary, &Alarm}),
                  Checked ? std::min(Mode, 2) : -1);
    }
}

// Update Device: password, question, then the image and the line's writer.
TEST_F(KelvonSettingsPages, UpdateDeviceWritesTheLinesGeneralBlock)
{
    Open(kmA, "1.10", false, true);
    FillGeneral(Form->Settings);
    Form->DevicePassword = QStringLiteral("0042");
    ASSERT_TRUE(Show(qkGeneralSettings));
    // Emptied after the page is shown, so that the checks below see only what the button queues.
    Form->CommandQueue.clear();
    // Changes the control alone. The image must take the 7 only once the question is answered with
    // Yes.
    Control<QLineEdit>("EditLightTime")->setText(QStringLiteral("7"));
    {
        // The block ends this script before the second run sets up its own.
        ScriptedPrompt Prompts;
        Prompts.reply(PromptOK, QStringLiteral("0042")).reply(PromptNo);
        Control<QPushButton>("ButtonUpdate")->click();
        // Prompt 0 is the password, so the question is at index 1.
        EXPECT_EQ(Prompts.asked().at(1).text, "Are you sure you want to send these parameters to the device?");
    }
    EXPECT_TRUE(Form->CommandQueue.isEmpty());
    EXPECT_EQ(Form->Settings.Str(u"BacklightTime"), "");
    ScriptedPrompt Prompts;
    Prompts.reply(PromptOK, QStringLiteral("0042")).reply(PromptYes);
    Control<QPushButton>("ButtonUpdate")->click();
    EXPECT_EQ(Form->Settings.Str(u"BacklightTime"), "7");
    ASSERT_EQ(Form->CommandQueue.size(), 5);
    // A Modbus write (10) to device 01 from register 0100: 0011 is 17 registers, 22 is 34 bytes.
    // The data starts with 002A, password 0042 as a number, and 0005, the new address; the frame
    // itself still goes to the current address.
    EXPECT_TRUE(Form->CommandQueue.at(0).startsWith(QLatin1String("01,10,01,00,00,11,22,00,2A,00,05")));
    // The read-back starts at the same register and asks for 0015, that is 21 registers.
    EXPECT_EQ(Form->CommandQueue.at(2), "01,03,01,00,00,15");
}

TEST(KelvonDataLogSpace, SpaceAllocationByChannelCount)
{
    struct SpaceCase
    {
        int Channels;
        int MaxRecords;
        int Used;
        int Remaining;
    };
    // Each channel takes 2 of 26 registers, so 13 channels fill them. The divisor is 8 plus 4 per
    // channel: 12, 16 and 60. The division comes first and drops the remainder: 65536 / 12 is
    // 5461, times 63 gives 344043.
    const SpaceCase Cases[] = {
        {0, (65536 / 12) * 63, 0, 26},   // an empty list counts one channel for the records
        {1, (65536 / 12) * 63, 2, 24},
        {2, (65536 / 16) * 63, 4, 22},
        {13, (65536 / 60) * 63, 26, 0},
    };
    for (const SpaceCase &C : Cases) {
        const TDL::TSpaceAllocation Space = TDL::SpaceAllocation(C.Channels);
        EXPECT_EQ(Space.MaxRecords, C.MaxRecords) << C.Channels;
        EXPECT_EQ(Space.RegistersUsed, C.Used) << C.Channels;
        EXPECT_EQ(Space.RegistersRemaining, C.Remaining) << C.Channels;
    }
}

TEST(KelvonDataLogMode, PickersByMode)
{
    // Mode -1, the index of a combo with no selection, enables nothing, just like mode 0.
    const std::pair<int, std::pair<bool, bool>> Cases[] = {
        {0, {false, false}}, {1, {true, false}}, {2, {false, true}}, {-1, {false, false}}};
    for (const auto &[Mode, Expected] : Cases) {
        const TDL::TModePickers Pickers = TDL::ModePickers(Mode);
        EXPECT_EQ(Pickers.StartEnd, Expected.first) << Mode;
        EXPECT_EQ(Pickers.Scheduling, Expected.second) << Mode;
    }
}

TEST_F(KelvonSettingsPages, TheModeRuleEnablesThePickersOfTheMode)
{
    Open(kmB, "2.01", true);
    ASSERT_TRUE(Show(qkDataLogSettings));
    const char *const StartEnd[] = {"DatePickerStartTime", "TimePickerStartTime", "DatePickerEndTime",
                                    "TimePickerEndTime"};
    // Going up through the modes also checks that the pickers of mode 1 are disabled again on
    // reaching mode 2.
    for (int Mode = 0; Mode < 3; ++Mode) {
        Control<QComboBox>("ComboLoggingMode")->setCurrentIndex(Mode);
        for (const char *Name : StartEnd)
            EXPECT_EQ(Control(Name)->isEnabled(), Mode == 1) << Name;
        EXPECT_EQ(Control("TimePickerScheduling")->isEnabled(), Mode == 2) << Mode;
    }
}

// Channels are added once in list order, removed as selected; the space follows the list.
TEST_F(KelvonSettingsPages, TheLoggedListHoldsEachChannelOnce)
{
    Open(kmB, "2.01", true);
    ASSERT_TRUE(Show(qkDataLogSettings));
    QListWidget *Source = List("ListBoxLoggingSoure");
    QListWidget *Dest = List("ListBoxLoggingDest");
    ASSERT_EQ(Source->count(), 13);
    EXPECT_EQ(Source->item(0)->text(), "Voltage");
    EXPECT_EQ(Source->item(12)->text(), "Q_net");
    EXPECT_TRUE(Source->item(0)->isSelected());
    EXPECT_EQ(Control<QLabel>("LabelRegistersUsed")->text(), "0");
    EXPECT_EQ(Control<QLabel>("LabelRegistersRemaining")->text(), "26");
    EXPECT_EQ(Control<QLabel>("LabelMaxRecords")->text(), QString::number((65536 / 12) * 63));
    EXPECT_FALSE(Control("ButtonDelete")->isEnabled());

    // Selected in reverse, yet the result below has Voltage first: adding follows the source list,
    // not the order of selection.
    SelectRows(Source, {8, 0});
    Control<QPushButton>("ButtonAdd")->click();
    // The second click adds nothing, because both channels are already logged.
    Control<QPushButton>("ButtonAdd")->click();
    EXPECT_EQ(Items(Dest), (QStringList{"0200: Voltage", "0306: E_net"}));
    EXPECT_EQ(Control<QLabel>("LabelRegistersUsed")->text(), "4");
    EXPECT_TRUE(Control("ButtonDeleteAll")->isEnabled());

    // Two of the 13 are already in the list, so the count must reach 13 and not 15.
    SelectRows(Source, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    Control<QPushButton>("ButtonAdd")->click();
    EXPECT_EQ(Dest->count(), 13);
    EXPECT_EQ(Control<QLabel>("LabelRegistersUsed")->text(), "26");
    EXPECT_EQ(Control<QLabel>("LabelRegistersRemaining")->text(), "0");

    // First and last row together: taking out row 0 moves the last one from 12 to 11, so removal
    // must not go by stale row numbers.
    SelectRows(Dest, {0, 12});
    Control<QPushButton>("ButtonDelete")->click();
    EXPECT_EQ(Dest->count(), 11);
    EXPECT_FALSE(Items(Dest).contains(QStringLiteral("0200: Voltage")));
    Control<QPushButton>("ButtonDeleteAll")->click();
    EXPECT_EQ(Dest->count(), 0);
    EXPECT_EQ(Control<QLabel>("LabelRegistersRemaining")->text(), "26");
    EXPECT_FALSE(Control("ButtonDeleteAll")->isEnabled());
}

// A date the meter never had shows and stores as 2000-01-01.
TEST_F(KelvonSettingsPages, ZeroDatesBecomeTheYear2000)
{
    Open(kmB, "2.01", true);
    ASSERT_TRUE(Show(qkDataLogSettings));
    const TDateTime Year2000 = DateTime::EncodeDate(2000, 1, 1);
    // Nothing has been stored yet; showing the page was enough to put the date into the image.
    EXPECT_EQ(Form->Settings.Date(u"LogStartTime.Date"), Year2000);
    EXPECT_EQ(Form->Settings.Date(u"LogEndTime.Date"), Year2000);
    EXPECT_EQ(Control<QDateEdit>("DatePickerStartTime")->date(), QDate(2000, 1, 1));
    // Zeroes the image behind the page's back, so the date after the store can only come from the
    // picker.
    Form->Settings.SetDate(u"LogEndTime.Date", 0);
    Settings()->StoreSettings();
    EXPECT_EQ(Form->Settings.Date(u"LogEndTime.Date"), Year2000);
}

// The data-log update goes through the password, the question and the writer's own question
// about clearing the log.
TEST_F(KelvonSettingsPages, UpdateDeviceWritesTheDataLogAfterTheClearQuestion)
{
    Open(kmB, "2.01", true);
    FillDataLog(Form->Settings);
    ASSERT_TRUE(Show(qkDataLogSettings));
    Form->CommandQueue.clear();
    ScriptedPrompt Prompts;
    // One Yes for the update question and one for the clearing question; the exact list of texts
    // shows that no other prompt came up.
    Prompts.reply(PromptYes).reply(PromptYes);
    Control<QPushButton>("ButtonUpdate")->click();
    EXPECT_EQ(Prompts.texts(), (QStringList{"Are you sure you want to send these parameters to the device?",
                                            "Notice: This operation will clear data log. Are you sure you "
                                            "want to continue?"}));
    ASSERT_EQ(Form->CommandQueue.size(), 2);
    // Hex 25 is 37 registers and 4A is 74 bytes. Then come the values of FillDataLog: enabled 1,
    // mode 2, interval 000F for 15.
    EXPECT_TRUE(Form->CommandQueue.at(0).startsWith(QLatin1String("01,10,05,00,00,25,4A,00,01,00,02,00,0F")));
    EXPECT_EQ(Form->CommandQueue.at(1), "01,03,05,00,00,25");
}

// The dialog takes the new password only as the meter can hold it; its write and the line's
// read-back keep the address, and the next write asks for the password again.
TEST_F(KelvonSettingsPages, ChangePasswordCases)
{
    struct PasswordCase
    {
        int Model;
        const char *Old;
        const char *New;
        const char *Repeat;
        const char *Refusal;   // nullptr: accepted
        const char *Queued;
    };
    // Each refused case breaks one rule. The old password is compared as text, so 42 does not
    // match 0042. In the accepted ones 2024 is sent as 07E8 in a single register, and the
    // read-back length depends on the line: 0022 is 34 registers for kmB, 0015 is 21 for kmA.
    const PasswordCase Cases[] = {
        {kmB, "0042", "2024", "2024", nullptr, "01,10,01,00,00,01,02,07,E8 01,03,01,00,00,22"},
        {kmA, "0042", "7", "7", nullptr, "01,10,01,00,00,01,02,00,07 01,03,01,00,00,15"},
        {kmB, "42", "2024", "2024", "Old password is incorrect", ""},
        {kmB, "0042", "2024", "2025", "The new password entered twice is inconsistent", ""},
        {kmB, "0042", "1.5", "1.5", "The new password must be 0000~9999.", ""},
        {kmB, "0042", "-1", "-1", "The new password must be 0000~9999.", ""},
        {kmB, "0042", "", "", "The new password must be 0000~9999.", ""},
    };
    for (const PasswordCase &C : Cases) {
        SCOPED_TRACE(KelvonModelName(C.Model).toStdString() + " " + C.New);
        Open(C.Model, "2.01", false, true);
        Form->DevicePassword = QStringLiteral("0042");
        ASSERT_TRUE(Show(qkGeneralSettings));
        Form->CommandQueue.clear();
        // Both fields start away from their values after success, so the checks can tell a reset
        // from a field that was not touched.
        Form->PasswordGiven = true;
        Form->PendingAddress = 9;
        ScriptedPrompt Prompts;
        // Only a refusal shows a message. An accepted change must ask nothing, so it gets no
        // reply.
        if (C.Refusal)
            Prompts.reply(PromptOK);
        // Stands in for running the dialog, so the click returns without a user. It must be set
        // after Show, on the page whose button is clicked.
        Settings()->ExecDialog = [&C](QDialog &Dialog) {
            EXPECT_EQ(Dialog.windowTitle(), "Change password");
            return EnterPasswords(Dialog, QLatin1String(C.Old),
                                  QLatin1String(C.New), QLatin1String(C.Repeat));
        };
        Control<QPushButton>("ButtonChangePassword")->click();
        // Skipping empty parts turns "" into an empty list, which is what a refused case must
        // leave queued; a plain split would give one empty string.
        EXPECT_EQ(Form->CommandQueue, QString::fromLatin1(C.Queued).split(QLatin1Char(' '), Qt::SkipEmptyParts));
        if (C.Refusal) {
            EXPECT_EQ(Prompts.texts(), QStringList{QLatin1String(C.Refusal)});
            EXPECT_TRUE(Form->PasswordGiven);
        } else {
            EXPECT_TRUE(Prompts.asked().isEmpty());
            EXPECT_FALSE(Form->PasswordGiven);
            EXPECT_EQ(Form->PendingAddress, Form->DevAddr);
        }
    }
}
