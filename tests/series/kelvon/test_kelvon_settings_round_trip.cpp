// Whatever a Kelvon meter holds that its pages can show, its window's settings file loads into
// a fresh window of the same line, and Send All from there gives the meter back its words.
#include "KelvonTestSupport.h"

#include "SettingsRoundTrip.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace KelvonTest;
using namespace SettingsRoundTrip;

namespace {

// The password and address words are the window's own (1234 at address 5); the float
// set-points and limits ride on an item or channel of their lists or a code of a newer meter
// (4, 0xFFFF): an alarm without a channel ("None") keeps no set-point.
const QVector<TWordChoice> KelvonAWords = {
    {0x0100, 1, {1234}}, {0x0101, 1, {5}}, {0x0102, 8}, {0x0109, 1, {0, 1, 2, 3, 0xFFFF}},
    {0x010A, 1}, {0x010B, 1, {1, 2, 3, 4, 0xFFFF}}, {0x010C, 3},
    {0x010F, 2, {}, true}, {0x0111, 2, {}, true}, {0x0113, 2, {}, true}, {0x0117, 2},
};

const QVector<TWordChoice> KelvonBWords = {
    {0x0100, 1, {1234}}, {0x0101, 1, {5}}, {0x0102, 19}, {0x0115, 1, {1, 2, 3, 4, 0xFFFF}}, {0x0116, 2},
    {0x0118, 2, {}, true}, {0x011A, 2}, {0x011C, 1, {1, 2, 3, 4, 0xFFFF}}, {0x011D, 2},
    {0x011F, 2, {}, true}, {0x0121, 1}, {0x0125, 1, {0, 1, 2, 3}},
    // The data log: its switch, mode and interval as any word; dates and times the meter packs
    // as dates; no channels.
    {0x0500, 1, {0, 1}}, {0x0501, 2}, {0x0503, 1, {0x1801, 0x1A0C}}, {0x0504, 1, {0x0100, 0x1F17}},
    {0x0505, 1, {0, 0x3B00}}, {0x0506, 1, {0x1801, 0x1A0C}}, {0x0507, 1, {0x0100, 0x1F17}},
    {0x0508, 1, {0, 0x3B00}}, {0x0509, 1, {0, 0x0C0F, 0x173B}}, {0x050A, 1, {0}},
    {0x050B, 26, {0xFFFF}},
};

struct KelvonLine
{
    int Model;
    const char *Firmware;
    const QVector<TWordChoice> *Words;
};

TRoundTrip<TFormKelvonForm> KelvonTrip(const KelvonLine &Line, Link &Serial)
{
    TRoundTrip<TFormKelvonForm> Trip;
    Trip.Make = [&Line, &Serial] {
        auto Form = NewForm(Line.Model, &Serial, nullptr);   // no view: the image alone
        Form->FirmwareText = QString::fromLatin1(Line.Firmware);
        Form->DividerUnitCode = 2;   // volts
        Form->DataLogPresent = Line.Model == kmB;
        Form->DevicePassword = QStringLiteral("1234");
        Form->Settings.SetStr(u"Password", QStringLiteral("1234"));
        Form->Settings.SetStr(u"Address", QStringLiteral("5"));
        return Form;
    };
    Trip.Capture = [&Line](TFormKelvonForm &Form, const RegisterImage &Meter) {
        if (Line.Model == kmA) {
            Form.HandleReadRegisters(0x0100, Meter.Block(0x0100, 21));
            Form.HandleReadRegisters(0x0117, Meter.Block(0x0117, 2));
            return;
        }
        Form.HandleReadRegisters(0x0100, Meter.Block(0x0100, 34));
        Form.HandleReadRegisters(0x0125, Meter.Block(0x0125, 1));
        Form.HandleReadRegisters(0x0500, Meter.Block(0x0500, 37));
    };
    Trip.SendAll = [](TFormKelvonForm &Form, QStringList &Requests) {
        Form.CommandQueue.clear();
        const bool Sent = Form.SendAllSettings();
        Requests = Form.CommandQueue;
        return Sent;
    };
    return Trip;
}

class KelvonRoundTrip : public ::testing::TestWithParam<KelvonLine>
{
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QStringLiteral("en_US"))); }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
    Link Serial{false, false};
};

}  // namespace

TEST_P(KelvonRoundTrip, EveryImageAPageShowsGoesBackAsTheMeterHeldIt)
{
    const KelvonLine &Line = GetParam();
    EXPECT_EQ(RoundTripSweep(KelvonTrip(Line, Serial), *Line.Words, 1000), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Lines, KelvonRoundTrip,
                         ::testing::Values(KelvonLine{kmA, "1.10", &KelvonAWords},
                                           KelvonLine{kmB, "2.01", &KelvonBWords}),
                         [](const auto &Info) {
                             return Info.param.Model == kmA ? "KelvonA" : "KelvonB";
                         });
