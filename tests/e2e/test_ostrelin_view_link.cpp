// Ostrelin windows of the program on a network connection to a simulated classic meter: the
// real-time values and alarm records of the meter's image on the pages, the demand panel only on
// an "Ostrelin S", and a General update the meter refuses.
#include "OstrelinLinkFixture.h"

#include "ScriptedPrompt.h"

#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

// Record 1 of the alarm log: "Volts AB" back within its limit at 2024-05-06 07:08:09.
const QString OstrelinAlarmLogImage = QStringLiteral("hr 0x0354 = 0 0x8005 2200 2024 5 6 7 8 9 0*64\n");

// Common ground for these tests: the alarm record is appended to the chosen meter's image, and the
// static helpers look widgets up afresh on the page that is current at that moment. They return
// null while there is no view or page yet, so they can be called from wait conditions that start
// before the window has built anything.
class OstrelinViewOnLink : public OstrelinLinkTest
{
protected:
    explicit OstrelinViewOnLink(const TOstrelinSimMeter &Meter = OstrelinS140)
        : OstrelinLinkTest(OstrelinMeterImage(Meter) + OstrelinAlarmLogImage)
    {
    }

    void SetUp() override
    {
        // The default locale is process-wide, so it is fixed before the base creates its objects;
        // TearDown sets the system locale again after the base is gone.
        QLocale::setDefault(QLocale::c());
        OstrelinLinkTest::SetUp();
    }

    void TearDown() override
    {
        OstrelinLinkTest::TearDown();
        QLocale::setDefault(QLocale::system());
    }

    static QWidget *PageOf(TFormOstrelinForm *Form)
    {
        return Form->View ? Form->View->CurrentPage.data() : nullptr;
    }

    static QLabel *LabelOf(TFormOstrelinForm *Form, const char *Name)
    {
        QWidget *Page = PageOf(Form);
        return Page ? Page->findChild<QLabel *>(QLatin1String(Name)) : nullptr;
    }

    // The window identified as Model with its view's first pages shown.
    TFormOstrelinForm *OpenIdentified(int Model)
    {
        TFormOstrelinForm *Form = AddOstrelin(OstrelinFirstDeviceType + Model, 5, QStringLiteral("Meter"));
        EXPECT_NE(Form, nullptr);
        // gtest's ASSERT macros need a void function, so a missing form is recorded with EXPECT
        // and passed on as null for the test to assert.
        if (!Form)
            return nullptr;
        EXPECT_TRUE(Link.StartPolling());
        // The wait ends when the ratio 4 has been read, the view's show timer has stopped and a
        // page exists. View is tested before its timer because it can still be null in early
        // rounds.
        EXPECT_TRUE(WaitFor([&] {
            return Form->PTRatio == 4.0 && Form->View && !Form->View->TimerOnShow->isEnabled()
                && PageOf(Form);
        }));
        return Form;
    }

    static void SelectNode(QTreeWidget *Tree, const char *Text)
    {
        // value(0) yields null when no node has this text; nothing is then selected and the
        // caller's next wait runs out.
        Tree->setCurrentItem(Tree->findItems(QLatin1String(Text), Qt::MatchExactly | Qt::MatchRecursive).value(0));
    }
};

// TEST_F default-constructs its fixture, so another meter image needs a class of its own.
class OstrelinBasicViewOnLink : public OstrelinViewOnLink
{
protected:
    OstrelinBasicViewOnLink() : OstrelinViewOnLink(OstrelinBasic120) {}
};

}  // namespace

TEST_F(OstrelinViewOnLink, AnSMeterShowsItsValuesAndAlarmRows)
{
    TFormOstrelinForm *Form = OpenIdentified(omS);
    ASSERT_NE(Form, nullptr);
    // Both labels must hold text before the checks below, which dereference the labels without a
    // null test.
    ASSERT_TRUE(WaitFor([&] {
        const QLabel *Va = LabelOf(Form, "LabelVa");
        const QLabel *Dmd = LabelOf(Form, "LabelDmdS");
        return Va && Dmd && !Va->text().isEmpty() && !Dmd->text().isEmpty();
    }));
    // The expected texts pass raw numbers through the form's own formatting, so these lines check
    // that a reading reaches its label, not how it is formatted.
    EXPECT_EQ(LabelOf(Form, "LabelFreq")->text(), Form->FormatFrequency(5002));
    EXPECT_EQ(LabelOf(Form, "LabelVa")->text(), Form->FormatVoltage(2301));
    EXPECT_EQ(LabelOf(Form, "LabelIa")->text(), Form->FormatCurrent(1234));
    EXPECT_EQ(LabelOf(Form, "LabelDmdS")->text(), Form->FormatApparentPower(300));
    EXPECT_FALSE(PageOf(Form)->findChild<QWidget *>(QStringLiteral("PanelDemand"))->isHidden());

    SelectNode(Form->View->TreeViewData, "Alarm Log");
    // Column 4 is awaited because the list can exist before the record has arrived. In the record,
    // 2200 is the value in column 3 and the words 2024 5 6 7 8 9 make the time in column 1.
    ASSERT_TRUE(WaitFor([&] {
        auto *List = PageOf(Form) ? PageOf(Form)->findChild<QTreeWidget *>(QStringLiteral("ListViewAlarm")) : nullptr;
        return List && List->topLevelItem(0)->text(4) == QLatin1String("In");
    }));
    const QTreeWidgetItem *Row = PageOf(Form)->findChild<QTreeWidget *>(QStringLiteral("ListViewAlarm"))->topLevelItem(0);
    EXPECT_EQ(Row->text(0), "1");
    EXPECT_EQ(Row->text(1), "2024-05-06 07:08:09");
    EXPECT_EQ(Row->text(2), "Volts AB");
    EXPECT_EQ(Row->text(3), Form->FormatVoltage(2200));
    EXPECT_EQ(Form->ErrorCount, 0);
}

TEST_F(OstrelinBasicViewOnLink, ABasicMeterHidesTheDemandPanel)
{
    TFormOstrelinForm *Form = OpenIdentified(omBasic);
    ASSERT_NE(Form, nullptr);
    // Waiting for a filled voltage label means the page has handled a reading before the panel's
    // absence is judged.
    ASSERT_TRUE(WaitFor([&] {
        const QLabel *Va = LabelOf(Form, "LabelVa");
        return Va && !Va->text().isEmpty();
    }));
    EXPECT_EQ(Form->SubType, int(omBasic));
    EXPECT_TRUE(PageOf(Form)->findChild<QWidget *>(QStringLiteral("PanelDemand"))->isHidden());
    EXPECT_TRUE(Form->View->TreeViewData->findItems(QStringLiteral("Alarm Log"), Qt::MatchExactly).isEmpty());
}

// The meter answers the General write with exception 4: the user is told the write failed.
TEST_F(OstrelinViewOnLink, AGeneralUpdateTheMeterRefusesIsTold)
{
    TFormOstrelinForm *Form = OpenIdentified(omS);
    ASSERT_NE(Form, nullptr);
    TFormDeviceUI *View = Form->View;
    View->PageControlIndex->setCurrentWidget(View->TabSheetParaSet);
    SelectNode(View->TreeViewSettings, "General");
    // The update needs the password read from the meter, and an empty queue keeps earlier commands
    // from mixing with the write.
    ASSERT_TRUE(WaitFor([&] { return !Form->DevicePassword.isEmpty() && Form->CommandQueue.isEmpty(); }));
    auto *Update = View->CurrentPage->findChild<QPushButton *>(QStringLiteral("ButtonSetBaseSettings"));
    ASSERT_NE(Update, nullptr);
    ASSERT_TRUE(Update->isEnabled());

    // The answers are scripted before the click that raises the boxes: the password first, then
    // Yes to the confirmation.
    ScriptedPrompt Prompts;
    Prompts.reply(PromptOK, QStringLiteral("1234")).reply(PromptYes);
    Prompts.setDefault(PromptOK);   // the refusals are told with an OK box
    // Set this late, the fault leaves the identification and the page's own reads above answered
    // normally.
    Sim.setFault(QStringLiteral("exception 4 times 20"));
    Update->click();
    const QString OverLimit = QStringLiteral("Parameters are over limit. Writing failed.");
    ASSERT_TRUE(WaitFor([&] { return Prompts.texts().contains(OverLimit); }));
    Sim.clearFault();
}
