// The Pulse Input settings page of a Tesmo C from "3.01" on a network connection to the meter
// simulator: entering the page reads the meter's digital-input types, which grey the rows of the
// state inputs, and the names applied there name only the counting channels.
#include "TesmoLinkFixture.h"

#include "series/tesmo/TesmoSettingsFields.h"
#include "shell/device/PageClasses.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

class TesmoPulseInputOnLink : public TesmoLinkTest
{
protected:
    TesmoPulseInputOnLink() : TesmoLinkTest(TesmoC301) {}

    static void SelectSettingsNode(TFormTesmoForm *Form, const char *Path)
    {
        QTreeWidget *Tree = Form->View->TreeViewSettings;
        Tree->setCurrentItem(TFormDeviceUI::FindNodeByPath(Tree, QLatin1String(Path)));
    }
    template <class T = QLineEdit>
    static T *Control(TFormTesmoForm *Form, const QString &Name)
    {
        QWidget *Page = Form->View ? Form->View->CurrentPage.data() : nullptr;
        return Page ? Page->findChild<T *>(Name) : nullptr;
    }
    static QString TypeShown(TFormTesmoForm *Form, int Input)
    {
        const auto *Label = Control<QLabel>(Form, QStringLiteral("LabelDI%1").arg(Input));
        return Label ? Label->text() : QString();
    }
};

}  // namespace

TEST_F(TesmoPulseInputOnLink, TheMeterTypesGreyTheStateInputsAndLeaveTheirChannelsUnnamed)
{
    TFormTesmoForm *Form = AddTesmo(6, 5, QStringLiteral("Feeder"));
    ASSERT_NE(Form, nullptr);
    ASSERT_TRUE(Link.StartPolling());
    // Identified, the window has its view of the new map with its first pages shown.
    ASSERT_TRUE(WaitFor([&] {
        return Form->DevicePassword == QLatin1String("1234") && Form->View
            && !Form->View->TimerOnShow->isEnabled();
    }));
    Form->View->PageControlIndex->setCurrentWidget(Form->View->TabSheetParaSet);
    SelectSettingsNode(Form, "Pulse Input");
    ASSERT_TRUE(PageIsOfClass(Form->View->CurrentPage, "TFrameQC_PulseInputSettings"));
    // The meter's word 0x0005: DI1 and DI3 count pulses.
    ASSERT_TRUE(WaitFor([&] { return TypeShown(Form, 4) == QLatin1String("State"); }));
    for (int Input = 1; Input <= TesmoPulseInputCount; ++Input) {
        SCOPED_TRACE(Input);
        const bool Counts = Input % 2 == 1;
        EXPECT_EQ(TypeShown(Form, Input), Counts ? "Counter" : "State");
        EXPECT_EQ(Control(Form, QStringLiteral("EditDI%1").arg(Input))->isEnabled(), Counts);
        Control(Form, QStringLiteral("EditDI%1").arg(Input))->setText(QStringLiteral("Meter %1").arg(Input));
    }
    Control<QPushButton>(Form, QStringLiteral("ButtonUpdate"))->click();
    QStringList Names;
    for (const TPulseInputChannel &Channel : Form->PulseInputChannels)
        Names << Channel.Name;
    EXPECT_EQ(Names, (QStringList{"Meter 1", "", "Meter 3", ""}));
    EXPECT_EQ(Form->Settings.Str(u"DI2_Name"), "Meter 2");

    // The meter turns every input into a counter: the page entered again reads it so.
    Sim.control(QStringLiteral("unit 5\nhr 0x1900 = 15"));
    SelectSettingsNode(Form, "General");
    SelectSettingsNode(Form, "Pulse Input");
    ASSERT_TRUE(WaitFor([&] { return TypeShown(Form, 4) == QLatin1String("Counter"); }));
    EXPECT_TRUE(Control(Form, QStringLiteral("EditDI2"))->isEnabled());
    EXPECT_EQ(Control(Form, QStringLiteral("EditDI2"))->text(), "Meter 2");
    EXPECT_EQ(Form->PulseInputChannels.at(1).Name, "Meter 2");
    EXPECT_EQ(Form->ErrorCount, 0);
}
