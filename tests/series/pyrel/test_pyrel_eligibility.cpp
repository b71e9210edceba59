// The voltage eligibility pages of the Pyrel view: the times and ratios their blocks show, and
// the settings page with its dates, modes, Update Device and the reset and freeze commands.
#include "MouseClick.h"
#include "PyrelViewFixture.h"
#include "PyrelWriterSupport.h"
#include "PyrelGoldenRequests.h"
#include "ScriptedPrompt.h"

#include "platform/DateTime.h"
#include "series/pyrel/PyrelDisplay.h"
#include "series/pyrel/PyrelSettingsCapture.h"
#include "series/pyrel/PyrelTypes.h"
#include "series/pyrel/PyrelValueConversion.h"
#include "series/pyrel/frmQH_VEligibilitySettings.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>

namespace {

// Decodes a block for one open page with the default ratios, since times and percentages do not
// depend on them, and starts from an empty display.
TPyrelDisplay PyrelEligibilityDecode(quint16 Start, const QVector<quint16> &Words, const char *PageClass)
{
    TPyrelValueConversion Conversion;
    TPyrelDisplay Display;
    DecodePyrelBlock(Conversion, {QLatin1String(PageClass)}, Start, Words, Display);
    return Display;
}

class PyrelEligibilityTest : public PyrelEnglishPagesTest
{
protected:

    // A Pyrel D on a serial link whose image holds the settings of the writer tests' meter,
    // the settings page on show.
    TFrameQH_VEligibilitySettings *OpenSettings()
    {
        Open(xmD, false);
        const WriterTest::RegisterImage Meter = PyrelTest::SettingsMeter();
        // The ratios are taken before the blocks, because limits are kept as texts and a voltage
        // word becomes text by way of the ratio. The page is opened last, so that it loads from a
        // complete image.
        TPyrelSettingsCapture::TakeRatios(Meter.Block(0x1000, 19), 5.0, *Form);
        TPyrelSettingsCapture Capture(Form->Settings, *Form, false);
        for (const auto &[Start, Count] : PyrelTest::SettingsBlocks)
            Capture.Capture(quint16(Start), Meter.Block(Start, Count));
        EXPECT_TRUE(Show(qhVoltageEligibilitySettings));
        // Opening the page may queue requests of its own. They are dropped, so that a test sees
        // only what its clicks add.
        Form->CommandQueue.clear();
        // The cast gives null when another page is open, which is why the tests check the result
        // before they use it.
        return qobject_cast<TFrameQH_VEligibilitySettings *>(Page());
    }

    // Clicks a button with one scripted answer and returns what the click queued. The queue is
    // emptied first, so commands from an earlier click do not mix in. The prompts are copied out
    // because the script ends with this method.
    QStringList ClickWith(const char *Button, int Answer)
    {
        Form->CommandQueue.clear();
        ScriptedPrompt Prompts;
        Prompts.reply(Answer);
        Control<QPushButton>(Button)->click();
        FAsked = Prompts.asked();
        return Form->CommandQueue;
    }

    // The prompts of the last ClickWith only; the next call replaces them.
    QList<PromptRequest> FAsked;
};

}  // namespace

TEST_F(PyrelEligibilityTest, ADayOfTimeShowsAsTheDayEndOnTheDailyPageOnly)
{
    // 86 400 000 ms, then 3 600 000 ms.
    const QVector<quint16> Times = {0x4CA4, 0xCB80, 0x4A5B, 0xBA00, 0, 0, 0, 0, 0, 0};
    // The times are floats in milliseconds, high word first: 0x4CA4CB80 is 86400000, exactly 24
    // hours. The daily page shows this as 24:00:00 and does not roll over to 00:00:00.
    const TPyrelDisplay Daily = PyrelEligibilityDecode(0x32CE, Times, "TFrameQH_DayVEligibility");
    EXPECT_EQ(Daily.Page.TextOf("LabelDayVRunTime"), "24:00:00");
    EXPECT_EQ(Daily.Page.TextOf("LabelDayVaETime"), "01:00:00");
    const TPyrelDisplay Monthly = PyrelEligibilityDecode(0x32D8, Times, "TFrameQH_MonthVEligibility");
    EXPECT_EQ(Monthly.Page.TextOf("LabelMonthVRunTime"), "1 Days 00:00:00");
    // The freeze page shows both kinds of period, so the form of the text depends on the block and
    // not on the page: 0x3316 keeps the 24 hours, while 0x3320 splits off a day.
    const TPyrelDisplay Frozen = PyrelEligibilityDecode(0x3316, Times, "TFrameQH_VEligibilityFreeze");
    EXPECT_EQ(Frozen.Page.TextOf("LabelDayVRunTime_frz"), "24:00:00");
    const TPyrelDisplay FrozenMonth = PyrelEligibilityDecode(0x3320, Times, "TFrameQH_VEligibilityFreeze");
    EXPECT_EQ(FrozenMonth.Page.TextOf("LabelMonthVRunTime_frz"), "1 Days 00:00:00");
    EXPECT_TRUE(PyrelEligibilityDecode(0x32CE, Times, "TFrameQH_MonthVEligibility").Page.IsEmpty());
}

TEST_F(PyrelEligibilityTest, RatiosShowSevenDecimalsBelowAHundredPercent)
{
    const QVector<quint16> Ratios = {0x3B9A, 0xCA00, 0x3B9A, 0xC9FF, 0, 0, 0x0000, 0x0001};
    // Unlike the times, ratios are whole numbers of 32 bits in units of 0.0000001 percent.
    // 0x3B9ACA00 is 1000000000, the full 100, and loses its decimals. One less is 99.9999999, a
    // step that a float of 32 bits could not hold.
    const TPyrelDisplay D = PyrelEligibilityDecode(0x32F6, Ratios, "TFrameQH_DayVEligibility");
    EXPECT_EQ(D.Page.TextOf("LabelDayVaERatio"), "100 %");
    EXPECT_EQ(D.Page.TextOf("LabelDayVbERatio"), "99.9999999 %");
    EXPECT_EQ(D.Page.TextOf("LabelDayVcERatio"), "0.0000000 %");
    EXPECT_EQ(D.Page.TextOf("LabelDayVERatio"), "0.0000001 %");
    const TPyrelDisplay Ended =
        PyrelEligibilityDecode(0x33A0, {2025, 1, 31, 23, 59, 58}, "TFrameQH_YearVEligibility");
    EXPECT_EQ(Ended.Page.TextOf("LabelLastYearVERecTime"), "2025-01-31 23:59:58");
}

TEST_F(PyrelEligibilityTest, TheReadingPagesShowTheirBlocksAndTheCumulativeHasNoPriorPeriod)
{
    Open(xmD, false);
    ASSERT_TRUE(Show(qhVoltageEligibilityCumulative));
    // The page for the whole running time has no earlier period to name, so the label must be
    // missing and not merely empty.
    EXPECT_EQ(Control<QLabel>("LabelSumVERecTime"), nullptr);
    EXPECT_TRUE(Control<QLabel>("LabelSumVRunTime")->text().isEmpty());
    // 0x4A5BBA00 is 3600000 milliseconds. The day part is written even when it is 0.
    View()->ShowRegisters(0x32EC, {0x4A5B, 0xBA00, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(Control<QLabel>("LabelSumVRunTime")->text(), "0 Days 01:00:00");
    ASSERT_TRUE(Show(qhVoltageEligibilityDaily));
    View()->ShowRegisters(0x3394, {2025, 1, 31, 0, 0, 0});
    EXPECT_EQ(Control<QLabel>("LabelYesterDayVERecTime")->text(), "2025-01-31 00:00:00");
}

TEST_F(PyrelEligibilityTest, AZeroDateLoadsAsTheFirstOfJanuary2000AndStaysInTheImage)
{
    TFrameQH_VEligibilitySettings *Page = OpenSettings();
    ASSERT_NE(Page, nullptr);
    Form->Settings.SetDate(u"VoltageEligibilityClearAssignedDate", 0);
    Form->Settings.SetDate(u"VoltageEligibilityFreezeAssignedDate", 0);
    // Loading also writes the replacement date into the image, not just into the picker. Image and
    // page then agree, and the store below changes nothing.
    Page->LoadSettings();
    const TDateTime First = DateTime::EncodeDate(2000, 1, 1);
    EXPECT_EQ(Form->Settings.Date(u"VoltageEligibilityClearAssignedDate"), First);
    EXPECT_EQ(Form->Settings.Date(u"VoltageEligibilityFreezeAssignedDate"), First);
    EXPECT_EQ(Control<QDateEdit>("DatePickerVEligibilityClearMode1")->date(), QDate(2000, 1, 1));
    EXPECT_EQ(Control<QDateEdit>("DatePickerVEligibilityFreezeMode1")->date(), QDate(2000, 1, 1));
    Page->StoreSettings();
    EXPECT_EQ(Form->Settings.Date(u"VoltageEligibilityClearAssignedDate"), First);
}

// A meter that never had its reset and freeze dates set answers them as 0: the limits, modes and
// times are kept and shown, the dates show as 1 January 2000, the user is told once, and Update
// Device then sends all of it, the dates nobody changed as the zero words the meter holds; a
// date the user picks goes out as picked.
TEST_F(PyrelEligibilityTest, AMeterWithoutDatesShowsItsLimitsAndCanBeUpdated)
{
    Open(xmD, false);
    ASSERT_TRUE(Show(qhVoltageEligibilitySettings));
    // The 22 words are six limits, the clear mode at 6 with its start word, date and time up to
    // 13, then the same eight words for the freeze. Word 11 is thus the hour of the clear time.
    QVector<quint16> Words(22, 0);
    const quint16 Limits[] = {2530, 2070, 2540, 2060, 2550, 2050};
    std::copy(std::begin(Limits), std::end(Limits), Words.begin());
    Words[6] = 1;    // clear mode "Assign"
    Words[11] = 13;  // clear time 13:00:00
    ScriptedPrompt Prompts;
    Prompts.setDefault(PromptOK);
    Form->HandleReadRegisters(0x32A8, Words);
    // Lets posted work run, so that the prompts compared below are complete. Both dates are zero,
    // yet just one message is expected.
    QCoreApplication::processEvents();
    EXPECT_EQ(Prompts.texts(), QStringList{"Invalid argument to time/date encode"});
    EXPECT_EQ(Control<QLineEdit>("EditVaLimitAbove")->text(), Form->FormatVoltageSetpoint(2530));
    EXPECT_EQ(Control<QLineEdit>("EditVcLimitBelow")->text(), Form->FormatVoltageSetpoint(2050));
    EXPECT_TRUE(Control<QRadioButton>("RadioButtonVEligibilityClearMode1")->isChecked());
    EXPECT_EQ(Control<QTimeEdit>("TimePickerVEligibilityClearMode1")->time(), QTime(13, 0));
    for (const char *Picker : {"DatePickerVEligibilityClearMode1", "DatePickerVEligibilityFreezeMode1"})
        EXPECT_EQ(Control<QDateEdit>(Picker)->date(), QDate(2000, 1, 1)) << Picker;
    // From here the image and the meter differ: the image says 1 January 2000, the meter holds
    // zeros. The frames checked below have to tell a replaced date from a chosen one.
    EXPECT_EQ(Form->Settings.Date(u"VoltageEligibilityFreezeAssignedDate"), DateTime::EncodeDate(2000, 1, 1));

    const QStringList Sent = ClickWith("ButtonSetVEligibilitySettings", PromptYes);
    ASSERT_EQ(FAsked.size(), 1);   // the question only: nothing refused
    ASSERT_EQ(Sent.size(), 4);
    // Seven words go to 0x32A8: the six limits, 2530 as 09E2 and 2070 as 0816 first, and the clear
    // mode. The next write starts at 0x32B0, so the start word at 0x32AF is left out and an update
    // does not trigger a reset.
    EXPECT_TRUE(Sent.at(0).startsWith(QLatin1String("01,10,32,A8,00,07,0E,09,E2,08,16")))
        << Sent.at(0).toStdString();
    // The date goes out as three zero words and not as 07D0, 1, 1, which the shown date would
    // give. The hour 13 follows as 000D.
    EXPECT_TRUE(Sent.at(1).startsWith(QLatin1String("01,10,32,B0,00,07,0E,00,00,00,00,00,00,00,0D")))
        << Sent.at(1).toStdString();
    EXPECT_TRUE(Sent.at(2).startsWith(QLatin1String("01,10,32,B8,00,06,0C,00,00,00,00,00,00")))
        << Sent.at(2).toStdString();

    // Only the freeze date is picked. Its frame now begins with 07EA, 3, 1 for 2026-03-01, while
    // the clear date, still untouched, keeps its zeros.
    Control<QDateEdit>("DatePickerVEligibilityFreezeMode1")->setDate(QDate(2026, 3, 1));
    const QStringList Picked = ClickWith("ButtonSetVEligibilitySettings", PromptYes);
    ASSERT_EQ(Picked.size(), 4);
    EXPECT_TRUE(Picked.at(1).startsWith(QLatin1String("01,10,32,B0,00,07,0E,00,00,00,00,00,00,00,0D")))
        << Picked.at(1).toStdString();
    EXPECT_TRUE(Picked.at(2).startsWith(QLatin1String("01,10,32,B8,00,06,0C,07,EA,00,03,00,01")))
        << Picked.at(2).toStdString();
}

TEST_F(PyrelEligibilityTest, LoadThenStoreLeavesTheImageAsItWas)
{
    TFrameQH_VEligibilitySettings *Page = OpenSettings();
    ASSERT_NE(Page, nullptr);
    EXPECT_EQ(Control<QLineEdit>("EditVaLimitAbove")->text(), Form->Settings.Str(u"UaEligibleUpperLimit"));
    EXPECT_TRUE(Control<QRadioButton>("RadioButtonVEligibilityClearMode1")->isChecked());
    EXPECT_TRUE(Control<QRadioButton>("RadioButtonVEligibilityFreezeMode1")->isChecked());   // mode 2
    EXPECT_EQ(Control<QDateEdit>("DatePickerVEligibilityFreezeMode1")->date(), QDate(2025, 1, 2));
    EXPECT_EQ(Control<QTimeEdit>("TimePickerVEligibilityFreezeMode1")->time(), QTime(3, 4, 5));
    // A full copy is compared after the store. The case that matters is freeze mode 2: the page
    // has two buttons and shows it as "Assign", and storing 1 for it would change a setting the
    // user did not touch.
    const TPyrelSettings Before = Form->Settings;
    Page->StoreSettings();
    EXPECT_TRUE(Form->Settings == Before);
    EXPECT_EQ(Form->Settings.Int(u"VoltageEligibilityFreezeMode"), 2);
    // A choice the user changes is stored as the pair gives it.
    Control<QRadioButton>("RadioButtonVEligibilityFreezeMode0")->setChecked(true);
    Control<QRadioButton>("RadioButtonVEligibilityClearMode1")->setChecked(true);
    Page->StoreSettings();
    EXPECT_EQ(Form->Settings.Int(u"VoltageEligibilityFreezeMode"), 0);
    EXPECT_EQ(Form->Settings.Int(u"VoltageEligibilityClearMode"), 1);
}

// The pair of a mode: 0 checks "At Once", 1 or more "Assign", a negative value changes nothing;
// a page with no choice stores -1.
TEST_F(PyrelEligibilityTest, TheModePairShowsAndStoresItsChoice)
{
    TFrameQH_VEligibilitySettings *Page = OpenSettings();
    ASSERT_NE(Page, nullptr);
    // The order of the cases matters. The page is not made again between them, so -1 is expected
    // to leave "Assign" checked from the 2 before it.
    const struct
    {
        int Value;
        bool AtOnce;
        bool Assign;
    } Cases[] = {{0, true, false}, {2, false, true}, {-1, false, true}, {1, false, true}};
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Value);
        Form->Settings.SetInt(u"VoltageEligibilityClearMode", Case.Value);
        Page->LoadSettings();
        EXPECT_EQ(Control<QRadioButton>("RadioButtonVEligibilityClearMode0")->isChecked(), Case.AtOnce);
        EXPECT_EQ(Control<QRadioButton>("RadioButtonVEligibilityClearMode1")->isChecked(), Case.Assign);
    }
    Form->Settings.SetInt(u"VoltageEligibilityClearMode", -1);
    ASSERT_TRUE(Show(qhVoltageEligibilitySettings));   // a new page: no choice shown
    // The image gets 0 first, so the -1 found afterwards can only have come from storing the page
    // without a choice.
    Form->Settings.SetInt(u"VoltageEligibilityClearMode", 0);
    // The local variable hides the method of the same name, hence "this". The page has been opened
    // anew, so the earlier pointer must not be used for the store.
    qobject_cast<TFrameQH_VEligibilitySettings *>(this->Page())->StoreSettings();
    EXPECT_EQ(Form->Settings.Int(u"VoltageEligibilityClearMode"), -1);
}

TEST_F(PyrelEligibilityTest, UpdateDeviceQueuesTheWritersFramesAfterYes)
{
    ASSERT_NE(OpenSettings(), nullptr);
    // Answering No must leave the queue empty; the question is asked before anything is queued.
    EXPECT_TRUE(ClickWith("ButtonSetVEligibilitySettings", PromptNo).isEmpty());
    ASSERT_EQ(FAsked.size(), 1);
    EXPECT_EQ(FAsked.first().text, "Are you sure you want to send these parameters to the device?");
    EXPECT_EQ(ClickWith("ButtonSetVEligibilitySettings", PromptYes), PyrelTest::GoldenEligibility);
}

TEST_F(PyrelEligibilityTest, AnEditedLimitGoesToTheMeter)
{
    ASSERT_NE(OpenSettings(), nullptr);
    // The form itself makes the text from the raw value 2500, so the text fits the ratio in use.
    // On its way out it has to turn back into the same word, 09C4.
    const QString Typed = Form->FormatVoltageSetpoint(2500);
    Control<QLineEdit>("EditVaLimitAbove")->setText(Typed);
    const QStringList Sent = ClickWith("ButtonSetVEligibilitySettings", PromptYes);
    ASSERT_FALSE(Sent.isEmpty());
    EXPECT_TRUE(Sent.first().startsWith(QLatin1String("01,10,32,A8,00,07,0E,09,C4")))
        << Sent.first().toStdString();
    EXPECT_EQ(Form->Settings.Str(u"UaEligibleUpperLimit"), Typed);
}

TEST_F(PyrelEligibilityTest, ResetAndFreezeStartAtOnceWhateverModeIsChosen)
{
    ASSERT_NE(OpenSettings(), nullptr);
    Control<QRadioButton>("RadioButtonVEligibilityFreezeMode1")->setChecked(true);
    EXPECT_TRUE(ClickWith("ButtonVEligibilityFreeze", PromptNo).isEmpty());
    // The write puts 0 and 1 into 0x32B6 and 0x32B7, mode "At Once" and start, although "Assign"
    // is checked on the page. The read after it fetches all 22 settings words, so that the image
    // follows the meter.
    EXPECT_EQ(ClickWith("ButtonVEligibilityFreeze", PromptYes),
              QStringList({"01,10,32,B6,00,02,04,00,00,00,01", "01,03,32,A8,00,16"}));
    ASSERT_EQ(FAsked.size(), 1);
    EXPECT_EQ(FAsked.first().caption, "Confirm");
    EXPECT_EQ(FAsked.first().text, "Are you sure you want to start freezing Voltage Eligibility Ratio?");
    // The reset works in the same way on its own pair of words at 0x32AE.
    EXPECT_EQ(ClickWith("ButtonVEligibilityClear", PromptYes),
              QStringList({"01,10,32,AE,00,02,04,00,00,00,01", "01,03,32,A8,00,16"}));
    EXPECT_EQ(FAsked.first().text, "Are you sure you want to reset all Voltage Eligibility Ratio registers?");
}

TEST_F(PyrelEligibilityTest, TheCommandsFollowTheLink)
{
    Open(xmD, false, true);
    ASSERT_TRUE(Show(qhVoltageEligibilitySettings));
    const char *const Buttons[] = {"ButtonVEligibilityClear", "ButtonVEligibilityFreeze",
                                   "ButtonSetVEligibilitySettings"};
    for (const char *Name : Buttons)
        EXPECT_TRUE(Control<QPushButton>(Name)->isEnabled()) << Name;
    // The page stays open while polling stops, so the buttons have to follow the change at once
    // and not just when a page is made.
    SetPolling(false);
    for (const char *Name : Buttons)
        EXPECT_FALSE(Control<QPushButton>(Name)->isEnabled()) << Name;
}
