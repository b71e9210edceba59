// Whatever a Tesmo meter of the older register maps holds in its General block, and any Tesmo
// meter in its Digital I/O blocks, that the pages can show: its window's
// settings file loads into a fresh window of the same model and firmware, and those pages'
// writers send the meter its words back from there.
#include "TesmoTestSupport.h"

#include "SettingsRoundTrip.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace TesmoTest;
using namespace SettingsRoundTrip;

namespace {

struct TBlock
{
    int Start;
    int Count;
};

struct TesmoMapCase
{
    const char *Name;
    int Model;
    const char *Firmware;
    QVector<TBlock> Blocks;          // what the window reads, in order
    QVector<TWordChoice> Words;
    QVector<bool (*)(TFormTesmoForm &)> Writers;   // the pages' Update Device
};

// The old General block of Count words, any word but where the table says:
//   0x0100, 0x0101  password, address  the window's own (1234 at 5)
//   0x0107, 0x0109  PT2, CT2           0: the ratios stay 1 (see the alarm set-points)
//   0x010D - 0x0111                    no page stores them: always written 0
QVector<TWordChoice> OldGeneral(int Count)
{
    QVector<TWordChoice> Words = {{0x0100, 1, {1234}}, {0x0101, 1, {5}}, {0x0102, 5},
                                  {0x0107, 1, {0}}, {0x0108, 1}, {0x0109, 1, {0}}, {0x010A, 3}};
    if (Count > 13)
        Words << TWordChoice(0x010D, 5, {0}) << TWordChoice(0x0112, Count - 18);
    return Words;
}

// The digital outputs of the old maps (Count words from 0x03C0) and the Digital I/O block of the
// new one, any word but where the table says:
//   0x03C7, 0x03CA  alarm items        any but 0xFFFF, which keeps no set-point
//   0x190A, 0x190D  alarm channels     any but 0 (none), which keeps no set-point
//   0x03C9, 0x03CC, 0x190C, 0x190F  set-points  0..9999: a quantity's value is shown to the
//                   page's decimals for it, and from 10000 digits fall away
//   0x03D0, 0x1900  input types        4 bits: one for each input
QVector<TWordChoice> OldOutputs(int Count)
{
    static const QVector<int> Items = AllWordsBut(0xFFFF);
    return {{0x03C0, 7}, {0x03C7, 1, Items}, {0x03C8, 1}, {0x03C9, 1, WordRange(0, 9999)},
            {0x03CA, 1, Items}, {0x03CB, 1}, {0x03CC, 1, WordRange(0, 9999)}, {0x03CD, Count - 13}};
}

QVector<TWordChoice> NewOutputs()
{
    static const QVector<int> Channels = AllWordsBut(0);
    return {{0x1900, 1, WordRange(0, 15)}, {0x1901, 9}, {0x190A, 1, Channels}, {0x190B, 1},
            {0x190C, 1, WordRange(0, 9999)}, {0x190D, 1, Channels}, {0x190E, 1},
            {0x190F, 1, WordRange(0, 9999)}, {0x1910, 1}};
}

QVector<TesmoMapCase> Cases()
{
    const QVector<TBlock> New = {{0x1000, 45}, {0x1080, 6}};
    // As the General test of the new map, the ratios 1 (PT2 and CT2 0).
    const QVector<TWordChoice> NewGeneral = {
        {0x1000, 1, {1234}}, {0x1001, 1, {5}}, {0x1002, 6}, {0x1008, 1, {0}}, {0x1009, 1},
        {0x100A, 1, {0}}, {0x100B, 4}, {0x100F, 1, {0, 1, 2, 4, 8, 16, 31}},
        {0x1010, 8}, {0x1025, 1}, {0x1026, 1, {0}}, {0x1027, 3}, {0x102A, 1, {0, 10}},
        {0x102B, 1, {'R', 'L', 'C'}}, {0x102C, 1}, {0x1080, 6},
    };
    const QVector<TBlock> Old20 = {{0x0100, 20}};
    using F = TFormTesmoForm;
    using W = QVector<bool (*)(F &)>;
    const W General = {[](F &Form) { return Form.WriteGeneralSettings(); }};
    const W GeneralLD = {[](F &Form) { return Form.WriteGeneralSettingsLD(); }};
    const W DigitalIO = {[](F &Form) { Form.WriteDigitalIOSettings(); return true; }};
    return {
        {"GeneralA150", lmA, "1.50", {{0x0100, 13}}, OldGeneral(13), General},
        {"GeneralD150", lmD, "1.50", {{0x0100, 19}}, OldGeneral(19), GeneralLD},
        {"GeneralA250", lmA, "2.50", Old20, OldGeneral(20), General},
        {"GeneralD250", lmD, "2.50", Old20, OldGeneral(20), General},
        {"DigitalIOB150", lmB, "1.50", {{0x0100, 13}, {0x03C0, 14}},
         OldGeneral(13) + OldOutputs(14), DigitalIO},
        {"DigitalIOB250", lmB, "2.50", {{0x0100, 20}, {0x03C0, 13}, {0x03CD, 3}, {0x03D0, 2}},
         OldGeneral(20) + OldOutputs(13) + QVector<TWordChoice>{{0x03CD, 3}, {0x03D0, 1, WordRange(0, 15)}, {0x03D1, 1}},
         DigitalIO},
        {"DigitalIOB301", lmB, "3.01", New + QVector<TBlock>{{0x1900, 17}},
         NewGeneral + NewOutputs(), DigitalIO},
        {"DigitalIOA301", lmA, "3.01", New + QVector<TBlock>{{0x1900, 17}},
         NewGeneral + NewOutputs(), DigitalIO},
    };
}

TRoundTrip<TFormTesmoForm> TesmoMapTrip(const TesmoMapCase &Case, Link &Serial)
{
    TRoundTrip<TFormTesmoForm> Trip;
    Trip.Make = [&Case, &Serial] {
        auto Form = NewForm(Case.Model, &Serial, nullptr);
        Form->FirmwareText = QString::fromLatin1(Case.Firmware);
        Form->DevicePassword = QStringLiteral("1234");
        Form->Settings.SetStr(u"Password", QStringLiteral("1234"));
        Form->Settings.SetStr(u"Address", QStringLiteral("5"));
        return Form;
    };
    Trip.Capture = [&Case](TFormTesmoForm &Form, const RegisterImage &Meter) {
        for (const TBlock &B : Case.Blocks)
            Form.HandleReadRegisters(quint16(B.Start), Meter.Block(B.Start, B.Count));
    };
    Trip.SendAll = [&Case](TFormTesmoForm &Form, QStringList &Requests) {
        Form.SendAllGathered = &Requests;
        bool Sent = true;
        for (const auto Writer : Case.Writers)
            Sent = Writer(Form) && Sent;
        Form.SendAllGathered = nullptr;
        return Sent;
    };
    return Trip;
}

class TesmoMapRoundTrip : public ::testing::TestWithParam<TesmoMapCase>
{
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QStringLiteral("en_US"))); }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
    Link Serial{false, false};
};

}  // namespace

TEST_P(TesmoMapRoundTrip, EveryImageAPageShowsGoesBackAsTheMeterHeldIt)
{
    const QStringList Faults = RoundTripSweep(TesmoMapTrip(GetParam(), Serial), GetParam().Words, 250);
    EXPECT_TRUE(Faults.isEmpty()) << Faults.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Maps, TesmoMapRoundTrip, ::testing::ValuesIn(Cases()),
                         [](const auto &Info) { return std::string(Info.param.Name); });
