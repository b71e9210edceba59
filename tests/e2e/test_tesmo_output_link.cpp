// The Digital I/O settings page of a Tesmo C from "3.01" on a network connection to the meter
// simulator: the page shows the meter's outputs and inputs, "Update Device" writes what the user
// typed, and the page then shows what the meter read back holds.
#include "TesmoLinkFixture.h"

#include "ScriptedPrompt.h"

#include "platform/RadioGroup.h"
#include "shell/device/PageClasses.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

// The Real-Time page's block besides the meter: its Digital I/O block has inputs 1 and 3
// counting at a pulse constant of 1000, and every output word 0.
QString OutputMeterImage()
{
    return TesmoMeterImage(TesmoC301) + QStringLiteral("unit 5\nhr 0x2180 = 0*98\n");
}

class TesmoOutputOnLink : public TesmoLinkTest
{
protected:
    TesmoOutputOnLink() : TesmoLinkTest(OutputMeterImage()) {}

    template <class T = QLineEdit>
    T *Control(const char *Name) const
    {
        QWidget *Page = Form && Form->View ? Form->View->CurrentPage.data() : nullptr;
        return Page ? Page->findChild<T *>(QLatin1String(Name)) : nullptr;
    }
    QString Text(const char *Name) const
    {
        const QLineEdit *Edit = Control(Name);
        return Edit ? Edit->text() : QString();
    }

    TFormTesmoForm *Form = nullptr;
};

}  // namespace

TEST_F(TesmoOutputOnLink, UpdateDeviceWritesThePageWhichThenShowsTheReadBack)
{
    Form = AddTesmo(6, 5, QStringLiteral("Feeder"));
    ASSERT_NE(Form, nullptr);
    ASSERT_TRUE(Link.StartPolling());
    // Identified, the window has its view of the new map with its first pages shown.
    ASSERT_TRUE(WaitFor([&] {
        return Form->DevicePassword == QLatin1String("1234") && Form->View
            && !Form->View->TimerOnShow->isEnabled();
    }));
    Form->View->PageControlIndex->setCurrentWidget(Form->View->TabSheetParaSet);
    QTreeWidget *Tree = Form->View->TreeViewSettings;
    Tree->setCurrentItem(TFormDeviceUI::FindNodeByPath(Tree, QStringLiteral("Digital I/O")));
    ASSERT_TRUE(PageIsOfClass(Form->View->CurrentPage, "TFrameQF3_OutputSettings"));
    // The page's read brings the meter's inputs.
    ASSERT_TRUE(WaitFor([&] { return Text("EditDIPulseConst") == QLatin1String("1000"); }));
    EXPECT_EQ(Control<TRadioGroup>("RadioGroupDI1Type")->ItemIndex(), 1);
    EXPECT_EQ(Control<TRadioGroup>("RadioGroupDI2Type")->ItemIndex(), 0);
    EXPECT_EQ(Control<TRadioGroup>("RadioGroupDI3Type")->ItemIndex(), 1);
    EXPECT_EQ(Control<QComboBox>("ComboDO1AlarmVar")->currentText(), "None");

    // A width and a delay between the meter's steps of 20 and 300 ms; a frequency limit.
    Control("EditDOPulseWidth")->setText(QStringLiteral("30"));
    Control("EditDOAlarmDelay")->setText(QStringLiteral("500"));
    Control("EditDOPulseConst")->setText(QStringLiteral("800"));
    Control<QComboBox>("ComboDO1AlarmVar")->setCurrentIndex(1);
    Control("EditDO1AlarmSetpoint")->setText(QStringLiteral("50.5"));
    Control<TRadioGroup>("RadioGroupDI2Type")->Button(1)->click();
    const int Mark = int(Sim.requests().size());
    {
        ScriptedPrompt Prompts;
        Prompts.reply(PromptOK, QStringLiteral("1234")).reply(PromptYes);
        Control<QPushButton>("ButtonSetOutputSettings")->click();
        EXPECT_EQ(Prompts.pending(), 0);
    }
    // The page shows the meter's steps once the read-back has come, not what was typed.
    ASSERT_TRUE(WaitFor([&] { return Text("EditDOPulseWidth") == QLatin1String("20"); }))
        << Requests(Mark).join('\n').toStdString();
    EXPECT_EQ(Text("EditDOAlarmDelay"), "300");
    EXPECT_EQ(Text("EditDOPulseConst"), "800");
    EXPECT_EQ(Control<QComboBox>("ComboDO1AlarmVar")->currentText(), "Frequency (Hz)");
    EXPECT_EQ(Control<TRadioGroup>("RadioGroupDI2Type")->ItemIndex(), 1);
    EXPECT_EQ(Form->Settings.Str(u"DOPulseWidth"), "20");
    EXPECT_TRUE(Requests(Mark).contains(QStringLiteral("05 10 19 00 00 02 04 00 07 03 E8")))
        << Requests(Mark).join('\n').toStdString();
    // The meter holds the steps: width 1 at 0x1906, delay 1 at 0x1909, 50.5 Hz at 0x190C.
    EXPECT_EQ(ReadPair(0x1906) >> 16, 1);
    EXPECT_EQ(ReadPair(0x1909) >> 16, 1);
    EXPECT_EQ(ReadPair(0x190A), 1 << 16);   // channel 1, operator 0
    EXPECT_EQ(ReadPair(0x190C) >> 16, 5050);
    EXPECT_EQ(Form->ErrorCount, 0);
}
