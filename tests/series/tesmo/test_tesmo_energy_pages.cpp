// The Tesmo energy pages: their controls and layouts, the preset of a clicked energy value and
// "Reset Energy".
#include "TesmoClick.h"
#include "TesmoViewFixture.h"

#include "ScriptedPrompt.h"
#include "series/tesmo/TesmoPage.h"
#include "shell/EnergyLabel.h"
#include "shell/PageFrame.h"

#include <QLabel>
#include <QPushButton>

namespace {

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
        EXPECT_EQ(qobject_cast<TEnergyLabel *>(Label), nullptr);
    }
    ASSERT_NE(Control<QPushButton>("ButtonClearEnergy"), nullptr);
    EXPECT_EQ(Control<QPushButton>("ButtonClearEnergy")->text(), "Reset Energy");
    const int Width = TPageFrame::PanelButtomWidth(Page());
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
        const char *Offered;
        QStringList Queued;
    };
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
        Form->CommandQueue.clear();
        ScriptedPrompt Prompts;
        Prompts.reply(PromptOK, QLatin1String(C.Typed));
        if (C.Queued.isEmpty())
            Prompts.reply(PromptOK);   // the conversion error
        ClickWidget(Label);
        ASSERT_GE(Prompts.asked().size(), 1);
        EXPECT_EQ(Prompts.asked().first().caption, "Initializing energy (Are you sure?)");
        EXPECT_EQ(Prompts.asked().first().text, "Please input new value: (kWh/kvarh/kVAh)");
        EXPECT_EQ(Prompts.asked().first().value, C.Offered);
        EXPECT_EQ(Form->CommandQueue, C.Queued);
        EXPECT_EQ(Prompts.asked().size(), C.Queued.isEmpty() ? 2 : 1);
        if (C.Queued.isEmpty()) {
            EXPECT_EQ(Prompts.asked().last().caption, "Error");
        }
    }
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
        Prompts.reply(PromptOK, QStringLiteral("9999")).reply(PromptOK);
        ClickWidget(Control("LabelEp_pos"));
        EXPECT_EQ(Prompts.texts(), (QStringList{"Input device password:",
                                                "Password is wrong. Can't send the parameters to the device!"}));
        EXPECT_TRUE(Form->CommandQueue.isEmpty());
    }
    SetPolling(false);
    EXPECT_FALSE(Control("LabelEp_pos")->isEnabled());
    EXPECT_FALSE(Control("ButtonClearEnergy")->isEnabled());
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
        ScriptedPrompt Prompts;
        Prompts.reply(PromptNo);
        Control<QPushButton>("ButtonClearEnergy")->click();
        EXPECT_EQ(Prompts.texts(), QStringList{"Are you sure you want to reset energy?"});
        EXPECT_TRUE(Form->CommandQueue.isEmpty());
    }
    ScriptedPrompt Prompts;
    Prompts.reply(PromptYes);
    Control<QPushButton>("ButtonClearEnergy")->click();
    EXPECT_EQ(Form->CommandQueue, QStringList{"01,10,01,0E,00,02,04,00,01,00,0A"});
}
