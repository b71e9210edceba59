// The Ostrelin pages: the reading pages' commands behind the password gate and the user's Yes,
// presets, the clock, saves and chart scales; the settings pages between the image and the
// meter; the change-password dialog.
#include "OstrelinViewFixture.h"
#include "OstrelinWriterSupport.h"
#include "WriterRequests.h"
#include "PasswordDialogEntry.h"

#include "MouseClick.h"
#include "ScriptedPrompt.h"
#include "series/ostrelin/OstrelinPageCommands.h"
#include "series/ostrelin/frmQA_AlarmSettings.h"
#include "series/ostrelin/frmQA_BaseSettings.h"
#include "shell/charts/BarChart.h"
#include "shell/controls/ClockGroup.h"
#include "shell/controls/EnergyLabel.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <QToolButton>

namespace {

class OstrelinPages : public OstrelinViewTest
{
protected:
    // The window has read its identification, General, demand and alarm blocks.
    void OpenRead(int Model, int PageIndex, bool Tcp = false)
    {
        Open(Model, Tcp);
        Form->HandleReadRegisters(0x0510, OstrelinIdentWords(Model == omS ? "1.40AA01" : "1.20AB01"));
        Form->HandleReadRegisters(0x0100, OstrelinTest::Words(OstrelinGeneralWords));
        Form->HandleReadRegisters(0x0113, {15});
        Form->HandleReadRegisters(0x0330, OstrelinTest::Words(OstrelinAlarmWords));
        ASSERT_TRUE(Show(PageIndex));
        Form->PriorityQueue.clear();
        Form->CommandQueue.clear();
    }

    TSettingsPage *SettingsPage() const { return TSettingsPage::Of(Page()); }

    // "Update Device" answered Yes (after "1234" at the gate on TCP); the prompts raised.
    QStringList Update(const char *Button, bool Tcp = false)
    {
        ScriptedPrompt Prompts;
        if (Tcp)
            Prompts.reply(PromptOK, QStringLiteral("1234"));
        Prompts.reply(PromptYes);
        Prompts.setDefault(PromptOK);
        Control<QPushButton>(Button)->click();
        return Prompts.texts();
    }
};

int PageOfClass(const char *Class)
{
    return QLatin1String(Class) == QLatin1String("TFrameQA_RTEnergy") ? qaEnergy : qaMaxAndMin;
}

}  // namespace

// Every reset: the password, then its question; the write only after "Yes".
TEST_F(OstrelinPages, EveryResetGoesOnlyAfterTheGateAndYes)
{
    for (const TOstrelinPageCommand &Command : OstrelinPageCommands()) {
        SCOPED_TRACE(Command.Button);
        OpenPage(omS, PageOfClass(Command.PageClass), true);
        auto *Button = Control<QAbstractButton>(Command.Button);
        ASSERT_NE(Button, nullptr);
        {
            ScriptedPrompt Prompts;
            Prompts.reply(PromptCancel);
            Button->click();
            EXPECT_EQ(Prompts.texts(), QStringList{"Input device password:"});
        }
        {
            ScriptedPrompt Prompts;
            Prompts.reply(PromptOK, QStringLiteral("1234")).reply(PromptNo);
            Button->click();
            EXPECT_EQ(Prompts.texts(), (QStringList{"Input device password:", QLatin1String(Command.Question)}));
        }
        EXPECT_TRUE(Form->CommandQueue.isEmpty());
        ScriptedPrompt Prompts;
        Prompts.reply(PromptOK, QStringLiteral("1234")).reply(PromptYes);
        Button->click();
        EXPECT_EQ(Form->CommandQueue, QStringList{QLatin1String(Command.Request)});
        Close();
    }
}

// The energy reset sets the 16 registers from 0x0156 to 0; the max/min reset writes 10 to 0x0114.
TEST_F(OstrelinPages, ResetsWriteTheirRegisters)
{
    const QString Reset = QLatin1String(OstrelinPageCommands()[0].Request);
    const QString Head = QStringLiteral("01,10,01,56,00,10,20");
    ASSERT_TRUE(Reset.startsWith(Head));
    const QStringList Data = Reset.mid(Head.size() + 1).split(QLatin1Char(','));
    EXPECT_EQ(Data, QStringList(32, QStringLiteral("00")));
    EXPECT_STREQ(OstrelinPageCommands()[1].Request, "01,10,01,14,00,01,02,00,0A");
}

// The relay button asks by what the label shows: "ON" switches off, anything else (also a label
// still empty) switches on.
TEST_F(OstrelinPages, RelaysSwitchByWhatTheirLabelShows)
{
    OpenPage(omS, qaDigitalIO);
    const struct
    {
        const char *Shown;
        int Relay;
        const char *Question;
        const char *Request;
    } Cases[] = {
        {"", 1, "Are you sure you want to switch Relay 1 on?", "01,05,00,00,FF,00"},
        {"ON", 1, "Are you sure you want to switch Relay 1 off?", "01,05,00,00,00,00"},
        {"OFF", 2, "Are you sure you want to switch Relay 2 on?", "01,05,00,01,FF,00"},
        {"ON", 2, "Are you sure you want to switch Relay 2 off?", "01,05,00,01,00,00"},
    };
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.Question);
        Form->CommandQueue.clear();
        Control<QLabel>(QStringLiteral("LabelRO%1").arg(C.Relay).toLatin1().constData())->setText(QLatin1String(C.Shown));
        {
            ScriptedPrompt Prompts;
            Prompts.reply(PromptNo);
            Control<QPushButton>(QStringLiteral("SpeedDO%1").arg(C.Relay).toLatin1().constData())->click();
            EXPECT_TRUE(Form->CommandQueue.isEmpty());
        }
        ScriptedPrompt Prompts;
        Prompts.reply(PromptYes);
        Control<QPushButton>(QStringLiteral("SpeedDO%1").arg(C.Relay).toLatin1().constData())->click();
        EXPECT_EQ(Prompts.texts(), QStringList{QLatin1String(C.Question)});
        EXPECT_EQ(Form->CommandQueue, QStringList{QLatin1String(C.Request)});
    }
}

// Ep_net showing 123.4 kWh proposes 123.4; 100 goes as 1000 tenths into 0x0160. A value that is
// negative or does not fit the unsigned pair is refused and queues nothing.
TEST_F(OstrelinPages, EnergyPresetsWriteTenthsIntoTheLabelsPair)
{
    OpenPage(omS, qaEnergy);
    auto *Label = Control<TEnergyLabel>("LabelEp_net");
    ASSERT_NE(Label, nullptr);
    Label->setText(QStringLiteral("123.4 kWh"));
    const struct
    {
        const char *Label;
        const char *Typed;
        const char *Request;   // nullptr: refused
    } Cases[] = {
        {"LabelEp_net", "100", "01,10,01,60,00,02,04,00,00,03,E8"},
        {"LabelEp_imp", "0", "01,10,01,56,00,02,04,00,00,00,00"},
        {"LabelEq_net", "429496729.5", "01,10,01,64,00,02,04,FF,FF,FF,FF"},
        {"LabelEp_net", "-1", nullptr},
        {"LabelEp_net", "429496729.6", nullptr},
        {"LabelEp_net", "many", nullptr},
    };
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.Typed);
        Form->CommandQueue.clear();
        ScriptedPrompt Prompts;
        Prompts.reply(PromptOK, QLatin1String(C.Typed));
        if (!C.Request)
            Prompts.reply(PromptOK);
        Click(Control(C.Label));
        ASSERT_GE(Prompts.asked().size(), 1);
        EXPECT_EQ(Prompts.asked().at(0).caption, "Initializing energy (Are you sure?)");
        EXPECT_EQ(Prompts.asked().at(0).text, "Please input new value: (kWh/kvarh)");
        if (QLatin1String(C.Label) == QLatin1String("LabelEp_net")) {
            EXPECT_EQ(Prompts.asked().at(0).value, "123.4");
        }
        if (C.Request) {
            EXPECT_EQ(Form->CommandQueue, QStringList{QLatin1String(C.Request)});
        } else {
            EXPECT_TRUE(Form->CommandQueue.isEmpty());
            ASSERT_EQ(Prompts.asked().size(), 2);
            EXPECT_EQ(Prompts.asked().at(1).caption, "Error");
        }
    }
    ScriptedPrompt Cancelled;
    Cancelled.reply(PromptCancel);
    Click(Label);
    EXPECT_TRUE(Form->CommandQueue.isEmpty());
}

// A chosen date and time go out at once; "Use PC Time" leaves the write to the next poll.
TEST_F(OstrelinPages, TheDeviceClockIsSetByTheChoice)
{
    OpenPage(omS, qaDeviceInformation);
    auto *Group = Page()->findChild<TClockGroup *>();
    ASSERT_NE(Group, nullptr);
    EXPECT_TRUE(Group->RadioButtonPCTime->isChecked());
    {
        ScriptedPrompt Prompts;
        Prompts.reply(PromptYes);
        Group->ButtonCaliClock->click();
        EXPECT_EQ(Prompts.texts(), QStringList{"Are you sure you want to set device clock?"});
        EXPECT_TRUE(Form->ClockSyncPending);
        EXPECT_TRUE(Form->CommandQueue.isEmpty());
    }
    Form->ClockSyncPending = false;
    Group->RadioButtonCustomTime->setChecked(true);
    Group->DatePickerCustomTime->setDate(QDate(2025, 3, 4));
    Group->TimePickerCustomTime->setTime(QTime(5, 6, 7));
    ScriptedPrompt Prompts;
    Prompts.reply(PromptYes);
    Group->ButtonCaliClock->click();
    EXPECT_FALSE(Form->ClockSyncPending);
    EXPECT_EQ(Form->CommandQueue,
              QStringList{"01,10,03,2A,00,06,0C,07,E9,00,03,00,04,00,05,00,06,00,07"});
}

// These meters ask before a relay switch, a max/min reset and a clock setting under "Prompt";
// the energy reset keeps "Confirm".
TEST_F(OstrelinPages, EachCommandAsksUnderItsCaption)
{
    const struct
    {
        int Page;
        const char *Button;
        const char *Caption;
    } Cases[] = {
        {qaDigitalIO, "SpeedDO1", "Prompt"},         {qaDigitalIO, "SpeedDO2", "Prompt"},
        {qaMaxAndMin, "ButtonClearMaxMin", "Prompt"}, {qaDeviceInformation, "ButtonCaliClock", "Prompt"},
        {qaEnergy, "ButtonClearEnergy", "Confirm"},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Button);
        OpenPage(omS, Case.Page);
        auto *Button = Control<QAbstractButton>(Case.Button);
        ASSERT_NE(Button, nullptr);
        ScriptedPrompt Prompts;
        Prompts.reply(PromptNo);
        Button->click();
        ASSERT_EQ(Prompts.asked().size(), 1);
        EXPECT_EQ(Prompts.asked().first().caption, QLatin1String(Case.Caption));
        EXPECT_EQ(Prompts.asked().first().buttons, PromptYes | PromptNo);
        EXPECT_TRUE(Form->CommandQueue.isEmpty());
        Close();
    }
}

// The THD page's values are blue, as on every other reading page.
TEST_F(OstrelinPages, TheTHDValuesAreBlue)
{
    OpenPage(omS, qaTHD);
    int Values = 0;
    for (const QLabel *Label : Page()->findChildren<QLabel *>()) {
        if (!Label->objectName().startsWith(QLatin1String("LabelTHD_")))
            continue;
        ++Values;
        EXPECT_EQ(Label->palette().color(QPalette::WindowText), QColor(Qt::blue))
            << Label->objectName().toStdString();
    }
    EXPECT_EQ(Values, 29);
}

// Scale up from 10: 15, 20, 30, 40, 50, 100 .. 400, then stays; down again to 5, then stays.
TEST_F(OstrelinPages, SpectrumScalesStep)
{
    for (int PageIndex : {qaVoltageSpectrum, qaCurrentSpectrum}) {
        Open(omS);
        ASSERT_TRUE(Show(PageIndex));
        const char *Phase = PageIndex == qaVoltageSpectrum ? "Vb" : "Ic";
        auto *Chart = Page()->findChild<TBarChart *>(QStringLiteral("ChartTHD_%1").arg(QLatin1String(Phase)));
        ASSERT_NE(Chart, nullptr);
        EXPECT_EQ(Chart->Maximum(), 10.0);
        EXPECT_EQ(Chart->FirstOrder(), 2);
        EXPECT_EQ(Chart->LastOrder(), 31);
        auto *Up = Control<QToolButton>(QStringLiteral("SpBtnUp_%1").arg(QLatin1String(Phase)).toLatin1().constData());
        auto *Down = Control<QToolButton>(QStringLiteral("SpBtnDown_%1").arg(QLatin1String(Phase)).toLatin1().constData());
        QList<double> Ups;
        for (int I = 0; I < 12; ++I) {
            Up->click();
            Ups << Chart->Maximum();
        }
        EXPECT_EQ(Ups, (QList<double>{15, 20, 30, 40, 50, 100, 150, 200, 250, 300, 350, 400}));
        Up->click();
        EXPECT_EQ(Chart->Maximum(), 400.0);
        for (int I = 0; I < 20; ++I)
            Down->click();
        EXPECT_EQ(Chart->Maximum(), 5.0);
        Close();
    }
}

// A name without extension takes the extension of the chosen type.
TEST_F(OstrelinPages, ListsSaveInTheChosenFormat)
{
    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    for (int PageIndex : {qaAlarmLog, qaMaxAndMin}) {
        SCOPED_TRACE(PageIndex);
        OpenPage(omS, PageIndex);
        const QString Name = Dir.filePath(QStringLiteral("list%1").arg(PageIndex));
        ScriptedPrompt Prompts;
        Prompts.replyFile(Name, 2);
        Prompts.setDefault(PromptOK);
        Control<QPushButton>("ButtonSave")->click();
        EXPECT_TRUE(QFile::exists(Name + QStringLiteral(".csv")));
        Close();
    }
}

// What the page loads it stores back unchanged, on both pages and both links.
TEST_F(OstrelinPages, LoadThenStoreLeavesTheImageEqual)
{
    for (bool Tcp : {false, true}) {
        for (int PageIndex : {qaGeneralSettings, qaAlarmSettings}) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(Tcp).arg(PageIndex).toStdString());
            OpenRead(omS, PageIndex, Tcp);
            const TOstrelinSettings Before = Form->Settings;
            EXPECT_FALSE(Form->Settings.Str(u"PT1").isEmpty());
            SettingsPage()->LoadSettings();
            SettingsPage()->StoreSettings();
            EXPECT_TRUE(Form->Settings == Before);
            Close();
        }
    }
}

TEST_F(OstrelinPages, UpdateDeviceWritesEachGroup)
{
    OpenRead(omS, qaGeneralSettings);
    EXPECT_EQ(Update("ButtonSetBaseSettings"), QStringList{TSettingsPage::UpdateQuestion()});
    EXPECT_EQ(Form->CommandQueue, (QStringList{OstrelinTest::GeneralWrite, OstrelinTest::GeneralReadBack,
                                               OstrelinTest::DemandWrite, OstrelinTest::DemandReadBack}));
    Form->CommandQueue.clear();
    ASSERT_TRUE(Show(qaAlarmSettings));
    Update("ButtonSetAlarmSettings");
    EXPECT_EQ(Form->CommandQueue,
              (QStringList{OstrelinTest::AlarmWrite1, OstrelinTest::AlarmWrite2, OstrelinTest::AlarmReadBack}));
}

// On TCP the page has no password to type: the write takes the meter's own password word.
TEST_F(OstrelinPages, OnTcpUpdateSendsTheMetersOwnPassword)
{
    OpenRead(omS, qaGeneralSettings, true);
    EXPECT_FALSE(Control("ButtonChangePassword")->isHidden());
    EXPECT_TRUE(Control("EditPassword")->isHidden());
    EXPECT_TRUE(Form->Settings.Str(u"Password").isEmpty());
    EXPECT_EQ(Update("ButtonSetBaseSettings", true),
              (QStringList{"Input device password:", TSettingsPage::UpdateQuestion()}));
    ASSERT_FALSE(Form->CommandQueue.isEmpty());
    EXPECT_EQ(Form->CommandQueue.at(0), OstrelinTest::GeneralWrite);
}

// 4800 is the fourth rate; 115200 selects none, stores empty, and the writer refuses it.
TEST_F(OstrelinPages, ABaudRateMissingFromTheListGoesBackAsTheMeters)
{
    OpenRead(omS, qaGeneralSettings);
    auto *Baud = Control<QComboBox>("ComboDevBaud");
    Form->Settings.SetStr(u"Baudrate", QStringLiteral("4800"));
    SettingsPage()->LoadSettings();
    EXPECT_EQ(Baud->currentIndex(), 3);
    Form->Settings.SetStr(u"Baudrate", QStringLiteral("57600"));
    SettingsPage()->LoadSettings();
    EXPECT_EQ(Baud->currentIndex(), -1);
    const QStringList Asked = Update("ButtonSetBaseSettings");
    ASSERT_EQ(Asked.size(), 1);
    EXPECT_EQ(Form->Settings.Str(u"Baudrate"), "57600");
    EXPECT_EQ(WriterTest::WrittenWords(Form->CommandQueue).value(0x0102), 57600);
}

// A delay typed so that it selects no item is refused by its caption and the text typed: never
// 0xFFFF, and the image keeps the delay it had.
TEST_F(OstrelinPages, AnAlarmDelayOffTheListIsRefused)
{
    OpenRead(omS, qaAlarmSettings);
    auto *Delay = Control<QComboBox>("ComboAlarmDelay");
    ASSERT_EQ(Delay->count(), 256);
    EXPECT_EQ(Delay->itemText(255), "76500");
    EXPECT_EQ(Delay->currentText(), "900");
    Delay->setEditText(QStringLiteral("600"));
    SettingsPage()->StoreSettings();
    EXPECT_EQ(Form->Settings.Int(u"AlarmDelay"), 2);
    Delay->setEditText(QStringLiteral("1000"));
    const QStringList Asked = Update("ButtonSetAlarmSettings");
    EXPECT_EQ(Form->Settings.Int(u"AlarmDelay"), 2);
    ASSERT_EQ(Asked.size(), 2);
    EXPECT_EQ(Asked.at(1), "Alarm Delay: \"1000\" is none of the delays the meter offers.");
    EXPECT_TRUE(Form->CommandQueue.isEmpty());
}

// The rule rows: 35 items with their units, "  <" and "  >", and each rule's controls bound.
TEST_F(OstrelinPages, TheAlarmRulesHaveTheirLists)
{
    OpenRead(omS, qaAlarmSettings);
    auto *Items = Control<QComboBox>("ComboItem1");
    ASSERT_NE(Items, nullptr);
    EXPECT_EQ(Items->count(), 35);
    EXPECT_EQ(Items->itemText(1), OstrelinAlarmItemCaption(1));
    EXPECT_EQ(Control<QComboBox>("ComboOperator9")->itemText(1), "  >");
    EXPECT_EQ(TFrameQA_AlarmSettings::Bindings().size(), 54u);
    Form->Settings.SetInt(u"AlarmRule9Items", -1);
    SettingsPage()->LoadSettings();
    EXPECT_EQ(Control<QComboBox>("ComboItem9")->currentIndex(), -1);
}

// An item code the list lacks (one the meter knows and the page does not offer) shows no item
// and is stored as it was, so a page stored without change never writes the rule as "none".
TEST_F(OstrelinPages, AnItemCodeTheListLacksIsKeptWhenThePageIsStored)
{
    OpenRead(omS, qaAlarmSettings);
    Form->Settings.SetInt(u"AlarmRule3Items", 40);
    SettingsPage()->LoadSettings();
    EXPECT_EQ(Control<QComboBox>("ComboItem3")->currentIndex(), -1);
    SettingsPage()->StoreSettings();
    EXPECT_EQ(Form->Settings.Int(u"AlarmRule3Items"), 40);
    Control<QComboBox>("ComboItem3")->setCurrentIndex(2);   // a choice made replaces it
    SettingsPage()->StoreSettings();
    EXPECT_EQ(Form->Settings.Int(u"AlarmRule3Items"), 2);
}

namespace {

struct ChangeCase
{
    const char *Old;
    const char *New;
    const char *Repeat;
    const char *Message;   // nullptr: queued
};

}  // namespace

// The dialog compares with the meter's four-digit password as read; the new one is taken only
// as 0000..9999.
TEST_F(OstrelinPages, ChangePasswordCases)
{
    const ChangeCase Cases[] = {
        {"0007", "2024", "2024", nullptr},
        {"7", "2024", "2024", "Old password is incorrect"},
        {"0007", "2024", "2025", "The new password entered twice is inconsistent"},
        {"0007", "-1", "-1", "The new password must be 0000~9999."},
        {"0007", "12a", "12a", "The new password must be 0000~9999."},
    };
    for (const ChangeCase &C : Cases) {
        SCOPED_TRACE(std::string(C.Old) + " " + C.New);
        OpenRead(omS, qaGeneralSettings, true);
        Form->DevicePassword = QStringLiteral("0007");
        Form->PasswordGiven = true;
        QPointer<QDialog> Shown;
        SettingsPage()->ExecDialog = [&](QDialog &Dialog) {
            Shown = &Dialog;
            EXPECT_EQ(Dialog.windowTitle(), "Change Password");
            return EnterPasswords(Dialog, QLatin1String(C.Old),
                                  QLatin1String(C.New), QLatin1String(C.Repeat));
        };
        ScriptedPrompt Prompts;
        Prompts.setDefault(PromptOK);
        Control<QPushButton>("ButtonChangePassword")->click();
        EXPECT_TRUE(Shown.isNull());
        if (C.Message) {
            EXPECT_EQ(Prompts.texts(), QStringList{QLatin1String(C.Message)});
            EXPECT_TRUE(Form->CommandQueue.isEmpty());
            EXPECT_TRUE(Form->PasswordGiven);
        } else {
            EXPECT_EQ(Form->CommandQueue, (QStringList{"01,10,01,00,00,01,02,07,E8", "01,03,01,00,00,13"}));
            EXPECT_EQ(Form->PendingAddress, Form->DevAddr);
            EXPECT_FALSE(Form->PasswordGiven);
        }
        Close();
    }
}
