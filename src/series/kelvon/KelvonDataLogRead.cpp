/*
 * Reads a data log as a state machine that the meter's answers move on. StartRead returns the
 * first requests, Layout takes the list of logged registers, and Window turns each answer into
 * rows and the next request until the target or the end of the log is reached. Layout has to be
 * handled before the first Window, because the record size follows from LoggedRegisters. Requests
 * are handed back in the step and not sent here; the two pending marks tell this read's layout and
 * status requests from equal ones queued by others.
 */
#include "series/kelvon/KelvonDataLogRead.h"

#include "comm/protocol/glbMain.h"
#include "series/kelvon/KelvonChannels.h"

#include <cmath>

namespace {

// These codes share a byte with a window's record count, so only counts below 253 can be told from
// them.
constexpr int KelvonStatusSkip = 255;
constexpr int KelvonStatusErasing = 254;
constexpr int KelvonStatusBadStart = 253;
constexpr int KelvonTcpAnswerFloor = 425;
constexpr int KelvonSerialAnswerFloor = 300;

// High word first: 0x0001, 0x86A0 gives 100000. The caller must have made sure that At + 1 exists.
quint32 KelvonDWord(const QVector<quint16> &Words, int At)
{
    return quint32(Words.at(At)) << 16 | Words.at(At + 1);
}

// Rounding half to even, as the meter program's own arithmetic does.
qint64 KelvonRound(double Value)
{
    // nearbyint follows the current rounding mode, by default half to even: 2.5 gives 2 and 3.5
    // gives 4, where std::round would give 3 and 4.
    return qint64(std::nearbyint(Value));
}

QString KelvonCompleteText()
{
    return QStringLiteral("Remaining 00:00:00");
}

// Removes the first entry equal to Request; whether there was one.
bool KelvonTakeOut(QStringList &Queue, const QString &Request)
{
    const qsizetype At = Queue.indexOf(Request);
    if (At < 0)
        return false;
    Queue.removeAt(At);
    return true;
}

bool KelvonSameRequest(const QString &Query, const char *Request)
{
    // RequestBody leaves the address off, so a request matches whichever meter address it carries.
    return RequestBody(Query) == RequestBody(QString::fromLatin1(Request));
}

}  // namespace

const char *const TKelvonDataLogRead::LayoutRead = "01,03,05,00,00,25";
const char *const TKelvonDataLogRead::WindowRead = "01,03,06,00,00,7C";
const char *const TKelvonDataLogRead::StatusRead = "01,03,07,00,00,10";
const char *const TKelvonDataLogRead::ClearCommand = "01,10,01,29,00,01,02,00,AA";

TKelvonDataLogRead::TStatus TKelvonDataLogRead::DecodeStatus(const QVector<quint16> &Words)
{
    TStatus Status;
    // A short block gives a status of zeros and empty texts. A longer one is read by its first 16
    // words, while TakeStatus refuses any size but 16.
    if (Words.size() < StatusWords)
        return Status;
    Status.MaxRecords = KelvonDWord(Words, 0);
    Status.UsedRecords = KelvonDWord(Words, 2);
    Status.RecordsPerRead = Words.at(4);
    Status.LastRecordNo = KelvonDWord(Words, 5);
    Status.FirstRecordNo = KelvonDWord(Words, 7);
    Status.LastRecordTime = FormatPackedTimeStamp(Words.at(9), Words.at(10), Words.at(11));
    Status.FirstRecordTime = FormatPackedTimeStamp(Words.at(12), Words.at(13), Words.at(14));
    Status.Erasing = (Words.at(15) & 0xFF) == 0xFE;
    return Status;
}

bool TKelvonDataLogRead::TakeStatus(const QVector<quint16> &Words)
{
    if (Words.size() != StatusWords)
        return false;
    const TStatus Status = DecodeStatus(Words);
    // Status answers that this read did not ask for pass here too, so the count stops at zero
    // instead of going negative.
    StatusReadsPending = qMax(0, StatusReadsPending - 1);
    RecordsPerRead = Status.RecordsPerRead;
    LastRecordNo = Status.LastRecordNo;
    FirstRecordNo = Status.FirstRecordNo;
    return true;
}

int TKelvonDataLogRead::TargetOfMode(int Mode)
{
    switch (Mode) {
    case rmNewest50: return 50;
    case rmRead1000:
    case rmTime1000: return 1000;
    default: return 64000;
    }
}

qint64 TKelvonDataLogRead::StartRecordOf(int Mode, qint64 EditNumber, qint64 LastRecordNo)
{
    // The last record counts as one of the 50: with 200 as the last, the read starts at 151. With
    // 30 the result would be -19, which the next line raises to 1.
    const qint64 Start = Mode == rmNewest50 ? LastRecordNo - 49 : EditNumber;
    return qMax<qint64>(Start, 1);
}

QString TKelvonDataLogRead::WindowWrite(qint64 StartRecord, int RecordsPerRead)
{
    // Ten records per read make the last word 0x0A00, and Window finds that 10 again in the high
    // byte of the answer's word 3. The value must stay within 255 to fit that byte.
    return QStringLiteral("01,10,06,00,00,04,08") + FormatHexWord(0) + FormatHexDWord(quint32(StartRecord))
        + FormatHexWord(quint16(RecordsPerRead * 256));
}

int TKelvonDataLogRead::AnswerTime(int QueryInterval, bool Tcp)
{
    return qMax(QueryInterval, Tcp ? KelvonTcpAnswerFloor : KelvonSerialAnswerFloor);
}

QString TKelvonDataLogRead::RemainingText(qint64 Remaining, int RecordsPerRead, int AnswerMs)
{
    // Divides in floating point, so a partly filled answer counts as a fraction. 1000 records at
    // 10 an answer and 425 ms are 42.5 s, shown as 00:00:42 after rounding to even.
    const qint64 Seconds =
        RecordsPerRead <= 0 ? 0 : KelvonRound(double(Remaining) / RecordsPerRead * AnswerMs / 1000);
    return QStringLiteral("Remaining") + QString::asprintf(" %.2lld:%.2lld:%.2lld", Seconds / 3600,
                                                           Seconds / 60 % 60, Seconds % 60);
}

// TakeStatus must have run before, as it supplies RecordsPerRead and LastRecordNo. An empty log
// returns an empty step without a message.
TKelvonDataLogStep TKelvonDataLogRead::StartRead(int Mode, qint64 EditNumber, qint64 UsedRecords)
{
    TKelvonDataLogStep Step;
    if (UsedRecords <= 0)
        return Step;
    if (RecordsPerRead <= 0) {
        Step.Message = QStringLiteral("The meter reports no records per read. Please try again later!");
        Step.Caption = QStringLiteral("Prompt");
        return Step;
    }
    const qint64 Start = StartRecordOf(Mode, EditNumber, LastRecordNo);
    DataLogReading = true;
    LayoutPending = true;
    StatusReadsPending = 0;
    LoggedRegisters.clear();
    ReadTarget = TargetOfMode(Mode);
    NextRecordNo = ReadStartRecordNo = Start;
    Step.StartEdit = Start;
    // The order matters: the layout first, so the record size is known when a window arrives, then
    // the window write that sets the start for the read after it.
    Step.Requests << QLatin1String(LayoutRead) << WindowWrite(Start, RecordsPerRead) << QLatin1String(WindowRead);
    return Step;
}

TKelvonDataLogStep TKelvonDataLogRead::Layout(const QVector<quint16> &Words)
{
    TKelvonDataLogStep Step;
    // Only the answer to the read's own layout request lays out the grid: a later one (the
    // read-back of a settings write) would wipe the rows read so far.
    if (!DataLogReading || !LayoutPending || Words.size() != LayoutWords)
        return Step;
    LayoutPending = false;
    // Word 10 counts registers, not channels. Limiting it to 26 and to the words that follow word
    // 10 keeps a larger count from reaching past the block.
    const int Count = qMin<int>(qMin<int>(Words.at(10), MaxLoggedRegisters), int(Words.size()) - 11);
    LoggedRegisters = Words.mid(11, Count);
    Step.Header << QStringLiteral("Record Number") << QStringLiteral("Time");
    // Each channel takes two registers and only the first names it: 0200, 0201, 0204, 0205 give
    // "Voltage (V)" and "Watt (kW)".
    for (int C = 0; C < LoggedRegisters.size(); C += 2)
        Step.Header << TKelvonChannels::ChannelCaption(LoggedRegisters.at(C));
    return Step;
}

TKelvonDataLogStep TKelvonDataLogRead::EndWith(const QString &Message, const QString &Caption, PromptIcon Icon)
{
    // With this cleared, Window ignores answers that still arrive. Progress, rows and start edit
    // keep what they show, since the step leaves those fields at their defaults.
    DataLogReading = false;
    TKelvonDataLogStep Step;
    Step.Ended = true;
    Step.Message = Message;
    Step.Caption = Caption;
    Step.Icon = Icon;
    return Step;
}

// A record is three time-stamp words followed by the logged registers in layout order. Window
// checks beforehand that all its records fit in the answer.
TKelvonDataLogRow TKelvonDataLogRead::RecordRow(const QVector<quint16> &Words, int First, qint64 RecordNo) const
{
    TKelvonDataLogRow Row;
    Row.RecordNo = RecordNo;
    Row.Time = FormatPackedTimeStamp(Words.at(First), Words.at(First + 1), Words.at(First + 2));
    for (int C = 0; C < LoggedRegisters.size(); C += 2) {
        const int At = First + 3 + C;
        // With an odd register count the last one has no partner, and its low word is taken as 0.
        const quint16 Lo = C + 1 < LoggedRegisters.size() ? Words.at(At + 1) : 0;
        Row.Values << TKelvonChannels::RecordValueText(LoggedRegisters.at(C), Words.at(At), Lo);
    }
    return Row;
}

void TKelvonDataLogRead::FinishProgress(TKelvonDataLogStep &Step) const
{
    Step.Progress = 100;
    Step.Remaining = KelvonCompleteText();
}

TKelvonDataLogStep TKelvonDataLogRead::Window(const QVector<quint16> &Words, int AnswerMs)
{
    if (!DataLogReading || Words.size() != WindowWords)
        return {};
    // Words 1 and 2 hold the window's first record. Word 3 holds the records per read in its high
    // byte and a record count or status code in its low byte: 0x0A05 is 5 records in a window of
    // 10.
    const qint64 K = KelvonDWord(Words, 1);
    const int E = Words.at(3) >> 8;
    const int N = Words.at(3) & 0xFF;
    // With 10 records per read, 11 to 252 can be neither a count nor one of the codes.
    if (N > RecordsPerRead && N < KelvonStatusBadStart)
        return EndWith(QStringLiteral("Undefined status. Please try again!"), QStringLiteral("Error"),
                       PromptIcon::Error);
    if (N == KelvonStatusErasing)
        return EndWith(QStringLiteral("The data log is being erased. Please try again later!"),
                       QStringLiteral("Prompt"), PromptIcon::Information);
    if (N == KelvonStatusBadStart)
        return EndWith(QStringLiteral("Invalid start record number. Please try again!"),
                       QStringLiteral("Prompt"), PromptIcon::Information);
    TKelvonDataLogStep Step;
    // The window starts elsewhere or has another size than asked for, so it is set and read again;
    // none of its rows are shown.
    if (K != NextRecordNo || E != RecordsPerRead) {
        Step.Requests << WindowWrite(NextRecordNo, RecordsPerRead) << QLatin1String(WindowRead);
        return Step;
    }
    // This code moves the read on by one record: at 120 the next window is asked for from 121.
    if (N == KelvonStatusSkip) {
        NextRecordNo = K + 1;
        Step.Requests << WindowWrite(K + 1, RecordsPerRead) << QLatin1String(WindowRead);
        return Step;
    }
    // An empty window ends the read as complete, even when fewer records than the target were
    // shown.
    if (N == 0) {
        DataLogReading = false;
        Step.Ended = true;
        FinishProgress(Step);
        return Step;
    }
    const int RecordWords = 3 + int(LoggedRegisters.size());
    // Keeps RecordRow inside the answer. With 26 registers a record takes 29 words, so four need 4
    // + 116 = 120 of the 124 words and a fifth would not fit.
    if (WindowHeaderWords + N * RecordWords > WindowWords)
        return EndWith(QStringLiteral("The meter's answer holds more records than fit in it. Please try again!"),
                       QStringLiteral("Error"), PromptIcon::Error);

    const qint64 S = ReadStartRecordNo;
    const qint64 Last = S + ReadTarget - 1;
    // Records past the target are dropped: with Last at 200, an answer of 20 records from 191 adds
    // ten rows.
    for (int I = 0; I < N && K + I <= Last; ++I)
        Step.Rows << RecordRow(Words, WindowHeaderWords + I * RecordWords, K + I);
    const qint64 AnswerLast = K + N - 1;
    if (Last > AnswerLast) {
        NextRecordNo += N;
        // The last known record is reached, so the status is read again in case the log has grown.
        // It is queued ahead of the window read to have a newer LastRecordNo ready for that
        // answer.
        if (AnswerLast >= LastRecordNo) {
            Step.Requests << QLatin1String(StatusRead);
            ++StatusReadsPending;
        }
        // No window write goes with it: the next answer is expected to begin at NextRecordNo, and
        // if it does not, the check above sets the window again.
        Step.Requests << QLatin1String(WindowRead);
        // The smaller of the target and what the log holds from the start: start 1, last record
        // 300 and target 1000 give 300, so 60 records done are 20 percent. The lower bound of 1
        // prevents a division by zero.
        const qint64 Total = qBound(qint64(1), LastRecordNo + 1 - S, qint64(ReadTarget));
        const qint64 Done = NextRecordNo - S;
        Step.Progress = int(qBound(qint64(0), KelvonRound(double(Done) / Total * 100), qint64(100)));
        Step.Remaining = RemainingText(qMax<qint64>(0, Total - Done), RecordsPerRead, AnswerMs);
    } else {
        // Either way this ends one past the last record shown: start 1 and target 50 give 51, so
        // the description reads "(1~50)" and the start edit moves to 51.
        NextRecordNo = Last == AnswerLast ? NextRecordNo + N : S + ReadTarget;
        DataLogReading = false;
        Step.Ended = true;
        FinishProgress(Step);
    }
    Step.Description = QStringLiteral("(%1~%2)").arg(S).arg(NextRecordNo - 1);
    Step.StartEdit = NextRecordNo;
    return Step;
}

bool TKelvonDataLogRead::IsWindowRequest(const QString &Request)
{
    return Request == QLatin1String(WindowRead) || Request.startsWith(QLatin1String("01,10,06,00,00,04,08"));
}

bool TKelvonDataLogRead::OwnsRequest(const QString &Query) const
{
    // Window requests belong to the read at any time. Layout and status reads can also be queued
    // by others, so they count only while this read waits for one.
    const bool Window = KelvonSameRequest(Query, WindowRead)
        || RequestBody(Query).startsWith(u"10,06,00,00,04,08");
    return Window || (LayoutPending && KelvonSameRequest(Query, LayoutRead))
        || (StatusReadsPending > 0 && KelvonSameRequest(Query, StatusRead));
}

bool TKelvonDataLogRead::RequestGivenUp(const QString &Query, QStringList &Queue,
                                        TKelvonDataLogStep &Step)
{
    const bool Own = OwnsRequest(Query);
    // A request of a read that has already ended still returns true, with Step and Queue
    // untouched.
    if (!Own || !DataLogReading)
        return Own;
    StopRead(Queue);
    Step = EndWith(QStringLiteral("Reading the data log failed: the meter does not answer."),
                   QStringLiteral("Error"), PromptIcon::Error);
    return true;
}

void TKelvonDataLogRead::StopRead(QStringList &Queue)
{
    DataLogReading = false;
    // Every window request goes, but of the layout and status reads only as many as this read
    // still waits for, so equal requests of others stay. One no longer in the queue is simply
    // passed over.
    Queue.removeIf(&TKelvonDataLogRead::IsWindowRequest);
    if (LayoutPending)
        KelvonTakeOut(Queue, QLatin1String(LayoutRead));
    LayoutPending = false;
    for (; StatusReadsPending > 0; --StatusReadsPending)
        KelvonTakeOut(Queue, QLatin1String(StatusRead));
}
