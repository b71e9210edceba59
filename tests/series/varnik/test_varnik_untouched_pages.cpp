// Every Varnik settings page that writes the meter's values stored untouched sends the meter's
// own words back, over the whole range of its value registers and past the codes of its lists,
// at ratios whose display steps are coarser than one register step (PT 5, CT 200) and at ratio 1.
// (The data-log, time-of-use, holiday and network-module pages hold no rounded values; their
// round trips are shown by the writer tests.)
#include "VarnikViewFixture.h"
#include "UntouchedSweep.h"

#include "series/varnik/VarnikAlarmItems.h"
#include "series/varnik/frmVarnik.h"

#include <array>

namespace {

using UntouchedSweep::TRow;
using UntouchedSweep::TWalk;

const int VarnikBauds[] = {1200, 2400, 4800, 9600, 19200, 38400, 57600, 600, 7};

const TRow VarnikGeneralRows[] = {
    {0x1002, TWalk::Among, 0, 1, 1, VarnikBauds},
    {0x1003, TWalk::Code, 3},
    {0x1004, TWalk::Code, 3},
    {0x100A, TWalk::Word, 0, 4},
    {0x100E, TWalk::Code, 4},
    {0x1012, TWalk::Code, 2, 4},
    {0x1017, TWalk::Code, 2, 2},
    {0x101B, TWalk::Code, 2},
};
const TRow VarnikAlarmRows[] = {
    {0x104E, TWalk::Code, 80, 16, 5}, {0x104F, TWalk::Code, 3, 16, 5}, {0x1050, TWalk::Word, 0, 16, 5},
    {0x1051, TWalk::Word, 0, 16, 5},  {0x1052, TWalk::Code, 2, 16, 5},
};
// A set of modules from First (set 1 at 0x109E, set 2 at 0x10B0), its analog-output sources
// from Sources and its two transfer curves from Curves.
constexpr std::array<TRow, 17> VarnikModuleRows(int First, int Sources, int Curves)
{
    return {{{First + 1, TWalk::Word},        {First + 2, TWalk::Code, 2, 2},  {First + 4, TWalk::Word},
             {First + 6, TWalk::Word},        {First + 7, TWalk::Code, 2},     {First + 8, TWalk::Word},
             {First + 9, TWalk::Code, 5, 2},  {First + 11, TWalk::Code, 4},    {First + 13, TWalk::Word},
             {First + 14, TWalk::Code, 2, 2}, {First + 16, TWalk::Word},       {First + 17, TWalk::Code, 4},
             {Sources, TWalk::Code, 80, 2},   {Curves, TWalk::Code, 2, 2, 9},  {Curves + 1, TWalk::Word, 0, 4},
             {Curves + 5, TWalk::Word, 0, 4}, {Curves + 10, TWalk::Word, 0, 8}}};
}
constexpr auto VarnikModules1Rows = VarnikModuleRows(0x109E, 0x10C2, 0x10D0);
constexpr auto VarnikModules2Rows = VarnikModuleRows(0x10B0, 0x10C4, 0x10E2);
const TRow VarnikWaveRows[] = {
    {0x8004, TWalk::Word}, {0x8006, TWalk::Word, 0, 2}, {0x8009, TWalk::Word}, {0x800B, TWalk::Word},
    {0x800D, TWalk::Word},
};

struct VarnikSweepPage
{
    const char *Name;
    int Model;
    const char *Firmware;
    int Page;
    const char *Button;
    std::span<const TRow> Rows;
};

const VarnikSweepPage VarnikSweepPages[] = {
    {"General 3.01", imB, "3.01", qbGeneralSettings, "ButtonSetBaseSettings", VarnikGeneralRows},
    {"I/O Modules *1 3.01", imB, "3.01", qbIOModules1Settings, "ButtonSetIOModules1Settings",
     VarnikModules1Rows},
    {"I/O Modules *2 3.01", imB, "3.01", qbIOModules2Settings, "ButtonSetIOModules2Settings",
     VarnikModules2Rows},
    {"Alarm 3.01", imB, "3.01", qbAlarmSettings, "ButtonSetAlarmSettings", VarnikAlarmRows},
    {"Alarm 1.40", imB, "1.40", qbAlarmSettings, "ButtonSetAlarmSettings", VarnikAlarmRows},
    {"Waveform 3.01", imC, "3.01", qbWaveformSettings, "ButtonUpdate", VarnikWaveRows},
};

constexpr int VarnikSweepImages = 256;

// A meter at address 5, password 1234, whose ratios are those of Ratios.
WriterTest::RegisterImage VarnikSweepMeter(const UntouchedSweep::TRatios &Ratios)
{
    WriterTest::RegisterImage M;
    M.Set(0x1000, {1234, 5, 9600, 0, 0, 0, Ratios.PT1Tenths, 1000, Ratios.CT1, 5, 1000, 1000, 3, 15, 1});
    M.Set(0x102F, {9600, 0, 1, 0});   // the second port
    M.Set(0x8004, {220, 0, 85, 3, 0, 120, 0, 5000, 0, 150});
    return M;
}

using VarnikUntouchedPagesTest = UntouchedSweep::TSweepTest<VarnikViewTest>;
using VarnikUntouchedPagesSweep = UntouchedSweep::TSweepPassTest<VarnikViewTest>;

}  // namespace

TEST_P(VarnikUntouchedPagesSweep, EveryPageStoredUntouchedSendsTheMetersWordsBack)
{
    QList<QPair<QString, UntouchedSweep::TTally>> Tallies;
    for (const VarnikSweepPage &P : VarnikSweepPages) {
        Open(P.Model, QLatin1String(P.Firmware), false, true, &NewView<TFormVarnik>);
        Form->DevicePassword = QStringLiteral("1234");
        // The second set's curves come with the first set's page.
        const QStringList Reads = EntryReads(qbGeneralSettings) + EntryReads(qbIOModules1Settings)
                                  + EntryReads(P.Page);
        Tallies.append({PassName(P.Name), Sweep(P.Page, P.Button, Reads, VarnikSweepMeter(Ratios()), P.Rows,
                                                PastLists(), VarnikSweepImages)});
        TearDown();
    }
    UntouchedSweep::Report(Tallies);
}

INSTANTIATE_TEST_SUITE_P(Passes, VarnikUntouchedPagesSweep, ::testing::ValuesIn(UntouchedSweep::PassCases()),
                         UntouchedSweep::PassCaseName);

// "Update Device" on a page whose settings were never read from the meter (nor from a settings
// file) sends nothing and says so, where it would name an empty field as no number.
TEST_F(VarnikUntouchedPagesTest, APageNeverReadSendsNothingAndSaysItHasNotBeenRead)
{
    for (const VarnikSweepPage &P : VarnikSweepPages) {
        SCOPED_TRACE(P.Name);
        Open(P.Model, QLatin1String(P.Firmware), false, true, &NewView<TFormVarnik>);
        Form->DevicePassword = QStringLiteral("1234");
        ASSERT_TRUE(Show(P.Page));
        auto *Update = Control<QPushButton>(P.Button);
        ASSERT_TRUE(Update);
        Form->CommandQueue.clear();
        Form->PriorityQueue.clear();
        ScriptedPrompt Prompts;
        Prompts.reply(PromptYes);
        Prompts.setDefault(PromptOK);
        Update->click();
        EXPECT_EQ(Form->CommandQueue, QStringList());
        EXPECT_EQ(Prompts.texts(), QStringList({TSettingsPage::UpdateQuestion(), TSettingsPage::NotReadText()}));
        TearDown();
    }
}

// Every text a setpoint or an analog-output point shows for a word parses back, whatever the
// word: the top of the range included, at lossy ratios too.
TEST_F(VarnikUntouchedPagesTest, EveryTextASetpointShowsParsesBack)
{
    Open(imB, QStringLiteral("3.01"), false, true, &NewView<TFormVarnik>);
    for (const UntouchedSweep::TRatios &Ratios : UntouchedSweep::RatioCases) {
        SCOPED_TRACE(Ratios.Name);
        Form->PTRatio = Ratios.PT1Tenths / 1000.0;
        Form->CTRatio = Ratios.CT1 / 5.0;
        EXPECT_EQ(UntouchedSweep::UnparsedTexts(
                      VarnikAlarmItemCount, [&](int Item, int W) { return Form->FormatAlarmItemNoUnit(Item, W); },
                      [&](int Item, const QString &T) { return Form->AlarmItemTextToRaw(Item, T); }),
                  QStringList());
        EXPECT_EQ(UntouchedSweep::UnparsedTexts(
                      4, [&](int Type, int W) { return Form->FormatAnalogRaw(Type, W); },
                      [&](int Type, const QString &T) { return Form->AnalogTextToRaw(Type, T); }),
                  QStringList());
    }
}
