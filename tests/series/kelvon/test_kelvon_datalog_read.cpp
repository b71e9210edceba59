// The Kelvon data-log read as a pure state machine: scripted layout and window answers, the
// requests and rows each gives, and the start rules and remaining-time estimate.
#include "series/kelvon/KelvonDataLogRead.h"

#include <gtest/gtest.h>

namespace {

using TRead = TKelvonDataLogRead;

// A window answer: first record K, records per read E, status n, then the given record words.
QVector<quint16> KelvonWindowAnswer(quint32 K, int E, int N, const QVector<quint16> &Records = {})
{
    // The first four words are a header: word 1 and word 2 the record number, high word first, and
    // word 3 the records per read in the high byte with the status in the low byte. For 8 and 8
    // that is 0x0808.
    QVector<quint16> Words = {0, quint16(K >> 16), quint16(K & 0xFFFF), quint16(E << 8 | N)};
    Words += Records;
    // The answer is padded with zeros to its full length, because the meter's block has a fixed
    // size however few records it holds.
    Words.resize(TRead::WindowWords);
    return Words;
}

// Records of the counter channel: time 2024-05-06 07:08:s with s the record's index, and the
// count 1000 + the record number.
QVector<quint16> KelvonCounterRecords(quint32 K, int Count)
{
    // Every record takes five words: three of time, then the count as a high word of 0 and a low
    // word. Record 101 therefore reads 1101, which lets the tests tie a value to its record.
    QVector<quint16> Words;
    for (int I = 0; I < Count; ++I)
        Words << 0x1805 << 0x0607 << quint16(0x0800 | I) << 0 << quint16(1000 + K + I);
    return Words;
}

// A layout answer naming Registers.
QVector<quint16> KelvonLayoutAnswer(const QVector<quint16> &Registers)
{
    // Eleven words come before the register list, and the last of them holds how many registers
    // follow. Places after the named registers are filled with 0xFFFF.
    QVector<quint16> Words(11, 0);
    Words[10] = quint16(Registers.size());
    Words += Registers;
    Words.resize(TRead::LayoutWords, 0xFFFF);
    return Words;
}

// A read of Mode from Start with RecordsPerRead, the log ending at Last, waiting for its layout.
TRead KelvonStartedRead(int Mode, qint64 Start, int RecordsPerRead, qint64 Last = 5000)
{
    // The records per read must be set before StartRead, which sends nothing while they are 0.
    // Last goes in both as a field and as an argument, so the two agree.
    TRead Read;
    Read.RecordsPerRead = RecordsPerRead;
    Read.FirstRecordNo = 1;
    Read.LastRecordNo = Last;
    Read.StartRead(Mode, Start, Last);
    return Read;
}

// The same read laid out on the counter channel.
TRead KelvonReadFrom(int Mode, qint64 Start, int RecordsPerRead, qint64 Last = 5000)
{
    TRead Read = KelvonStartedRead(Mode, Start, RecordsPerRead, Last);
    // The layout answer has to come before the windows, since it tells how many words a record
    // has. The two registers make one counter column.
    Read.Layout(KelvonLayoutAnswer({0x020A, 0x020B}));
    return Read;
}

// The window write for record 101: four registers at 0x0600 in eight bytes. 0x65 is 101, and the
// closing 08,00 is 8 records per read with an empty low byte.
const QString KelvonWrite101 = QStringLiteral("01,10,06,00,00,04,08,00,00,00,00,00,65,08,00");

}  // namespace

TEST(KelvonDataLogRead, StartQueuesLayoutWindowWriteAndRead)
{
    TRead Read;
    Read.RecordsPerRead = 8;
    Read.LastRecordNo = 5000;
    const TKelvonDataLogStep Step = Read.StartRead(TRead::rmRead1000, 101, 5000);
    EXPECT_TRUE(Read.DataLogReading);
    // The order matters: the layout is needed to decode records, and the window must be set to the
    // start record before it is read. 0x25 is 37 words of layout and 0x7C is 124 words of window.
    EXPECT_EQ(Step.Requests, QStringList({"01,03,05,00,00,25", KelvonWrite101, "01,03,06,00,00,7C"}));
    EXPECT_EQ(Step.StartEdit, 101);
    EXPECT_EQ(Read.NextRecordNo, 101);
    EXPECT_EQ(Read.ReadStartRecordNo, 101);
}

TEST(KelvonDataLogRead, LayoutGivesTheHeaderAndAtMost26Registers)
{
    TRead Read = KelvonStartedRead(TRead::rmRead1000, 1, 8);
    // Four registers give two columns, because each quantity takes a pair of registers. The record
    // number and the time come before them.
    const TKelvonDataLogStep Step = Read.Layout(KelvonLayoutAnswer({0x0200, 0x0201, 0x0300, 0x0301}));
    EXPECT_EQ(Step.Header, QStringList({"Record Number", "Time", "Voltage (V)", "E_imp (kWh)"}));
    QVector<quint16> Many(30, 0x0200);
    Many.resize(TRead::LayoutWords - 11);
    QVector<quint16> Words(11, 0);
    // The count claims 40 registers, but after the 11 leading words only 26 places are left in the
    // block, so the list must stop at 26.
    Words[10] = 40;
    Words += Many;
    TRead Long = KelvonStartedRead(TRead::rmRead1000, 1, 8);
    Long.Layout(Words);
    EXPECT_EQ(Long.LoggedRegisters.size(), 26);
}

// Another answer of the layout block during the read (the read-back of a settings write) leaves
// the grid and the channels as the read's own layout gave them.
TEST(KelvonDataLogRead, ALaterLayoutAnswerKeepsTheGrid)
{
    TRead Read = KelvonReadFrom(TRead::rmRead1000, 101, 8);
    // One window is taken first, so the later layout arrives in the middle of a read with rows
    // already in the grid.
    Read.Window(KelvonWindowAnswer(101, 8, 8, KelvonCounterRecords(101, 8)), 425);
    const TKelvonDataLogStep Later = Read.Layout(KelvonLayoutAnswer({0x0200, 0x0201, 0x0300, 0x0301}));
    EXPECT_TRUE(Later.Header.isEmpty());
    EXPECT_TRUE(Later.Requests.isEmpty());
    EXPECT_EQ(Read.LoggedRegisters, QVector<quint16>({0x020A, 0x020B}));
    // If the second layout had been taken over, records would have seven words and different
    // columns. The value 1109 shows that record 109 is still decoded as a counter.
    const TKelvonDataLogStep Next = Read.Window(KelvonWindowAnswer(109, 8, 8, KelvonCounterRecords(109, 8)), 425);
    ASSERT_EQ(Next.Rows.size(), 8);
    EXPECT_EQ(Next.Rows.first().Values, QStringList({"1109"}));
}

TEST(KelvonDataLogRead, FirstAnswerFillsRowsAndLeadsOn)
{
    TRead Read = KelvonReadFrom(TRead::rmRead1000, 101, 8);
    // A good answer moves the read on by its 8 records and queues only the next window read. The
    // window write is not repeated.
    const TKelvonDataLogStep Step = Read.Window(KelvonWindowAnswer(101, 8, 8, KelvonCounterRecords(101, 8)), 425);
    ASSERT_EQ(Step.Rows.size(), 8);
    EXPECT_EQ(Step.Rows.first().RecordNo, 101);
    EXPECT_EQ(Step.Rows.first().Time, QStringLiteral("2024-05-06 07:08:00"));
    EXPECT_EQ(Step.Rows.first().Values, QStringList({"1101"}));
    EXPECT_EQ(Step.Rows.last().RecordNo, 108);
    EXPECT_EQ(Step.Description, QStringLiteral("(101~108)"));
    EXPECT_EQ(Step.StartEdit, 109);
    // 8 of 1000 records is 0.8 percent, which shows as 1 and not as 0.
    EXPECT_EQ(Step.Progress, 1);
    EXPECT_EQ(Step.Remaining, QStringLiteral("Remaining 00:00:53"));   // 992 / 8 * 425 ms
    EXPECT_EQ(Step.Requests, QStringList({"01,03,06,00,00,7C"}));
    EXPECT_FALSE(Step.Ended);
    EXPECT_TRUE(Read.DataLogReading);
}

TEST(KelvonDataLogRead, AnswersThatAddNoRowRequestTheWindowAgain)
{
    struct
    {
        const char *Name;
        quint32 K;
        int E;
        int N;
        qint64 Next;
        QString Write;
    } Cases[] = {
        {"skip 255", 101, 8, 255, 102, "01,10,06,00,00,04,08,00,00,00,00,00,66,08,00"},
        {"another start", 99, 8, 8, 101, KelvonWrite101},
        {"another records per read", 101, 4, 4, 101, KelvonWrite101},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TRead Read = KelvonReadFrom(TRead::rmRead1000, 101, 8);
        const TKelvonDataLogStep Step =
            Read.Window(KelvonWindowAnswer(Case.K, Case.E, Case.N, KelvonCounterRecords(Case.K, 8)), 425);
        // The answers do carry record words, so the empty list shows that a mismatch or a skip is
        // noticed before records are used.
        EXPECT_TRUE(Step.Rows.isEmpty());
        EXPECT_EQ(Step.Requests, QStringList({Case.Write, "01,03,06,00,00,7C"}));
        EXPECT_EQ(Read.NextRecordNo, Case.Next);
        EXPECT_FALSE(Step.Ended);
        EXPECT_TRUE(Read.DataLogReading);
    }
}

TEST(KelvonDataLogRead, StatusesThatEndTheReadWithAMessage)
{
    struct
    {
        // With 8 records per read, a status of 9 is more than an answer may hold, so it is as
        // undefined as 252. 253 and 254 have messages of their own, and 255 is missing here
        // because it does not end the read.
        int N;
        const char *Message;
        const char *Caption;
        PromptIcon Icon;
    } Cases[] = {
        {9, "Undefined status. Please try again!", "Error", PromptIcon::Error},
        {252, "Undefined status. Please try again!", "Error", PromptIcon::Error},
        {253, "Invalid start record number. Please try again!", "Prompt", PromptIcon::Information},
        {254, "The data log is being erased. Please try again later!", "Prompt", PromptIcon::Information},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.N);
        TRead Read = KelvonReadFrom(TRead::rmRead1000, 101, 8);
        const TKelvonDataLogStep Step = Read.Window(KelvonWindowAnswer(101, 8, Case.N), 425);
        EXPECT_TRUE(Step.Ended);
        EXPECT_FALSE(Read.DataLogReading);
        EXPECT_EQ(Step.Message, QLatin1String(Case.Message));
        EXPECT_EQ(Step.Caption, QLatin1String(Case.Caption));
        EXPECT_EQ(Step.Icon, Case.Icon);
        // No request may be left over, or the poller would go on asking for a read that has ended.
        EXPECT_TRUE(Step.Requests.isEmpty());
        EXPECT_TRUE(Step.Rows.isEmpty());
    }
}

TEST(KelvonDataLogRead, NoRecordsEndsAtFullProgress)
{
    TRead Read = KelvonReadFrom(TRead::rmRead1000, 101, 8);
    // A status of 0 means there is nothing more to read. That is a normal end, so the progress
    // goes to 100 and no message is given, even though no row came in.
    const TKelvonDataLogStep Step = Read.Window(KelvonWindowAnswer(101, 8, 0), 425);
    EXPECT_TRUE(Step.Ended);
    EXPECT_FALSE(Read.DataLogReading);
    EXPECT_EQ(Step.Progress, 100);
    EXPECT_EQ(Step.Remaining, QStringLiteral("Remaining 00:00:00"));
    EXPECT_TRUE(Step.Message.isEmpty());
}

TEST(KelvonDataLogRead, ReachingTheLastRecordQueuesTheStatusRead)
{
    // The log ends at 104, well short of the 1000 records wanted, so the records run out before
    // the target does.
    TRead Read = KelvonReadFrom(TRead::rmRead1000, 101, 8, 104);
    const TKelvonDataLogStep Step = Read.Window(KelvonWindowAnswer(101, 8, 4, KelvonCounterRecords(101, 4)), 300);
    EXPECT_EQ(Step.Rows.size(), 4);
    // The status block is asked for ahead of the next window, and the read stays open at the end
    // of the log.
    EXPECT_EQ(Step.Requests, QStringList({"01,03,07,00,00,10", "01,03,06,00,00,7C"}));
    EXPECT_EQ(Step.Progress, 100);   // 4 of the 4 records up to the last
    EXPECT_FALSE(Step.Ended);
}

TEST(KelvonDataLogRead, TheLastWantedRecordEndsTheRead)
{
    // Newest 50 of 30: records 1..50 wanted; an answer reaching past 50 adds only 49 and 50.
    TRead Read = KelvonReadFrom(TRead::rmNewest50, 0, 8, 30);
    EXPECT_EQ(Read.ReadStartRecordNo, 1);
    // Setting the next record by hand stands in for the answers that would have brought records 1
    // to 48.
    Read.NextRecordNo = 49;
    const TKelvonDataLogStep Step = Read.Window(KelvonWindowAnswer(49, 8, 8, KelvonCounterRecords(49, 8)), 425);
    ASSERT_EQ(Step.Rows.size(), 2);
    EXPECT_EQ(Step.Rows.last().RecordNo, 50);
    EXPECT_TRUE(Step.Ended);
    // The range runs from the first record of the whole read and not from the first one of this
    // answer.
    EXPECT_EQ(Step.Description, QStringLiteral("(1~50)"));
    EXPECT_EQ(Step.StartEdit, 51);
    EXPECT_EQ(Step.Progress, 100);

    // Here records 43 to 50 fill the target exactly, so the end must also be noticed when no
    // record of the answer is left over.
    TRead Exact = KelvonReadFrom(TRead::rmNewest50, 0, 8, 30);
    Exact.NextRecordNo = 43;
    const TKelvonDataLogStep End = Exact.Window(KelvonWindowAnswer(43, 8, 8, KelvonCounterRecords(43, 8)), 425);
    EXPECT_EQ(End.Rows.size(), 8);
    EXPECT_TRUE(End.Ended);
    EXPECT_EQ(Exact.NextRecordNo, 51);
}

TEST(KelvonDataLogRead, AnswerWhoseRecordsDoNotFitIsRefused)
{
    TRead Read;
    // A records-per-read of 20 lets the status 14 pass as a record count, so it is the size of the
    // records that refuses the answer.
    Read.RecordsPerRead = 20;
    Read.LastRecordNo = 5000;
    Read.StartRead(TRead::rmRead1000, 1, 5000);
    Read.Layout(KelvonLayoutAnswer({0x0200, 0x0201, 0x0202, 0x0203, 0x0204, 0x0205}));
    // 14 records of 9 words need 126 words after... more than the 120 there are.
    const TKelvonDataLogStep Step = Read.Window(KelvonWindowAnswer(1, 20, 14), 425);
    EXPECT_TRUE(Step.Ended);
    EXPECT_FALSE(Read.DataLogReading);
    EXPECT_TRUE(Step.Rows.isEmpty());
    EXPECT_TRUE(Step.Requests.isEmpty());
    EXPECT_EQ(Step.Caption, QStringLiteral("Error"));
    EXPECT_FALSE(Step.Message.isEmpty());
    // 13 of them fit exactly.
    TRead Fits = Read;
    Fits.DataLogReading = true;
    EXPECT_EQ(Fits.Window(KelvonWindowAnswer(1, 20, 13), 425).Rows.size(), 13);
}

TEST(KelvonDataLogRead, AnswersAfterTheEndAreIgnored)
{
    TRead Read = KelvonReadFrom(TRead::rmRead1000, 101, 8);
    QStringList Queue;
    // Stopping with an empty queue is allowed. The answer that follows fits the stopped read in
    // every way, so only the stop can be why it adds nothing.
    Read.StopRead(Queue);
    const TKelvonDataLogStep Step = Read.Window(KelvonWindowAnswer(101, 8, 8, KelvonCounterRecords(101, 8)), 425);
    EXPECT_TRUE(Step.Rows.isEmpty());
    EXPECT_TRUE(Step.Requests.isEmpty());
}

TEST(KelvonDataLogRead, StopTakesOutOnlyTheReadsRequests)
{
    TRead Read;
    Read.RecordsPerRead = 8;
    Read.LastRecordNo = 5000;
    // The user's requests stand before and after the read's three, so the test also shows that
    // their order is kept.
    QStringList Queue = {QStringLiteral("01,10,01,00,00,01,02,04,D2")};
    Queue << Read.StartRead(TRead::rmRead1000, 101, 5000).Requests;
    Queue << QStringLiteral("01,03,01,00,00,22");
    Read.StopRead(Queue);
    EXPECT_FALSE(Read.DataLogReading);
    EXPECT_EQ(Queue, QStringList({"01,10,01,00,00,01,02,04,D2", "01,03,01,00,00,22"}));
}

// A request given up (with the device's address in place) ends a running read when it is one of
// the read's: at once, its other requests out of the queue, with the failure message. Requests
// of others leave the read running; the read's own, once it has ended, are still its own.
TEST(KelvonDataLogRead, ARequestOfTheReadGivenUpEndsItWithTheFailureMessage)
{
    struct TCase
    {
        const char *Given;
        bool LaidOut;   // the layout answer came in
        bool Own;
    };
    // The given requests begin with 07, the device's address, while the queue holds 01, so the
    // address must not count in the match. A window write is the read's own whatever record it
    // names: 0x70 is 112, not the 101 in the queue. A layout read is its own only until the layout
    // has come in.
    const TCase Cases[] = {
        {"07,03,05,00,00,25", false, true},
        {"07,03,05,00,00,25", true, false},   // a settings read of the same block
        {"07,10,06,00,00,04,08,00,00,00,00,00,65,08,00", true, true},
        {"07,10,06,00,00,04,08,00,00,00,00,00,70,08,00", true, true},
        {"07,03,06,00,00,7C", true, true},
        {"07,03,07,00,00,10", true, false},   // the page's status read: no read asked for it
        {"07,10,01,00,00,01,02,04,D2", true, false},
        {"07,03,01,00,00,22", false, false},
    };
    for (const TCase &Case : Cases) {
        SCOPED_TRACE(Case.Given);
        TRead Read = Case.LaidOut ? KelvonReadFrom(TRead::rmRead1000, 101, 8)
                                  : KelvonStartedRead(TRead::rmRead1000, 101, 8);
        // One foreign request is followed by two of the read's, so the queue shrinks to one when
        // the read ends and stays at three when it goes on.
        QStringList Queue = {QStringLiteral("01,10,01,00,00,01,02,04,D2")};
        Queue << KelvonWrite101 << QStringLiteral("01,03,06,00,00,7C");
        TKelvonDataLogStep Step;
        EXPECT_EQ(Read.RequestGivenUp(QLatin1String(Case.Given), Queue, Step), Case.Own);
        EXPECT_EQ(Read.DataLogReading, !Case.Own);
        EXPECT_EQ(Step.Ended, Case.Own);
        if (Case.Own) {
            EXPECT_EQ(Step.Message, "Reading the data log failed: the meter does not answer.");
            EXPECT_EQ(Step.Caption, "Error");
            EXPECT_EQ(Step.Icon, PromptIcon::Error);
            EXPECT_EQ(Queue, QStringList({"01,10,01,00,00,01,02,04,D2"}));
            // The read's requests given up with it are still its own, and say nothing more.
            TKelvonDataLogStep Later;
            // The read has already ended, so the request is still claimed but the new step stays
            // empty. This keeps one failure from giving several messages.
            EXPECT_TRUE(Read.RequestGivenUp(QStringLiteral("07,03,06,00,00,7C"), Queue, Later));
            EXPECT_FALSE(Later.Ended);
            EXPECT_TRUE(Later.Message.isEmpty());
        } else {
            EXPECT_EQ(Queue.size(), 3);
        }
    }
}

TEST(KelvonDataLogRead, StartRules)
{
    struct
    {
        const char *Name;
        int Mode;
        qint64 Edit;
        qint64 Last;
        qint64 Start;
    } Cases[] = {
        {"newest 50 of 30", TRead::rmNewest50, 777, 30, 1},
        {"newest 50 of 500", TRead::rmNewest50, 777, 500, 451},
        {"1000 from the edit", TRead::rmRead1000, 101, 500, 101},
        {"64000 from 0", TRead::rmRead64000, 0, 500, 1},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Name);
        EXPECT_EQ(TRead::StartRecordOf(Case.Mode, Case.Edit, Case.Last), Case.Start);
    }
    EXPECT_EQ(TRead::TargetOfMode(TRead::rmNewest50), 50);
    // A start picked by time changes only where the read begins. The number of records wanted
    // comes from the mode.
    EXPECT_EQ(TRead::TargetOfMode(TRead::rmTime1000), 1000);
    EXPECT_EQ(TRead::TargetOfMode(TRead::rmTime64000), 64000);
}

TEST(KelvonDataLogRead, NoUsedRecordsOrNoRecordsPerReadSendsNothing)
{
    TRead Read;
    Read.RecordsPerRead = 8;
    // No used records is an ordinary state of the log, so the start is declined without a message.
    TKelvonDataLogStep Step = Read.StartRead(TRead::rmNewest50, 1, 0);
    EXPECT_TRUE(Step.Requests.isEmpty());
    EXPECT_TRUE(Step.Message.isEmpty());
    EXPECT_FALSE(Read.DataLogReading);
    // With 0 records per read the size of a window is not known and no read can be planned. This
    // time the user is told.
    Read.RecordsPerRead = 0;
    Step = Read.StartRead(TRead::rmNewest50, 1, 100);
    EXPECT_TRUE(Step.Requests.isEmpty());
    EXPECT_FALSE(Step.Message.isEmpty());
    EXPECT_FALSE(Read.DataLogReading);
}

TEST(KelvonDataLogRead, RemainingTimeTable)
{
    struct
    {
        int QueryInterval;
        bool Tcp;
        qint64 Remaining;
        int PerRead;
        const char *Text;
    } Cases[] = {
        {100, true, 992, 8, "Remaining 00:00:53"},     // 425 ms floor
        {100, false, 992, 8, "Remaining 00:00:37"},    // 300 ms floor: 37.2 s
        {1000, true, 992, 8, "Remaining 00:02:04"},
        {1000, false, 64000, 8, "Remaining 02:13:20"},
        {0, false, 0, 8, "Remaining 00:00:00"},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Text);
        EXPECT_EQ(TRead::RemainingText(Case.Remaining, Case.PerRead, TRead::AnswerTime(Case.QueryInterval, Case.Tcp)),
                  QLatin1String(Case.Text));
    }
    // The query interval counts only above a floor, which is 425 ms over TCP and 300 ms otherwise.
    // An interval of 500 without TCP is therefore used as it is.
    EXPECT_EQ(TRead::AnswerTime(100, true), 425);
    EXPECT_EQ(TRead::AnswerTime(100, false), 300);
    EXPECT_EQ(TRead::AnswerTime(500, false), 500);
}

TEST(KelvonDataLogRead, StatusBlock)
{
    // The numbers are all different, so a value read from the wrong place would show. The last
    // word has 0xFE in its low byte, the same erasing code as in a window answer.
    const QVector<quint16> Words = {0, 60000, 0, 120, 8, 0, 130, 0, 11, 0x1805, 0x0607, 0x0809,
                                    0x1801, 0x0203, 0x0405, 0x00FE};
    const TRead::TStatus Status = TRead::DecodeStatus(Words);
    EXPECT_EQ(Status.MaxRecords, 60000u);
    EXPECT_EQ(Status.UsedRecords, 120u);
    EXPECT_EQ(Status.RecordsPerRead, 8);
    EXPECT_EQ(Status.LastRecordNo, 130);
    EXPECT_EQ(Status.FirstRecordNo, 11);
    EXPECT_EQ(Status.LastRecordTime, QStringLiteral("2024-05-06 07:08:09"));
    EXPECT_EQ(Status.FirstRecordTime, QStringLiteral("2024-01-02 03:04:05"));
    EXPECT_TRUE(Status.Erasing);
}
