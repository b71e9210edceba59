// The General settings page of a Tesmo C from "3.01" on network and serial connections to the
// meter simulator: the page shows the meter's ratios and wiring, "Update Device" writes what the
// user typed, and an energy reading type whose reset the user refuses goes out as it was.
#include "TesmoLinkFixture.h"

#include "ScriptedPrompt.h"

#include "platform/RadioGroup.h"
#include "series/tesmo/TesmoPage.h"
#include "series/tesmo/TesmoPollTables.h"
#include "shell/device/PageClasses.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

// Voltage wiring 1 ("3LL") and current wiring 2 ("1CT"); the Real-Time page's block.
QString GeneralMeterImage()
{
    return TesmoMeterImage(TesmoC301) + QStringLiteral("unit 5\nhr 0x1004 = 1 2\nhr 0x2180 = 0*98\n");
}

class TesmoGeneralOnLink : public TesmoLinkTest, public ::testing::WithParamInterface<TVarnikLinkKind>
{
protected:
    TesmoGeneralOnLink() : TesmoLinkTest(GeneralMeterImage(), GetParam()) {}

    bool Tcp() const { return GetParam() == TVarnikLinkKind::Tcp; }

    // The window identified and its General group read, the view on the General page.
    TFormTesmoForm *OnGeneralPage()
    {
        TFormTesmoForm *Form = AddTesmo(6, 5, QStringLiteral("Feeder"));
        if (!Form || !Link.StartPolling())
            return nullptr;
        if (!WaitFor([&] { return Form->DevicePassword == QLatin1String("1234") && Form->View; }))
            return nullptr;
        Form->View->PageControlIndex->setCurrentWidget(Form->View->TabSheetParaSet);
        SelectSettingsNode(Form, "General");
        if (!WaitFor([&] { return Form->Settings.Str(u"RatedU") == QLatin1String("220"); }))
            return nullptr;
        // Entered again, the page shows what the read brought.
        SelectSettingsNode(Form, "Digital I/O");
        SelectSettingsNode(Form, "General");
        return PageIsOfClass(Form->View->CurrentPage, "TFrameQF3_BaseSettings") ? Form : nullptr;
    }

    static void SelectSettingsNode(TFormTesmoForm *Form, const char *Path)
    {
        QTreeWidget *Tree = Form->View->TreeViewSettings;
        Tree->setCurrentItem(TFormDeviceUI::FindNodeByPath(Tree, QLatin1String(Path)));
    }

    template <class T = QLineEdit>
    static T *Control(TFormTesmoForm *Form, const char *Name)
    {
        QWidget *Page = Form->View ? Form->View->CurrentPage.data() : nullptr;
        return Page ? Page->findChild<T *>(QLatin1String(Name)) : nullptr;
    }

    // "Update Device" answered with the gate's password on a network link, then the replies.
    void UpdateDevice(TFormTesmoForm *Form, std::initializer_list<int> Replies)
    {
        ScriptedPrompt Prompts;
        if (Tcp())
            Prompts.reply(PromptOK, QStringLiteral("1234"));
        for (int Reply : Replies)
            Prompts.reply(Reply);
        Control<QPushButton>(Form, "ButtonSetBaseSetting")->click();
        EXPECT_EQ(Prompts.pending(), 0);
    }

    // The words of the General write from 0x1004 (16 registers) sent since Mark.
    QStringList WiringRunWords(int Mark) const
    {
        for (const QString &Sent : Requests(Mark))
            if (Sent.startsWith(QLatin1String("05 10 10 04 00 10 20 ")))
                return Sent.split(QLatin1Char(' ')).mid(7);
        return {};
    }
    static QString Word(const QStringList &Bytes, int Index)
    {
        return Bytes.mid(2 * Index, 2).join(QLatin1Char(' '));
    }

    // Spoils the image's field, reads the General group again and waits for the meter's text.
    bool MeterHolds(TFormTesmoForm *Form, const char16_t *Key, const QString &Text)
    {
        if (!WaitFor([&] { return Form->CommandQueue.isEmpty(); }))
            return false;
        Form->Settings.SetStr(QStringView(Key), QStringLiteral("spoilt"));
        Form->CommandQueue << TesmoPageQueries(lpGeneralSettings, Form->ScheduleState());
        return WaitFor([&] { return Form->Settings.Str(QStringView(Key)) == Text; });
    }
};

}  // namespace

TEST_P(TesmoGeneralOnLink, ThePageShowsTheMeterAndUpdateDeviceWritesANewCT1)
{
    TFormTesmoForm *Form = OnGeneralPage();
    ASSERT_NE(Form, nullptr);
    EXPECT_FALSE(Form->Settings.Str(u"PT1").isEmpty());
    EXPECT_EQ(Control(Form, "EditPT1")->text(), Form->Settings.Str(u"PT1"));
    EXPECT_EQ(Control(Form, "EditCT1")->text(), "500");
    EXPECT_EQ(Control<QComboBox>(Form, "ComboVWire")->currentText(), "3LL");
    EXPECT_EQ(Control<QComboBox>(Form, "ComboIWire")->currentText(), "1CT");
    EXPECT_EQ(Control<QComboBox>(Form, "ComboBaudrate")->currentText(), "19200");
    EXPECT_EQ(Control(Form, "EditRatedU")->text(), "220");
    EXPECT_EQ(Control<QWidget>(Form, "EditPassword")->isHidden(), Tcp());

    Control(Form, "EditCT1")->setText(QStringLiteral("600"));
    if (!Tcp())
        Control(Form, "EditPassword")->setText(QStringLiteral("1234"));
    const int Mark = int(Sim.requests().size());
    UpdateDevice(Form, {PromptYes});
    ASSERT_TRUE(WaitFor([&] { return !WiringRunWords(Mark).isEmpty(); })) << Requests(Mark).join('\n').toStdString();
    EXPECT_EQ(Word(WiringRunWords(Mark), 0x1009 - 0x1004), "02 58");   // CT1 600
    EXPECT_EQ(Word(WiringRunWords(Mark), 0x1004 - 0x1004), "00 01");   // the wiring as shown
    ASSERT_TRUE(MeterHolds(Form, u"CT1", QStringLiteral("600")));
    EXPECT_EQ(Form->DevAddr, 5);
    EXPECT_EQ(Form->ErrorCount, 0);
}

TEST_P(TesmoGeneralOnLink, ARefusedEnergyResetWritesTheTypeInForce)
{
    TFormTesmoForm *Form = OnGeneralPage();
    ASSERT_NE(Form, nullptr);
    ASSERT_EQ(Form->DeviceEnergyReadingType, 0);
    Control<TRadioGroup>(Form, "RadioGroupEnergyType")->Button(1)->click();
    Control(Form, "EditCT1")->setText(QStringLiteral("700"));
    if (!Tcp())
        Control(Form, "EditPassword")->setText(QStringLiteral("1234"));
    const int Mark = int(Sim.requests().size());
    UpdateDevice(Form, {PromptYes, PromptNo});   // send, but do not reset the energies
    ASSERT_TRUE(WaitFor([&] { return !WiringRunWords(Mark).isEmpty(); }));
    EXPECT_EQ(Word(WiringRunWords(Mark), 0x1013 - 0x1004), "00 00");   // primary, as in force
    EXPECT_EQ(Word(WiringRunWords(Mark), 0x1009 - 0x1004), "02 BC");   // the rest is sent
    ASSERT_TRUE(MeterHolds(Form, u"CT1", QStringLiteral("700")));
    EXPECT_EQ(Form->Settings.Int(u"EnergyReadingType"), 0);
    EXPECT_EQ(Form->DeviceEnergyReadingType, 0);
}

INSTANTIATE_TEST_SUITE_P(Links, TesmoGeneralOnLink,
                         ::testing::Values(TVarnikLinkKind::Tcp, TVarnikLinkKind::Rtu),
                         [](const ::testing::TestParamInfo<TVarnikLinkKind> &Info) {
                             return std::string(Info.param == TVarnikLinkKind::Tcp ? "Tcp" : "Rtu");
                         });
