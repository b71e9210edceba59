// Tesmo windows on a real network connection to the simulated Tesmo meters: the identification
// of each model and register map with the reads that follow it, and a window whose meter is
// another model than the one configured.
#include "TesmoLinkFixture.h"

#include "platform/Timer.h"

#include <QMdiSubWindow>

namespace {

// Checks how a window learns which Tesmo meter it is connected to, by comparing the first requests
// on the wire, in order, with the frames expected for that model and register map. A parameterized
// test runs this for each row of a table, with the window already set to the right model. A
// separate test starts a Tesmo A window on a Tesmo C meter and expects title, type, log template
// and value counts to switch over.
struct MeterCase
{
    const char *Name;
    const TTesmoSimMeter *Meter;
    // Frames are separated by a vertical bar. In 05 03 10 00 00 2D, unit 5 is asked by function 3
    // for 0x2D, that is 45, registers from 0x1000.
    const char *Reads;   // what the identification reads next, as the frames of unit 5
    int CT2Type;
    int RealTimeValues;
    const char *Template;
};

const MeterCase MeterCases[] = {
    {"A200", &TesmoA200, "05 03 01 00 00 0D", 0, 29, "Mon_Tesmo"},
    {"B250", &TesmoB250, "05 03 F0 80 00 06|05 03 01 00 00 14|05 03 03 D0 00 02", 200, 29,
     "Mon_Tesmo"},
    {"C301", &TesmoC301, "05 03 F0 C0 00 06|05 03 10 00 00 2D|05 03 19 00 00 11", 333, 33,
     "Mon_Tesmo3"},
    {"D150", &TesmoD150, "05 03 01 00 00 13", 0, 29, "Mon_Tesmo"},
};

// GoogleTest finds this overload through the namespace of MeterCase and prints the short name for
// a parameter instead of its raw bytes.
void PrintTo(const MeterCase &C, std::ostream *os)
{
    *os << C.Name;
}

class TesmoMeterOnLink : public TesmoLinkTest, public ::testing::WithParamInterface<MeterCase>
{
protected:
    // GetParam can be used here because GoogleTest sets the parameter before it constructs the
    // fixture.
    TesmoMeterOnLink() : TesmoLinkTest(*GetParam().Meter) {}
};

class TesmoOtherModelOnLink : public TesmoLinkTest
{
protected:
    TesmoOtherModelOnLink() : TesmoLinkTest(TesmoC301) {}
};

}  // namespace

// Every simulated meter answers what its identification reads: no error, no retry.
TEST_P(TesmoMeterOnLink, TheMeterIsIdentifiedAndItsSettingsAreRead)
{
    const MeterCase &C = GetParam();
    const int Model = C.Meter->Model;
    // The device type index runs on from Tesmo A at 4, so Tesmo C, two models further, is 6.
    TFormTesmoForm *Form = AddTesmo(4 + Model, 5, QStringLiteral("Feeder"));
    ASSERT_NE(Form, nullptr);
    ASSERT_TRUE(Link.StartPolling());

    // The read of nine registers at 0xF000 comes first for every model; what follows depends on
    // the answer.
    const QStringList Expected = QStringList{"05 03 F0 00 00 09"}
        + QString::fromLatin1(C.Reads).split(QLatin1Char('|'));
    // Polling may already have added requests of its own, so the count is a lower bound and the
    // comparison below takes just the leading frames. A repeated frame among them would shift the
    // rest and fail it.
    ASSERT_TRUE(WaitFor([&] {
        return Requests().size() >= Expected.size() && Form->PriorityQueue.isEmpty()
            && Form->RetryCount == 0;
    }));
    EXPECT_EQ(Requests().mid(0, Expected.size()), Expected);
    EXPECT_EQ(Form->FirmwareText, QLatin1String(C.Meter->Firmware));
    EXPECT_EQ(Form->IdentText, QLatin1String(C.Meter->IdentText));
    EXPECT_EQ(Form->DetectedSubType, Model);
    EXPECT_EQ(Form->SubType, Model);
    EXPECT_EQ(Form->CT2Type, C.CT2Type);
    EXPECT_EQ(Form->LogTemplateName, QLatin1String(C.Template));
    EXPECT_EQ(Form->LogValues[liRealTime].size(), C.RealTimeValues);
    EXPECT_EQ(Form->windowTitle(), "Feeder (LAN1,5)");
    EXPECT_NE(Form->View, nullptr);
    EXPECT_EQ(Form->ErrorCount, 0);
    EXPECT_EQ(Form->CommState, csNormal);
}

INSTANTIATE_TEST_SUITE_P(Meters, TesmoMeterOnLink, ::testing::ValuesIn(MeterCases),
                         [](const auto &Info) { return std::string(Info.param.Name); });

TEST_F(TesmoOtherModelOnLink, ATesmoAWindowOnATesmoCMeterBecomesTesmoC)
{
    // Index 4 configures a Tesmo A, while the simulated meter at address 5 is a Tesmo C.
    TFormTesmoForm *Form = AddTesmo(4, 5, QStringLiteral("Tesmo A"));
    ASSERT_NE(Form, nullptr);
    EXPECT_EQ(Form->windowTitle(), "Tesmo A (LAN1,5)");
    EXPECT_EQ(Form->LogTemplateName, "Mon_Tesmo");
    ASSERT_TRUE(Link.StartPolling());

    // The checks after this wait are made at once, so the type, template and value lists must have
    // changed by the time the title does.
    ASSERT_TRUE(WaitFor([&] { return Form->windowTitle() == "Tesmo C (LAN1,5)"; }))
        << Form->windowTitle().toStdString();
    EXPECT_EQ(SubWindowOf(Form)->windowTitle(), "Tesmo C (LAN1,5)");
    EXPECT_EQ(Form->DevTypeName, "Tesmo C");
    EXPECT_EQ(Form->DevTypeIndex, 6);
    EXPECT_EQ(Form->SubType, int(lmC));
    EXPECT_EQ(Form->FirmwareGen(), fgFrom301);
    EXPECT_EQ(Form->LogTemplateName, "Mon_Tesmo3");
    EXPECT_EQ(Form->LogValues[liRealTime].size(), 33);
    EXPECT_EQ(Form->LogValues[liIHS32].size(), 128);
    EXPECT_NE(Form->View, nullptr);

    // The reads of the new map follow the identification.
    const QStringList Expected = {"05 03 F0 00 00 09", "05 03 F0 C0 00 06", "05 03 10 00 00 2D",
                                  "05 03 19 00 00 11"};
    // A read of the Tesmo A map, such as the one at 0x0100, would break this sequence if it came
    // among the first four.
    ASSERT_TRUE(WaitFor([&] { return Requests().size() >= Expected.size(); }));
    EXPECT_EQ(Requests().mid(0, Expected.size()), Expected);
    // CT2Type is filled from a later answer than the title, so it needs its own wait.
    ASSERT_TRUE(WaitFor([&] { return Form->PriorityQueue.isEmpty() && Form->CT2Type == 333; }));
    EXPECT_EQ(Form->ErrorCount, 0);
}
