// The Tesmo energy pages: their controls and layouts, the preset of a clicked energy value and
// "Reset Energy".
#include "TesmoClick.h"
#include "TesmoViewFixture.h"

#include "ScriptedPrompt.h"
#include "series/tesmo/TesmoPage.h"
#include "shell/controls/EnergyLabel.h"
#include "shell/device/PageFrame.h"

#include <QLabel>
#include <QPushButton>

namespace {

// A null control counts as not shown, so a missing or misspelt name fails a visibility check
// instead of crashing it. isVisibleTo also looks at the parents up to the window, so a label
// inside a hidden panel is not shown even when it was never hidden itself.
bool Shown(QWidget *Control)
{
    return Control && !Control->isHidden() && Control->isVisibleTo(Control->window());
}

// Empty parts are dropped, so an empty name list gives an empty result and the loops over it run
// zero times, as for the Tesmo D on "2.00", which lists nothing in Visible.
QStringList Split(const char *Names)
{
    return QString::fromLatin1(Names).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

}  // namespace

TEST_F(TesmoViewTest, TheEnergyAndHarmonicsPageHasItsEnergiesAndEmptyTHDLabels)
{
    OpenProgram(lmA, QStringLiteral("2.00"));
    ASSERT_TRUE(Show(lpEnergyAndHarmonics));
    ASSERT_TRUE(PageIsOfClass(Page(), "TFrameQF_EnergyTHD"));
    // The tag is the first register of the value's pair, in decimal: 342 is 0x0156 and 348 is
    // 0x015C, the start registers that the preset test expects for LabelEp_pos and LabelEq_C. Each
    // pair takes two registers, hence the steps of 2.
    const std::pair<const char *, int> Energies[] = {
        {"LabelEp_pos", 342}, {"LabelEp_neg", 344}, {"LabelEq_L", 346}, {"LabelEq_C", 348}, {"LabelEs", 350}};
    for (const auto &[Name, Tag] : Energies) {
        auto *Label = Control<TEnergyLabel>(Name);
        ASSERT_NE(Label, nullptr) << Name;
        EXPECT_EQ(Label->Tag, Tag) << Name;
        EXPECT_EQ(Label->toolTip(), "Click and modify it!");
        EXPECT_TRUE(Label->font().underline());
    }
    for (const QString &Name : Split("LabelTHD_Va LabelTHD_Vb LabelTHD_Vc LabelTHD_Ia LabelTHD_Ib LabelTHD_Ic")) {
        auto *Label = Control<QLabel>(Name.toLatin1().constData());
        ASSERT_NE(Label, nullptr) << Name.toStdString();
        EXPECT_TRUE(Label->text().isEmpty());
        // The THD values are plain labels, so the cast gives null and they offer no preset on a
        // click.
        EXPECT_EQ(qobject_cast<TEnergyLabel *>(Label), nullptr);
    }
    ASSERT_NE(Control<QPushButton>("ButtonClearEnergy"), nullptr);
    EXPECT_EQ(Control<QPushButton>("ButtonClearEnergy")->text(), "Reset Energy");
    const int Width = TPageFrame::PanelButtomWidth(Page());
    // The width has to be positive first, as two panels collapsed to 0 would otherwise satisfy the
    // comparison below.
    ASSERT_GT(Width, 0);
    for (const char *Panel : {"Panel10", "Panel25"})
        EXPECT_EQ(Control(Panel)->maximumWidth(), Width) << Panel;
}

// One write of the typed value, tenths of a kWh, into the pair of the clicked label; below
// "3.01" the pairs are unsigned, so a negative value is refused like a non-number.
TEST_F(TesmoViewTest, AnEnergyAndHarmonicsPresetWritesThePairOfTheLabel)
{
    struct Case
    {
        const char *Label;
        const char *Shown;
        const char *Typed;
        // The input box is offered the number without its unit: "12.3 kWh" gives "12.3", a bare
        // "7" stays "7" and an empty label gives an empty box.
        const char *Offered;
        QStringList Queued;
    };
    // A request holds the address, function 10, the start register, the count of 2, the byte count
    // of 4 and the value, high word first. 1234.5 becomes 12345 tenths, 0x00003039, and 0.25
    // becomes 2, so a half tenth is not rounded up here. The unsigned limit lies between
    // 429496729.5, which is FFFFFFFF, and 429496729.6, which no longer fits and is refused.
    const Case Cases[] = {
        {"LabelEp_pos", "12.3 kWh", "1234.5", "12.3", {"01,10,01,56,00,02,04,00,00,30,39"}},
        {"LabelEq_C", "12.3 kvarh", "0.25", "12.3", {"01,10,01,5C,00,02,04,00,00,00,02"}},
        {"LabelEs", "", "429496729.5", "", {"01,10,01,5E,00,02,04,FF,FF,FF,FF"}},
        {"LabelEp_neg", "7", "-1", "7", {}},
        {"LabelEq_L", "7 kvarh", "abc", "7", {}},
        {"LabelEp_pos", "1 kWh", "429496729.6", "1", {}},
    };
    OpenProgram(lmB, QStringLiteral("2.00"));
    ASSERT_TRUE(Show(lpEnergyAndHarmonics));
    for (const Case &C : Cases) {
        SCOPED_TRACE(std::string(C.Label) + " " + C.Typed);
        auto *Label = Control<TEnergyLabel>(C.Label);
        ASSERT_TRUE(Label->isEnabled());
        Label->setText(QLatin1String(C.Shown));
        // Emptied before the click, so the comparison sees only what this click queues.
        Form->CommandQueue.clear();
        // The replies must be scripted before the click, because the prompts open and are answered
        // inside it, in the order given here.
        ScriptedPrompt Prompts;
        Prompts.reply(PromptOK, QLatin1String(C.Typed));
        if (C.Queued.isEmpty())
            Prompts.reply(PromptOK);   // the conversion error
        ClickWidget(Label);
        // Asserted rather than expected, since first() below must not be called on an empty list.
        ASSERT_GE(Prompts.asked().size(), 1);
        EXPECT_EQ(Prompts.asked().first().caption, "Initializing energy (Are you sure?)");
        EXPECT_EQ(Prompts.asked().first().text, "Please input new value: (kWh/kvarh/kVAh)");
        EXPECT_EQ(Prompts.asked().first().value, C.Offered);
        EXPECT_EQ(Form->CommandQueue, C.Queued);
        // A refused value asks twice, for the input and then the error; an accepted one asks once.
        // The error is not followed by another input box.
        EXPECT_EQ(Prompts.asked().size(), C.Queued.isEmpty() ? 2 : 1);
        if (C.Queued.isEmpty()) {
            EXPECT_EQ(Prompts.asked().last().caption, "Error");
        }
    }
    // Cancelling the input box ends the preset quietly: one prompt, no error and no write.
    ScriptedPrompt Prompts;
    Prompts.reply(PromptCancel);
    Form->CommandQueue.clear();
    ClickWidget(Control("LabelEp_pos"));
    EXPECT_EQ(Prompts.asked().size(), 1);
    EXPECT_TRUE(Form->CommandQueue.isEmpty());
}

// Over the network a wrong password ends the preset before the input box; a label disabled
// while the link is down takes no click.
TEST_F(TesmoViewTest, AnEnergyPresetNeedsThePasswordAndALiveLink)
{
    Open(lmA, QStringLiteral("2.00"), true, true, &NewView<TFormTesmo>);
    Form->DevicePassword = QStringLiteral("1234");
    ASSERT_TRUE(Show(lpEnergyAndHarmonics));
    Form->CommandQueue.clear();
    {
        ScriptedPrompt Prompts;
        // The first reply is the wrong password, the second closes the refusal. The input box for
        // the energy is absent from the texts, so the password is checked before any value is
        // asked for.
        Prompts.reply(PromptOK, QStringLiteral("9999")).reply(PromptOK);
        ClickWidget(Control("LabelEp_pos"));
        EXPECT_EQ(Prompts.texts(), (QStringList{"Input device password:",
                                                "Password is wrong. Can't send the parameters to the device!"}));
        EXPECT_TRUE(Form->CommandQueue.isEmpty());
    }
    SetPolling(false);
    EXPECT_FALSE(Control("LabelEp_pos")->isEnabled());
    EXPECT_FALSE(Control("ButtonClearEnergy")->isEnabled());
    // No reply is scripted, since the click on the disabled label must not open a prompt at all.
    ScriptedPrompt Prompts;
    ClickWidget(Control("LabelEp_pos"));
    EXPECT_TRUE(Prompts.asked().isEmpty());
}

TEST_F(TesmoViewTest, ResetEnergyOnTheEnergyAndHarmonicsPageWritesTheClearPair)
{
    OpenProgram(lmA, QStringLiteral("2.00"));
    ASSERT_TRUE(Show(lpEnergyAndHarmonics));
    Form->CommandQueue.clear();
    {
        // The block ends this script before the next one starts, so the No and the Yes are counted
        // apart.
        ScriptedPrompt Prompts;
        Prompts.reply(PromptNo);
        Control<QPushButton>("ButtonClearEnergy")->click();
        EXPECT_EQ(Prompts.texts(), QStringList{"Are you sure you want to reset energy?"});
        EXPECT_TRUE(Form->CommandQueue.isEmpty());
    }
    ScriptedPrompt Prompts;
    Prompts.reply(PromptYes);
    Control<QPushButton>("ButtonClearEnergy")->click();
    // One write covers the two registers from 0x010E, with the values 1 and 10 (0x000A).
    EXPECT_EQ(Form->CommandQueue, QStringList{"01,10,01,0E,00,02,04,00,01,00,0A"});
}

TEST_F(TesmoViewTest, TheRealTimeEnergyPageLaysOutByModelAndFirmware)
{
    struct Case
    {
        int Model;
        const char *Firmware;
        const char *Visible;
        const char *Hidden;
    };
    const char *const OldTotals = "LabelEp_imp LabelEp_exp LabelEq_imp LabelEq_exp LabelEs ButtonClearEnergy";
    // These labels exist on the page under old firmware too, only hidden; the loop over Hidden
    // asserts that each one is found.
    const char *const NewOnly =
        "LabelEp_total LabelEp_net LabelEp_q4 LabelEq_total LabelEq_q1 LabelEs_imp LabelEs_q4 "
        "LabelEsa_imp LabelEsc_exp";
    // The same model can change with the firmware: a Tesmo A hides Panel2 on "2.50" but shows both
    // panels on "3.01". A Tesmo D hides both on either firmware, so there only labels outside the
    // panels can be seen.
    const Case Cases[] = {
        {lmC, "2.50", "Panel1 Panel2 LabelEpa_imp LabelEqc_exp LabelEsa LabelEsb LabelEsc LabelName1 LabelUnit4", NewOnly},
        {lmB, "2.00", "Panel1 Panel2 LabelEsc", NewOnly},
        {lmA, "2.50", "Panel1 LabelEsa", "Panel2"},
        {lmD, "2.00", "", "Panel1 Panel2"},
        {lmC, "3.01",
         "Panel1 Panel2 LabelEp_total LabelEp_q4 LabelEs_imp LabelEs_q4 LabelEsa_imp LabelEsc_exp ButtonClearEnergy",
         "LabelEs LabelEsa LabelEsb LabelEsc"},
        {lmA, "3.01", "Panel1 Panel2 LabelEs_net", "LabelEs"},
        {lmD, "3.01", "LabelEq_q3 LabelEs_total", "Panel1 Panel2 LabelEs"},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(testing::Message() << C.Model << " " << C.Firmware);
        OpenProgram(C.Model, QLatin1String(C.Firmware));
        ASSERT_TRUE(Show(lpEnergyRealTime));
        ASSERT_TRUE(PageIsOfClass(Page(), "TFrameQC_RTEnergy"));
        // The old totals are common to every model below "3.01", so they are checked here once
        // instead of being repeated in each row. From "3.01" LabelEs is hidden and the list no
        // longer holds.
        if (C.Firmware[0] != '3') {
            for (const QString &Name : Split(OldTotals))
                EXPECT_TRUE(Shown(Control(Name.toLatin1().constData()))) << Name.toStdString();
        }
        for (const QString &Name : Split(C.Visible))
            EXPECT_TRUE(Shown(Control(Name.toLatin1().constData()))) << Name.toStdString();
        for (const QString &Name : Split(C.Hidden)) {
            QWidget *Hidden = Control(Name.toLatin1().constData());
            // Shown is false for a null control as well, so without this check a misspelt name
            // would pass as hidden.
            ASSERT_NE(Hidden, nullptr) << Name.toStdString();
            EXPECT_FALSE(Shown(Hidden)) << Name.toStdString();
        }
        // Each case needs a fresh window for its model and firmware. The framework calls TearDown
        // once more after the test body, so it has to bear being called twice.
        TearDown();
    }
}

// The register of a clicked value by the map; from "3.01" the pairs are signed, in thousandths
// when the meter reads secondary energy.
TEST_F(TesmoViewTest, ARealTimeEnergyPresetWritesTheRegisterOfTheMap)
{
    struct Case
    {
        const char *Firmware;
        int ReadingType;
        const char *Label;
        const char *Typed;
        QStringList Queued;
    };
    // On "2.50" -1 is refused; on "3.01" it is -10 tenths, FFFFFFF6 in two's complement. The
    // signed limit is 214748364.7, which gives 7FFFFFFF, and one tenth more is refused. With
    // reading type 1 the factor is 1000: 1.234 becomes 1234, 0x04D2, and -0.001 becomes -1,
    // FFFFFFFF.
    const Case Cases[] = {
        {"2.50", 0, "LabelEp_imp", "1234.5", {"01,10,01,56,00,02,04,00,00,30,39"}},
        {"2.50", 0, "LabelEs", "1", {"01,10,01,5E,00,02,04,00,00,00,0A"}},
        {"2.50", 0, "LabelEsa", "0.25", {"01,10,01,78,00,02,04,00,00,00,02"}},
        {"2.50", 0, "LabelEqc_exp", "2", {"01,10,01,76,00,02,04,00,00,00,14"}},
        {"2.50", 0, "LabelEq_exp", "-1", {}},
        {"3.01", 0, "LabelEq_q3", "1234.5", {"01,10,20,9C,00,02,04,00,00,30,39"}},
        {"3.01", 0, "LabelEsc_exp", "-1", {"01,10,20,D2,00,02,04,FF,FF,FF,F6"}},
        {"3.01", 0, "LabelEp_imp", "214748364.7", {"01,10,20,80,00,02,04,7F,FF,FF,FF"}},
        {"3.01", 0, "LabelEp_imp", "214748364.8", {}},
        {"3.01", 1, "LabelEp_exp", "1.234", {"01,10,20,82,00,02,04,00,00,04,D2"}},
        {"3.01", 1, "LabelEpa_imp", "-0.001", {"01,10,20,B0,00,02,04,FF,FF,FF,FF"}},
        {"3.01", 0, "LabelEp_net", "abc", {}},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(std::string(C.Firmware) + " " + C.Label + " " + C.Typed);
        OpenProgram(lmC, QLatin1String(C.Firmware));
        ASSERT_TRUE(Show(lpEnergyRealTime));
        // Set after the page is shown, so the preset has to take the scale at the click and not
        // keep one from when the page was built.
        Form->DeviceEnergyReadingType = C.ReadingType;
        auto *Label = Control<TEnergyLabel>(C.Label);
        ASSERT_NE(Label, nullptr);
        ASSERT_TRUE(Label->isEnabled());
        Form->CommandQueue.clear();
        ScriptedPrompt Prompts;
        Prompts.reply(PromptOK, QLatin1String(C.Typed));
        if (C.Queued.isEmpty())
            Prompts.reply(PromptOK);
        ClickWidget(Label);
        EXPECT_EQ(Form->CommandQueue, C.Queued);
        // A leftover reply would mean that a refused value never showed its error, which the empty
        // queue alone could not tell.
        EXPECT_EQ(Prompts.pending(), 0);
        TearDown();
    }
}

TEST_F(TesmoViewTest, ResetEnergyOnTheRealTimePageWritesTheClearPairOfTheMap)
{
    // The firmware moves only the start register, from 0x010E to 0x1019; the two values written
    // stay the same.
    for (const auto &[Firmware, Request] :
         {std::pair{"2.50", "01,10,01,0E,00,02,04,00,01,00,0A"}, std::pair{"3.01", "01,10,10,19,00,02,04,00,01,00,0A"}}) {
        SCOPED_TRACE(Firmware);
        OpenProgram(lmC, QLatin1String(Firmware));
        ASSERT_TRUE(Show(lpEnergyRealTime));
        Form->CommandQueue.clear();
        ScriptedPrompt Prompts;
        Prompts.reply(PromptYes);
        Control<QPushButton>("ButtonClearEnergy")->click();
        EXPECT_EQ(Prompts.texts(), QStringList{"Are you sure you want to reset energy?"});
        EXPECT_EQ(Form->CommandQueue, QStringList{QLatin1String(Request)});
        TearDown();
    }
}
