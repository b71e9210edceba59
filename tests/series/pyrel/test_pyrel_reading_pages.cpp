// The commands of the Pyrel reading pages: each button queues exactly its frames, in order, only
// after the password gate and the user's Yes; the trending reset, the custom clock, the relays
// and the demand synchronisation, which goes to every meter on the bus.
#include "PyrelViewFixture.h"
#include "ScriptedPrompt.h"

#include "series/pyrel/PyrelPageCommands.h"
#include "series/pyrel/PyrelTypes.h"
#include "shell/controls/ClockGroup.h"

#include <QAbstractButton>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>

namespace {

// What each button sends, as the meter's register map gives it (address pair "01": the device's
// address goes in when the request is sent; "00": to every meter).
struct PyrelCommandCase
{
    const char *Button;
    int Page;
    const char *Question;
    const char *Request;
};

const PyrelCommandCase PyrelCommandCases[] = {
    {"ButtonClearDemandMemory", qhDemand,
     "Are you sure you want to reset all demand registers, including peak demand registers?",
     "01,10,10,16,00,01,02,00,01"},
    {"ButtonClearDemandPeak", qhDemand, "Are you sure you want to reset peak demand registers?",
     "01,10,10,17,00,01,02,00,01"},
    {"ButtonSyncDemand", qhDemand,
     "Are you sure you want to synchronize demand calculation of all the devices on the bus?",
     "00,10,80,00,00,01,02,FF,00"},
    {"ButtonClearMaxMin", qhMaxMinCurrent, "Are you sure you want to reset all Maximum and Minimum registers?",
     "01,10,10,14,00,01,02,00,0A"},
    {"ButtonClearAlarmFlag", qhSystemStatus, "Are you sure you want to reset all Alarm Log flags?",
     "01,10,10,60,00,10,20,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,"
     "00,00,00,00,00,00,00"},
    {"ButtonClearSOEFlag", qhSystemStatus, "Are you sure you want to reset all SOE Log flags?",
     "01,10,10,47,00,14,28,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,"
     "00,00,00,00,00,00,00,00,00,00,00,00,00,00,00"},
    {"ButtonClearWaveFlag", qhSystemStatus, "Are you sure you want to reset all Waveform Log flags?",
     "01,10,10,5B,00,05,0A,00,00,00,00,00,00,00,00,00,00"},
    {"ButtonTimeRecStat", qhSystemStatus, "Are you sure you want to reset the Trending Log flag?",
     "01,10,10,70,00,01,02,01,4F"},
    {"ButtonDevRunTimeClear", qhSystemStatus, "Are you sure you want to reset Device Run-Time?",
     "01,10,10,3C,00,01,02,00,01"},
};

const QString PyrelReadingGate = QStringLiteral("Input device password:");

class PyrelReadingPages : public PyrelViewTest
{
protected:
    // A "Pyrel D" on a polling link (a network link: its password has been read; a serial link
    // asks none), showing Page with the queue emptied of the page's reads.
    void OpenPage(int Page, bool Tcp = false)
    {
        Open(xmD, Tcp);
        Form->DevicePassword = QStringLiteral("1234");
        ASSERT_TRUE(Show(Page));
        Form->CommandQueue.clear();
    }

    void Close()
    {
        Form->Connection = nullptr;
        Form.reset();
    }

    // The prompts one click raised, answered as scripted.
    QStringList ClickWith(QAbstractButton *Button, std::initializer_list<std::pair<int, const char *>> Replies)
    {
        ScriptedPrompt Prompts;
        for (const auto &[Reply, Value] : Replies)
            Prompts.reply(Reply, QLatin1String(Value));
        Prompts.setDefault(PromptOK);
        Button->click();
        return Prompts.texts();
    }
};

}  // namespace

// The table names every button of the pages once, with its question and frame.
TEST_F(PyrelReadingPages, TheCommandTableHasEveryButtonOnce)
{
    ASSERT_EQ(PyrelPageCommands().size(), std::size(PyrelCommandCases));
    for (std::size_t I = 0; I < std::size(PyrelCommandCases); ++I) {
        SCOPED_TRACE(PyrelCommandCases[I].Button);
        EXPECT_STREQ(PyrelPageCommands()[I].Button, PyrelCommandCases[I].Button);
        EXPECT_STREQ(PyrelPageCommands()[I].Question, PyrelCommandCases[I].Question);
    }
}

// A refused gate or "No" queues nothing; the gate and "Yes" queue exactly the frame.
TEST_F(PyrelReadingPages, EveryButtonQueuesItsFrameOnlyAfterTheGateAndYes)
{
    for (const PyrelCommandCase &C : PyrelCommandCases) {
        SCOPED_TRACE(C.Button);
        OpenPage(C.Page, true);
        if (auto *Newest = Control<QLabel>("LabelTimeRecPointer"))
            Newest->setText(QStringLiteral("335"));
        auto *Button = Control<QAbstractButton>(C.Button);
        ASSERT_NE(Button, nullptr);
        EXPECT_TRUE(Button->isEnabled());
        EXPECT_EQ(ClickWith(Button, {{PromptCancel, ""}}), QStringList{PyrelReadingGate});
        const QStringList Wrong = ClickWith(Button, {{PromptOK, "9999"}});
        ASSERT_EQ(Wrong.size(), 2);
        EXPECT_EQ(Wrong.first(), PyrelReadingGate);
        EXPECT_EQ(ClickWith(Button, {{PromptOK, "1234"}, {PromptNo, ""}}),
                  (QStringList{PyrelReadingGate, QLatin1String(C.Question)}));
        EXPECT_TRUE(Form->CommandQueue.isEmpty());
        // The password is asked before every network write.
        EXPECT_EQ(ClickWith(Button, {{PromptOK, "1234"}, {PromptYes, ""}}),
                  (QStringList{PyrelReadingGate, QLatin1String(C.Question)}));
        EXPECT_EQ(Form->CommandQueue, QStringList{QLatin1String(C.Request)});
        Close();
    }
}

// The newest trending record number goes back as the ring position; a number the ring of 336
// records does not hold, or none, writes 0.
TEST_F(PyrelReadingPages, TheTrendingResetWritesTheNewestRecordNumber)
{
    const struct
    {
        const char *Shown;
        const char *Request;
    } Cases[] = {
        {"335", "01,10,10,70,00,01,02,01,4F"}, {"1", "01,10,10,70,00,01,02,00,01"},
        {"336", "01,10,10,70,00,01,02,00,00"}, {"", "01,10,10,70,00,01,02,00,00"},
        {"70000", "01,10,10,70,00,01,02,00,00"}, {"many", "01,10,10,70,00,01,02,00,00"},
    };
    OpenPage(qhSystemStatus);
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.Shown);
        EXPECT_EQ(PyrelTrendingResetWrite(QLatin1String(C.Shown)), QLatin1String(C.Request));
        Control<QLabel>("LabelTimeRecPointer")->setText(QLatin1String(C.Shown));
        Form->CommandQueue.clear();
        ClickWith(Control<QAbstractButton>("ButtonTimeRecStat"), {{PromptYes, ""}});
        EXPECT_EQ(Form->CommandQueue, QStringList{QLatin1String(C.Request)});
    }
}

// A chosen date and time go out at once; "Use PC Time" leaves the write to the poll, which sends
// the PC's time of that moment; "No" does neither.
TEST_F(PyrelReadingPages, TheDeviceClockIsSetByTheChoice)
{
    OpenPage(qhDeviceInformation);
    auto *Group = Page()->findChild<TClockGroup *>();
    ASSERT_NE(Group, nullptr);
    EXPECT_TRUE(Group->RadioButtonPCTime->isChecked());
    EXPECT_EQ(Group->CustomTime(), QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
    const QString Question = QStringLiteral("Are you sure you want to set device clock?");
    EXPECT_EQ(ClickWith(Group->ButtonCaliClock, {{PromptNo, ""}}), QStringList{Question});
    EXPECT_FALSE(Form->ClockSyncPending);
    EXPECT_EQ(ClickWith(Group->ButtonCaliClock, {{PromptYes, ""}}), QStringList{Question});
    EXPECT_TRUE(Form->ClockSyncPending);
    EXPECT_TRUE(Form->CommandQueue.isEmpty());

    Form->ClockSyncPending = false;
    Group->RadioButtonCustomTime->setChecked(true);
    Group->DatePickerCustomTime->setDate(QDate(2024, 2, 29));
    Group->TimePickerCustomTime->setTime(QTime(13, 5, 9));
    ClickWith(Group->ButtonCaliClock, {{PromptNo, ""}});
    EXPECT_TRUE(Form->CommandQueue.isEmpty());
    ClickWith(Group->ButtonCaliClock, {{PromptYes, ""}});
    EXPECT_FALSE(Form->ClockSyncPending);
    EXPECT_EQ(Form->CommandQueue,
              QStringList{"01,10,10,80,00,06,0C,07,E8,00,02,00,1D,00,0D,00,05,00,09"});
}

// The relay button asks by what its label shows: "ON" switches off, anything else (also a label
// before the first answer) switches on.
TEST_F(PyrelReadingPages, RelaysSwitchByWhatTheirLabelShows)
{
    OpenPage(qhDigitalIO);
    const struct
    {
        const char *Shown;
        int Relay;
        const char *Question;
        const char *Request;
    } Cases[] = {
        {"", 1, "Are you sure you want to switch Relay 1 on?", "01,05,00,00,FF,00"},
        {"OFF", 1, "Are you sure you want to switch Relay 1 on?", "01,05,00,00,FF,00"},
        {"ON", 1, "Are you sure you want to switch Relay 1 off?", "01,05,00,00,00,00"},
        {"OFF", 2, "Are you sure you want to switch Relay 2 on?", "01,05,00,01,FF,00"},
        {"ON", 2, "Are you sure you want to switch Relay 2 off?", "01,05,00,01,00,00"},
    };
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.Question);
        Form->CommandQueue.clear();
        const QByteArray Label = "LabelDO" + QByteArray::number(C.Relay);
        const QByteArray Button = "SpeedDO" + QByteArray::number(C.Relay);
        Control<QLabel>(Label.constData())->setText(QLatin1String(C.Shown));
        ClickWith(Control<QAbstractButton>(Button.constData()), {{PromptNo, ""}});
        EXPECT_TRUE(Form->CommandQueue.isEmpty());
        EXPECT_EQ(ClickWith(Control<QAbstractButton>(Button.constData()), {{PromptYes, ""}}),
                  QStringList{QLatin1String(C.Question)});
        EXPECT_EQ(Form->CommandQueue, QStringList{QLatin1String(C.Request)});
    }
}

// Only the synchronisation goes to unit 0; the commands queued before and after it take the
// device's address (5 here).
TEST_F(PyrelReadingPages, TheSynchronisationAloneGoesToEveryMeter)
{
    OpenPage(qhDemand);
    for (const char *Button : {"ButtonClearDemandMemory", "ButtonSyncDemand", "ButtonClearDemandPeak"})
        ClickWith(Control<QAbstractButton>(Button), {{PromptYes, ""}});
    QStringList Sent;
    for (int I = 0; I < 3; ++I) {
        QString Request;
        Form->NextDisplayQuery(Request);
        Sent << Request;
    }
    EXPECT_EQ(Sent, (QStringList{"05,10,10,16,00,01,02,00,01", "00,10,80,00,00,01,02,FF,00",
                                 "05,10,10,17,00,01,02,00,01"}));
}

// The prior period's page only saves; a stopped link disables every command of the pages.
TEST_F(PyrelReadingPages, ThePriorPeriodHasNoResetAndAStoppedLinkNoCommands)
{
    OpenPage(qhMaxMinPrior);
    EXPECT_EQ(Control("ButtonClearMaxMin"), nullptr);
    EXPECT_NE(Control("ButtonSave"), nullptr);
    SetPolling(false);
    for (const PyrelCommandCase &C : PyrelCommandCases) {
        SCOPED_TRACE(C.Button);
        ASSERT_TRUE(Show(C.Page));
        EXPECT_FALSE(Control<QAbstractButton>(C.Button)->isEnabled());
    }
    ASSERT_TRUE(Show(qhDeviceInformation));
    EXPECT_FALSE(Control("ButtonCaliClock")->isEnabled());
    ASSERT_TRUE(Show(qhDigitalIO));
    EXPECT_FALSE(Control("SpeedDO1")->isEnabled());
    EXPECT_FALSE(Control("SpeedDO2")->isEnabled());
}
