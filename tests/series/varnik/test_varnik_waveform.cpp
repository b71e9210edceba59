// The waveform log: sample scaling and text, capture reasons, saved rows, and the list and
// retrieval of both register maps as a state machine driven by the meter's blocks.
#include "series/varnik/VarnikDisplay.h"
#include "series/varnik/VarnikWaveform.h"
#include "series/varnik/VarnikWaveSamples.h"

#include <gtest/gtest.h>

#include <QLocale>

namespace {

using namespace VarnikWaveform;
using VarnikWaveSamples::TScaling;

// The outcome of feeding one reply to the decoder: the state to hand to the next call, and the
// display holding the requests, page changes and actions that this one reply caused.
struct TStep
{
    TVarnikWaveformState State;
    TVarnikDisplay Display;
};

// Runs one decoder call on a fresh display, so requests and actions seen in a test come from that
// call alone. Tests chain calls by passing the returned State on.
template <typename F>
TStep Step(const TVarnikWaveformState &State, F &&Decode)
{
    TStep S{State, {}};
    Decode(S.Display);
    // A decoder reports a changed state through the display. When it sets none, the state passed
    // in is carried over, so a reply that changes nothing can still be chained.
    if (S.Display.WaveformState)
        S.State = *S.Display.WaveformState;
    return S;
}

// Plays one status poll of the paged map. The two words go in as status, then newest record
// number, the same order as words 2 and 3 of a window.
TStep Status(const TVarnikWaveformState &State, int Newest, int StatusWord = StatusGood)
{
    return Step(State, [&](TVarnikDisplay &D) {
        DecodePagedStatus(State, {quint16(StatusWord), quint16(Newest)}, D);
    });
}

// The fields run: paged map or not, firmware, input type, CT2, voltage ratio, current ratio. Both
// ratios are 1 here, so expected values show the bare scaling.
const TScaling PagedScaling{true, QStringLiteral("3.21"), 0, 5, 1.0, 1.0};
const TScaling LegacyScaling{false, QStringLiteral("2.50"), 0, 5, 1.0, 1.0};

// Plays the reply to one window read. The same decoder takes list windows (packet 0) and packets
// of a capture (packet 1 and up).
TStep Window(const TVarnikWaveformState &State, const QVector<quint16> &W,
             const TScaling &Scaling = PagedScaling)
{
    return Step(State, [&](TVarnikDisplay &D) { DecodePagedWindow(State, W, Scaling, D); });
}

// A paged window: record, packet, status, newest; list record j with second j, ms 100 + number
// and the sag mask 1; or, for a sample packet, every sample raw Raw.
QVector<quint16> ListWindowOf(int Record, int Newest, int StatusWord = StatusGood)
{
    QVector<quint16> W{quint16(Record), 0, quint16(StatusWord), quint16(Newest)};
    // Each record takes 16 words: seven of time, seven of reason, two of zero. Milliseconds follow
    // the record number, so a row shows which record filled it: in the window starting at 5,
    // record 6 is J = 1 and gets 100 + 5 + 1 = 106.
    for (int J = 0; J < ListWindowRecords; ++J)
        W << 2026 << 12 << 14 << 10 << 30 << quint16(J) << quint16(100 + Record + J) << 0 << 0 << 0
          << 0 << 1 << 0 << 0 << 0 << 0;
    return W;
}

// Builds one packet of a capture. Packet 1 carries the time and reason words instead of samples:
// second 5, 250 ms, a manual trigger and swell mask 2. The newest number is fixed at 9, whatever
// list the test has built.
QVector<quint16> PacketOf(int Record, int Packet, int StatusWord = StatusGood, quint16 Raw = 1000)
{
    QVector<quint16> W{quint16(Record), quint16(Packet), quint16(StatusWord), 9};
    if (Packet == 1)
        W << 2026 << 12 << 14 << 10 << 30 << 5 << 250 << 1 << 0 << 0 << 0 << 0 << 2 << 0;
    // Pads to the four leading words plus one block. In packet 1 the filler lands behind the 14
    // header words; in later packets it makes up all the samples.
    W.resize(4 + VarnikWaveSamples::BlockSamples, Raw);
    return W;
}

// The (record, packet) a display positions the window at; (-1, -1) when it does not.
std::pair<int, int> Positioned(const TVarnikDisplay &D)
{
    for (const QString &R : D.Requests)
        if (R.startsWith(QLatin1String("01,10,8E,00"))) {
            // The request is hexadecimal bytes as text. Fields 0 to 6 are the Modbus write header
            // (device, function, address, register count, byte count), so the two written
            // registers start at field 7, high byte first: 00,03,00,01 gives record 3, packet 1.
            const QStringList B = R.split(QLatin1Char(','));
            return {B.at(7).toInt(nullptr, 16) * 256 + B.at(8).toInt(nullptr, 16),
                    B.at(9).toInt(nullptr, 16) * 256 + B.at(10).toInt(nullptr, 16)};
        }
    return {-1, -1};
}

// Counts the window reads a reply caused. One keeps the chain going; a second would put two
// replies in flight for one expected packet, so tests check the exact number.
int Reads(const TVarnikDisplay &D)
{
    return int(D.Requests.count(PagedReadRequest()));
}

// Pins the default locale to C, because sample text is written with the locale's decimal separator
// and the expected strings use a point.
class WaveformTest : public ::testing::Test
{
protected:
    void SetUp() override { QLocale::setDefault(QLocale::c()); }
    void TearDown() override { QLocale::setDefault(FLocale); }

private:
    // Constructed with the fixture, before SetUp runs, so it holds the default locale from before
    // the test and TearDown can put it back, even after a test that sets its own.
    const QLocale FLocale;
};

// --- samples -----------------------------------------------------------------------------------

TEST_F(WaveformTest, SamplesScaleByMapInputTypeFirmwareAndCT2)
{
    // One sample conversion. Raw is the register word as read, so negative samples are given in
    // two's complement: 0xFC18 is -1000.
    struct TCase
    {
        const char *Name;
        TScaling Scaling;
        bool Current;
        quint16 Raw;
        double Expected;
    };
    // Voltages round to one decimal and currents to three, after the ratio is applied: PT 3 gives
    // 1262.0, not 3 × 420.7 = 1262.1. The firmware cases sit on both sides of each switch, because
    // type 100 changes its voltage factor at 3.20 and its current factor at both 3.20 and 3.21.
    const TCase Cases[] = {
        {"legacy voltage", {false, "2.50", 0, 5, 1.0, 1.0}, false, 1000, 420.7},
        {"legacy voltage, PT 3", {false, "2.50", 0, 5, 3.0, 1.0}, false, 1000, 1262.0},
        {"legacy current", {false, "2.50", 0, 5, 1.0, 1.0}, true, 1000, 14.639},
        {"legacy negative voltage", {false, "2.50", 0, 5, 1.0, 1.0}, false, 0xFC18, -420.7},
        {"paged default voltage", {true, "3.01", 0, 5, 1.0, 1.0}, false, 1000, 26.6},
        {"paged voltage, type 100 at 3.20", {true, "3.20", 100, 5, 1.0, 1.0}, false, 10000, 275.9},
        {"paged voltage, type 100 below 3.20", {true, "3.15", 100, 5, 1.0, 1.0}, false, 10000, 266.0},
        {"type 333 at 3.21", {true, "3.21", 333, 5, 1.0, 1.0}, true, 10000, 0.693},
        {"type 333 below 3.21", {true, "3.20", 333, 5, 1.0, 1.0}, true, 10000, 0.63},
        {"type 100 at 3.21", {true, "3.21", 100, 5, 1.0, 1.0}, true, 10000, 0.493},
        {"type 100 at 3.20", {true, "3.20", 100, 5, 1.0, 1.0}, true, 10000, 0.453},
        {"type 100 below 3.20", {true, "3.10", 100, 5, 1.0, 1.0}, true, 10000, 0.63},
        {"type 200, CT2 100", {true, "3.21", 200, 100, 1.0, 1.0}, true, 10000, 1.079},
        {"type 200, CT2 80", {true, "3.21", 200, 80, 1.0, 1.0}, true, 10000, 1.349},
        {"type 200, CT2 5", {true, "3.21", 200, 5, 1.0, 1.0}, true, 10000, 0.54},
        {"other type", {true, "3.21", 0, 5, 1.0, 1.0}, true, 10000, 5.941},
        {"other type, CT ratio 40", {true, "3.21", 0, 5, 40.0, 40.0}, true, 1000, 23.765},
    };
    for (const TCase &C : Cases) {
        SCOPED_TRACE(C.Name);
        EXPECT_DOUBLE_EQ(VarnikWaveSamples::SampleValue(C.Scaling, C.Current, C.Raw), C.Expected);
    }
    // The divisors themselves, on a raw value that shows every digit.
    EXPECT_DOUBLE_EQ(VarnikWaveSamples::SampleValue({true, "3.21", 333, 0, 1, 14427.15}, true, 1000), 1000.0);
    // The current ratio is set equal to the divisor, so the two cancel and raw 1000 must come back
    // as 1000. For a plain case, CT2 80 turns raw 10000 into 10000 / 7414.289 = 1.349.
    EXPECT_DOUBLE_EQ(VarnikWaveSamples::SampleValue({true, "3.21", 200, 80, 1, 7414.289}, true, 1000), 1000.0);
}

TEST_F(WaveformTest, RoundingTakesATieToTheEvenStep)
{
    // The ties are sums of powers of two, so they are exact in binary and really lie halfway:
    // 0.0625 is 62.5 thousandths and goes to 62, 0.1875 is 187.5 and goes to 188. The last value
    // is no tie at one decimal and rounds as usual.
    const struct { double Value; int Decimals; double Expected; } Cases[] = {
        {0.25, 1, 0.2}, {0.75, 1, 0.8}, {-0.25, 1, -0.2}, {2.5, 0, 2}, {3.5, 0, 4},
        {0.0625, 3, 0.062}, {0.1875, 3, 0.188}, {420.675, 1, 420.7},
    };
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.Value);
        EXPECT_DOUBLE_EQ(VarnikWaveSamples::RoundHalfEven(C.Value, C.Decimals), C.Expected);
    }
}

TEST_F(WaveformTest, LegacyBlockTextHoldsSixtyFourValuesOfItsSegment)
{
    const QVector<quint16> Raw(64, 1000);
    // Block 0 lies in segment 0 (volts A), block 13 in segment 3 (I A); a block past segment 11 reads 0.
    const QString Volts = VarnikWaveSamples::LegacyBlockText(LegacyScaling, 0, Raw);
    // Every value is written with a separator in front, so blocks can be appended to each other as
    // they are. The finished capture then has one separator too many at its start, which is
    // removed on completion.
    EXPECT_EQ(Volts.count(QLatin1Char(';')), 64);
    EXPECT_TRUE(Volts.startsWith(QLatin1String(";420.7;420.7")));
    // The second argument is an offset in samples, not a block number: 13 × 64 = 832, and 832 /
    // 256 lies in segment 3. Offset 48 × 64 = 3072 is the first one past the twelve segments.
    EXPECT_TRUE(VarnikWaveSamples::LegacyBlockText(LegacyScaling, 13 * 64, Raw).startsWith(QLatin1String(";14.639;")));
    EXPECT_TRUE(VarnikWaveSamples::LegacyBlockText(LegacyScaling, 48 * 64, Raw).startsWith(QLatin1String(";0;0;")));
    // Paged packets 2..11 are segment 0, 32..41 segment 3.
    EXPECT_TRUE(VarnikWaveSamples::PagedPacketText(PagedScaling, 11, Raw).startsWith(QLatin1String(";26.6;")));
    // A paged segment is ten packets of 64 samples and samples start at packet 2, so packet 32 is
    // (32 - 2) / 10 = segment 3, a current, and is written with three decimals.
    EXPECT_TRUE(VarnikWaveSamples::PagedPacketText(PagedScaling, 32, Raw).startsWith(QLatin1String(";0.594;")));
}

TEST_F(WaveformTest, SampleTextUsesTheLocaleDecimalSeparator)
{
    QLocale::setDefault(QLocale(QLocale::German));
    // Zero is written as a bare 0 without decimals, and the text is as long as the block passed
    // in, here two values.
    EXPECT_EQ(VarnikWaveSamples::LegacyBlockText(LegacyScaling, 0, QVector<quint16>{1000, 0}),
              QStringLiteral(";420,7;0"));
}

TEST_F(WaveformTest, ReasonTextJoinsTriggersInOrder)
{
    // The words are manual, three of digital inputs, sag, swell, over-current. Inputs take two
    // bits each, the lower for OFF to ON and the upper for ON to OFF: 0x0009 has bit 0 (DI 111 on)
    // and bit 3 (DI 112 off). Bits 10 and 11 of the first input word add no text. Without masks a
    // sag word counts only as 1, so 2 gives nothing; with masks it is a set of phases, and 5 reads
    // A/C.
    const struct { QVector<quint16> Words; bool Masks; const char *Expected; } Cases[] = {
        {{0, 0, 0, 0, 0, 0, 0}, false, ""},
        {{1, 0, 0, 0, 0, 0, 0}, false, "Manual trigger"},
        {{0, 0x0009, 0, 0, 0, 0, 0}, false, "Trigger by DI 111 from OFF to ON; Trigger by DI 112 from ON to OFF"},
        {{0, 0x0C00, 0x0080, 0x0001, 0, 0, 0}, false, "Trigger by DI 214 from ON to OFF; Trigger by DI 311 from OFF to ON"},
        {{0, 0, 0, 0, 1, 1, 1}, false, "Trigger by Voltage Sag; Trigger by Voltage Swell; Trigger by Over-Current"},
        {{0, 0, 0, 0, 2, 0, 0}, false, ""},
        {{1, 0, 0, 0, 5, 0, 2}, true, "Manual trigger; Trigger by Voltage Sag (A/C); Trigger by Over-Current (B)"},
    };
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.Expected);
        EXPECT_EQ(VarnikWaveSamples::ReasonText(C.Words, C.Masks), QString::fromUtf8(C.Expected));
    }
}

// --- save rows ---------------------------------------------------------------------------------

// A capture text whose value of channel c, sample i reads "c:i".
QString MarkedCapture(int N)
{
    QStringList Values;
    // Segments come as six channels before the trigger, then the same six after it. With N = 256,
    // segment 7 is channel 1 of the second half and starts with "1:256".
    for (int S = 0; S < VarnikWaveSamples::Segments; ++S)
        for (int I = 0; I < N; ++I)
            Values << QStringLiteral("%1:%2").arg(S % 6).arg((S / 6) * N + I);
    return Values.join(QLatin1Char(';'));
}

TEST_F(WaveformTest, SavedRowsNumberSamplesAroundTheTrigger)
{
    for (int N : {VarnikWaveSamples::LegacySegmentSamples, VarnikWaveSamples::PagedSegmentSamples}) {
        SCOPED_TRACE(N);
        const QString Text = MarkedCapture(N);
        // The samples per segment are recovered from the number of values alone, which is how a
        // stored text tells a legacy capture from a paged one.
        EXPECT_EQ(VarnikWaveSamples::SegmentSamplesOf(Text), N);
        const QList<QStringList> Rows =
            VarnikWaveSamples::SaveRows("2026-12-14 10:30:05", "250", "Manual trigger", Text, N);
        // Four heading rows, then one row for each sample instant of both halves, numbered from -N
        // to N - 1.
        ASSERT_EQ(Rows.size(), 4 + 2 * N);
        EXPECT_EQ(Rows.at(0), QStringList{"Time of capturing waveform: 2026-12-14 10:30:05.250"});
        EXPECT_EQ(Rows.at(1), QStringList{"Reason of capturing waveform: Manual trigger"});
        EXPECT_EQ(Rows.at(2).join(QString()), QStringLiteral("'") + QString(72, QLatin1Char('-')));
        EXPECT_EQ(Rows.at(3), (QStringList{"No.", "Volts A", "Volts B", "Volts C", "I A", "I B", "I C"}));
        EXPECT_EQ(Rows.at(4).first(), QString::number(-N));
        EXPECT_EQ(Rows.last().first(), QString::number(N - 1));
        // Row number 0 is the first sample after the trigger, taken from the second group of six
        // segments. A mix-up of halves or channels would show in the markers.
        EXPECT_EQ(Rows.at(4 + N), (QStringList{"0", QString("0:%1").arg(N), QString("1:%1").arg(N),
                                               QString("2:%1").arg(N), QString("3:%1").arg(N),
                                               QString("4:%1").arg(N), QString("5:%1").arg(N)}));
        EXPECT_EQ(Rows.last().last(), QString("5:%1").arg(2 * N - 1));
    }
}

TEST_F(WaveformTest, CaptureValuesReadBadFieldsAsZeroAndTheLastFieldWhole)
{
    // A bad field still takes its place as a zero, so the samples behind it keep their positions
    // in the capture.
    EXPECT_EQ(VarnikWaveSamples::CaptureValues(QStringLiteral("1.5;;x;-2;420.7")),
              (QVector<double>{1.5, 0, 0, -2, 420.7}));
}

// --- legacy map --------------------------------------------------------------------------------

TStep LegacyList(const TVarnikWaveformState &State, const QVector<quint16> &W)
{
    // Plays a reply to a list read of the legacy map. Tests pass either one word, the newest
    // record number, or a full record header that starts with that number.
    return Step(State, [&](TVarnikDisplay &D) { DecodeLegacyList(State, W, D); });
}

QVector<quint16> LegacyHeader(int Newest, int Record, int Second)
{
    // Newest number, record number, seven words of time, seven of reason, two of zero. The reason
    // holds DI 111 going on and a sag.
    return {quint16(Newest), quint16(Record), 2026, 12, 14, 10, 30, quint16(Second), 125, 0, 0x0001,
            0, 0, 1, 0, 0, 0, 0};
}

TEST_F(WaveformTest, LegacyListAsksForTheHeadersOfNewRecordsOnly)
{
    // Entered gives the state of a page just opened, here for the legacy map, where no record is
    // known yet and all three headers must be asked for.
    TStep S = LegacyList(Entered(false), {3});
    EXPECT_EQ(S.Display.Requests,
              LegacySelectRequests(1) + LegacySelectRequests(2) + LegacySelectRequests(3));
    EXPECT_EQ(S.Display.Page.TextOf("LabelWavePointer"), "3");
    S = LegacyList(S.State, LegacyHeader(3, 2, 7));
    EXPECT_TRUE(S.Display.Requests.isEmpty());
    // Records count from 1 and rows from 0, so the header of record 2 selects and fills row 1.
    EXPECT_EQ(S.State.Target, 1);
    const TVarnikWaveRow Row = S.State.Rows.at(1);
    EXPECT_EQ(Row.Caption, "2");
    EXPECT_EQ(Row.TimeStamp, "2026-12-14 10:30:07");
    EXPECT_EQ(Row.Ms, "125");
    EXPECT_EQ(Row.Reason, "Trigger by DI 111 from OFF to ON; Trigger by Voltage Sag");
    // One more capture: only its header is asked for.
    S = LegacyList(S.State, {4});
    // Only record 2 has been answered so far, yet records 1 and 3 are not asked for again: what to
    // request follows from the newest number last seen, not from which rows are filled.
    EXPECT_EQ(S.Display.Requests, LegacySelectRequests(4));
}

TEST_F(WaveformTest, LegacyListNeverAsksBeyondTheEighthRecord)
{
    const TStep S = LegacyList(Entered(false), {65535});
    // Each header costs two requests, so the eight records give 16 and the last pair starts at
    // index 14. The newest number itself is kept as read, not cut to 8.
    EXPECT_EQ(S.Display.Requests.size(), 2 * LegacyRecords);
    EXPECT_EQ(S.Display.Requests.mid(14), LegacySelectRequests(8));
    EXPECT_EQ(S.State.Newest, 65535);
}

TEST_F(WaveformTest, LegacyListEmptiesRowsBeyondTheNewestAfterAClear)
{
    TVarnikWaveformState State = Entered(false);
    State.Newest = 2;
    State.Rows[0] = {"1", "2026-12-14 10:30:01", "5", "Manual trigger", "1;2"};
    State.Rows[1] = {"2", "2026-12-14 10:30:02", "6", "Manual trigger", ""};
    State.Newest = -1;   // the meter acknowledged Clear Log
    const TStep S = LegacyList(State, {0});
    EXPECT_TRUE(S.Display.Requests.isEmpty());
    // The legacy list has a fixed set of rows. They lose their contents but stay in place with
    // their captions, whereas the paged list removes its rows.
    for (const TVarnikWaveRow &Row : S.State.Rows)
        EXPECT_TRUE(Row.TimeStamp.isEmpty() && Row.Data.isEmpty() && !Row.Caption.isEmpty());
    // The samples of row 1 went: the page shows its selected row again (no plot, no Save).
    EXPECT_TRUE(S.Display.Actions.contains(TVarnikViewAction::SelectWaveformRow));
}

// Samples the list drops, by a clear or by a capture that took the row's place, make the page
// show its selected row again; a list that drops none leaves the page alone.
TEST_F(WaveformTest, DroppedSamplesMakeThePageShowItsSelectedRowAgain)
{
    TVarnikWaveformState Paged = Status(Entered(true), 2).State;
    // The window carries four records, but the newest is 2, so two rows are made.
    Paged = Window(Paged, ListWindowOf(1, 2)).State;
    ASSERT_EQ(Paged.Rows.size(), 2);
    Paged.Rows[1].Data = QStringLiteral("1;2");
    EXPECT_FALSE(Status(Paged, 2).Display.Actions.contains(TVarnikViewAction::SelectWaveformRow));

    TVarnikWaveformState Cleared = Paged;
    Cleared.Newest = -1;   // the meter acknowledged Clear Log
    const TStep AfterClear = Status(Cleared, 0);
    EXPECT_TRUE(AfterClear.State.Rows.isEmpty());
    EXPECT_TRUE(AfterClear.Display.Actions.contains(TVarnikViewAction::SelectWaveformRow));

    // Record 2 came back with another time stamp: a new capture, not the one retrieved.
    TVarnikWaveformState Replaced = Paged;
    // The window reports 102 ms for record 2 (100 + 1 + 1). Any other value in the row makes the
    // record look like a different capture.
    Replaced.Rows[1].Ms = QStringLiteral("999");
    // Puts the list chain back to waiting for the window that starts at record 1; otherwise the
    // finished chain would not be expecting it.
    Replaced.Packet = 1;
    Replaced.PacketsTotal = 4;
    Replaced.PacketsDone = 0;
    const TStep AfterWindow = Window(Replaced, ListWindowOf(1, 2));
    EXPECT_TRUE(AfterWindow.State.Rows.at(1).Data.isEmpty());
    EXPECT_TRUE(AfterWindow.Display.Actions.contains(TVarnikViewAction::SelectWaveformRow));
}

TEST_F(WaveformTest, LegacyRetrievalFillsTheRowAfterFortyEightBlocks)
{
    TVarnikWaveformState State = LegacyList(Entered(false), {3}).State;
    TVarnikDisplay Asked;
    // Row 3 would be record 4, beyond the newest record 3. A refused retrieval returns false.
    EXPECT_FALSE(Retrieve(State, 3, false, Asked)) << "row beyond the newest record";
    EXPECT_FALSE(Retrieve(State, -1, false, Asked)) << "no row selected";
    ASSERT_TRUE(Retrieve(State, 1, false, Asked));
    // Two requests select the record, then 48 reads of 64 registers follow. The last starts at
    // 0x8030 + 47 × 64 = 0x8BF0.
    EXPECT_EQ(Asked.Requests.size(), 2 + LegacyBlocks);
    EXPECT_EQ(Asked.Requests.mid(0, 2), LegacySelectRequests(2));
    EXPECT_EQ(Asked.Requests.at(2), "01,03,80,30,00,40");
    EXPECT_EQ(Asked.Requests.last(), "01,03,8B,F0,00,40");
    State = *Asked.WaveformState;
    // The select requests are answered with the record's header, which arrives before the first
    // block and must not disturb the retrieval under way.
    State = LegacyList(State, LegacyHeader(3, 2, 7)).State;

    for (int Block = 0; Block < LegacyBlocks; ++Block) {
        const TStep S = Step(State, [&](TVarnikDisplay &D) {
            DecodeLegacySamples(State, quint16(0x8030 + 64 * Block), QVector<quint16>(64, 1000),
                                LegacyScaling, true, D);
        });
        State = S.State;
        // The row receives its samples only with the last block, so the page is told to show it
        // exactly once.
        EXPECT_EQ(S.Display.Actions.contains(TVarnikViewAction::SelectWaveformRow),
                  Block == LegacyBlocks - 1);
    }
    const QString Data = State.Rows.at(1).Data;
    // 48 blocks of 64 values make 3072, or 12 segments of 256. An extra separator at either end
    // would add an empty field and break the division into segments.
    EXPECT_EQ(Data.split(QLatin1Char(';')).size(), 3072);
    EXPECT_FALSE(Data.startsWith(QLatin1Char(';')) || Data.endsWith(QLatin1Char(';')));
    EXPECT_EQ(VarnikWaveSamples::SegmentSamplesOf(Data), 256);
}

TEST_F(WaveformTest, LegacyCaptureCompletedOnAnotherPageIsDiscarded)
{
    TVarnikWaveformState State = LegacyList(Entered(false), {3}).State;
    TVarnikDisplay Asked;
    ASSERT_TRUE(Retrieve(State, 0, false, Asked));
    State = *Asked.WaveformState;
    for (int Block = 0; Block < LegacyBlocks; ++Block)
        State = Step(State, [&](TVarnikDisplay &D) {
                    // The last argument says whether the page is showing; it turns false from
                    // block 10 on. The remaining blocks are still counted down, so the retrieval
                    // finishes with nothing left over, but its text is dropped.
                    DecodeLegacySamples(State, quint16(0x8030 + 64 * Block), QVector<quint16>(64, 1),
                                        LegacyScaling, Block < 10, D);
                }).State;
    EXPECT_TRUE(State.Text.isEmpty());
    EXPECT_TRUE(State.Rows.at(0).Data.isEmpty());
    EXPECT_EQ(State.BlocksLeft, 0);
}

// --- paged map ---------------------------------------------------------------------------------

TEST_F(WaveformTest, PagedListReadsWindowsOfFourUpToTheNewest)
{
    TStep S = Status(Entered(true), 6);
    // Packet 0 of a record is the list window starting there; packets from 1 on belong to its
    // capture.
    EXPECT_EQ(Positioned(S.Display), std::make_pair(1, 0));
    // The total is rounded up to whole windows: six records need two windows of four, so 8.
    EXPECT_EQ(S.State.PacketsTotal, 8);
    EXPECT_EQ(S.State.WindowSize, 4);
    EXPECT_TRUE(S.Display.Page.ClearedLists.contains(List));

    S = Window(S.State, ListWindowOf(1, 6));
    EXPECT_EQ(S.State.Rows.size(), 4);
    EXPECT_EQ(Reads(S.Display), 1);
    EXPECT_EQ(Positioned(S.Display).first, -1) << "the meter moves the window on by itself";
    // State.Packet is the record the next window must start with while a list is being read.
    EXPECT_EQ(S.State.Packet, 5);

    S = Window(S.State, ListWindowOf(5, 6));
    ASSERT_EQ(S.State.Rows.size(), 6) << "records 7 and 8 are ignored";
    EXPECT_TRUE(S.Display.Requests.isEmpty());
    EXPECT_EQ(S.State.Rows.at(5).Caption, "6");
    EXPECT_EQ(S.State.Rows.at(5).Ms, "106");
    EXPECT_EQ(S.State.Rows.at(5).Reason, "Trigger by Voltage Sag (A)");

    // The list complete, the next poll enables Retrieve; a new capture reads one more window.
    S = Status(S.State, 6);
    EXPECT_TRUE(S.Display.Actions.contains(TVarnikViewAction::EnableWaveformRead));
    S = Status(S.State, 7);
    // Six records are listed already, so reading starts at record 7 and takes a single window.
    EXPECT_EQ(Positioned(S.Display), std::make_pair(7, 0));
    EXPECT_EQ(S.State.PacketsTotal, 4);
}

TEST_F(WaveformTest, PagedListWindowOutOfStepIsPositionedAgainAndABadStatusEndsTheChain)
{
    const TStep Begun = Status(Entered(true), 6);
    // Record 1 was expected. The window for 9 is not used; the right one is positioned and read
    // again.
    TStep S = Window(Begun.State, ListWindowOf(9, 6));
    EXPECT_EQ(Positioned(S.Display), std::make_pair(1, 0));
    EXPECT_EQ(Reads(S.Display), 1);
    EXPECT_TRUE(S.State.Rows.isEmpty());

    S = Window(Begun.State, ListWindowOf(1, 6, 3));
    EXPECT_TRUE(S.Display.Requests.isEmpty());
    EXPECT_TRUE(S.State.Rows.isEmpty());
    // The poll does not resume it while the newest number stays.
    EXPECT_TRUE(Status(S.State, 6).Display.Requests.isEmpty());
}

TEST_F(WaveformTest, PagedStatusShowsTheEraseNote)
{
    EXPECT_EQ(Status(Entered(true), 3, StatusErasing).Display.Page.TextOf("LabelWavePointer"),
              "3 (Memory is being erased)");
}

// Builds a fully read paged list by playing the status poll and then each window up to Newest, so
// that Retrieve has a listed row to work on.
TVarnikWaveformState PagedListOf(int Newest)
{
    TStep S = Status(Entered(true), Newest);
    for (int Record = 1; Record <= Newest; Record += ListWindowRecords)
        S = Window(S.State, ListWindowOf(Record, Newest));
    return S.State;
}

TEST_F(WaveformTest, PagedRetrievalReadsAHundredAndTwentyOnePackets)
{
    TVarnikWaveformState State = PagedListOf(3);
    TVarnikDisplay Asked;
    ASSERT_TRUE(Retrieve(State, 2, true, Asked));
    // On the paged map Retrieve only marks the request in the state; the status poll then
    // positions the window at packet 1 of the record.
    EXPECT_TRUE(Asked.Requests.isEmpty()) << "the next poll starts it";
    State = *Asked.WaveformState;
    TStep S = Status(State, 3);
    EXPECT_EQ(Positioned(S.Display), std::make_pair(3, 1));

    int Ends = 0;
    for (int Packet = 1; Packet <= PagedPackets; ++Packet) {
        S = Window(S.State, PacketOf(3, Packet));
        Ends += S.Display.Actions.count(TVarnikViewAction::EndWaveformRetrieval);
        // Each packet asks for exactly one more, except the last. The window is positioned only
        // once, as it moves on by itself.
        EXPECT_EQ(Reads(S.Display), Packet < PagedPackets ? 1 : 0);
    }
    EXPECT_EQ(Ends, 1);
    EXPECT_FALSE(S.State.Reading);
    EXPECT_EQ(S.Display.Page.ProgressFor("ProgressBar1")->Position, 100);
    const TVarnikWaveRow Row = S.State.Rows.at(2);
    // One header packet and 120 sample packets: 120 × 64 = 7680 values, or 12 segments of 640.
    EXPECT_EQ(Row.Data.split(QLatin1Char(';')).size(), 7680);
    EXPECT_EQ(VarnikWaveSamples::SegmentSamplesOf(Row.Data), 640);
    // The list gave this record second 2 and a sag. The row now shows second 5 and the reason from
    // packet 1, so the header packet replaces what the list had written.
    EXPECT_EQ(Row.TimeStamp, "2026-12-14 10:30:05");
    EXPECT_EQ(Row.Reason, "Manual trigger; Trigger by Voltage Swell (B)");
    EXPECT_EQ(Row.Data.section(QLatin1Char(';'), 0, 0), "26.6");
}

TEST_F(WaveformTest, PagedRetrievalPositionsAnOutOfStepWindowAgainWithoutCounting)
{
    TVarnikWaveformState State = PagedListOf(3);
    TVarnikDisplay Asked;
    ASSERT_TRUE(Retrieve(State, 0, true, Asked));
    TStep S = Status(*Asked.WaveformState, 3);
    S = Window(S.State, PacketOf(1, 1));
    S = Window(S.State, PacketOf(1, 2));
    const int Done = S.State.PacketsDone;
    // Packet 3 was expected. Taking packet 7 would put its samples in the wrong segment, so the
    // window goes back to 3, and progress counts only packets that were used.
    S = Window(S.State, PacketOf(1, 7));
    EXPECT_EQ(Positioned(S.Display), std::make_pair(1, 3));
    EXPECT_EQ(S.State.PacketsDone, Done);
    EXPECT_TRUE(S.State.Reading);
    S = Window(S.State, PacketOf(1, 3));
    EXPECT_EQ(S.State.PacketsDone, Done + 1);
}

TEST_F(WaveformTest, PagedRetrievalEndsOnABadStatusOrStopWithNoData)
{
    for (bool ByStop : {false, true}) {
        SCOPED_TRACE(ByStop ? "Stop" : "bad status");
        TVarnikWaveformState State = PagedListOf(3);
        // Samples from an earlier retrieval, which must not survive the failed one.
        State.Rows[1].Data = QStringLiteral("1;2");
        TVarnikDisplay Asked;
        ASSERT_TRUE(Retrieve(State, 1, true, Asked));
        TStep S = Status(*Asked.WaveformState, 3);
        S = Window(S.State, PacketOf(2, 1));
        S = Window(S.State, PacketOf(2, 2));
        if (ByStop)
            S.State.Stop = true;
        S = Window(S.State, PacketOf(2, 3, ByStop ? StatusGood : 4));
        EXPECT_TRUE(S.Display.Actions.contains(TVarnikViewAction::EndWaveformRetrieval));
        EXPECT_TRUE(S.Display.Requests.isEmpty());
        EXPECT_FALSE(S.State.Reading);
        EXPECT_FALSE(S.State.Stop);
        EXPECT_TRUE(S.State.Rows.at(1).Data.isEmpty());
    }
}

TEST_F(WaveformTest, PagedRetrievalStoppedBeforeItBeganEndsAtThePoll)
{
    TVarnikDisplay Asked;
    ASSERT_TRUE(Retrieve(PagedListOf(3), 0, true, Asked));
    TVarnikWaveformState State = *Asked.WaveformState;
    State.Stop = true;
    // No packet is in flight yet, so the poll itself has to notice the stop; it ends the retrieval
    // instead of positioning the window.
    const TStep S = Status(State, 3);
    EXPECT_TRUE(S.Display.Actions.contains(TVarnikViewAction::EndWaveformRetrieval));
    EXPECT_TRUE(S.Display.Requests.isEmpty());
    EXPECT_FALSE(S.State.Reading);
}

TEST_F(WaveformTest, OpeningThePageAgainEndsARetrievalLeftRunning)
{
    TVarnikDisplay Asked;
    ASSERT_TRUE(Retrieve(PagedListOf(5), 4, true, Asked));
    TStep S = Status(*Asked.WaveformState, 5);
    S = Window(S.State, PacketOf(5, 1));
    ASSERT_TRUE(S.State.Reading);

    // The page opened again: nothing runs, and a packet still in flight addresses no row.
    const TVarnikWaveformState Fresh = Entered(true);
    EXPECT_FALSE(Fresh.Reading);
    EXPECT_TRUE(Fresh.Rows.isEmpty());
    // The late packet is for record 5, but the fresh list has no rows, so it must neither create
    // one nor write a cell on the page.
    S = Window(Fresh, PacketOf(5, 2));
    EXPECT_TRUE(S.State.Rows.isEmpty());
    EXPECT_TRUE(S.Display.Page.Cells.isEmpty());
}

}  // namespace
