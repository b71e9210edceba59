// A Kelvon window of the program on a network connection to a simulated "Kelvon B" at firmware
// "2.01" with a data log: the view it rebuilds once the meter reports the log, the real-time
// values of the meter's image, and a General update the meter refuses.
#include "KelvonImages.h"
#include "ScriptedPrompt.h"
#include "KelvonLinkFixture.h"

#include "platform/Timer.h"
#include "series/kelvon/KelvonRegistration.h"
#include "series/kelvon/frmKelvonForm.h"
#include "shell/device/frmDevice.h"
#include "shell/device/frmDeviceUI.h"

#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

class KelvonViewOnLink : public KelvonLinkTest
{
protected:
    KelvonViewOnLink() : KelvonLinkTest(KelvonMeterImage(KelvonB201)) {}

    static QLabel *LabelOf(TFormKelvonForm *Form, const char *Name)
    {
        QWidget *Page = Form->View ? Form->View->CurrentPage.data() : nullptr;
        return Page ? Page->findChild<QLabel *>(QLatin1String(Name)) : nullptr;
    }

    static bool HasNode(QTreeWidget *Tree, const char *Text)
    {
        return !Tree->findItems(QLatin1String(Text), Qt::MatchExactly).isEmpty();
    }

    // The view made after the meter reported its data log, its first pages shown.
    static bool ShowsTheDataLog(TFormKelvonForm *Form)
    {
        return Form->DataLogPresent && Form->View && !Form->View->TimerOnShow->isEnabled()
            && HasNode(Form->View->TreeViewData, "Data Log") && Form->View->CurrentPage;
    }
};

}  // namespace

TEST_F(KelvonViewOnLink, TheViewShowsTheMetersValuesAndItsDataLogNodes)
{
    TFormKelvonForm *Form = AddKelvonB();
    ASSERT_NE(Form, nullptr);
    ASSERT_TRUE(Link.StartPolling());
    ASSERT_TRUE(WaitFor([&] { return ShowsTheDataLog(Form); }));
    EXPECT_EQ(Form->FirmwareText, "2.01");
    EXPECT_TRUE(HasNode(Form->View->TreeViewSettings, "Data Log"));
    ASSERT_TRUE(WaitFor([&] {
        const QLabel *E = LabelOf(Form, "LabelE_imp");
        const QLabel *Va = LabelOf(Form, "LabelVa");
        return E && Va && !E->text().isEmpty() && !Va->text().isEmpty();
    }));
    EXPECT_EQ(LabelOf(Form, "LabelVa")->text(), "230.3 V");
    EXPECT_EQ(LabelOf(Form, "LabelIa")->text(), "4.500 A");
    EXPECT_EQ(LabelOf(Form, "LabelPsum")->text(), "1.06250 kW");
    EXPECT_EQ(LabelOf(Form, "LabelE_imp")->text(), "1234.56 kWh");
    EXPECT_EQ(LabelOf(Form, "LabelE_net")->text(), "-25.00 kWh");
    ASSERT_TRUE(WaitFor([&] { return LabelOf(Form, "LabelRO1")->text() == "ON"; }));
    EXPECT_EQ(LabelOf(Form, "LabelRO2")->text(), "OFF");
}

// The meter answers the General write with exception 4: the user is told the write failed.
TEST_F(KelvonViewOnLink, AGeneralUpdateTheMeterRefusesIsTold)
{
    TFormKelvonForm *Form = AddKelvonB();
    ASSERT_NE(Form, nullptr);
    ASSERT_TRUE(Link.StartPolling());
    ASSERT_TRUE(WaitFor([&] { return ShowsTheDataLog(Form); }));
    TFormDeviceUI *View = Form->View;
    View->PageControlIndex->setCurrentWidget(View->TabSheetParaSet);
    View->TreeViewSettings->setCurrentItem(View->TreeViewSettings->findItems(QStringLiteral("General"), Qt::MatchExactly).value(0));
    ASSERT_TRUE(WaitFor([&] { return !Form->DevicePassword.isEmpty() && Form->CommandQueue.isEmpty(); }));
    auto *Update = View->CurrentPage->findChild<QPushButton *>(QStringLiteral("ButtonUpdate"));
    ASSERT_NE(Update, nullptr);
    ASSERT_TRUE(Update->isEnabled());

    ScriptedPrompt Prompts;
    Prompts.reply(PromptOK, QStringLiteral("1234")).reply(PromptYes);
    Prompts.setDefault(PromptOK);   // the refusals are told with an OK box
    Sim.setFault(QStringLiteral("exception 4 times 20"));
    Update->click();
    const QString OverLimit = QStringLiteral("Parameters are over limit. Writing failed.");
    ASSERT_TRUE(WaitFor([&] { return Prompts.texts().contains(OverLimit); }));
    Sim.clearFault();
    // The other refused writes tell the user too; their boxes are answered while this script
    // still stands, not by a later test's.
    const int Told = int(Prompts.asked().size());
    WaitFor([&] { return Form->CommandQueue.isEmpty() && int(Prompts.asked().size()) > Told; }, 3000);
    for (const PromptRequest &Asked : Prompts.asked()) {
        if (Asked.text == OverLimit) {
            EXPECT_EQ(Asked.caption, "Confirm");
        }
    }
}
