// Every Pyrel settings page stored untouched sends the meter's own words back, over the whole
// range of its value registers and past the codes of its lists, at ratios whose display steps are
// coarser than one register step (PT 5, CT 200) and at ratio 1; the voltage eligibility page also
// for a meter whose reset and freeze dates were never set (zero words).
#include "PyrelSettingsPageFixture.h"
#include "UntouchedSweep.h"

#include "series/pyrel/PyrelAlarmQuantities.h"

#include <QCoreApplication>
#include <QSet>

#include <optional>

namespace {

using UntouchedSweep::TRow;
using UntouchedSweep::TWalk;

// The baud rates of the list and two it lacks.
const int PyrelBauds[] = {600, 1200, 2400, 4800, 9600, 19200, 38400, 57600, 7};

// The registers of each page that walk; the others keep what the fixture's meter holds.
const TRow PyrelGeneralRows[] = {
    {0x1002, TWalk::Among, 0, 1, 1, PyrelBauds}, {0x1003, TWalk::Code, 3}, {0x1004, TWalk::Code, 3},
    {0x1012, TWalk::Word},    {0x101A, TWalk::Code, 2, 3},
};
const TRow PyrelDigitalIORows[] = {
    {0x1009, TWalk::Code, 2}, {0x100A, TWalk::Code, 4, 2}, {0x100C, TWalk::Word}, {0x100D, TWalk::Word},
    {0x100E, TWalk::Code, 2, 2, 2}, {0x100F, TWalk::Word, 0, 2, 2}, {0x101E, TWalk::Code, 2},
};
const TRow PyrelDemandRows[] = {
    {0x1013, TWalk::Word}, {0x1019, TWalk::Word}, {0x1040, TWalk::Code, 5}, {0x1041, TWalk::Code, 3},
};
const TRow PyrelEnergyRows[] = {
    {0x102B, TWalk::Code, 2}, {0x102C, TWalk::Word}, {0x1030, TWalk::Code, 2}, {0x1035, TWalk::Code, 2},
    {0x1037, TWalk::Code, 12}, {0x1038, TWalk::Word}, {0x103E, TWalk::Code, 2}, {0x103F, TWalk::Code, 2},
};
const TRow PyrelTOURows[] = {
    {0x1087, TWalk::Code, 12, 4, 75}, {0x1088, TWalk::Word, 0, 4, 75}, {0x108C, TWalk::Code, 12, 4, 75},
    {0x108D, TWalk::Word, 0, 4, 75},
    // the eight sectors' tariffs of each season
    {0x1098, TWalk::Code, 4, 8, 8},   {0x10E3, TWalk::Code, 4, 8, 8}, {0x112E, TWalk::Code, 4, 8, 8},
    {0x1179, TWalk::Code, 4, 8, 8},
};
const TRow PyrelAlarmRows[] = {
    {0x14F0, TWalk::Code, 247, 16, 5}, {0x14F1, TWalk::Code, 3, 16, 5},
    {0x14F2, TWalk::Word, 0, 16, 5},   {0x14F3, TWalk::Word, 0, 16, 5},
};
const TRow PyrelEligibilityRows[] = {
    {0x32A8, TWalk::Word, 0, 6}, {0x32AE, TWalk::Code, 2}, {0x32B6, TWalk::Code, 2},
};
// A meter that never had its reset and freeze dates: their year, month and day words are 0.
const TRow PyrelEligibilityUnsetDateRows[] = {
    {0x32A8, TWalk::Word, 0, 6}, {0x32AE, TWalk::Code, 2}, {0x32B6, TWalk::Code, 2},
    {0x32B0, TWalk::Fixed, 0, 3}, {0x32B8, TWalk::Fixed, 0, 3},
};
const TRow PyrelOtherRows[] = {{0x1015, TWalk::Code, 2}, {0x1027, TWalk::Word}};

struct PyrelSweepPage
{
    const char *Name;
    int Page;
    const char *Button;
    std::span<const TRow> Rows;
    bool UnsetDates = false;   // the meter answers dates it never had: the user is told each time
};

const PyrelSweepPage PyrelSweepPages[] = {
    {"General", qhGeneralSettings, "ButtonSetBaseSettings", PyrelGeneralRows},
    {"Digital I/O", qhDigitalIOSettings, "ButtonSetOutputSettings", PyrelDigitalIORows},
    {"Demand", qhDemandSettings, "ButtonSetDemandSettings", PyrelDemandRows},
    {"Energy", qhEnergySettings, "ButtonSetEnergySettings", PyrelEnergyRows},
    {"TOU Schedules", qhTOUSchedules, "ButtonSetTimeEnergyZone", PyrelTOURows},
    {"Alarm", qhAlarmSettings, "ButtonSetAlarmSettings", PyrelAlarmRows},
    {"Voltage Eligibility Ratio", qhVoltageEligibilitySettings, "ButtonSetVEligibilitySettings",
     PyrelEligibilityRows},
    {"Voltage Eligibility Ratio, dates never set", qhVoltageEligibilitySettings,
     "ButtonSetVEligibilitySettings", PyrelEligibilityUnsetDateRows, true},
    {"Other", qhOtherSettings, "ButtonSetOtherSettings", PyrelOtherRows},
};

constexpr int PyrelSweepImages = 256;

using PyrelUntouchedPagesTest = UntouchedSweep::TSweepTest<PyrelSettingsPageTest>;
using PyrelUntouchedPagesSweep = UntouchedSweep::TSweepPassTest<PyrelSettingsPageTest>;

}  // namespace

TEST_P(PyrelUntouchedPagesSweep, EveryPageStoredUntouchedSendsTheMetersWordsBack)
{
    QList<QPair<QString, UntouchedSweep::TTally>> Tallies;
    WriterTest::RegisterImage Meter = PyrelTest::SettingsMeter();
    Meter.Set(0x1005, {0, Ratios().PT1Tenths, 1000, Ratios().CT1});
    for (const PyrelSweepPage &P : PyrelSweepPages) {
        std::optional<ScriptedPrompt> Told;
        if (P.UnsetDates)
            Told.emplace().setDefault(PromptOK);
        OpenFilled(xmD);
        const QStringList Reads = EntryReads(qhGeneralSettings) + EntryReads(P.Page);
        Tallies.append({PassName(P.Name), Sweep(P.Page, P.Button, Reads, Meter, P.Rows, PastLists(), PyrelSweepImages)});
        QCoreApplication::processEvents();
        if (Told) {
            EXPECT_TRUE(Told->texts().contains(QStringLiteral("Invalid argument to time/date encode"))) << P.Name;
        }
        TearDown();
    }
    UntouchedSweep::Report(Tallies);
}

INSTANTIATE_TEST_SUITE_P(Passes, PyrelUntouchedPagesSweep, ::testing::ValuesIn(UntouchedSweep::PassCases()),
                         UntouchedSweep::PassCaseName);

// Every text a setpoint shows for a word parses back, whatever the word: the top of the range
// included, at lossy ratios too (a value left as shown goes back as the meter's word anyway;
// this is what a file read by another window, or a page stored there, sends).
TEST_F(PyrelUntouchedPagesTest, EveryTextASetpointShowsParsesBack)
{
    OpenFilled(xmD);
    // One quantity of each class: the class fixes the conversion.
    QVector<int> Quantities;
    QSet<int> Classes;
    for (int Q = 0; Q < PyrelAlarmQuantityCount; ++Q)
        if (!Classes.contains(int(PyrelAlarmQuantityRow(Q)->Class))) {
            Classes << int(PyrelAlarmQuantityRow(Q)->Class);
            Quantities << Q;
        }
    for (const UntouchedSweep::TRatios &Ratios : UntouchedSweep::RatioCases) {
        SCOPED_TRACE(Ratios.Name);
        Form->PTRatio = Ratios.PT1Tenths / 1000.0;
        Form->CTRatio = Ratios.CT1 / 5.0;
        EXPECT_EQ(UntouchedSweep::UnparsedTexts(
                      int(Quantities.size()), [&](int I, int W) { return Form->FormatAlarmSetpoint(Quantities[I], W); },
                      [&](int I, const QString &T) { return Form->ParseAlarmSetpoint(Quantities[I], T); }),
                  QStringList());
        EXPECT_EQ(UntouchedSweep::UnparsedTexts(
                      1, [&](int, int W) { return Form->FormatVoltageSetpoint(W); },
                      [&](int, const QString &T) { return Form->ParseVoltageSetpoint(T); }),
                  QStringList());
    }
}
