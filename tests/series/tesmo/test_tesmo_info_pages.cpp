// The Tesmo Device Information pages: their layouts by model and firmware, the run-time resets
// and "Set Device Clock" with the PC's time or a custom one.
#include "TesmoViewFixture.h"

#include "ScriptedPrompt.h"
#include "platform/Clock.h"
#include "series/tesmo/TesmoPage.h"
#include "series/tesmo/TesmoPollTables.h"
#include "shell/device/PageFrame.h"

#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>

namespace {

// A null control counts as not shown, so a check that something is hidden must first make sure
// that it exists.
bool Shown(QWidget *Control)
{
    // Visibility is asked relative to the window, which takes hidden parents into account without
    // needing the window itself to be on screen.
    return Control && !Control->isHidden() && Control->isVisibleTo(Control->window());
}

// The caption of a value label: the label left of it in its grid row.
QLabel *CaptionOf(QWidget *Value)
{
    // Captions carry no object name, so they are found by position: same vertical centre, ending
    // less than 40 pixels left of the value. Only siblings are searched, since their geometries
    // share one coordinate system. Whether the caption is visible is not looked at, and the result
    // is null when none fits.
    for (auto *Label : Value->parentWidget()->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
        if (Label != Value && Label->objectName().isEmpty() && Label->geometry().center().y() == Value->geometry().center().y()
            && Label->geometry().right() < Value->geometry().left()
            && Value->geometry().left() - Label->geometry().right() < 40)
            return Label;
    return nullptr;
}

// Control names separated by spaces, which the layout test splits again. These are plain character
// pointers, so one of the two operands of a + must be a QString.
const char *const OldModuleRows = "LabelModuleType LabelMoHardVersion LabelMoSoftVersion LabelProfibusAddr";
const char *const ClockRows = "LabelDeviceTime GroupBox20 ButtonCaliClock";

}  // namespace

// Opens the page for each model and firmware and checks the named controls in both directions. A
// control in neither list is not checked, so a new row needs adding to the cases.
TEST_F(TesmoViewTest, TheDeviceInformationPagesLayOutByModelAndFirmware)
{
    struct Case
    {
        int Model;
        const char *Firmware;
        const char *Class;
        QString Visible;
        QString Hidden;
    };
    // This and the next text end in a space so that further names can be appended directly.
    const QString QCMeter = "LabelDevType LabelHardVersion LabelSoftVersion LabelReleaseDate LabelSerialNo ";
    const QString RunTimes = "LabelDevRunTime ButtonClearRunTime LabelLoadRunTime ";
    // The cases mark where a row comes or goes: the system frequency shows at "2.00" and not at
    // "2.50", the clock rows reach a Tesmo D between the same two, and the device temperature
    // shows only on a Tesmo A at "2.00". The module type is hidden on a Tesmo A at "2.50" but
    // shown at "3.01".
    const Case Cases[] = {
        {lmC, "2.00", "TFrameQC_MeterInfo", QCMeter + "LabelSysFreq " + RunTimes + "ButtonResetLoadTime " + ClockRows,
         OldModuleRows},
        {lmD, "2.00", "TFrameQC_MeterInfo", QCMeter + "LabelSysFreq " + RunTimes, QString(OldModuleRows) + " " + ClockRows},
        {lmC, "2.50", "TFrameQC_MeterInfo", QCMeter + OldModuleRows + " " + ClockRows, "LabelSysFreq"},
        {lmD, "2.50", "TFrameQC_MeterInfo", QCMeter + ClockRows, QString(OldModuleRows) + " LabelSysFreq"},
        {lmB, "2.00", "TFrameQF_MeterInfo",
         "LabelDevName LabelFirmVersion LabelSoftVersion LabelReleaseDate LabelSerialNo LabelSysFreq "
             + RunTimes + "ButtonClearLoadRunTime " + ClockRows,
         QString(OldModuleRows) + " LabelDevTemp"},
        {lmA, "2.00", "TFrameQF_MeterInfo", "LabelDevName LabelSysFreq LabelDevRunTime LabelDevTemp",
         QString(OldModuleRows) + " LabelReleaseDate LabelSerialNo LabelLoadRunTime ButtonClearLoadRunTime " + ClockRows},
        {lmB, "2.50", "TFrameQF_MeterInfo", QString(OldModuleRows) + " LabelReleaseDate LabelLoadRunTime " + ClockRows,
         "LabelSysFreq LabelDevTemp"},
        {lmA, "2.50", "TFrameQF_MeterInfo", QString("LabelSerialNo LabelLoadRunTime ") + ClockRows,
         QString(OldModuleRows) + " LabelSysFreq LabelDevTemp"},
        {lmC, "3.01", "TFrameQF3_MeterInfo",
         "LabelManufacturer LabelModel LabelOptions LabelModuleType LabelMoReleaseDate MemoWiringCheck "
         "LabelSealStatus LabelCurrentTariff LabelDevTotalRunTime ButtonClearTotalRunTime ButtonResetLoadTime "
             + QString(ClockRows),
         ""},
        {lmA, "3.01", "TFrameQF3_MeterInfo", "LabelModuleType MemoWiringCheck LabelSealStatus", "LabelCurrentTariff"},
        {lmD, "3.01", "TFrameQF3_MeterInfo", "LabelDevType LabelSealStatus LabelDevRunTime " + QString(ClockRows),
         "LabelModuleType LabelMoHardVersion LabelMoSoftVersion LabelMoReleaseDate MemoWiringCheck LabelCurrentTariff"},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(testing::Message() << C.Class << " model " << C.Model << " " << C.Firmware);
        OpenProgram(C.Model, QLatin1String(C.Firmware));
        ASSERT_TRUE(Show(lpDeviceInformation));
        // The names belong to one page class, so on another page the checks below would mean
        // nothing.
        ASSERT_TRUE(PageIsOfClass(Page(), C.Class));
        for (const QString &Name : C.Visible.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            QWidget *Value = Control(Name.toLatin1().constData());
            EXPECT_TRUE(Shown(Value)) << Name.toStdString();
        }
        for (const QString &Name : C.Hidden.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            QWidget *Value = Control(Name.toLatin1().constData());
            // Without this a misspelt name would pass as hidden.
            ASSERT_NE(Value, nullptr) << Name.toStdString();
            EXPECT_FALSE(Shown(Value)) << Name.toStdString();
        }
        // Run by hand so that the next case opens its window afresh. The framework runs it once
        // more after the test, so it must stand being called again with nothing opened in between.
        TearDown();
    }
}

// A hidden row takes its caption with it; on a Tesmo D the seal state moves to the left edge.
TEST_F(TesmoViewTest, HiddenInformationRowsTakeTheirCaptions)
{
    OpenProgram(lmD, QStringLiteral("3.01"));
    ASSERT_TRUE(Show(lpDeviceInformation));
    QWidget *Panel38 = Control("Panel38");
    ASSERT_NE(Panel38, nullptr);
    // Collects the captions still visible in the panel; labels with an object name are values and
    // are left out.
    QStringList ShownCaptions;
    for (auto *Label : Panel38->findChildren<QLabel *>())
        if (Label->objectName().isEmpty() && Shown(Label))
            ShownCaptions << Label->text();
    EXPECT_EQ(ShownCaptions, QStringList{"Seals Status"});
    QWidget *Seal = Control("LabelSealStatus");
    QLabel *SealCaption = CaptionOf(Seal);
    ASSERT_NE(SealCaption, nullptr);
    // The position is relative to the caption's parent, so less than 30 means the left edge of the
    // panel.
    EXPECT_LT(SealCaption->x(), 30);
    TearDown();

    OpenProgram(lmC, QStringLiteral("3.01"));
    ASSERT_TRUE(Show(lpDeviceInformation));
    // On a Tesmo C the memo is shown, and the seal caption stands to the right of it.
    EXPECT_GT(CaptionOf(Control("LabelSealStatus"))->x(), Control("MemoWiringCheck")->geometry().right());
    TearDown();

    // The load run-time is hidden on this page, so its caption must not be left standing alone.
    OpenProgram(lmA, QStringLiteral("2.00"));
    ASSERT_TRUE(Show(lpDeviceInformation));
    for (auto *Label : Control("Panel116")->findChildren<QLabel *>()) {
        if (Label->objectName().isEmpty() && Shown(Label)) {
            EXPECT_NE(Label->text(), "Load Run-Time");
        }
    }
}

// Answers No first and Yes second, on a new window for each case. No must leave the queue empty,
// and Yes must add exactly one write.
TEST_F(TesmoViewTest, RunTimeResetsWriteTheirCounterOfTheMap)
{
    struct Case
    {
        int Model;
        const char *Firmware;
        const char *Button;
        const char *Question;
        // The frame as queued, without a checksum: unit 01, function 10 (write registers), the
        // register, one register, two bytes, the value 00,0A. "01,10,01,11,.." thus writes
        // register 0x0111.
        const char *Request;
    };
    // The device and load counters are at 0x0110 and 0x0111 in the old map. At "3.01" the total is
    // at 0x101B, load at 0x101C and device at 0x101D, so there load comes before device. The load
    // button's name also differs between the page classes.
    const Case Cases[] = {
        {lmC, "2.50", "ButtonClearRunTime", "Are you sure you want to reset Device Run-Time?", "01,10,01,10,00,01,02,00,0A"},
        {lmC, "2.50", "ButtonResetLoadTime", "Are you sure you want to reset Load Run-Time?", "01,10,01,11,00,01,02,00,0A"},
        {lmB, "2.00", "ButtonClearRunTime", "Are you sure you want to reset Device Run-Time?", "01,10,01,10,00,01,02,00,0A"},
        {lmB, "2.00", "ButtonClearLoadRunTime", "Are you sure you want to reset Load Run-Time?", "01,10,01,11,00,01,02,00,0A"},
        {lmC, "3.01", "ButtonClearTotalRunTime", "Are you sure you want to reset Device Total Run-Time?", "01,10,10,1B,00,01,02,00,0A"},
        {lmC, "3.01", "ButtonClearRunTime", "Are you sure you want to reset Device Run-Time?", "01,10,10,1D,00,01,02,00,0A"},
        {lmC, "3.01", "ButtonResetLoadTime", "Are you sure you want to reset Load Run-Time?", "01,10,10,1C,00,01,02,00,0A"},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(std::string(C.Button) + " " + C.Firmware);
        OpenProgram(C.Model, QLatin1String(C.Firmware));
        ASSERT_TRUE(Show(lpDeviceInformation));
        auto *Button = Control<QPushButton>(C.Button);
        ASSERT_NE(Button, nullptr);
        // Opening the window queues reads of its own; they would hide whether the button added
        // anything.
        Form->CommandQueue.clear();
        {
            // The block ends this script of answers before the next one is set up.
            ScriptedPrompt Prompts;
            Prompts.reply(PromptNo);
            Button->click();
            EXPECT_EQ(Prompts.texts(), QStringList{QLatin1String(C.Question)});
            EXPECT_TRUE(Form->CommandQueue.isEmpty());
        }
        ScriptedPrompt Prompts;
        Prompts.reply(PromptYes);
        Button->click();
        EXPECT_EQ(Form->CommandQueue, QStringList{QLatin1String(C.Request)});
        TearDown();
    }
}

// A custom time is written at once, six words without a weekday on the Tesmo A and B page below
// "2.01", else seven ending with the weekday (0 = Sunday); the PC's time goes with the next poll.
TEST_F(TesmoViewTest, SetDeviceClockWritesTheCustomTimeOrLeavesThePCTimeToThePoll)
{
    struct Case
    {
        int Model;
        const char *Firmware;
        QDate Date;
        // The byte count follows the word count: 00,06,0C is six words in 12 bytes, 00,07,0E seven
        // in 14. The year 07,E8 is 2024.
        QString Request;
    };
    const QString Time = ",00,0D,00,2A,00,05";   // 13:42:05
    // The dates are chosen for their weekdays: 2024-03-10 is a Sunday and ends in 00,00,
    // 2024-03-16 a Saturday and ends in 00,06. Tesmo C and D write seven words whatever the
    // firmware, and from "3.01" the clock is at 0x2280 and no longer at 0x0184.
    const Case Cases[] = {
        {lmB, "2.00", QDate(2024, 3, 10), "01,10,01,84,00,06,0C,07,E8,00,03,00,0A" + Time},
        {lmA, "2.50", QDate(2024, 3, 10), "01,10,01,84,00,07,0E,07,E8,00,03,00,0A" + Time + ",00,00"},
        {lmC, "2.00", QDate(2024, 3, 16), "01,10,01,84,00,07,0E,07,E8,00,03,00,10" + Time + ",00,06"},
        {lmD, "2.50", QDate(2024, 3, 11), "01,10,01,84,00,07,0E,07,E8,00,03,00,0B" + Time + ",00,01"},
        {lmC, "3.01", QDate(2031, 12, 31), "01,10,22,80,00,07,0E,07,EF,00,0C,00,1F" + Time + ",00,03"},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(testing::Message() << C.Model << " " << C.Firmware);
        OpenProgram(C.Model, QLatin1String(C.Firmware));
        ASSERT_TRUE(Show(lpDeviceInformation));
        auto *Group = Control("GroupBox20");
        ASSERT_TRUE(Shown(Group));
        EXPECT_TRUE(Control<QRadioButton>("RadioButtonPCTime")->isChecked());
        // The page starts on the PC's time, so the custom choice has to be made before its date
        // and time count.
        Control<QRadioButton>("RadioButtonCustomTime")->setChecked(true);
        Control<QDateEdit>("DatePickerCustomTime")->setDate(C.Date);
        Control<QTimeEdit>("TimePickerCustomTime")->setTime(QTime(13, 42, 5));
        Form->CommandQueue.clear();
        {
            ScriptedPrompt Prompts;
            Prompts.reply(PromptNo);
            Control<QPushButton>("ButtonCaliClock")->click();
            EXPECT_EQ(Prompts.texts(), QStringList{"Are you sure you want to set device clock?"});
            EXPECT_TRUE(Form->CommandQueue.isEmpty());
        }
        {
            ScriptedPrompt Prompts;
            Prompts.reply(PromptYes);
            Control<QPushButton>("ButtonCaliClock")->click();
            EXPECT_EQ(Form->CommandQueue, QStringList{C.Request});
            // A custom time is complete in the queued write; a pending sync as well would
            // overwrite it with the PC's time at the next poll.
            EXPECT_FALSE(Form->ClockSyncPending);
        }
        Form->CommandQueue.clear();
        Control<QRadioButton>("RadioButtonPCTime")->setChecked(true);
        {
            ScriptedPrompt Prompts;
            Prompts.reply(PromptYes);
            Control<QPushButton>("ButtonCaliClock")->click();
            EXPECT_TRUE(Form->CommandQueue.isEmpty());
            // For the PC's time the button only sets this flag and queues nothing.
            EXPECT_TRUE(Form->ClockSyncPending);
        }
        QString Poll;
        Form->GetPollQuery(Poll);
        // The time is read when the poll query is built, so waiting for the poll does not make it
        // old. Building the query also clears the flag, so the clock is set once per click.
        EXPECT_EQ(Poll, TesmoClockSetQuery(::Clock::current().now(), Form->ScheduleState()));
        EXPECT_FALSE(Form->ClockSyncPending);
        TearDown();
    }
}

// Over the network a wrong password ends the command before its question.
TEST_F(TesmoViewTest, ARefusedPasswordSetsNoClock)
{
    Open(lmC, QStringLiteral("3.01"), true, true, &NewView<TFormTesmo>);
    Form->DevicePassword = QStringLiteral("1234");
    ASSERT_TRUE(Show(lpDeviceInformation));
    const QStringList Queued = Form->CommandQueue;   // the reads the opened window asks for
    ScriptedPrompt Prompts;
    // One answer for the password entry and one for the message that follows it. A third prompt
    // would be the question about the clock, which the count of two below rules out.
    Prompts.reply(PromptOK, QStringLiteral("9999")).reply(PromptOK);
    Control<QPushButton>("ButtonCaliClock")->click();
    EXPECT_EQ(Prompts.asked().size(), 2);
    EXPECT_FALSE(Form->ClockSyncPending);
    // Compared with the earlier queue and not with an empty one, because the window's own reads
    // are still waiting.
    EXPECT_EQ(Form->CommandQueue, Queued);
}

// Every control the view's tables name for these pages is on the program's page.
TEST_F(TesmoViewTest, TheEnergyAndInformationPagesHaveEveryControlTheViewNames)
{
    struct Case
    {
        int Model;
        const char *Firmware;
        int Page;
        const char *Class;
    };
    // One model and firmware for each page class is enough, as the list of names depends on the
    // class alone.
    const Case Cases[] = {
        {lmC, "2.50", lpEnergyRealTime, "TFrameQC_RTEnergy"},
        {lmA, "2.00", lpEnergyAndHarmonics, "TFrameQF_EnergyTHD"},
        {lmC, "2.50", lpDeviceInformation, "TFrameQC_MeterInfo"},
        {lmB, "2.50", lpDeviceInformation, "TFrameQF_MeterInfo"},
        {lmC, "3.01", lpDeviceInformation, "TFrameQF3_MeterInfo"},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Class);
        OpenProgram(C.Model, QLatin1String(C.Firmware));
        ASSERT_TRUE(Show(C.Page));
        ASSERT_TRUE(PageIsOfClass(Page(), C.Class));
        const QStringList Names = StandIn::TesmoControlNames(C.Class);
        // An unknown class with no names would otherwise pass without checking a single control.
        ASSERT_FALSE(Names.isEmpty());
        for (const QString &Name : Names)
            EXPECT_NE(Control(Name.toLatin1().constData()), nullptr) << Name.toStdString();
        TearDown();
    }
}
