// A Tesmo C from "3.01" on a network connection to the simulator: the Device Information page
// shows what the meter holds, and a preset typed for a clicked energy value changes the
// meter's register pair.
#include "TesmoLinkFixture.h"

#include "ScriptedPrompt.h"
#include "series/tesmo/TesmoPage.h"
#include "shell/EnergyLabel.h"

#include <QCoreApplication>

#include <algorithm>
#include <QLabel>
#include <QMouseEvent>

namespace {

// Serial number, vendor texts, module (none), clock with run times, wiring check and seal, and
// the energies: Ep_imp 1234.5 kWh.
QString InfoImage()
{
    return TesmoMeterImage(TesmoC301)
        + QStringLiteral("unit 5\nhr 0xF040 = %1 0*10\nhr 0xF068 = 0*40\nhr 0xF025 = 0*7\n"
                         "hr 0x2280 = 2024 3 10 13 42 5 0 0 12345 0 100 0 25\n"
                         "hr 0x22C0 = 0 10 3\nhr 0x2080 = long:12345 0*82\nhr 0x2160 = 0*8\n")
              .arg(TesmoIdentWordsText("SN2024000042"));
}

class TesmoInfoOnLink : public TesmoLinkTest
{
protected:
    TesmoInfoOnLink() : TesmoLinkTest(InfoImage()) {}

    QLabel *LabelOf(const char *Name) const
    {
        QWidget *Page = Form && Form->View ? Form->View->CurrentPage.data() : nullptr;
        return Page ? Page->findChild<QLabel *>(QLatin1String(Name)) : nullptr;
    }
    bool Shows(const char *Name, const QString &Text) const
    {
        const QLabel *Label = LabelOf(Name);
        return Label && Label->text() == Text;
    }

    TFormTesmoForm *Form = nullptr;
};

void Click(QWidget *Widget)
{
    const QPointF At(2, 2);
    QMouseEvent Press(QEvent::MouseButtonPress, At, Widget->mapToGlobal(At), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent Release(QEvent::MouseButtonRelease, At, Widget->mapToGlobal(At), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Widget, &Press);
    QCoreApplication::sendEvent(Widget, &Release);
}

}  // namespace

TEST_F(TesmoInfoOnLink, TheDeviceInformationPageShowsTheMeterAndAPresetReachesIt)
{
    Form = AddTesmo(6, 5, QStringLiteral("Feeder"));
    ASSERT_NE(Form, nullptr);
    ASSERT_TRUE(Link.StartPolling());
    ASSERT_TRUE(WaitFor([&] { return Form->DevicePassword == "1234"; }));
    Form->View->ShowPage(lpDeviceInformation);
    ASSERT_TRUE(WaitFor([&] { return Shows("LabelDeviceTime", "2024-03-10 13:42:05, SUN"); }));
    ASSERT_TRUE(WaitFor([&] { return Shows("LabelSerialNo", "SN2024000042"); }));
    EXPECT_TRUE(Shows("LabelDevType", "FE 5"));
    EXPECT_TRUE(Shows("LabelSoftVersion", "3.01"));
    EXPECT_TRUE(Shows("LabelReleaseDate", "2023-04-15"));
    EXPECT_TRUE(Shows("LabelDevTotalRunTime", "123.45 Hours"));
    EXPECT_TRUE(Shows("LabelSealStatus", "Sealed"));
    EXPECT_TRUE(Shows("LabelModuleType", "--"));

    Form->View->ShowPage(lpEnergyRealTime);
    ASSERT_TRUE(WaitFor([&] { return Shows("LabelEp_imp", "1234.5 kWh"); }));
    ScriptedPrompt Prompts;
    Prompts.reply(PromptOK, QStringLiteral("1234")).reply(PromptOK, QStringLiteral("777.7"));
    Click(LabelOf("LabelEp_imp"));
    EXPECT_EQ(Prompts.pending(), 0);
    ASSERT_TRUE(WaitFor([&] { return Shows("LabelEp_imp", "777.7 kWh"); }));
    const QStringList Sent = Requests();
    EXPECT_TRUE(std::any_of(Sent.begin(), Sent.end(), [](const QString &Frame) {
        return Frame.startsWith("05 10 20 80 00 02 04 00 00 1E 61");
    })) << Sent.join('\n').toStdString();
}
