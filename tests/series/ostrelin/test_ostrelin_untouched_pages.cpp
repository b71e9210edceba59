// Every Ostrelin settings page stored untouched sends the meter's own words back, over the whole
// range of its value registers and past the codes of its lists, at ratios whose display steps are
// coarser than one register step (PT 5, CT 200) and at ratio 1.
#include "OstrelinViewFixture.h"
#include "OstrelinWriterSupport.h"
#include "UntouchedSweep.h"

#include "series/ostrelin/OstrelinAlarmItems.h"


namespace {

using UntouchedSweep::TRow;
using UntouchedSweep::TWalk;

const int OstrelinBauds[] = {600, 1200, 2400, 4800, 9600, 19200, 38400, 57600, 7};

const TRow OstrelinGeneralRows[] = {
    {0x0102, TWalk::Among, 0, 1, 1, OstrelinBauds},
    {0x0103, TWalk::Code, 3},
    {0x0104, TWalk::Code, 3},
    {0x0109, TWalk::Code, 2},
    {0x010A, TWalk::Code, 9, 2},
    {0x010C, TWalk::Word},
    {0x010D, TWalk::Word},
    {0x010E, TWalk::Code, 2, 2, 2},
    {0x010F, TWalk::Word, 0, 2, 2},
    {0x0112, TWalk::Word, 0, 2},
};
const TRow OstrelinAlarmRows[] = {
    {0x0331, TWalk::Code, 256},
    {0x0334, TWalk::Code, 35, 9, 3},
    {0x0335, TWalk::Code, 2, 9, 3},
    {0x0336, TWalk::Word, 0, 9, 3},
};

struct OstrelinSweepPage
{
    const char *Name;
    int Page;
    const char *Button;
    std::span<const TRow> Rows;
};

const OstrelinSweepPage OstrelinSweepPages[] = {
    {"General", qaGeneralSettings, "ButtonSetBaseSettings", OstrelinGeneralRows},
    {"Alarm", qaAlarmSettings, "ButtonSetAlarmSettings", OstrelinAlarmRows},
};

constexpr int OstrelinSweepImages = 256;

using OstrelinUntouchedPagesTest = UntouchedSweep::TSweepTest<OstrelinViewTest>;

WriterTest::RegisterImage OstrelinSweepMeter(const UntouchedSweep::TRatios &Ratios)
{
    WriterTest::RegisterImage Meter;
    Meter.Set(0x0100, OstrelinTest::Words(OstrelinGeneralWords));
    Meter.Set(0x0113, {15});
    Meter.Set(0x0330, OstrelinTest::Words(OstrelinAlarmWords));
    Meter.Set(0x0105, {0, Ratios.PT1Tenths / 10, 100, Ratios.CT1});
    return Meter;
}

}  // namespace

TEST_F(OstrelinUntouchedPagesTest, EveryPageStoredUntouchedSendsTheMetersWordsBack)
{
    QList<QPair<QString, UntouchedSweep::TTally>> Tallies;
    for (const bool PastLists : UntouchedSweep::Passes) {
        for (const UntouchedSweep::TRatios &Ratios : UntouchedSweep::RatioCases) {
            for (const OstrelinSweepPage &P : OstrelinSweepPages) {
                Open(omS);
                Form->DevicePassword = QStringLiteral("1234");
                Form->HandleReadRegisters(0x0510, OstrelinIdentWords("1.40AA01"));
                Clock.advance(100);
                const QStringList Reads = EntryReads(qaGeneralSettings) + EntryReads(P.Page);
                Tallies.append({UntouchedSweep::PassName(P.Name, Ratios.Name, PastLists),
                                Sweep(P.Page, P.Button, Reads, OstrelinSweepMeter(Ratios), P.Rows, PastLists,
                                      OstrelinSweepImages)});
                Close();
            }
        }
    }
    UntouchedSweep::Report(Tallies);
}

// Every text a setpoint shows for a word parses back, whatever the word: the top of the range
// included, at lossy ratios too.
TEST_F(OstrelinUntouchedPagesTest, EveryTextASetpointShowsParsesBack)
{
    Open(omS);
    for (const UntouchedSweep::TRatios &Ratios : UntouchedSweep::RatioCases) {
        SCOPED_TRACE(Ratios.Name);
        Form->PTRatio = Ratios.PT1Tenths / 1000.0;
        Form->CTRatio = Ratios.CT1 / 5.0;
        EXPECT_EQ(UntouchedSweep::UnparsedTexts(
                      OstrelinAlarmItemCount, [&](int Item, int W) { return Form->FormatAlarmSetpoint(Item, W); },
                      [&](int Item, const QString &T) { return Form->AlarmItemTextToRaw(Item, T); }),
                  QStringList());
    }
}
