// Every Tesmo settings page that writes the meter's values, in each register map, stored
// untouched sends the meter's own words back, over the whole range of its value registers and
// past the codes of its lists, at ratios whose display steps are coarser than one register step
// (PT 5, CT 200) and at ratio 1. (The time-of-use, holiday and network-module pages hold no
// rounded values; their round trips are shown by the writer round-trip tests.)
#include "TesmoViewFixture.h"
#include "UntouchedSweep.h"

namespace {

using UntouchedSweep::TRow;
using UntouchedSweep::TWalk;

const int TesmoBauds[] = {1200, 2400, 4800, 9600, 19200, 38400, 57600, 600, 7};

// From "3.01": the General block at 0x1000 and the power-quality block at 0x1080.
const TRow TesmoGeneralNewRows[] = {
    {0x1002, TWalk::Among, 0, 1, 1, TesmoBauds},
    {0x1003, TWalk::Code, 3},
    {0x1004, TWalk::Code, 5},
    {0x1005, TWalk::Code, 3},
    {0x100B, TWalk::Word},
    {0x100D, TWalk::Code, 2},
    {0x100E, TWalk::Code, 2},
    {0x1010, TWalk::Code, 2, 3},
    {0x1014, TWalk::Code, 2},
    {0x1015, TWalk::Word, 0, 2},
    {0x1017, TWalk::Code, 2},
    {0x1025, TWalk::Word},
    {0x1027, TWalk::Word},
    {0x1028, TWalk::Among, 0, 1, 1, TesmoBauds},
    {0x1029, TWalk::Code, 3},
    {0x102C, TWalk::Signed, 1000},
    {0x1080, TWalk::Word, 0, 3},
    {0x1083, TWalk::Word, 0, 3},
};
// Below "3.01": the General block at 0x0100.
const TRow TesmoGeneralOldRows[] = {
    {0x0102, TWalk::Among, 0, 1, 1, TesmoBauds},
    {0x0103, TWalk::Code, 3},
    {0x0104, TWalk::Code, 3},
    {0x010A, TWalk::Code, 2},
    {0x010B, TWalk::Word, 0, 2},
    {0x0112, TWalk::Code, 3},
    {0x0113, TWalk::Code, 2},
};
// The outputs: types, pulse constant and width, energy outputs, alarm delay, and the two
// limits (item or channel, operator, setpoint) three registers apart.
const TRow TesmoDigitalIONewRows[] = {
    {0x1901, TWalk::Word},          {0x1903, TWalk::Code, 4, 2}, {0x1905, TWalk::Word, 0, 2},
    {0x1907, TWalk::Code, 5, 2},    {0x1909, TWalk::Word},       {0x190A, TWalk::Code, 52, 2, 3},
    {0x190B, TWalk::Code, 2, 2, 3}, {0x190C, TWalk::Word, 0, 2, 3}, {0x1910, TWalk::Code, 2},
};
const TRow TesmoDigitalIOOldRows[] = {
    {0x03C0, TWalk::Code, 2, 2},    {0x03C2, TWalk::Word, 0, 2}, {0x03C4, TWalk::Code, 5, 2},
    {0x03C6, TWalk::Word},          {0x03C7, TWalk::Code, 35, 2, 3}, {0x03C8, TWalk::Code, 2, 2, 3},
    {0x03C9, TWalk::Word, 0, 2, 3}, {0x03CD, TWalk::Among, 0, 1, 1, TesmoBauds},
};

struct TesmoSweepPage
{
    const char *Name;
    int Model;
    const char *Firmware;
    int Page;
    const char *Button;
    std::span<const TRow> Rows;
};

const TesmoSweepPage TesmoSweepPages[] = {
    {"General 3.01", lmC, "3.01", lpGeneralSettings, "ButtonSetBaseSetting", TesmoGeneralNewRows},
    {"General 2.50", lmA, "2.50", lpGeneralSettings, "ButtonSetBaseSetting", TesmoGeneralOldRows},
    {"General D 1.50", lmD, "1.50", lpGeneralSettings, "ButtonSetBaseSetting", TesmoGeneralOldRows},
    {"Digital I/O 3.01", lmC, "3.01", lpDigitalIOSettings, "ButtonSetOutputSettings", TesmoDigitalIONewRows},
    {"Digital I/O 2.50", lmA, "2.50", lpDigitalIOSettings, "ButtonSetOutputSettings", TesmoDigitalIOOldRows},
    {"Digital I/O 2.00", lmA, "2.00", lpDigitalIOSettings, "ButtonSetOutputSettings", TesmoDigitalIOOldRows},
};

constexpr int TesmoSweepImages = 256;

// A meter at address 5, password 1234, whose ratios are those of Ratios, in both maps.
WriterTest::RegisterImage TesmoSweepMeter(const UntouchedSweep::TRatios &Ratios)
{
    WriterTest::RegisterImage M;
    M.Set(0x0100, {1234, 5, 9600, 0, 0, 0, Ratios.PT1Tenths, 1000, Ratios.CT1, 5, 0, 3, 15, 0, 0, 0, 0,
                   0, 0, 0});
    M.Set(0x1000, {1234, 5, 9600, 0, 0, 0, 0, Ratios.PT1Tenths, 1000, Ratios.CT1, 5, 100, 5, 0, 0, 0,
                   0, 0, 0, 0, 0, 15, 1, 0});
    M.Set(0x1025, {3, 0, 1, 9600, 0, 10, 'R', 900});
    M.Set(0x1080, {220, 85, 70, 5000, 120, 3});
    M.Set(0x03C0, {0, 0, 1000, 5, 1, 2, 600, 1, 0, 500, 2, 1, 300, 9600, 0, 0, 0, 10});
    M.Set(0x1900, {0, 10, 0, 0, 0, 1000, 5, 1, 2, 600, 1, 0, 500, 2, 1, 300, 0});
    return M;
}

using TesmoUntouchedPagesTest = UntouchedSweep::TSweepTest<TesmoViewTest>;
using TesmoUntouchedPagesSweep = UntouchedSweep::TSweepPassTest<TesmoViewTest>;

}  // namespace

TEST_P(TesmoUntouchedPagesSweep, EveryPageStoredUntouchedSendsTheMetersWordsBack)
{
    QList<QPair<QString, UntouchedSweep::TTally>> Tallies;
    for (const TesmoSweepPage &P : TesmoSweepPages) {
        OpenProgram(P.Model, QLatin1String(P.Firmware));
        Form->DevicePassword = QStringLiteral("1234");
        const QStringList Reads = EntryReads(lpGeneralSettings) + EntryReads(P.Page);
        Tallies.append({PassName(P.Name), Sweep(P.Page, P.Button, Reads, TesmoSweepMeter(Ratios()), P.Rows,
                                                PastLists(), TesmoSweepImages)});
        TearDown();
    }
    UntouchedSweep::Report(Tallies);
}

INSTANTIATE_TEST_SUITE_P(Passes, TesmoUntouchedPagesSweep, ::testing::ValuesIn(UntouchedSweep::PassCases()),
                         UntouchedSweep::PassCaseName);

// Every text a setpoint shows for a word parses back, whatever the word: the top of the range
// included, at lossy ratios too; in both lists (the channels from "3.01", the items below).
TEST_F(TesmoUntouchedPagesTest, EveryTextASetpointShowsParsesBack)
{
    for (const char *Firmware : {"3.01", "2.50"}) {
        OpenProgram(lmC, QLatin1String(Firmware));
        for (const UntouchedSweep::TRatios &Ratios : UntouchedSweep::RatioCases) {
            SCOPED_TRACE(testing::Message() << Firmware << " " << Ratios.Name);
            Form->PTRatio = Ratios.PT1Tenths / 1000.0;
            Form->CTRatio = Ratios.CT1 / 5.0;
            EXPECT_EQ(UntouchedSweep::UnparsedTexts(
                          52, [&](int Item, int W) { return Form->FormatAlarmSetpoint(Item, W); },
                          [&](int Item, const QString &T) { return Form->AlarmItemTextToRaw(Item, T); }),
                      QStringList());
        }
        TearDown();
    }
}
