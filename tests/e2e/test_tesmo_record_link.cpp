// The Alarm Log page of a Tesmo C from "3.01" on a network connection to the simulated meter:
// its records, the red "Out" status and the newest record number, polled by the program.
#include "TesmoLinkFixture.h"

#include "shell/controls/CellColourDelegate.h"
#include "shell/device/PageClasses.h"

#include <QLabel>
#include <QTreeWidget>

namespace {

// Two alarm records (Volts AN out of limit 3 at 230.1 V, then I A back in at limit 1) and the
// newest record number 2.
class TesmoC301AlarmLogOnLink : public TesmoLinkTest
{
protected:
    TesmoC301AlarmLogOnLink()
        : TesmoLinkTest(TesmoMeterImage(TesmoC301)
                        + QStringLiteral("unit 5\n"
                                         "hr 0x22C3 = 2\n"
                                         "hr 0x3300 = 0x1A03 0x0405 0x0607 250 0x0201 2 2301 "
                                         "0x1A03 0x0405 0x0700 0 0x0000 10 1500 0*98\n"))
    {
    }

    static void Select(TFormTesmoForm *Form, const char *Path)
    {
        QTreeWidget *Tree = Form->View->TreeViewData;
        Tree->setCurrentItem(TFormDeviceUI::FindNodeByPath(Tree, QLatin1String(Path)));
    }

    template <class T>
    static T *Control(TFormTesmoForm *Form, const char *Name)
    {
        QWidget *Page = Form->View ? Form->View->CurrentPage.data() : nullptr;
        return Page ? Page->findChild<T *>(QLatin1String(Name)) : nullptr;
    }
};

}  // namespace

TEST_F(TesmoC301AlarmLogOnLink, TheAlarmLogShowsTheMetersRecords)
{
    TFormTesmoForm *Form = AddTesmo(6, 5, QStringLiteral("Feeder"));
    ASSERT_NE(Form, nullptr);
    ASSERT_TRUE(Link.StartPolling());
    // The view is built again for the firmware the meter reports; then it offers the log.
    ASSERT_TRUE(WaitFor([&] {
        return Form->FirmwareText == "3.01" && !Form->ViewRebuildPending && Form->View
            && !Form->View->TimerOnShow->isEnabled()
            && PageIsOfClass(Form->View->CurrentPage, "TFrameQC_Base")
            && TFormDeviceUI::FindNodeByPath(Form->View->TreeViewData, QStringLiteral("Alarm Log"));
    }));
    Select(Form, "Alarm Log");
    ASSERT_TRUE(PageIsOfClass(Form->View->CurrentPage, "TFrameQF3_Alarm"));
    ASSERT_TRUE(WaitFor([&] {
        const auto *List = Control<QTreeWidget>(Form, "ListViewAlarm");
        const auto *Pointer = Control<QLabel>(Form, "LabelAlarmPointer");
        return List && Pointer && Pointer->text() == "2" && !List->topLevelItem(1)->text(1).isEmpty();
    })) << Sim.requests().mid(Sim.requests().size() - 8).join(QLatin1Char('|')).toStdString() << " page "
        << PageClassesOf(Form->View->CurrentPage).join(QLatin1Char(' ')).toStdString();
    auto *List = Control<QTreeWidget>(Form, "ListViewAlarm");
    const QStringList First = {"1", "2026-03-04 05:06:07", "250", "Volts AN",
                               Form->FormatVoltage(2301), "Out", "3"};
    const QStringList Second = {"2", "2026-03-04 05:07:00", "0", "I A",
                                Form->FormatCurrent(1500), "In", "1"};
    for (int Column = 0; Column < 7; ++Column) {
        EXPECT_EQ(List->topLevelItem(0)->text(Column), First.at(Column)) << Column;
        EXPECT_EQ(List->topLevelItem(1)->text(Column), Second.at(Column)) << Column;
    }
    const auto *Delegate = qobject_cast<TCellColourDelegate *>(List->itemDelegate());
    ASSERT_NE(Delegate, nullptr);
    EXPECT_EQ(Delegate->ColourOf(List->model()->index(0, 5)), QColor(Qt::red));
    EXPECT_EQ(Delegate->ColourOf(List->model()->index(1, 5)), QColor(0, 255, 0));
    EXPECT_EQ(List->topLevelItem(2)->text(3), "");
}
