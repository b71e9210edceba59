/*
 * Tests how the form reads a meter's data log window by window, and how logged registers become
 * grid and export text. No meter is attached: the tests set the form's fields, call its reading
 * methods and inspect the commands left in CommandQueue. A window is requested as a pair, a
 * control write followed by a register read, and TakeWindow unpacks that pair for the other
 * checks. Failure tests play the transport by hand, taking a query, reporting an error and calling
 * AfterResponse until the request is given up. The remaining tests cover value formatting, record
 * rows, window decoding and unit stripping.
 */
#include "TestContext.h"
#include "VarnikTestPrint.h"
#include "series/varnik/frmVarnikForm.h"

#include "ScriptedPrompt.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <memory>

namespace {

using F = TFormVarnikForm;

// The records and first offset of a queued window control ("...,08,LL,00,NN,00,OO,OO,OO,OO").
struct TQueuedWindow
{
    // Both fields stay at -1 when no window was queued. This ends the loop in ReadAll and matches
    // the -1 offset of a case that expects no request.
    int Records = -1;
    qint64 Offset = -1;
};

// Unpacks the pair and clears the queue, so the next call sees only what was queued since. Any
// queue size other than two counts as no window and leaves the queue as it is.
TQueuedWindow TakeWindow(F &Form)
{
    TQueuedWindow W;
    if (Form.CommandQueue.size() != 2)
        return W;
    // The bytes are hexadecimal text. Byte 9 is the record count and bytes 11 to 14 are the
    // offset, high byte first: 00,00,02,8D joins to 0000028D, which is 653.
    const QStringList Bytes = Form.CommandQueue.at(0).split(QLatin1Char(','));
    EXPECT_EQ(Form.CommandQueue.at(1), "01,03,60,00,00,7C");
    W.Records = Bytes.at(9).toInt(nullptr, 16);
    W.Offset = (Bytes.at(11) + Bytes.at(12) + Bytes.at(13) + Bytes.at(14)).toLongLong(nullptr, 16);
    Form.CommandQueue.clear();
    return W;
}

// Plays the reader page for a log: each window arrives as asked, its status block follows, and
// the page continues while the range goes on. Returns the windows requested.
QVector<TQueuedWindow> ReadAll(F &Form, int Log, int RecordSize, qint64 First, qint64 Last)
{
    Form.DataLogRecordSize[Log] = RecordSize;
    // Offsets start at 0, so a log whose last offset is Last holds Last + 1 records.
    Form.DataLogUsedRecords[Log] = Last + 1;
    EXPECT_TRUE(Form.StartDataLogReading(Log, First, Last));
    QVector<TQueuedWindow> Windows;
    // The loop ends when a pass leaves no pair in the queue. The limit of 100 windows stops a
    // reading that never reaches its end from hanging the test.
    for (TQueuedWindow W = TakeWindow(Form); W.Records > 0 && Windows.size() < 100;
         W = TakeWindow(Form)) {
        Windows << W;
        // These four fields stand in for the meter's answer, which is not decoded here. They must
        // be set before DataLogRangeContinues and ContinueDataLogReading, because the next window
        // starts where this one ended.
        Form.DataLogWindowRecords[Log] = W.Records;
        Form.DataLogNextOffset[Log] = W.Offset;
        Form.DataLogWindowOffset = W.Offset;
        Form.DataLogWindowSize = W.Records;
        if (Form.DataLogRangeContinues(W.Offset, W.Records))
            Form.ContinueDataLogReading(Log, Form.DataLogWindowCount[Log]);
        else
            Form.EndDataLogReading(Log);
    }
    return Windows;
}

// Writes each window as offset+count, so 654+1 is one record at offset 654. A whole reading can
// then be compared as one string.
QString Offsets(const QVector<TQueuedWindow> &Windows)
{
    QStringList Texts;
    for (const TQueuedWindow &W : Windows)
        Texts << QStringLiteral("%1+%2").arg(W.Offset).arg(W.Records);
    return Texts.join(QLatin1Char(' '));
}

// The test framework builds a new fixture for each test, so every test starts with its own form
// and an empty reading state.
class VarnikDataLogReader : public ::testing::Test
{
protected:
    std::unique_ptr<F> Form{F::New(DefaultContext(), imB)};
};

}  // namespace

// A window holds as many whole records as fit in 240 bytes, but at least one, and is cut at the
// sector end and at the last offset of the range. The read fetches 0x7C = 124 registers; 4 are the
// header, which leaves 120 registers or 240 bytes for records.
TEST_F(VarnikDataLogReader, WindowSizesAtTheRangeAndSectorEdges)
{
    struct Case
    {
        const char *Name;
        int RecordSize;
        // Last is inclusive: with Last 45 and a window at 40, offsets 40 to 45 give 6 records
        // rather than 10.
        qint64 Last, WindowOffset;
        // Window number 1 moves on by the previous record count, so 654 with 1 record leads to
        // 655.
        int PreviousRecords, WindowNumber;
        qint64 Offset;   // -1: nothing requested
        int Records;
    };
    // No record crosses a sector end. The sector cases fit 65536 bytes: 655 records of 100 bytes
    // take 65500, so 654 is the last offset of the first sector, and 2520 records of 26 bytes take
    // 65520, so 2519 is. From 2518 only 2 records remain, although 9 would fit in the window.
    const Case Cases[] = {
        {"24-byte records: 10 a window", 24, 1000, 0, 0, 0, 0, 10},
        {"240-byte records: 1 a window", 240, 1000, 5, 0, 0, 5, 1},
        {"a record over 240 bytes still reads 1", 300, 1000, 5, 0, 0, 5, 1},
        {"100 bytes: 653 keeps 653 and 654", 100, 10000, 653, 0, 0, 653, 2},
        {"100 bytes: 654 is the sector's last", 100, 10000, 654, 0, 0, 654, 1},
        {"100 bytes: the next sector starts at 655", 100, 10000, 654, 1, 1, 655, 2},
        {"26 bytes: cut at the sector end 2519", 26, 10000, 2518, 0, 0, 2518, 2},
        {"the range cuts the window", 24, 45, 40, 0, 0, 40, 6},
        {"a window ending at the last offset", 24, 49, 40, 0, 0, 40, 10},
        {"nothing after the last offset", 24, 49, 40, 10, 1, -1, 0},
        {"the last offset alone is still read", 28, 16, 8, 8, 1, 16, 1},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Name);
        Form->CommandQueue.clear();
        Form->DataLogRecordSize[0] = C.RecordSize;
        Form->DataLogLastOffset = C.Last;
        Form->DataLogWindowOffset = C.WindowOffset;
        Form->DataLogWindowRecords[0] = C.PreviousRecords;
        // A value no request can produce, so the check below can tell that the field was left
        // alone when the range is exhausted.
        Form->DataLogRequestedOffset[0] = -1;
        Form->RequestDataLogWindow(0, C.WindowNumber);
        const TQueuedWindow W = TakeWindow(*Form);
        EXPECT_EQ(W.Offset, C.Offset);
        if (C.Offset < 0) {
            EXPECT_EQ(Form->DataLogRequestedOffset[0], -1);
            continue;
        }
        EXPECT_EQ(W.Records, C.Records);
        // A request also records what it asked for. The next window is computed from these fields,
        // so they must agree with the command that was queued.
        EXPECT_EQ(Form->DataLogRequestedOffset[0], C.Offset);
        EXPECT_EQ(Form->DataLogWindowRecords[0], C.Records);
        EXPECT_EQ(Form->DataLogWindowOffset, C.Offset);
        EXPECT_EQ(Form->DataLogWindowSize, C.Records);
    }
}

// Pins the exact bytes for two logs. The log index is the first data byte, and both logs share one
// read at 0x6000, so each read must directly follow its own control or it would fetch the wrong
// window.
TEST_F(VarnikDataLogReader, WindowControlTextsPerLog)
{
    Form->DataLogRecordSize = {100, 100, 100};
    Form->DataLogLastOffset = 100000;
    Form->DataLogWindowOffset = 653;
    Form->RequestDataLogWindow(0, 0);
    // An offset above 0xFFFF shows that the upper half reaches the command too: 00,01,23,45.
    Form->DataLogWindowOffset = 0x12345;
    Form->RequestDataLogWindow(2, 0);
    const QStringList Expected = {"01,10,60,00,00,04,08,00,00,02,00,00,00,02,8D",
                                  "01,03,60,00,00,7C",
                                  "01,10,60,00,00,04,08,02,00,02,00,00,01,23,45",
                                  "01,03,60,00,00,7C"};
    EXPECT_EQ(Form->CommandQueue, Expected);
}

// Whole readings, where each window depends on the one before. With 28-byte records 8 fit in 240
// bytes, so 0 to 16 ends in a window of one. With 100-byte records the single record at 654 closes
// the sector, and pairs resume at 655.
TEST_F(VarnikDataLogReader, ReadingsWindowByWindowIncludeTheLastOffset)
{
    EXPECT_EQ(Offsets(ReadAll(*Form, 0, 24, 0, 49)), "0+10 10+10 20+10 30+10 40+10");
    EXPECT_EQ(Offsets(ReadAll(*Form, 1, 28, 0, 16)), "0+8 8+8 16+1");
    EXPECT_EQ(Offsets(ReadAll(*Form, 2, 100, 650, 660)), "650+2 652+2 654+1 655+2 657+2 659+2");
    // First equal to Last is a valid range of one record.
    EXPECT_EQ(Offsets(ReadAll(*Form, 0, 24, 7, 7)), "7+1");
    EXPECT_FALSE(Form->DataLogReading[0]);
}

TEST_F(VarnikDataLogReader, AStoppedLogRequestsNothing)
{
    Form->DataLogRecordSize[0] = 24;
    Form->DataLogUsedRecords[0] = 100;
    ASSERT_TRUE(Form->StartDataLogReading(0, 0, 99));
    EXPECT_EQ(TakeWindow(*Form).Records, 10);
    // Set after the first window was queued, so this is a stop in the middle of a reading. Both
    // ways to the next window, continuing and requesting directly, must then do nothing.
    Form->DataLogStopped = {true, true, true};
    Form->DataLogWindowRecords[0] = 10;
    Form->ContinueDataLog1Reading(0);
    Form->RequestDataLogWindow(0, 1);
    EXPECT_TRUE(Form->CommandQueue.isEmpty());
    EXPECT_EQ(Form->DataLogWindowCount[0], 0);
    // Still the 10 of the first window: a refused request must not overwrite the state of the last
    // one.
    EXPECT_EQ(Form->DataLogWindowSize, 10);
}

// A new form has record size 0, which would make the records-per-window division meaningless. The
// start is refused before anything is queued, and the message counts logs from 1, so index 1 is
// Data Log 2.
TEST_F(VarnikDataLogReader, ARecordSizeOfZeroDoesNotStart)
{
    // The prompt script must exist before the call, since this message is shown inside
    // StartDataLogReading. Messages about failed readings come later, from the event loop.
    ScriptedPrompt Prompts;
    Prompts.reply(PromptOK);
    EXPECT_FALSE(Form->StartDataLogReading(1, 0, 49));
    EXPECT_EQ(Prompts.texts(), QStringList{"The record size of Data Log 2 is 0, so its records "
                                           "cannot be read. Please set Data Log 2 Settings "
                                           "again."});
    EXPECT_TRUE(Form->CommandQueue.isEmpty());
    EXPECT_FALSE(Form->DataLogReading[1]);
}

TEST_F(VarnikDataLogReader, AWindowGivenUpEndsTheReadingWithAMessage)
{
    Form->DataLogRecordSize[0] = 24;
    Form->DataLogUsedRecords[0] = 50;
    int Failed = -1;
    QString Reason;
    // The callback gets the log index from 0 and the bare reason; the message shown to the user
    // adds the log number counted from 1.
    Form->OnDataLogReadingEnded = [&](int Log, const QString &Why) {
        Failed = Log;
        Reason = Why;
    };
    ASSERT_TRUE(Form->StartDataLogReading(0, 0, 49));
    QString Query;
    Form->NextDisplayQuery(Query);   // the control is acknowledged
    // Acknowledges the 4 registers written at 0x6000. This takes the control off the queue, so
    // that the failures below hit the window read and not the control.
    Form->HandleWriteRegisters(0x6000, 4);
    Form->AfterResponse();
    for (int Try = 0; Try < 4; ++Try) {   // the read fails, three retries fail too
        Form->NextDisplayQuery(Query);
        EXPECT_EQ(Query, "01,03,60,00,00,7C");
        Form->HandleResponseError(true);
        Form->AfterResponse();
        // The reading survives the first three failures and ends on the fourth.
        EXPECT_EQ(Form->DataLogReading[0], Try < 3);
    }
    EXPECT_EQ(Failed, 0);
    EXPECT_EQ(Reason, "the meter does not answer");
    EXPECT_TRUE(Form->CommandQueue.isEmpty());
    ScriptedPrompt Prompts;
    Prompts.reply(PromptOK);
    // The message is posted rather than shown at once, so the script can be set up after the
    // failure and the message appears only when events are processed.
    QCoreApplication::processEvents();
    EXPECT_EQ(Prompts.texts(),
              QStringList{"Reading Data Log 1 failed: the meter does not answer."});
    EXPECT_EQ(Prompts.asked().at(0).caption, "Error");
}

// A control given up ends its reading and drops its window read unsent; the meter is then in
// Failure, so the other read it held (the program's own) fails at once too, without a word.
TEST_F(VarnikDataLogReader, AControlGivenUpDropsItsWindowRead)
{
    Form->DataLogRecordSize[2] = 24;
    Form->DataLogUsedRecords[2] = 50;
    ASSERT_TRUE(Form->StartDataLogReading(2, 0, 49));
    // An unrelated read behind the pair, to show what happens to the rest of the queue once the
    // meter is given up.
    Form->CommandQueue << QStringLiteral("01,03,11,00,00,02");
    QString Query;
    for (int Try = 0; Try < 4; ++Try) {
        Form->NextDisplayQuery(Query);
        // Log index 2 and 0x0A = 10 records. Seeing the control on all four tries proves that the
        // window read behind it was not sent.
        EXPECT_TRUE(Query.startsWith("01,10,60,00,00,04,08,02,00,0A")) << Query.toStdString();
        Form->HandleResponseError(true);
        Form->AfterResponse();
    }
    EXPECT_TRUE(Form->CommandQueue.isEmpty());
    EXPECT_FALSE(Form->DataLogReading[2]);
    ScriptedPrompt Prompts;
    Prompts.setDefault(PromptOK);
    QCoreApplication::processEvents();
    EXPECT_EQ(Prompts.texts(),
              (QStringList{"Reading Data Log 3 failed: the meter does not answer."}));
}

// Another request given up is not the reading's: it is not what ends it, but the meter is then
// in Failure and the reading's own requests fail unsent, which ends it with its one message.
TEST_F(VarnikDataLogReader, AnotherRequestGivenUpEndsAReadingOnlyThroughItsOwnRequests)
{
    Form->DataLogRecordSize[2] = 24;
    Form->DataLogUsedRecords[2] = 50;
    ASSERT_TRUE(Form->StartDataLogReading(2, 0, 49));
    // False means the command belongs to no reading. The call alone leaves the reading and its
    // queued pair untouched.
    EXPECT_FALSE(Form->CommandGivenUp(QStringLiteral("01,03,11,00,00,02")));
    EXPECT_TRUE(Form->DataLogReading[2]);
    EXPECT_EQ(Form->CommandQueue.size(), 2);   // the control and its read
    // Placed in front of the control, so this request is the one that uses up the retries while
    // the reading's own pair waits.
    Form->CommandQueue.prepend(QStringLiteral("01,03,11,00,00,02"));
    QString Query;
    for (int Try = 0; Try < 4; ++Try) {
        Form->NextDisplayQuery(Query);
        EXPECT_EQ(Query, QStringLiteral("01,03,11,00,00,02"));
        Form->HandleResponseError(true);
        Form->AfterResponse();
    }
    EXPECT_FALSE(Form->DataLogReading[2]);
    EXPECT_TRUE(Form->CommandQueue.isEmpty());
    ScriptedPrompt Prompts;
    Prompts.setDefault(PromptOK);
    QCoreApplication::processEvents();
    EXPECT_EQ(Prompts.texts(),
              QStringList{"Reading Data Log 3 failed: the meter does not answer."});
}

// The status block read after a window is what continues a reading: given up, it ends the
// reading of its log, and only when that reading waits for it.
TEST_F(VarnikDataLogReader, AStatusReadGivenUpEndsTheReadingThatWaitsForIt)
{
    struct Case
    {
        const char *Name;
        const char *Status;
        bool Pending;
        bool Ends;
    };
    const Case Cases[] = {{"its own, awaited", "01,03,62,00,00,0C", true, true},
                          {"its own, not awaited", "01,03,62,00,00,0C", false, false},
                          {"another log's", "01,03,61,00,00,0C", true, false}};
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Name);
        std::unique_ptr<F> Fresh(F::New(DefaultContext(), imB));
        // Each case needs a form without an ended reading or leftover messages. After the swap
        // Fresh owns the previous form and destroys it at the end of the pass.
        Form.swap(Fresh);
        Form->DataLogRecordSize[1] = 24;
        Form->DataLogUsedRecords[1] = 50;
        ASSERT_TRUE(Form->StartDataLogReading(1, 0, 49));
        // Assigning the list replaces the control and read queued by the start, as if that window
        // had already been answered.
        Form->CommandQueue = {QLatin1String(C.Status)};   // the window came; the page asks
        Form->DataLogStatusPending[1] = C.Pending;
        ScriptedPrompt Prompts;
        if (C.Ends)
            Prompts.reply(PromptOK);
        // The request alone, not the Failure it brings (which ends any reading still running).
        EXPECT_TRUE(Form->CommandGivenUp(QLatin1String(C.Status)));
        QCoreApplication::processEvents();
        EXPECT_EQ(Form->DataLogReading[1], !C.Ends);
        EXPECT_EQ(Prompts.texts(),
                  C.Ends ? QStringList{"Reading Data Log 2 failed: the meter does not answer."}
                         : QStringList());
    }
}

// A status read the reading waits for that is the page's own read too is kept while the meter
// is given up, not failed: the reading still ends as the meter is given up (here by a logging
// read), told once, and its status read is dropped, so nothing of it goes out once the meter
// answers again.
TEST_F(VarnikDataLogReader, AReadingWaitingForThePagesOwnStatusReadEndsWhenTheMeterIsGivenUp)
{
    Form->DataLogRecordSize[0] = 24;
    Form->DataLogUsedRecords[0] = 50;
    ASSERT_TRUE(Form->StartDataLogReading(0, 0, 49));
    const QString Status = QStringLiteral("01,03,61,00,00,0C");
    Form->CommandQueue = {Status};   // the window came; the status read waits
    Form->DataLogStatusPending[0] = true;
    // Marks the status read as one the page also makes on its own, the kind that is kept in the
    // queue while the meter is given up.
    Form->PageEntryReads.insert(Status);
    // The failing request comes from the priority queue through NextLogQuery, so neither the
    // reading nor its status read is ever sent here.
    Form->PriorityQueue << QStringLiteral("01,03,40,00,00,02");
    ScriptedPrompt Prompts;
    Prompts.setDefault(PromptOK);
    QString Query;
    // Stops as soon as the meter is given up; the limit of four keeps the test finite if that
    // never happens, and the assertion after the loop then reports it.
    for (int Try = 0; Try < 4 && !Form->GivenUp(); ++Try) {
        ASSERT_TRUE(Form->NextLogQuery(Query));
        EXPECT_EQ(Query, "01,03,40,00,00,02");
        Form->HandleResponseError(true);
        Form->AfterResponse();
    }
    ASSERT_TRUE(Form->GivenUp());
    EXPECT_FALSE(Form->DataLogReading[0]);
    EXPECT_FALSE(Form->CommandQueue.contains(Status));
    QCoreApplication::processEvents();
    EXPECT_EQ(Prompts.texts(), QStringList{"Reading Data Log 1 failed: the meter does not answer."});
}

// The address selects type, scale and unit. Two registers form a float or an integer, high word
// first: 0x4248,0x0000 is 50.0 and 0x0001,0x0002 is 65538. An address without a format gives an
// empty text.
TEST_F(VarnikDataLogReader, LoggedValueTextsByAddress)
{
    Form->FirmwareText = QStringLiteral("3.01");
    struct Case
    {
        quint16 Address, First, Second;
        int EnergyKind, OutputType;
        const char *Text;
    };
    // Energy counts depend on EnergyReadingKind: 0x3039 = 12345 reads 12.345 with kind 1 and
    // 1234.5 with kind 0. Signed values are two's complement, so 0xFFFFFFF6 is -10 and reads -1.0
    // kWh, and 0xFF9C is -100 and reads -10.0 degrees, while 0xFFFF at 0x4388 stays unsigned as
    // 65535.
    const Case Cases[] = {
        {0x4000, 0x4248, 0x0000, 0, 0, "50.00 Hz"},
        {0x4001, 0x4248, 0x0000, 0, 0, "50.00 Hz"},   // the pair of the frequency
        {0x4002, 0x4366, 0x8000, 0, 0, "230.50 V"},
        {0x4605, 0x40A0, 0x0000, 0, 0, "5.0000 A"},
        {0x4047, 0x447A, 0x0000, 0, 0, "1.00000 kVA"},
        {0x4058, 0x0000, 0x3039, 1, 0, "12.345 kVAh"},
        {0x4058, 0x0000, 0x3039, 0, 0, "1234.5 kVAh"},
        {0x4048, 0xFFFF, 0xFFF6, 0, 0, "-1.0 kWh"},
        {0x462C, 0x0000, 0x3039, 1, 0, "12.345 kvarh"},
        {0x405A, 250, 0, 0, 0, "2.50 %"},
        {0x45BF, 1234, 0, 0, 0, "12.34 %"},
        {0x4082, 1414, 0, 0, 0, "1.414"},
        {0x412A, 25, 0, 0, 0, "2.5"},
        {0x4294, 0xFB2E, 0, 0, 0, "-1.2"},
        {0x42A0, 0xFF9C, 0, 0, 0, "-10.0 \u00B0"},
        {0x4349, 0x0001, 0x0002, 0, 0, "65538"},
        {0x4388, 0xFFFF, 0, 0, 0, "65535"},
        {0x4389, 0x4140, 0x0000, 0, 1, "12.000 mA"},
        {0x4389, 0x4140, 0x0000, 0, 2, "12.000 V"},
        {0x4398, 0x4140, 0x0000, 0, 2, ""},
        {0x4200, 1, 2, 0, 0, ""},
        {0x0000, 1, 2, 0, 0, ""},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Text);
        Form->EnergyReadingKind = C.EnergyKind;
        // The analog output type picks the unit for address 0x4389: 1 gives mA and 2 gives V for
        // the same float.
        Form->IOModulesState[0].AOType = quint16(C.OutputType);
        EXPECT_EQ(Form->FormatDataLogValue(C.Address, C.First, C.Second), QString::fromUtf8(C.Text))
            << std::hex << C.Address;
    }
}

// An entry is formatted only when its name fits its address. "4002: Volts BN" does not, so it
// leaves an empty cell and uses up no registers: the next two, 0x0000 and 0x3039, go to Ep_imp and
// read 1234.5 kWh.
TEST_F(VarnikDataLogReader, RecordRowsSkipEntriesOfOtherNames)
{
    TVarnikDataLogRecord Record;
    Record.Number = 1017;
    // Each stamp register packs two bytes: 0x1803 is year 24 and month 3, 0x090A is day 9 and hour
    // 10, 0x1E05 is minute 30 and second 5.
    Record.Stamp[0] = 0x1803;
    Record.Stamp[1] = 0x090A;
    Record.Stamp[2] = 0x1E05;
    Record.Values = {0x4248, 0x0000, 0x0000, 0x3039, 0};
    const QStringList List = {"4000: Frequency", "4002: Volts BN", "4048: Ep_imp", "9999: None"};
    const QStringList Row = Form->DataLogRecordTexts(Record, List);
    EXPECT_EQ(Row, (QStringList{"1017", "2024-03-09 10:30:05", "50.00 Hz", "", "1234.5 kWh", ""}));
    EXPECT_EQ(F::DataLogGridTitles(List),
              (QStringList{"No.", "Time Stamp", "Frequency", "Volts BN", "Ep_imp", "None"}));

    // Entries past the 114th stay empty.
    const QStringList Long(115, QStringLiteral("4062: Harmonic V A 2nd"));
    // 116 registers are more than the 115 entries need, so the empty last cell comes from the
    // entry limit and not from missing data.
    Record.Values = QVector<quint16>(116, 100);
    const QStringList LongRow = Form->DataLogRecordTexts(Record, Long);
    // Number and time stamp take the first two cells, so the 114th entry is at index 115 and the
    // 115th at 116.
    ASSERT_EQ(LongRow.size(), 117);
    EXPECT_EQ(LongRow.at(115), "1.00 %");
    EXPECT_EQ(LongRow.at(116), "");
}

TEST(VarnikDataLogWindow, HeaderAndRecords)
{
    // The header is four registers: log index in the high byte of the first, record count and
    // status in the second, and the first offset in the last two, high word first, here 0x10002.
    QVector<quint16> Values = {0x0100, 0x02BB, 0x0001, 0x0002};
    // One record is 8 registers, the size given to Decode: two for the number, three for the stamp
    // and three values.
    Values += {0, 7, 0x1803, 0x090A, 0x1E05, 11, 12, 0};
    Values += {0, 8, 0x1803, 0x090A, 0x1E06, 21, 22, 0};
    // Pads to the full length of a window read. The header's count of 2 decides how many records
    // are decoded, so the zeros do not become records.
    Values.resize(124);
    const TVarnikDataLogWindow W = TVarnikDataLogWindow::Decode(Values, 8);
    EXPECT_EQ(W.LogIndex, 1);
    EXPECT_EQ(W.RecordCount, 2);
    EXPECT_EQ(W.Status, TVarnikDataLogWindow::StatusReady);
    EXPECT_EQ(W.FirstOffset, 0x10002u);
    ASSERT_EQ(W.Records.size(), 2);
    EXPECT_EQ(W.Records.at(1).Number, 8u);
    EXPECT_EQ(W.Records.at(1).Stamp[2], 0x1E06);
    EXPECT_EQ(W.Records.at(1).Values, (QVector<quint16>{21, 22, 0}));
    // The header still claims two records, but no registers follow it, so none may be decoded.
    EXPECT_TRUE(TVarnikDataLogWindow::Decode(Values.mid(0, 4), 8).Records.isEmpty());
    // The same status counts as an error or not depending on the second argument.
    EXPECT_TRUE(TVarnikDataLogWindow::SettingError(0xC2, 1));
    EXPECT_FALSE(TVarnikDataLogWindow::SettingError(0xC2, 0));
    EXPECT_FALSE(TVarnikDataLogWindow::SettingError(TVarnikDataLogWindow::StatusReady, 0));
}

// Keeps the number and drops the unit and the spaces around it. The e in 1.5e3 is part of the
// number and not the start of a unit. A text such as ON comes out empty, while a lone L is kept.
TEST(VarnikDataLogExportText, StripUnitSuffix)
{
    const char *Cases[][2] = {{"230.5 V", "230.5"}, {"12.3 %", "12.3"}, {"ON", ""}, {"L", "L"},
                              {"  -10.0 \u00B0 ", "-10.0"}, {"65538", "65538"}, {"", ""},
                              {"1.5e3 x", "1.5e3"}};
    for (const auto &C : Cases)
        EXPECT_EQ(F::StripUnitSuffix(QString::fromUtf8(C[0])), QString::fromUtf8(C[1])) << C[0];
}
