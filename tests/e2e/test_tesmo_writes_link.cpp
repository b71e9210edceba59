// Tesmo writers on real connections to the simulated meter: a General write that moves the meter
// to a new address over the network, and the holiday tables with the two holiday-code frames of
// the meter's own function 0x6A over a serial line, read back from the meter.
#include "TesmoLinkFixture.h"

#include "ScriptedPrompt.h"

#include "series/tesmo/TesmoPage.h"
#include "series/tesmo/TesmoPollTables.h"

#include <QMdiSubWindow>

#include <algorithm>

namespace {

// The Real-Time Metering page of the new map, which the window polls once identified.
const QString NewMapPageBlocks = QStringLiteral("hr 0x2180 = 0*98\n");

// A Tesmo C at "3.01" whose write covering 0x1001 moves it to the address written.
QString MovingMeterImage()
{
    return TesmoMeterImage(TesmoC301) + QStringLiteral("unit 5\naddress-register 0x1001\n")
        + NewMapPageBlocks;
}

// A Tesmo C at "3.01" with its ten-year holiday header, ten year blocks (every holiday January 1
// on schedule 1) and the two holiday-code blocks (every rule 01/01/2024, code 0, schedule 0).
QString HolidayMeterImage()
{
    QString Image = TesmoMeterImage(TesmoC301) + QStringLiteral("unit 5\n") + NewMapPageBlocks
        + QStringLiteral("hr 0x112F = 1 2024 2033\n");
    for (int Year = 0; Year < 10; ++Year)
        Image += QStringLiteral("hr 0x%1 = 1*90 %2 30\n").arg(0x1500 + 92 * Year, 4, 16).arg(2024 + Year);
    Image += QStringLiteral("hr 0xF600 =") + QStringLiteral(" 0x0101 0x1800").repeated(50)
        + QStringLiteral("\nhr 0xF664 = 0*50\n");
    return Image;
}

class TesmoAddressChangeOnLink : public TesmoLinkTest
{
protected:
    TesmoAddressChangeOnLink() : TesmoLinkTest(MovingMeterImage()) {}
};

class TesmoHolidaysOnSerialLink : public TesmoLinkTest
{
protected:
    TesmoHolidaysOnSerialLink() : TesmoLinkTest(HolidayMeterImage(), TVarnikLinkKind::Rtu) {}
};

}  // namespace

TEST_F(TesmoAddressChangeOnLink, ANewAddressMovesTheWindowAndPollingGoesOnThere)
{
    TFormTesmoForm *Form = AddTesmo(6, 5, QStringLiteral("Feeder"));
    ASSERT_NE(Form, nullptr);
    ASSERT_TRUE(Link.StartPolling());
    // The identification reads the General block of the new map, password included.
    ASSERT_TRUE(WaitFor([&] { return Form->DevicePassword == "1234"; }));
    ASSERT_EQ(Form->Settings.Str(u"Address"), "5");
    // The General page on show: its entry reads fill the rest of the group.
    Form->CommandQueue << TesmoPageQueries(lpGeneralSettings, Form->ScheduleState());
    ASSERT_TRUE(WaitFor([&] { return Form->Settings.Str(u"RatedU") == "220"; }));

    // "Update Device" with the new address: the password gate, then the writer.
    ScriptedPrompt Prompts;
    Prompts.reply(PromptOK, QStringLiteral("1234"));
    ASSERT_TRUE(Form->CheckPassword());
    Form->Settings.SetStr(u"Address", QStringLiteral("10"));
    Form->WriteGeneralSettings();
    EXPECT_EQ(Prompts.asked().size(), 1);   // the gate's only: the energy type is unchanged

    ASSERT_TRUE(WaitFor([&] { return Form->DevAddr == 10; }));
    ASSERT_TRUE(WaitFor([&] { return Form->windowTitle() == "Feeder (LAN1,10)"; }))
        << Form->windowTitle().toStdString();
    EXPECT_EQ(SubWindowOf(Form)->windowTitle(), "Feeder (LAN1,10)");

    // The read-backs come from the new address, and the window goes on talking to it there: the
    // page's next entry reads bring what the meter at 10 holds now.
    ASSERT_TRUE(WaitFor([&] { return Form->CommandQueue.isEmpty(); }));
    Sim.control(QStringLiteral("unit 10\nhr 0x1080 = 230 90 80 5000 120 10"));
    Form->CommandQueue << TesmoPageQueries(lpGeneralSettings, Form->ScheduleState());
    ASSERT_TRUE(WaitFor([&] { return Form->Settings.Str(u"RatedU") == "230"; }));
    EXPECT_EQ(Form->Settings.Str(u"Address"), "10");
    EXPECT_EQ(Form->ErrorCount, 0);
    EXPECT_EQ(Form->CommState, csNormal);

    // The read-back may still be on the line when the queue runs empty and then already bring
    // 230: wait for the page's own reads to end too before looking at the frames.
    ASSERT_TRUE(WaitForCommandsDone({Form})) << Requests().join('\n').toStdString();
    const QStringList Sent = Requests();
    const auto Write = std::find_if(Sent.begin(), Sent.end(), [](const QString &Frame) {
        return Frame.startsWith("05 10 10 00 00 04 08 04 D2 00 0A ");   // password 1234, address 10
    });
    ASSERT_NE(Write, Sent.end()) << Sent.join('\n').toStdString();
    for (auto Frame = Write + 1; Frame != Sent.end(); ++Frame)
        EXPECT_TRUE(Frame->startsWith("0A ")) << Frame->toStdString();
    EXPECT_GE(Sent.count("0A 03 10 00 00 2D"), 2);   // the read-back, then the page's read
    EXPECT_GE(Sent.count("0A 03 10 80 00 06"), 2);
}

TEST_F(TesmoHolidaysOnSerialLink, TheHolidayCodeFramesComeBackEqualInTheReadBack)
{
    TFormTesmoForm *Form = AddTesmo(6, 5, QStringLiteral("Feeder"));
    ASSERT_NE(Form, nullptr);
    ASSERT_TRUE(Link.StartPolling());
    ASSERT_TRUE(WaitFor([&] { return Form->CT2Type == 333; }));

    // The page's entry reads fill the holiday groups from the meter.
    Form->CommandQueue << TesmoHolidayPageReads(fgFrom301);
    ASSERT_TRUE(WaitFor([&] {
        return Form->CommandQueue.isEmpty() && Form->Settings.Str(u"ActualDate50") == "01/01/2024";
    }));

    Form->Settings.SetStr(u"ActualDate1", QStringLiteral("12/25/2024"));
    Form->Settings.SetInt(u"HolidayCode1", 2);
    Form->Settings.SetStr(u"ActualDate50", QStringLiteral("02/29/2028"));
    Form->Settings.SetInt(u"HolidayCode50", 6);
    Form->Settings.SetInt(u"Sched50", 13);
    const int Mark = int(Sim.requests().size());
    Form->WriteTOUHolidaySettings();
    ASSERT_EQ(Form->CommandQueue.size(), 26);
    // What the page shows until the read-backs answer; they must bring the written rules back.
    Form->Settings.SetStr(u"ActualDate1", QString());
    Form->Settings.SetStr(u"ActualDate50", QString());
    Form->Settings.SetInt(u"HolidayCode50", 0);
    Form->Settings.SetInt(u"Sched50", 0);

    ASSERT_TRUE(WaitFor([&] { return Form->CommandQueue.isEmpty(); }, 20000));
    ASSERT_TRUE(WaitFor([&] { return Form->Settings.Int(u"Sched50") == 13; }));
    EXPECT_EQ(Form->Settings.Str(u"ActualDate1"), "12/25/2024");
    EXPECT_EQ(Form->Settings.Int(u"HolidayCode1"), 2);
    EXPECT_EQ(Form->Settings.Str(u"ActualDate50"), "02/29/2028");
    EXPECT_EQ(Form->Settings.Int(u"HolidayCode50"), 6);
    EXPECT_EQ(Form->ErrorCount, 0);

    // The rule frames went out with function 0x6A, whole, and were read back after the writes.
    const QStringList Sent = Requests(Mark);
    const auto Frame = [&](const char *Head) {
        return std::find_if(Sent.begin(), Sent.end(),
                            [&](const QString &F) { return F.startsWith(QLatin1String(Head)); });
    };
    const auto Dates = Frame("05 6A F6 00 00 64 C8 0C 19 18 02 01 01 18 00 ");
    ASSERT_NE(Dates, Sent.end()) << Sent.join('\n').toStdString();
    EXPECT_TRUE(Dates->endsWith(" 02 1D 1C 06"));
    EXPECT_EQ(Dates->size(), 3 * (7 + 200) - 1);
    const auto Schedules = Frame("05 6A F6 64 00 32 64 ");
    ASSERT_NE(Schedules, Sent.end());
    EXPECT_TRUE(Schedules->endsWith(" 00 0D"));
    const auto After = [&](auto From, const char *Head) {
        return std::find_if(From, Sent.end(),
                            [&](const QString &F) { return F == QLatin1String(Head); });
    };
    const auto DatesRead = After(Schedules, "05 03 F6 00 00 64");
    ASSERT_NE(DatesRead, Sent.end());
    EXPECT_NE(After(DatesRead, "05 03 F6 64 00 32"), Sent.end());
}
