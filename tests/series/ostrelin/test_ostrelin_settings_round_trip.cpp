// Whatever an Ostrelin meter holds that its pages can show, its window's settings file loads
// into a fresh window of the same model, and Send All from there gives the meter back its words.
#include "OstrelinTestSupport.h"

#include "SettingsRoundTrip.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace OstrelinTest;
using namespace SettingsRoundTrip;

namespace {

// Word choices of every settings register the window reads, any word but where the table says:
//   0x0100, 0x0101  password, address  the window's own (1234 at 5)
//   0x0107          PT2                0: the ratios stay 1 (see the alarm set-points)
//   0x0330, 0x0332, 0x0333  rule bits  9 bits: bits 9-15 belong to no rule
//   0x0334 + 3n     alarm item         any but 0xFFFF ("none"), which keeps no set-point
//   0x0336 + 3n     alarm set-point    0..9999: an item's value is shown to the page's
//                                      decimals for it, and from 10000 digits fall away
// The alarm set-points are in primary units: a window converts them with its own meter's PT and
// CT ratios, so the images keep the ratios 1 (PT2 0, no input identified).
QVector<TWordChoice> OstrelinWords()
{
    QVector<TWordChoice> Words = {
        {0x0100, 1, {1234}}, {0x0101, 1, {5}}, {0x0102, 5}, {0x0107, 1, {0}}, {0x0108, 11},
        {0x0113, 1}, {0x0330, 1, WordRange(0, 511)}, {0x0331, 1}, {0x0332, 2, WordRange(0, 511)},
    };
    static const QVector<int> Items = AllWordsBut(0xFFFF);
    for (int Rule = 0; Rule < 9; ++Rule)
        Words << TWordChoice(0x0334 + 3 * Rule, 1, Items) << TWordChoice(0x0335 + 3 * Rule, 1)
              << TWordChoice(0x0336 + 3 * Rule, 1, WordRange(0, 9999));
    return Words;
}

struct OstrelinModelCase
{
    int Model;
    const char *Name;
};

TRoundTrip<TFormOstrelinForm> OstrelinTrip(const OstrelinModelCase &Case, Link &Serial)
{
    TRoundTrip<TFormOstrelinForm> Trip;
    Trip.Make = [&Case, &Serial] {
        auto Form = NewForm(Case.Model, &Serial, nullptr);   // no view: the image alone
        Form->DevicePassword = QStringLiteral("1234");
        Form->Settings.SetStr(u"Password", QStringLiteral("1234"));
        Form->Settings.SetStr(u"Address", QStringLiteral("5"));
        return Form;
    };
    Trip.Capture = [](TFormOstrelinForm &Form, const RegisterImage &Meter) {
        Form.HandleReadRegisters(0x0100, Meter.Block(0x0100, 19));
        Form.HandleReadRegisters(0x0113, Meter.Block(0x0113, 1));
        Form.HandleReadRegisters(0x0330, Meter.Block(0x0330, 31));
    };
    Trip.SendAll = [](TFormOstrelinForm &Form, QStringList &Requests) {
        Form.PriorityQueue.clear();
        Form.CommandQueue.clear();
        const bool Sent = Form.SendAllSettings();
        Requests = Form.CommandQueue;
        return Sent;
    };
    return Trip;
}

class OstrelinRoundTrip : public ::testing::TestWithParam<OstrelinModelCase>
{
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QStringLiteral("en_US"))); }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
    Link Serial{false, false};
};

}  // namespace

TEST_P(OstrelinRoundTrip, EveryImageAPageShowsGoesBackAsTheMeterHeldIt)
{
    const QStringList Faults = RoundTripSweep(OstrelinTrip(GetParam(), Serial), OstrelinWords(), 1000);
    EXPECT_TRUE(Faults.isEmpty()) << Faults.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Models, OstrelinRoundTrip,
                         ::testing::Values(OstrelinModelCase{omBasic, "Ostrelin"},
                                           OstrelinModelCase{omS, "OstrelinS"}),
                         [](const auto &Info) { return std::string(Info.param.Name); });
