// Whatever a Tesmo meter from "3.01" holds in its General blocks that the page can show, its
// window's settings file loads into a fresh window of the same model and firmware, and the
// General page's Update Device sends the meter its words back.
#include "TesmoTestSupport.h"

#include "SettingsRoundTrip.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace TesmoTest;
using namespace SettingsRoundTrip;

namespace {

// The password and address words are the window's own (1234 at address 5). The seals are five
// bits; the wiring check is on (10) or off, its load type a letter; the word after the
// backlight time is always written 0.
const QVector<TWordChoice> TesmoGeneralWords = {
    {0x1000, 1, {1234}}, {0x1001, 1, {5}}, {0x1002, 13}, {0x100F, 1, {0, 1, 2, 4, 8, 16, 31}},
    {0x1010, 8}, {0x1025, 1}, {0x1026, 1, {0}}, {0x1027, 3}, {0x102A, 1, {0, 10}},
    {0x102B, 1, {'R', 'L', 'C'}}, {0x102C, 1}, {0x1080, 6},
};

struct TesmoModel
{
    int Model;
    const char *Name;
};

TRoundTrip<TFormTesmoForm> TesmoGeneralTrip(int Model, Link &Serial)
{
    TRoundTrip<TFormTesmoForm> Trip;
    Trip.Make = [Model, &Serial] {
        auto Form = NewForm(Model, &Serial, nullptr);
        Form->FirmwareText = QStringLiteral("3.01");
        Form->DevicePassword = QStringLiteral("1234");
        Form->Settings.SetStr(u"Password", QStringLiteral("1234"));
        Form->Settings.SetStr(u"Address", QStringLiteral("5"));
        return Form;
    };
    Trip.Capture = [](TFormTesmoForm &Form, const RegisterImage &Meter) {
        Form.HandleReadRegisters(0x1000, Meter.Block(0x1000, 45));
        Form.HandleReadRegisters(0x1080, Meter.Block(0x1080, 6));
    };
    Trip.SendAll = [](TFormTesmoForm &Form, QStringList &Requests) {
        Form.SendAllGathered = &Requests;
        const bool Sent = Form.WriteGeneralSettings();
        Form.SendAllGathered = nullptr;
        return Sent;
    };
    return Trip;
}

class TesmoRoundTrip : public ::testing::TestWithParam<TesmoModel>
{
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QStringLiteral("en_US"))); }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
    Link Serial{false, false};
};

}  // namespace

TEST_P(TesmoRoundTrip, EveryGeneralImageAPageShowsGoesBackAsTheMeterHeldIt)
{
    EXPECT_EQ(RoundTripSweep(TesmoGeneralTrip(GetParam().Model, Serial), TesmoGeneralWords, 250),
              QStringList());
}

INSTANTIATE_TEST_SUITE_P(Models, TesmoRoundTrip,
                         ::testing::Values(TesmoModel{lmA, "TesmoA"}, TesmoModel{lmB, "TesmoB"},
                                           TesmoModel{lmC, "TesmoC"}, TesmoModel{lmD, "TesmoD"}),
                         [](const auto &Info) { return std::string(Info.param.Name); });
