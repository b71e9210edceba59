// Every Kelvon General settings page stored untouched sends the meter's own words back: setpoints
// and limits held as floats with more digits than the page shows, every other value register
// over its whole range, list codes past the items the page offers. (The data-log settings hold
// no rounded values; their round trips are shown by the writer tests.)
#include "KelvonViewFixture.h"
#include "UntouchedSweep.h"

namespace {

using UntouchedSweep::TRow;
using UntouchedSweep::TWalk;

const int KelvonBauds[] = {1200, 2400, 4800, 9600, 19200, 38400, 600, 7};

const TRow KelvonGeneralARows[] = {
    {0x0102, TWalk::Among, 0, 1, 1, KelvonBauds},
    {0x0103, TWalk::Word},
    {0x0105, TWalk::Code, 2},
    {0x0106, TWalk::Word},
    {0x0107, TWalk::Code, 2},
    {0x0108, TWalk::Word},
    {0x0109, TWalk::Code, 3},
    {0x010A, TWalk::Word},
    {0x010B, TWalk::Code, 4},
    {0x010C, TWalk::Code, 2},
    {0x010D, TWalk::Word},
    {0x010E, TWalk::Code, 3},
    {0x010F, TWalk::Float, 0, 3, 2},
    {0x0117, TWalk::Word, 0, 2},
};
const TRow KelvonGeneralBRows[] = {
    {0x0102, TWalk::Among, 0, 1, 1, KelvonBauds},
    {0x0103, TWalk::Code, 3},
    {0x0104, TWalk::Word, 0, 2},
    {0x0109, TWalk::Code, 3, 2, 5},
    {0x010A, TWalk::Code, 3, 2, 5},
    {0x010B, TWalk::Word, 0, 2, 5},
    {0x010C, TWalk::Code, 3, 2, 5},
    {0x010D, TWalk::Word, 0, 2, 5},
    {0x0113, TWalk::Code, 2, 2, 7},
    {0x0114, TWalk::Word, 0, 2, 7},
    {0x0115, TWalk::Code, 4, 2, 7},
    {0x0116, TWalk::Code, 2, 2, 7},
    {0x0117, TWalk::Word, 0, 2, 7},
    {0x0118, TWalk::Float, 0, 2, 7},
    {0x0121, TWalk::Word},
};

struct KelvonSweepPage
{
    const char *Name;
    int Model;
    std::span<const TRow> Rows;
};

const KelvonSweepPage KelvonSweepPages[] = {
    {"General A", kmA, KelvonGeneralARows},
    {"General B", kmB, KelvonGeneralBRows},
};

constexpr int KelvonSweepImages = 256;

// A meter at address 5, password 1234.
WriterTest::RegisterImage KelvonSweepMeter()
{
    WriterTest::RegisterImage M;
    M.Set(0x0100, {1234, 5, 9600});
    M.Set(0x0117, {600, 5});
    return M;
}

using KelvonUntouchedPagesTest = UntouchedSweep::TSweepTest<KelvonViewTest>;

}  // namespace

TEST_F(KelvonUntouchedPagesTest, EveryPageStoredUntouchedSendsTheMetersWordsBack)
{
    QList<QPair<QString, UntouchedSweep::TTally>> Tallies;
    for (const bool PastLists : UntouchedSweep::Passes) {
        for (const KelvonSweepPage &P : KelvonSweepPages) {
            Open(P.Model, "1.00", false);
            Form->DevicePassword = QStringLiteral("1234");
            const QStringList Reads = EntryReads(qkGeneralSettings);
            Tallies.append({UntouchedSweep::PassName(P.Name, "no ratios", PastLists),
                            Sweep(qkGeneralSettings, "ButtonUpdate", Reads, KelvonSweepMeter(), P.Rows,
                                  PastLists, KelvonSweepImages)});
            TearDown();
        }
    }
    UntouchedSweep::Report(Tallies);
}
