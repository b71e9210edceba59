// Tesmo windows of the program on a network connection to the simulated meters: the readings
// the Real-Time Metering pages show, the digital-input states, and the command that stopping
// the connection disables.
#include "TesmoLinkFixture.h"

#include <QLabel>
#include <QPushButton>

namespace {

// A Tesmo C from "3.01" whose real-time block holds 50 Hz, then 231.5 V on phase A.
class TesmoC301ViewOnLink : public TesmoLinkTest
{
protected:
    TesmoC301ViewOnLink()
        : TesmoLinkTest(TesmoMeterImage(TesmoC301)
                        + QStringLiteral("unit 5\nhr 0x2180 = float:50 float:231.5 0*94\n"))
    {
    }
};

// A Tesmo B below "2.01": General 0x0100 x13, the real-time block, inputs 1 and 3 on.
const TTesmoSimMeter TesmoB200 = {
    "FD 4HW102.00230415", 1, "2.00",
    "hr 0x0100 = 1234 5 9600 0 0 0 4000 1000 500 5 0 5 15\n"
    "hr 0x0130 = 5000 0*36\n"
    "di 0x0000 = 1 0 1 0\n"};

class TesmoB200ViewOnLink : public TesmoLinkTest
{
protected:
    TesmoB200ViewOnLink() : TesmoLinkTest(TesmoB200) {}
};

QLabel *LabelOf(TFormTesmoForm *Form, const char *Name)
{
    QWidget *Page = Form->View ? Form->View->CurrentPage.data() : nullptr;
    return Page ? Page->findChild<QLabel *>(QLatin1String(Name)) : nullptr;
}

}  // namespace

TEST_F(TesmoC301ViewOnLink, TheRealTimePageShowsTheMetersVoltage)
{
    TFormTesmoForm *Form = AddTesmo(6, 5, QStringLiteral("Feeder"));
    ASSERT_NE(Form, nullptr);
    ASSERT_TRUE(Link.StartPolling());
    ASSERT_TRUE(WaitFor([&] {
        const QLabel *Va = LabelOf(Form, "LabelVa");
        return Va && !Va->text().isEmpty();
    }));
    // 231.5 as an IEEE single, high word first.
    EXPECT_EQ(LabelOf(Form, "LabelVa")->text(), Form->FormatVoltageFloat(0x4367, 0x8000));
    EXPECT_EQ(LabelOf(Form, "LabelVa")->text(), "231.5 V");
    EXPECT_EQ(LabelOf(Form, "LabelF")->text(), "50.00 Hz");
}

TEST_F(TesmoC301ViewOnLink, StoppingTheConnectionDisablesResetDemand)
{
    TFormTesmoForm *Form = AddTesmo(6, 5, QStringLiteral("Feeder"));
    ASSERT_NE(Form, nullptr);
    ASSERT_TRUE(Link.StartPolling());
    auto Reset = [&] {
        return Form->View->CurrentPage->findChild<QPushButton *>(QStringLiteral("ButtonResetDemand"));
    };
    ASSERT_TRUE(WaitFor([&] { return Form->FirmwareText == "3.01" && Form->View && Form->View->CurrentPage; }));
    ASSERT_TRUE(WaitFor([&] { return Reset() && Reset()->isEnabled(); }));
    ASSERT_TRUE(Link.StopPolling());
    ASSERT_TRUE(WaitFor([&] { return !Link.IsPolling(); }));
    EXPECT_FALSE(Reset()->isEnabled());
}

TEST_F(TesmoB200ViewOnLink, TheRealTimePageShowsTheDigitalInputStates)
{
    TFormTesmoForm *Form = AddTesmo(5, 5, QStringLiteral("Tesmo B"));
    ASSERT_NE(Form, nullptr);
    ASSERT_TRUE(Link.StartPolling());
    ASSERT_TRUE(WaitFor([&] {
        const QLabel *DI1 = LabelOf(Form, "LabelDI1");
        return DI1 && DI1->text() == "ON";
    }));
    QWidget *Panel20 = Form->View->CurrentPage->findChild<QWidget *>(QStringLiteral("Panel20"));
    ASSERT_NE(Panel20, nullptr);
    EXPECT_FALSE(Panel20->isHidden());
    EXPECT_EQ(LabelOf(Form, "LabelDI2")->text(), "OFF");
    EXPECT_EQ(LabelOf(Form, "LabelDI3")->text(), "ON");
    EXPECT_EQ(LabelOf(Form, "LabelDI4")->text(), "OFF");
    EXPECT_EQ(LabelOf(Form, "LabelF")->text(), "50.00 Hz");
}
