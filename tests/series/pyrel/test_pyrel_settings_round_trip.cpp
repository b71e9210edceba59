// Whatever a Pyrel meter holds that its pages can show, its window's settings file loads into a
// fresh window of the same model, and Send All from there gives the meter back its words.
#include "PyrelTestSupport.h"
#include "PyrelWriterSupport.h"

#include "SettingsRoundTrip.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace PyrelTest;
using namespace SettingsRoundTrip;

namespace {

// Word choices of every settings register the window reads, any word but where the table says:
//   0x1000, 0x1001  password, address  the window's own (1234 at 5)
//   0x1007          PT2                0: the ratios stay 1 (see the alarm set-points)
//   0x1018          demand method      one bit of 0..4: any other word is no method the page
//                                      lists, and the capture keeps the method it had
//   0x101D, 0x1028, 0x103D, season and sector switches, alarm rule waveform words
//                                      0 or 1: a page's check box, read as "is 1"
//   0x1024          rule pairs         8 bits: bits 8-15 belong to no pair
//   0x1025          DI triggers        8 bits: two for each of four inputs
//   times, dates    hour 0..23, minute and second 0..59, a date a meter set: a block holding
//                   another is not taken by the capture; a date never set (zero words) goes
//                   through a file as 1 January 2000, the file's form of it
//   0x14F0 + 5n     alarm quantity     any but 300 ("None"), which keeps no set-point
//   0x14F2 + 5n     alarm set-point    0..9999: a quantity's value is shown to the page's
//                                      decimals for it, and from 10000 digits fall away
//   0x32A8 - 0x32AD voltage limits     below 1000.0 V: from there the page shows whole volts,
//                                      and the tenths of the word cannot come back
// The alarm set-points and voltage limits are in primary units: a window converts them with
// its own meter's PT and CT ratios, so the images keep the ratios 1 (PT2 0, no input read).
QVector<TWordChoice> PyrelWords()
{
    QVector<TWordChoice> Words = {
        {0x1000, 1, {1234}}, {0x1001, 1, {5}}, {0x1002, 5}, {0x1007, 1, {0}}, {0x1008, 16},
        {0x1018, 1, {1, 2, 4, 8, 16}}, {0x1019, 4}, {0x101D, 1, {0, 1}}, {0x101E, 6},
        {0x1024, 1, WordRange(0, 255)}, {0x1025, 1, WordRange(0, 255)}, {0x1026, 2},
        {0x1028, 1, {0, 1}}, {0x1029, 4},
    };
    Words << TimeWords(0x102D) << TWordChoice(0x1030, 2) << TimeWords(0x1032)
          << TWordChoice(0x1035, 4) << TimeWords(0x1039) << TWordChoice(0x103D, 1, {0, 1})
          << TWordChoice(0x103E, 4);
    for (int Season = 0; Season < 4; ++Season) {
        const int S = 0x1086 + 75 * Season;
        Words << TWordChoice(S, 1, {0, 1}) << TWordChoice(S + 1, 2) << TimeWords(S + 3)
              << TWordChoice(S + 6, 2) << TimeWords(S + 8);
        for (int Sector = 0; Sector < 8; ++Sector) {
            const int At = S + 11 + 8 * Sector;
            Words << TWordChoice(At, 1, {0, 1}) << TimeWords(At + 1) << TimeWords(At + 4)
                  << TWordChoice(At + 7, 1);
        }
    }
    static const QVector<int> Quantities = AllWordsBut(300);
    static const QVector<int> Setpoints = WordRange(0, 9999);
    for (int Rule = 0; Rule < 16; ++Rule) {
        const int R = 0x14F0 + 5 * Rule;
        Words << TWordChoice(R, 1, Quantities) << TWordChoice(R + 1, 1)
              << TWordChoice(R + 2, 1, Setpoints) << TWordChoice(R + 3, 1) << TWordChoice(R + 4, 1, {0, 1});
    }
    Words << TWordChoice(0x32A8, 6, WordRange(0, 9999)) << TWordChoice(0x32AE, 2) << DateWords(0x32B0) << TimeWords(0x32B3) << TWordChoice(0x32B6, 2)
          << DateWords(0x32B8) << TimeWords(0x32BB);
    return Words;
}

TRoundTrip<TFormPyrelForm> PyrelTrip(int Model, TFormPModbus &Serial)
{
    TRoundTrip<TFormPyrelForm> Trip;
    Trip.Make = [Model, &Serial] {
        auto Form = NewForm(Model, &Serial, nullptr);   // no view: the image alone
        Form->DevicePassword = QStringLiteral("1234");
        Form->Settings.SetStr(u"Password", QStringLiteral("1234"));
        Form->Settings.SetStr(u"Address", QStringLiteral("5"));
        return Form;
    };
    Trip.Capture = [](TFormPyrelForm &Form, const RegisterImage &Meter) {
        for (const auto &[Start, Count] : SettingsBlocks)
            Form.HandleReadRegisters(quint16(Start), Meter.Block(Start, Count));
    };
    Trip.SendAll = [](TFormPyrelForm &Form, QStringList &Requests) {
        Form.CommandQueue.clear();
        const bool Sent = Form.SendAllSettings();
        Requests = Form.CommandQueue;
        return Sent;
    };
    return Trip;
}

struct PyrelModelCase
{
    int Model;
    const char *Name;
};

class PyrelRoundTrip : public ::testing::TestWithParam<PyrelModelCase>
{
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QStringLiteral("en_US"))); }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
    Link Serial{false, false};
};

}  // namespace

TEST_P(PyrelRoundTrip, EveryImageAPageShowsGoesBackAsTheMeterHeldIt)
{
    const QStringList Faults = RoundTripSweep(PyrelTrip(GetParam().Model, Serial), PyrelWords(), 1000);
    EXPECT_TRUE(Faults.isEmpty()) << Faults.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Models, PyrelRoundTrip,
                         ::testing::Values(PyrelModelCase{xmA, "PyrelA"}, PyrelModelCase{xmB, "PyrelB"},
                                           PyrelModelCase{xmC, "PyrelC"}, PyrelModelCase{xmD, "PyrelD"}),
                         [](const auto &Info) { return std::string(Info.param.Name); });
