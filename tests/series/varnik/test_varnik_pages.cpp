// The reading pages of the Varnik view: their controls, what they hide by firmware and model,
// the commands they send, and the decoder's texts arriving in their widgets.
#include "VarnikViewFixture.h"
#include "MouseClick.h"

#include "ScriptedPrompt.h"
#include "series/varnik/VarnikDisplay.h"
#include "series/varnik/VarnikLinkState.h"
#include "series/varnik/VarnikPageFactory.h"
#include "series/varnik/frmVarnik.h"
#include "shell/charts/BarChart.h"
#include "shell/controls/ClockGroup.h"
#include "shell/controls/EnergyLabel.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QTreeWidget>

#include <algorithm>
#include <cstring>

using namespace VarnikTest;

namespace {

// Handed to Open and OpenWindow, so that the fixture makes the real TFormVarnik as the view under
// test.
const TViewClass VarnikView = &NewView<TFormVarnik>;

// The page index of a page class, by the factory's table.
int PageOfClass(const char *ClassName, const QString &Firmware, int Model)
{
    // The search stops at the lowest index, so a class listed under several page indices resolves
    // to the first of them. An index for which the factory returns null is passed over.
    for (int Page = 0; Page < VarnikPageCount; ++Page) {
        const char *Name = VarnikPageClassName(Page, Firmware, Model);
        if (Name && std::strcmp(Name, ClassName) == 0)
            return Page;
    }
    // Callers read -1 as "this meter has no such page"; it must not reach Show.
    return -1;
}

// A left click delivered to the widget itself, wherever it is on the screen.
// Words of a block for a row: zeros, as many as the row takes at Firmware (96 without a count).
QVector<quint16> RowBlock(const TVarnikDisplayRow &Row, const QString &Firmware)
{
    // A block is matched by its length as well as its address, so the zeros have to come in the
    // number that this firmware's layout takes.
    const int Count = VarnikFirmware::AtLeast(Firmware, "3.01") ? Row.Count.From301 : Row.Count.Below301;
    return QVector<quint16>(Count == AnyWordCount ? 96 : Count, 0);
}

// Each test opens a window for one model and firmware, then shows pages in it. Tests that go
// through several meters call TearDown themselves between two openings.
class VarnikPages : public VarnikViewTest
{
protected:
    void OpenPages(int Model, const char *Firmware, bool Tcp = false, bool Polling = true)
    {
        Open(Model, QLatin1String(Firmware), Tcp, Polling, VarnikView);
    }
};

}  // namespace

// Every page the factory builds has the controls the view's rules and its decoder name.
TEST_F(VarnikPages, EveryPageHasTheControlsTheViewWrites)
{
    // The meters on which the factory builds each class (the General page has three).
    const std::pair<int, const char *> Meters[] = {{imB, "3.36"}, {imBase, "2.50"}, {imA, "2.50"}};
    // Pins the size of the class table: a class added or removed stops the test here until the
    // number is changed with it.
    ASSERT_EQ(VarnikPageClasses().size(), 36u);
    for (const TPageClassRow &Class : VarnikPageClasses()) {
        SCOPED_TRACE(Class.ClassName);
        // Takes the first meter in the list that builds the class, so a class known to all three
        // is tested on imB with "3.36".
        const auto *Meter = std::find_if(std::begin(Meters), std::end(Meters), [&](const auto &M) {
            return PageOfClass(Class.ClassName, QLatin1String(M.second), M.first) >= 0;
        });
        // Has to abort rather than go on, because Meter is dereferenced next and would point past
        // the end of the array.
        ASSERT_NE(Meter, std::end(Meters));
        const QString Firmware = QLatin1String(Meter->second);
        // Closes the window of the previous class. On the first pass this test has opened none
        // yet, and after the last pass the framework calls TearDown once more.
        TearDown();
        OpenPages(Meter->first, Meter->second);
        // Set before Show, so that the page comes up with every module counted as present.
        Form->ModulePresent.fill(true);
        ASSERT_TRUE(Show(PageOfClass(Class.ClassName, Firmware, Meter->first)));
        EXPECT_TRUE(PageIsOfClass(Page(), Class.ClassName));
        for (const QString &Name : StandIn::VarnikControlNames(Class.ClassName))
            EXPECT_NE(Page()->findChild<QWidget *>(Name), nullptr) << Name.toStdString();
        int Decoded = 0;
        for (const TVarnikDisplayRow &Row : VarnikDisplayRows()) {
            // A row without a decoder or without page classes writes nothing to a page, and a row
            // for other classes is not this page's concern.
            if (!Row.Decode || !Row.PageClasses || !ClassListNames(Row.PageClasses, {QLatin1String(Class.ClassName)}))
                continue;
            // The decoder returns a description of what to write instead of touching widgets, so
            // each name in it can be looked up on the page. Going through the view would prove
            // nothing, since it skips names it cannot find.
            const TVarnikDisplay D = DecodeVarnikBlock(*Form, PageClassesOf(Page()), Row.Start,
                                                       RowBlock(Row, Firmware));
            // findChild also checks the type: a control that has the right name but is not a
            // QLabel gives null and fails here.
            for (const TPageText &Text : D.Page.Texts)
                EXPECT_NE(Page()->findChild<QLabel *>(Text.Control), nullptr) << Text.Control.toStdString();
            for (const TPageShown &Shown : D.Page.Shown)
                EXPECT_NE(Page()->findChild<QWidget *>(Shown.Control), nullptr) << Shown.Control.toStdString();
            for (const TPageEnabled &Enabled : D.Page.Enabled)
                EXPECT_NE(Page()->findChild<QWidget *>(Enabled.Control), nullptr) << Enabled.Control.toStdString();
            for (const TPageChoice &Choice : D.Page.Choices)
                EXPECT_NE(Page()->findChild<QComboBox *>(Choice.Control), nullptr) << Choice.Control.toStdString();
            for (const TPageHint &Hint : D.Page.Hints)
                EXPECT_NE(Page()->findChild<QWidget *>(Hint.Control), nullptr) << Hint.Control.toStdString();
            for (const TPageListCell &Cell : D.Page.Cells)
                EXPECT_NE(Page()->findChild<QTreeWidget *>(Cell.List), nullptr) << Cell.List.toStdString();
            // Bars are addressed by the series name of the chart, not by an object name, hence the
            // search through all charts of the page.
            for (const TPageBars &Bars : D.Page.Bars) {
                const auto Charts = Page()->findChildren<TBarChart *>();
                EXPECT_TRUE(std::any_of(Charts.begin(), Charts.end(),
                                        [&](const TBarChart *C) { return C->SeriesName() == Bars.Series; }))
                    << Bars.Series.toStdString();
            }
            for (const QString &Box : D.Page.Repaints)
                EXPECT_NE(Page()->findChild<QWidget *>(Box), nullptr) << Box.toStdString();
            ++Decoded;
        }
        // Without this, a class that no decoder row names would pass with none of the loops above
        // having checked anything.
        EXPECT_GT(Decoded, 0);
    }
}

// The rule tables and the display decoder pass over names a page lacks, so a control renamed on
// one side only would go unnoticed (a command left clickable on a stopped link, a value never
// shown). On every model and firmware, every page the program shows has every control that the
// view's rule tables name for its class and that a decoder row of its class writes.
TEST_F(VarnikPages, EveryPageHasWhatItsRulesAndDecodersName)
{
    // The spans do not own their rows, so the tables behind them must outlive this statement.
    const std::span<const TPageControlRule> Tables[] = {
        VarnikLinkStateRules(),  VarnikEventReadRules(),  VarnikWaveformReadRules(),
        VarnikConnectionRules(), VarnikIOModules1Rules(), VarnikIOModules2Rules(),
        VarnikModuleTypeRules(), VarnikWiringRules()};
    int Checked = 0;
    // The versions lie on both sides of the limits that the pages test: "1.30" is below 1.40,
    // "2.50" between that and 3.01, "3.01" on the limit itself, and "3.36" above 3.02.
    for (const char *Firmware : {"1.30", "2.50", "3.01", "3.36"}) {
        // Counts through the models as integers, which needs imBase to imC to be consecutive
        // values.
        for (int Model = imBase; Model <= imC; ++Model) {
            OpenPages(Model, Firmware);
            Form->ModulePresent.fill(true);
            for (int Index = 0; Index < VarnikPageCount; ++Index) {
                // Null and an empty name both mean that this meter has no page at the index.
                const char *Class = VarnikPageClassName(Index, QLatin1String(Firmware), Model);
                if (!Class || !*Class)
                    continue;
                SCOPED_TRACE(testing::Message() << Firmware << " model " << Model << " " << Class);
                ASSERT_TRUE(Show(Index));
                // The names of all tables are collected first and compared as one list, so a
                // failure prints every missing control of the page at once.
                QStringList Names;
                for (const auto &Rules : Tables)
                    StandIn::AddRuleControls(Names, Rules, Class);
                EXPECT_EQ(StandIn::MissingControls(Page(), Names), QStringList()) << "named by the rules";
                for (const TVarnikDisplayRow &Row : VarnikDisplayRows()) {
                    if (!Row.Decode || !Row.PageClasses || !StandIn::NamesClass(Row.PageClasses, Class))
                        continue;
                    const QVector<quint16> Words = RowBlock(Row, QLatin1String(Firmware));
                    // A row may cover several blocks, from Start to Last in steps of Stride. For a
                    // row with Start 0x102E, Last 0 and Stride 0, qMax raises the end to 0x102E
                    // and the step of 0x10000 leaves the 16-bit range, so the body runs once.
                    // Start is an int because a quint16 would wrap round and never end the loop.
                    for (int Start = Row.Start; Start <= qMax<int>(Row.Start, Row.Last);
                         Start += Row.Stride ? Row.Stride : 0x10000) {
                        // Not every address the loop reaches is a block of the row at this
                        // firmware and length; those that are not have nothing to decode.
                        if (!VarnikDisplayRowHolds(Row, quint16(Start), int(Words.size()), QLatin1String(Firmware)))
                            continue;
                        const TVarnikDisplay D = DecodeVarnikBlock(*Form, PageClassesOf(Page()), quint16(Start), Words);
                        EXPECT_EQ(StandIn::MissingControls(Page(), StandIn::WrittenControlNames(D.Page)), QStringList())
                            << "written by the decoder row at 0x" << std::hex << Start;
                    }
                }
                ++Checked;
            }
            TearDown();
        }
    }
    // A floor against an empty run: if the factory returned no names, the loops would pass without
    // a single page checked.
    EXPECT_GT(Checked, 100);
}

// Opens a fresh window for each case and asks the control itself whether the page's rules have
// hidden it.
TEST_F(VarnikPages, PagesHideWhatTheFirmwareOrModelLacks)
{
    struct Case
    {
        int Model;
        const char *Firmware;
        int Page;
        const char *Control;
        bool Shown;
    };
    // The cases come in groups around a limit: PanelDmd_I appears at 1.40, Panel2 at 3.02,
    // LabelSealStatus at 3.01. An empty firmware text counts as older than 1.40. LabelDevTemp
    // depends on the model as well, so both are varied for it.
    const Case Cases[] = {
        {imA, "1.30", qbRealTimeMetering, "PanelDmd_I", false},
        {imA, "", qbRealTimeMetering, "PanelDmd_I", false},
        {imA, "1.40", qbRealTimeMetering, "PanelDmd_I", true},
        {imB, "3.01", qbEnergyRealTime, "Panel2", false},
        {imB, "3.02", qbEnergyRealTime, "Panel2", true},
        {imA, "2.50", qbSystemStatus, "LabelSealStatus", false},
        {imA, "3.01", qbSystemStatus, "LabelSealStatus", true},
        {imBase, "2.50", qbSystemStatus, "LabelDevTemp", true},
        {imA, "2.50", qbSystemStatus, "LabelDevTemp", false},
        {imC, "2.50", qbSystemStatus, "LabelDevTemp", false},
        {imBase, "3.01", qbSystemStatus, "LabelDevTemp", false},
        {imA, "2.50", qbDeviceInformation, "LabelSysFreq", true},
        {imA, "3.01", qbDeviceInformation, "LabelSysFreq", false},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(std::string(C.Control) + " " + C.Firmware + " model " + std::to_string(C.Model));
        OpenPages(C.Model, C.Firmware);
        ASSERT_TRUE(Show(C.Page));
        ASSERT_NE(Control(C.Control), nullptr);
        // isHidden reports the widget's own hidden state. isVisible would also be false when just
        // a parent is not on the screen.
        EXPECT_EQ(Control(C.Control)->isHidden(), !C.Shown);
        TearDown();
    }
}

// Below "3.01" only the "Varnik A", "B" and "C" go without the temperature: a model value
// outside those (as a settings file may hold) keeps it, as the plain model does.
TEST_F(VarnikPages, SystemStatusHidesTheTemperatureOnlyForTheLoggingModels)
{
    for (const int Model : {-1, 4, 7}) {
        SCOPED_TRACE(Model);
        // The window is asked for as imBase, and the callback replaces SubType with a number that
        // is none of the named models.
        OpenWindow(imBase, false, true, VarnikView, [this, Model](TFormVarnikForm &Device) {
            SetFirmware(QStringLiteral("2.50"));
            Device.SubType = Model;
        });
        ASSERT_TRUE(Show(qbSystemStatus));
        ASSERT_NE(Control("LabelDevTemp"), nullptr);
        EXPECT_FALSE(Control("LabelDevTemp")->isHidden());
        TearDown();
    }
}

// Clicks each command button twice, answering No and then Yes, and compares the question and the
// entire queue.
TEST_F(VarnikPages, TheCommandButtonsAskAndQueueTheirRequest)
{
    struct Case
    {
        int Page;
        const char *Button;
        int ComboIndex;
        const char *Question;
        const char *Request;
    };
    // Each request writes one register: for "01,10,10,0F,00,01,02,00,01" that is device 01,
    // function 10, register 100F, one word, two bytes, value 1. The DI counter reset sends the
    // combo index plus one as the value, so index 4 gives 00,05 and index 5 gives 00,06.
    const Case Cases[] = {
        {qbRealTimeMetering, "ButtonResetDemand", -1, "Are you sure you want to reset demand registers?",
         "01,10,10,0F,00,01,02,00,01"},
        {qbEnergyRealTime, "ButtonClearEnergy", -1, "Are you sure you want to reset energy?",
         "01,10,10,16,00,01,02,00,01"},
        {qbSystemStatus, "ButtonClearRunTime", -1, "Are you sure you want to reset Device Run-Time?",
         "01,10,10,11,00,01,02,00,01"},
        {qbSystemStatus, "ButtonRestartNetModule", -1,
         "Are you sure you want to restart Pluvex-Net module?", "01,10,10,1A,00,01,02,00,01"},
        {qbSystemStatus, "ButtonResetDICounters", -1,
         "Are you sure you want to reset DI Counters of Pluvex-IO11 module?", "01,10,10,1C,00,01,02,00,01"},
        {qbSystemStatus, "ButtonResetDICounters", 4,
         "Are you sure you want to reset DI Counters of Pluvex-IO22 module?", "01,10,10,1C,00,01,02,00,05"},
        {qbSystemStatus, "ButtonResetDICounters", 5,
         "Are you sure you want to reset DI Counters of Pluvex-IO32 module?", "01,10,10,1C,00,01,02,00,06"},
    };
    OpenPages(imA, "3.01");
    for (const Case &C : Cases) {
        SCOPED_TRACE(std::string(C.Button) + " " + std::to_string(C.ComboIndex));
        ASSERT_TRUE(Show(C.Page));
        // With -1 the combo keeps the entry the page opens with, the first one, which is why that
        // case expects the value 00,01.
        if (C.ComboIndex >= 0)
            Control<QComboBox>("ComboDIModule")->setCurrentIndex(C.ComboIndex);
        for (const int Answer : {PromptNo, PromptYes}) {
            // Showing a page queues its reads, which have to go before the queue can be compared
            // as a whole.
            Form->CommandQueue.clear();
            ScriptedPrompt Prompts;
            Prompts.reply(Answer);
            ASSERT_TRUE(Control<QPushButton>(C.Button)->isEnabled());
            Control<QPushButton>(C.Button)->click();
            // An assertion, because first() below must not be called on an empty list.
            ASSERT_EQ(Prompts.asked().size(), 1);
            EXPECT_EQ(Prompts.asked().first().text, C.Question);
            EXPECT_EQ(Prompts.asked().first().caption, "Confirm");
            EXPECT_EQ(Form->CommandQueue,
                      Answer == PromptYes ? QStringList{QLatin1String(C.Request)} : QStringList());
        }
    }
}

// Over the network the password gate comes first; a wrong password or Cancel sends nothing.
TEST_F(VarnikPages, ARefusedGateSendsNothing)
{
    OpenPages(imA, "3.01", true);
    Form->DevicePassword = QStringLiteral("1234");
    ASSERT_TRUE(Show(qbSystemStatus));
    Form->CommandQueue.clear();   // the first pages' reads
    // The first refusal takes two replies, the wrong password and then OK on the message that
    // follows it; the second is a Cancel on the password prompt.
    const QList<PromptReply> Refusals[] = {{{PromptOK, "4321"}, {PromptOK, {}}}, {{PromptCancel, {}}}};
    for (const char *Button : {"ButtonClearRunTime", "ButtonCaliClock"}) {
        for (const QList<PromptReply> &Replies : Refusals) {
            SCOPED_TRACE(Button);
            ScriptedPrompt Prompts;
            for (const PromptReply &Reply : Replies)
                Prompts.reply(Reply.button, Reply.value);
            Control<QPushButton>(Button)->click();
            // No reply may be left over: this shows that the message after the wrong password did
            // appear, and that no script ended early.
            EXPECT_EQ(Prompts.pending(), 0);
            EXPECT_TRUE(Form->CommandQueue.isEmpty());
            // Matters for ButtonCaliClock, which in PC time mode queues nothing even when accepted
            // and just sets this flag; an empty queue alone would not show the refusal.
            EXPECT_FALSE(Form->ClockSyncPending);
        }
    }
    ScriptedPrompt Prompts;
    // The order counts: the password is asked before the confirmation.
    Prompts.reply(PromptOK, QStringLiteral("1234")).reply(PromptYes);
    Control<QPushButton>("ButtonClearRunTime")->click();
    EXPECT_EQ(Form->CommandQueue, QStringList{"01,10,10,11,00,01,02,00,01"});
}

// Clicks an energy label, types a new value into the prompt and checks the register pair that is
// queued.
TEST_F(VarnikPages, AnEnergyPresetOffersTheValueAndWritesItsPair)
{
    struct Case
    {
        const char *Label;
        const char *Shown;
        int ReadingKind;
        const char *Typed;
        const char *Offered;
        QStringList Queued;
    };
    // ReadingKind sets the scale, 0 for tenths and 1 for thousandths, and the pair goes out high
    // word first. So 100 becomes 1000 (00,00,03,E8) or 100000 (00,01,86,A0), and -2 becomes -20 in
    // two's complement (FF,FF,FF,EC). A unit typed after the number is accepted, while "abc"
    // queues nothing.
    const Case Cases[] = {
        {"LabelEp_pos", "1234.5 kWh", 0, "100", "1234.5", {"01,10,40,48,00,02,04,00,00,03,E8"}},
        {"LabelEp_pos", "1234.500 kWh", 1, "100", "1234.500", {"01,10,40,48,00,02,04,00,01,86,A0"}},
        {"LabelEs", "7.5 kVAh", 0, "0.3 kVAh", "7.5", {"01,10,40,58,00,02,04,00,00,00,03"}},
        {"LabelEq_net", "", 0, "-2", "", {"01,10,40,56,00,02,04,FF,FF,FF,EC"}},
        {"LabelEsc_en", "3.0 kVAh", 0, "12", "3.0", {"01,10,46,3C,00,02,04,00,00,00,78"}},
        {"LabelEpa_exp", "1.0 kWh", 1, "2", "1.0", {"01,10,46,22,00,02,04,00,00,07,D0"}},
        {"LabelEp_pos", "1.0 kWh", 0, "abc", "1.0", {}},
    };
    OpenPages(imB, "3.02");
    ASSERT_TRUE(Show(qbEnergyRealTime));
    for (const Case &C : Cases) {
        SCOPED_TRACE(std::string(C.Label) + " " + C.Typed);
        Form->EnergyReadingKind = C.ReadingKind;
        auto *Label = Control<TEnergyLabel>(C.Label);
        ASSERT_NE(Label, nullptr);
        ASSERT_TRUE(Label->isEnabled());
        // The prompt offers the label's text without its unit, decimals kept as shown; an empty
        // label offers an empty value.
        Label->setText(QLatin1String(C.Shown));
        Form->CommandQueue.clear();
        ScriptedPrompt Prompts;
        Prompts.reply(PromptOK, QLatin1String(C.Typed));
        if (C.Queued.isEmpty())
            Prompts.reply(PromptOK);   // the conversion error
        Click(Label);
        ASSERT_GE(Prompts.asked().size(), 1);
        EXPECT_EQ(Prompts.asked().first().caption, "Initializing energy (Are you sure?)");
        EXPECT_EQ(Prompts.asked().first().text, "Please input new value: (kWh/kvarh/kVAh)");
        EXPECT_EQ(Prompts.asked().first().value, C.Offered);
        EXPECT_EQ(Form->CommandQueue, C.Queued);
        if (C.Queued.isEmpty()) {
            ASSERT_EQ(Prompts.asked().size(), 2);
            EXPECT_EQ(Prompts.asked().last().caption, "Error");
        }
    }
    // Cancel sends nothing.
    ScriptedPrompt Prompts;
    Prompts.reply(PromptCancel);
    Form->CommandQueue.clear();
    Click(Control<TEnergyLabel>("LabelEp_pos"));
    // One prompt alone: Cancel must not be taken for an empty entry, which would bring up the
    // conversion error.
    EXPECT_EQ(Prompts.asked().size(), 1);
    EXPECT_TRUE(Form->CommandQueue.isEmpty());
}

// The link state and the wiring decide what can be clicked; a disabled label takes no click.
TEST_F(VarnikPages, EnergyLabelsFollowTheLinkAndTheWiring)
{
    OpenPages(imB, "3.02", false, false);
    ASSERT_TRUE(Show(qbEnergyRealTime));
    EXPECT_FALSE(Control("LabelEp_pos")->isEnabled());
    // No reply is scripted, as the click on the disabled label must not ask anything.
    ScriptedPrompt Prompts;
    Click(Control("LabelEp_pos"));
    EXPECT_TRUE(Prompts.asked().isEmpty());
    // The page is not shown again: the change of the link state has to enable the labels of the
    // page already open.
    SetPolling(true);
    EXPECT_TRUE(Control("LabelEp_pos")->isEnabled());
    EXPECT_TRUE(Control("LabelEpa_imp")->isEnabled());
    Form->LineToLineWiring = true;
    // The test writes the wiring flag directly, so it also has to make the view apply the wiring
    // rules to the open page.
    View()->ShowWiringPanels();
    EXPECT_FALSE(Control("LabelEpa_imp")->isEnabled());
    EXPECT_TRUE(Control("LabelEp_pos")->isEnabled());
}

// Presses the clock button in both modes of the clock group: PC time raises a flag on the form,
// custom time queues the request at once.
TEST_F(VarnikPages, SetDeviceClockSendsThePCTimeOrTheCustomOne)
{
    struct Case
    {
        int Model;
        const char *Firmware;
        QStringList Queued;
    };
    // One word for each part of the picked time: 07E8 is 2024, then 3, 10, 12, 0022 for 34 and
    // 0038 for 56.
    const QString Picked = QStringLiteral(",07,E8,00,03,00,0A,00,0C,00,22,00,38");
    // The imA meter at "3.01" takes seven words from 103F, the first being the weekday with Sunday
    // as 0; QDate itself numbers Sunday 7. The other two cases take six words from 1040 without
    // it. The byte count follows, 0E or 0C, and a read of the same registers comes after the
    // write.
    const Case Cases[] = {
        {imA, "3.01", {"01,10,10,3F,00,07,0E,00,00" + Picked, "01,03,10,3F,00,07"}},
        {imBase, "3.01", {"01,10,10,40,00,06,0C" + Picked, "01,03,10,40,00,06"}},
        {imA, "2.01", {"01,10,10,40,00,06,0C" + Picked, "01,03,10,40,00,06"}},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(std::string(C.Firmware) + " model " + std::to_string(C.Model));
        OpenPages(C.Model, C.Firmware);
        ASSERT_TRUE(Show(qbSystemStatus));
        Form->CommandQueue.clear();
        {
            ScriptedPrompt Prompts;
            Prompts.reply(PromptYes);
            Control<QPushButton>("ButtonCaliClock")->click();
            EXPECT_EQ(Prompts.texts(), QStringList{"Are you sure you want to set device clock?"});
            EXPECT_TRUE(Form->ClockSyncPending);
            // With PC time the click builds no request, so no time is fixed at that moment.
            EXPECT_TRUE(Form->CommandQueue.isEmpty());
        }
        // Cleared by hand, since otherwise the check at the end of the case could not tell whether
        // the custom path had set it.
        Form->ClockSyncPending = false;
        Control<QRadioButton>("RadioButtonCustomTime")->setChecked(true);
        Control<QDateEdit>("DatePickerCustomTime")->setDate(QDate(2024, 3, 10));   // a Sunday
        Control<QTimeEdit>("TimePickerCustomTime")->setTime(QTime(12, 34, 56));
        {
            ScriptedPrompt Prompts;
            Prompts.reply(PromptNo);
            Control<QPushButton>("ButtonCaliClock")->click();
            EXPECT_TRUE(Form->CommandQueue.isEmpty());
        }
        ScriptedPrompt Prompts;
        Prompts.reply(PromptYes);
        Control<QPushButton>("ButtonCaliClock")->click();
        EXPECT_EQ(Form->CommandQueue, C.Queued);
        EXPECT_FALSE(Form->ClockSyncPending);
        TearDown();
    }
}

// The other tests lean on these starting values: PC time is selected until the custom button is
// checked, and the combo stands on its first entry.
TEST_F(VarnikPages, TheClockGroupStartsAtPCTime)
{
    OpenPages(imA, "3.01");
    ASSERT_TRUE(Show(qbSystemStatus));
    EXPECT_TRUE(Control<QRadioButton>("RadioButtonPCTime")->isChecked());
    EXPECT_EQ(Control<QRadioButton>("RadioButtonPCTime")->text(), "Use PC Time");
    EXPECT_EQ(Control<QDateEdit>("DatePickerCustomTime")->date(), QDate(2000, 1, 1));
    EXPECT_EQ(Control<QTimeEdit>("TimePickerCustomTime")->time(), QTime(0, 0));
    EXPECT_EQ(Control<QComboBox>("ComboDIModule")->currentText(), "Pluvex-IO11");
}

// Blocks reach the page's widgets through the view: texts, colours, list rows, the model code
// kept in the device, and a new identification running the page's rules again.
TEST_F(VarnikPages, TheViewPutsBlocksIntoThePageOnShow)
{
    OpenPages(imA, "3.01");
    ASSERT_TRUE(Show(qbDeviceInformation));
    // Four words for each of eight modules, two characters to a word, high byte first. After the
    // code "A0" the characters run "120110": the first three give 1.20, the next three 1.10.
    QVector<quint16> Modules(32, 0);
    Modules[0] = 0x4130;   // "A0"
    Modules[1] = 0x3132;   // "12"
    Modules[2] = 0x3031;   // "01"
    Modules[3] = 0x3130;   // "10"
    View()->ShowRegisters(0xF009, Modules);
    auto *List = Control<QTreeWidget>("ListViewModule");
    // Modules whose words are all zero keep their rows, so the count stays at eight.
    ASSERT_EQ(List->topLevelItemCount(), 8);
    EXPECT_EQ(List->topLevelItem(0)->text(0), "A0 (Pluvex-IO11)");
    EXPECT_EQ(List->topLevelItem(0)->text(1), "1.20");
    EXPECT_EQ(List->topLevelItem(0)->text(2), "1.10");
    // The words spell "CB 2", "HW10", "3.01" and "230415". The first part becomes the model code,
    // the third the firmware, and the last the release date with 20 put before the year.
    View()->ShowRegisters(0xF000, {0x4342, 0x2032, 0x4857, 0x3130, 0x332E, 0x3031, 0x3233, 0x3034, 0x3135});
    EXPECT_EQ(Form->ModelCodeText, "CB 2");
    EXPECT_EQ(Control<QLabel>("LabelDevName")->text(), "CB 2 (Varnik A)");
    EXPECT_EQ(Control<QLabel>("LabelReleaseDate")->text(), "2023-04-15");
    // A block of another page, or of another length, leaves the page as it was.
    View()->ShowRegisters(0xF112, {1, 0});
    View()->ShowRegisters(0x102E, QVector<quint16>(10, 0xFFFF));
    EXPECT_EQ(Control<QLabel>("LabelSysFreq")->text(), "");

    ASSERT_TRUE(Show(qbEnergyRealTime));
    // The list has a row just for the channel given a name and a ratio here, which is why one row
    // is expected from 56 words.
    Form->PulseInputChannels[5].Name = QStringLiteral("Water");
    Form->PulseInputChannels[5].Ratio = QStringLiteral("1");
    QVector<quint16> Counters(56, 0);
    // Each channel takes two words, high word first, so the low word of channel 5 is at 2 * 5 + 1
    // = 11.
    Counters[11] = 42;
    View()->ShowRegisters(0x4349, Counters);
    auto *Pulses = Control<QTreeWidget>("ListViewPulseInput");
    ASSERT_EQ(Pulses->topLevelItemCount(), 1);
    EXPECT_EQ(Pulses->topLevelItem(0)->text(0), "Water");
    EXPECT_EQ(Pulses->topLevelItem(0)->text(2), "42");

    ASSERT_TRUE(Show(qbSystemStatus));
    QVector<quint16> Status(10, 0);
    // Word 8 carries one bit for each module. Bit 0 is the one LabelM11Status shows; the bit
    // behind LabelM12Status stays clear, so that label turns red.
    Status[8] = 1;
    View()->ShowRegisters(0x102E, Status);
    EXPECT_EQ(Control<QLabel>("LabelM11Status")->text(), "Available");
    EXPECT_EQ(Control<QLabel>("LabelM11Status")->palette().color(QPalette::WindowText), QColor(0, 255, 0));
    EXPECT_EQ(Control<QLabel>("LabelM12Status")->palette().color(QPalette::WindowText), QColor(Qt::red));
}

// The firmware of an identification re-runs the page's rules: the demand panel follows it.
TEST_F(VarnikPages, AnIdentificationOnTheRealTimePageShowsOrHidesTheDemandPanel)
{
    OpenPages(imA, "1.30");
    ASSERT_TRUE(Show(qbRealTimeMetering));
    EXPECT_TRUE(Control("PanelDmd_I")->isHidden());
    // The same identification with "1." and "40" in the fifth and sixth words; the page is not
    // shown again in between.
    View()->ShowRegisters(0xF000, {0x4342, 0x2032, 0x4857, 0x3130, 0x312E, 0x3430, 0x3233, 0x3034, 0x3135});
    EXPECT_FALSE(Control("PanelDmd_I")->isHidden());
    // Back to "1.30", to show that the rule also hides a panel it had shown before.
    View()->ShowRegisters(0xF000, {0x4342, 0x2032, 0x4857, 0x3130, 0x312E, 0x3330, 0x3233, 0x3034, 0x3135});
    EXPECT_TRUE(Control("PanelDmd_I")->isHidden());
}

// Follows module presence from the status block to the relay buttons, on the page already open and
// on one shown afterwards, then switches a relay.
TEST_F(VarnikPages, ModulePresenceEnablesTheRelayButtonsOfTheIOModulePages)
{
    OpenPages(imB, "3.01");
    ASSERT_TRUE(Show(qbIOModules1));
    EXPECT_FALSE(Control("SpeedM11_RO1")->isEnabled());
    QVector<quint16> Status(10, 0);
    Status[8] = 0b000001;   // IO11 only
    // The block goes in through the form and not through the view, because the presence must be
    // kept in the device for pages shown later.
    Form->HandleReadRegisters(0x102E, Status);
    EXPECT_TRUE(Control("SpeedM11_RO1")->isEnabled());
    EXPECT_FALSE(Control("SpeedM31_RO1")->isEnabled());
    EXPECT_EQ(Control<QLabel>("LabelM31_AI1")->toolTip(), "Range: 0~4095");
    ASSERT_TRUE(Show(qbIOModules2));
    EXPECT_FALSE(Control("SpeedM12_RO2")->isEnabled());
    ScriptedPrompt Prompts;
    Prompts.reply(PromptYes);
    Form->ModulePresent.fill(true);
    // ModulePresent was filled directly, without a status block, so the page's rule has to be run
    // by hand to enable the buttons.
    View()->EnableIOModules2Page();
    // The text of the label decides the direction: with "ON" showing, the click offers to switch
    // the relay off.
    Control<QLabel>("LabelM32_RO2")->setText(QStringLiteral("ON"));
    Control<QPushButton>("SpeedM32_RO2")->click();
    EXPECT_EQ(Prompts.texts(), QStringList{"Are you sure you want to switch Relay 322 off?"});
    // The queue still holds the reads of the shown pages, so just its end is compared: the write
    // of 0000 to coil 7, then a read of the eight coils from 0.
    EXPECT_EQ(Form->CommandQueue.mid(Form->CommandQueue.size() - 2),
              QStringList({"01,05,00,07,00,00", "01,01,00,00,00,08"}));
}
