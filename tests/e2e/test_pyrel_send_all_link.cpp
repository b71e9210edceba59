// Import and Update of a "Pyrel D" on a real network connection to the simulated meter: the
// golden device settings file is imported and every group sent, and the meter receives the
// golden writes, each at the window's address.
#include "PyrelKeys.h"
#include "PyrelGoldenRequests.h"
#include "PyrelLinkFixture.h"

#include "ScriptedPrompt.h"

#include <algorithm>

namespace {

// The Pyrel D of the wire tests with PT 10000.0 / 100.0 and CT1 5, as in the file, and every
// register the groups write and read back (0 until written).
QString PyrelSendAllMeterImage()
{
    return PyrelMeterImage(PyrelD)
        + QStringLiteral("unit 10\n"
                         "hr 0x1000 = 1234 10 9600 1 2 1 34464 1000 5\n"
                         "hr 0x1013 = 0*47\n"      // 0x1013 .. 0x1041
                         "hr 0x1086 = 0*301\n"     // the four seasons
                         "hr 0x14F0 = 0*80\n"      // the alarm rules
                         "hr 0x32A8 = 0*22\n");    // voltage eligibility
}

// A request text as the frame the meter receives at unit 10 ("0A 10 10 00 ...").
QString PyrelFrameAt10(const QString &Request)
{
    return QStringLiteral("0A") + Request.mid(2).replace(QLatin1Char(','), QLatin1Char(' '));
}

class PyrelImportAndUpdateOnLink : public PyrelLinkTest
{
protected:
    PyrelImportAndUpdateOnLink() : PyrelLinkTest(PyrelSendAllMeterImage()) {}
};

}  // namespace

TEST_F(PyrelImportAndUpdateOnLink, TheMeterReceivesTheGoldenWrites)
{
    TFormPyrelForm *Form = AddPyrel(3, 10, QStringLiteral("Feeder"));
    ASSERT_NE(Form, nullptr);
    ASSERT_TRUE(Link.StartPolling());
    ASSERT_TRUE(WaitFor([&] { return Requests().size() >= 3 && Form->PriorityQueue.isEmpty(); }));
    // What the window learns from the meter's General block: its password, address and ratios.
    Form->DevicePassword = QStringLiteral("1234");
    Form->Settings.SetStr(u"Address", QStringLiteral("10"));
    Form->PTRatio = 100.0;
    Form->CTRatio = 1.0;
    // The file holds codes the pages' lists lack (freeze modes 2, tariff 4): a window takes them
    // only as the codes it holds, as one that read them from this meter does.
    Form->Settings.SetInt(u"EnergyFreezeMode", 2);
    Form->Settings.SetInt(u"VoltageEligibilityFreezeMode", 2);
    for (int Season = 1; Season <= PyrelSeasonCount; ++Season)
        for (int Sector : {4, 8})
            Form->Settings.SetInt(PyrelSectorKey(Season, Sector, "Tariff"), 4);

    ASSERT_TRUE(Form->ImportSettings(
        QStringLiteral(TOLVEXAN_SOURCE_DIR "/tests/series/pyrel/data/PyrelD.pmt")));
    EXPECT_EQ(Form->Settings.Str(u"Address"), "10");
    ScriptedPrompt Prompts;
    Prompts.replyText(QStringLiteral("1234"));   // the gate, once
    const int Mark = int(Sim.requests().size());
    Form->SendAllSettings();
    EXPECT_EQ(Prompts.texts(), QStringList{"Input device password:"});
    EXPECT_EQ(Form->SettingsPath, "Other");
    ASSERT_TRUE(WaitFor([&] { return Form->CommandQueue.isEmpty(); }, 30000));

    using namespace PyrelTest;
    QStringList Expected;
    for (const QString &Request : GoldenGeneral + GoldenDigitalIO + GoldenDemand + GoldenEnergy
                                      + GoldenTOU + GoldenAlarm + GoldenEligibility + GoldenOther)
        if (Request.section(QLatin1Char(','), 1, 1) == QLatin1String("10"))
            Expected << PyrelFrameAt10(Request);
    // The file's address is not read: the window writes its own.
    Expected[0].replace(QStringLiteral("04 D2 00 05"), QStringLiteral("04 D2 00 0A"));
    QStringList Writes;
    for (const QString &Frame : Requests(Mark))
        if (Frame.section(QLatin1Char(' '), 1, 1) == QLatin1String("10"))
            Writes << Frame;
    EXPECT_EQ(Writes, Expected);
    EXPECT_EQ(Form->ErrorCount, 0);
    EXPECT_EQ(Form->LostCount, 0);
}

namespace {

// The same meter, which moves to the address a write covering 0x1001 gives it.
class PyrelAddressChangeOnLink : public PyrelLinkTest
{
protected:
    PyrelAddressChangeOnLink()
        : PyrelLinkTest(PyrelSendAllMeterImage() + QStringLiteral("unit 10\naddress-register 0x1001\n"))
    {
    }
};

}  // namespace

TEST_F(PyrelAddressChangeOnLink, ANewAddressMovesTheWindowAndPollingGoesOnThere)
{
    TFormPyrelForm *Form = AddPyrel(3, 10, QStringLiteral("Feeder"));
    ASSERT_NE(Form, nullptr);
    ASSERT_TRUE(Link.StartPolling());
    // The General block read at the start gives the window the meter's password and address.
    ASSERT_TRUE(WaitFor([&] { return Form->DevicePassword == "1234"; }));
    ASSERT_EQ(Form->Settings.Str(u"Address"), "10");

    ScriptedPrompt Prompts;
    Prompts.replyText(QStringLiteral("1234"));
    ASSERT_TRUE(Form->CheckPassword());
    Form->Settings.SetStr(u"Address", QStringLiteral("20"));
    const int Mark = int(Sim.requests().size());
    ASSERT_TRUE(Form->WriteGeneralSettings());

    ASSERT_TRUE(WaitFor([&] { return Form->DevAddr == 20; }));
    ASSERT_TRUE(WaitFor([&] { return Form->windowTitle().contains(QStringLiteral(",20)")); }))
        << Form->windowTitle().toStdString();
    // After the hold the window goes on polling the meter at its new address.
    ASSERT_TRUE(WaitFor([&] {
        const QStringList Frames = Requests(Mark);
        return std::count_if(Frames.begin(), Frames.end(),
                             [](const QString &F) { return F.startsWith("14 03 "); })
               >= 3;
    })) << Requests(Mark).join('\n').toStdString();

    const QStringList Sent = Requests(Mark);
    const auto Write = std::find_if(Sent.begin(), Sent.end(), [](const QString &Frame) {
        return Frame.startsWith("0A 10 10 00 ");
    });
    ASSERT_NE(Write, Sent.end()) << Sent.join('\n').toStdString();
    EXPECT_TRUE(Write->startsWith("0A 10 10 00 00 ")) << Write->toStdString();
    EXPECT_TRUE(Write->contains(" 04 D2 00 14 ")) << Write->toStdString();   // password, address 20
    for (auto Frame = Write + 1; Frame != Sent.end(); ++Frame)
        EXPECT_TRUE(Frame->startsWith("14 ")) << Frame->toStdString();
    EXPECT_EQ(Form->ErrorCount, 0);
    EXPECT_EQ(Form->CommState, csNormal);
}
