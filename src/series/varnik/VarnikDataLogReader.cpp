#include "series/varnik/VarnikDataLogReader.h"

#include "comm/protocol/glbMain.h"
#include "platform/Prompt.h"
#include "series/varnik/frmVarnikForm.h"

namespace {

const char *const WindowControl[3] = {"01,10,60,00,00,04,08,00,00", "01,10,60,00,00,04,08,01,00",
                                      "01,10,60,00,00,04,08,02,00"};
const QString WindowRead = QStringLiteral("01,03,60,00,00,7C");
const int SectorBytes = 65536;

QString EntryName(const QString &Entry)
{
    const int Colon = Entry.indexOf(QStringLiteral(": "));
    return Colon < 0 ? QString() : Entry.mid(Colon + 2);
}

quint16 EntryAddress(const QString &Entry, bool &Ok)
{
    return Entry.section(QLatin1Char(':'), 0, 0).trimmed().toUShort(&Ok, 16);
}

// The log (0..2) whose status block (0x6100, 0x6200, 0x6300; 12 registers) a request body
// reads; -1 for any other request.
int StatusReadLog(QStringView Body)
{
    for (int L = 0; L < 3; ++L)
        if (Body == QStringLiteral("03,6%1,00,00,0C").arg(L + 1))
            return L;
    return -1;
}

}  // namespace

bool TVarnikDataLogReader::StartDataLogReading(int LogIndex, qint64 FirstOffset,
                                               qint64 LastOffset)
{
    const int L = LogIndex;
    const int Size = DataLogRecordSize[L];
    if (Size <= 0) {
        Prompt::message(QStringLiteral("Prompt"),
                        QStringLiteral("The record size of Data Log %1 is 0, so its records "
                                       "cannot be read. Please set Data Log %1 Settings again.")
                            .arg(L + 1),
                        PromptIcon::Warning);
        return false;
    }
    DataLogRequestedOffset.fill(-1);
    DataLogListInUse = &Form().DataLogRegisterLists[L];
    DataLogReadCount = DataLogUsedRecords[L];
    DataLogFirstOffset = FirstOffset;
    DataLogLastOffset = LastOffset;
    const qint64 Fit = TVarnikDataLogWindow::RecordBytes / Size;
    DataLogWindowRecords[L] = int(qMax<qint64>(1, qMin(Fit, DataLogUsedRecords[L])));
    DataLogWindowOffset = FirstOffset;
    DataLogReading[L] = true;
    DataLogStopped[L] = false;
    DataLogWindowCount[L] = 0;
    DataLogStatusPending[L] = false;
    RequestDataLogWindow(L, 0);
    return true;
}

void TVarnikDataLogReader::RequestDataLogWindow(int LogIndex, int WindowNumber)
{
    const int L = LogIndex;
    DataLogNextOffset[L] = DataLogWindowOffset;
    if (DataLogStopped[L]) {
        DataLogWindowOffset = DataLogNextOffset[L];
        DataLogWindowSize = DataLogWindowRecords[L];
        return;
    }
    const int Size = DataLogRecordSize[L];
    if (Size <= 0)
        return;   // no window size; StartDataLogReading refuses such a log
    if (WindowNumber > 0) {
        DataLogNextOffset[L] += DataLogWindowRecords[L];
        if (DataLogNextOffset[L] > DataLogLastOffset)   // the last offset is still read
            return;
    }
    const qint64 Next = DataLogNextOffset[L];
    DataLogRequestedOffset[L] = Next;
    qint64 N = TVarnikDataLogWindow::RecordBytes / Size;
    if (DataLogLastOffset + 1 < Next + N)
        N = DataLogLastOffset + 1 - Next;
    // Records never cross a 64 KB sector: a window ends with the sector's last record.
    const qint64 PerSector = SectorBytes / Size;
    if (N > 0) {
        const qint64 R = (Next + N - 1) % PerSector;
        if (R < N - 1)
            N -= R + 1;
    }
    if (N < 1)
        N = 1;
    DataLogWindowRecords[L] = int(N);
    Form().CommandQueue << QLatin1String(WindowControl[L]) + Form().FormatHexByte(int(N))
            + QStringLiteral(",00") + FormatHexDWord(quint32(Next));
    Form().CommandQueue << WindowRead;
    DataLogWindowOffset = Next;
    DataLogWindowSize = int(N);
}

void TVarnikDataLogReader::ContinueDataLog1Reading(int WindowNumber)
{
    ContinueDataLogReading(0, WindowNumber);
}

void TVarnikDataLogReader::ContinueDataLog2Reading(int WindowNumber)
{
    ContinueDataLogReading(1, WindowNumber);
}

void TVarnikDataLogReader::ContinueDataLog3Reading(int WindowNumber)
{
    ContinueDataLogReading(2, WindowNumber);
}

void TVarnikDataLogReader::ContinueDataLogReading(int LogIndex, int WindowNumber)
{
    if (DataLogStopped[LogIndex])
        return;
    DataLogWindowCount[LogIndex] = WindowNumber + 1;
    if (DataLogReading[LogIndex])
        RequestDataLogWindow(LogIndex, WindowNumber + 1);
}

bool TVarnikDataLogReader::DataLogRangeContinues(qint64 FirstOffset, int Records) const
{
    return FirstOffset + Records <= DataLogLastOffset;
}

void TVarnikDataLogReader::EndDataLogReading(int LogIndex)
{
    DataLogReading[LogIndex] = false;
    DataLogStatusPending[LogIndex] = false;
}

int TVarnikDataLogReader::RunningDataLog() const
{
    for (int L = 0; L < 3; ++L)
        if (DataLogReading[L] && !DataLogStopped[L])
            return L;
    return -1;
}

// Nothing more will come for the reading (the link stopped, or the meter's log memory is in a
// state that serves no window), so it must not stay open waiting for a window.
void TVarnikDataLogReader::AbandonDataLogReading(const QString &Reason)
{
    const int L = RunningDataLog();
    DataLogStopped.fill(true);
    if (L < 0)
        return;
    DropDataLogRequests(L);
    EndDataLogReading(L);
    if (OnDataLogReadingEnded)
        OnDataLogReadingEnded(L, Reason);
}

QStringList TVarnikDataLogReader::DataLogRecordTexts(const TVarnikDataLogRecord &Record,
                                                     const QStringList &List) const
{
    const quint16 *Stamp = Record.Stamp;
    QStringList Row = {QString::number(Record.Number),
                       Form().FormatLogTimeStamp(Stamp[0], Stamp[1], Stamp[2])};
    auto Word = [&](int At) {
        return At < Record.Values.size() ? Record.Values.at(At) : quint16(0);
    };
    int At = 0;
    for (int I = 0; I < List.size(); ++I) {
        bool Ok = false;
        const quint16 Address = EntryAddress(List.at(I), Ok);
        const QString Name = Form().DataLogQuantityName(Address);
        if (I >= DataLogValueEntries || !Ok || Name.isEmpty() || Name != EntryName(List.at(I))) {
            Row << QString();
            continue;
        }
        Row << FormatDataLogValue(Address, Word(At), Word(At + 1));
        At += Form().DataLogRegisterCount(Address);
    }
    return Row;
}

QStringList TVarnikDataLogReader::DataLogGridTitles(const QStringList &List)
{
    QStringList Titles = {QStringLiteral("No."), QStringLiteral("Time Stamp")};
    for (const QString &Entry : List)
        Titles << EntryName(Entry);
    return Titles;
}

// A window, or the status block that follows it, that is given up would leave the reading
// waiting for ever: end it and say so. A window read queued behind a control write that was
// given up would only repeat old records.
bool TVarnikDataLogReader::DataLogQueryGivenUp(const QString &Query)
{
    const QStringView Body = RequestBody(Query);
    const bool Control = Body.startsWith(u"10,60,00,00,04,08");
    const int StatusLog = StatusReadLog(Body);
    if (!Control && Body != RequestBody(WindowRead) && StatusLog < 0)
        return false;
    QStringList &Queue = Form().CommandQueue;
    if (Control && !Queue.isEmpty() && RequestBody(Queue.first()) == RequestBody(WindowRead))
        Queue.removeFirst();
    for (int L = 0; L < 3; ++L) {
        if (StatusLog >= 0 && (StatusLog != L || !DataLogStatusPending[L]))
            continue;
        FailDataLogReading(L);
    }
    return true;
}

// The meter is given up: a reading still running would wait for ever, or go on by itself once
// the meter answers again (a status read it waits for may be the page's own, which the device
// keeps). It ends now, told.
void TVarnikDataLogReader::EndDataLogOnSilence()
{
    for (int L = 0; L < 3; ++L)
        FailDataLogReading(L);
}

void TVarnikDataLogReader::StopDataLogReading()
{
    const int L = RunningDataLog();
    if (L >= 0)
        DropDataLogRequests(L);
    DataLogStopped.fill(true);
}

// However a reading ends, nothing of it stays queued, and its request out is neither tried again
// nor taken when answered.
void TVarnikDataLogReader::DropDataLogRequests(int LogIndex)
{
    const bool Status = DataLogStatusPending[LogIndex];
    Form().EndRequestsOf([LogIndex, Status](const QString &Query) {
        const QStringView Body = RequestBody(Query);
        return Body.startsWith(u"10,60,00,00,04,08") || Body == RequestBody(WindowRead)
            || (Status && StatusReadLog(Body) == LogIndex);
    });
}

void TVarnikDataLogReader::FailDataLogReading(int LogIndex)
{
    const int L = LogIndex;
    if (!DataLogReading[L] || DataLogStopped[L])
        return;
    DropDataLogRequests(L);
    EndDataLogReading(L);
    Prompt::postMessage(QStringLiteral("Error"),
                        QStringLiteral("Reading Data Log %1 failed: the meter does not "
                                       "answer.").arg(L + 1),
                        PromptIcon::Error);
    if (OnDataLogReadingEnded)
        OnDataLogReadingEnded(L, QStringLiteral("the meter does not answer"));
}

TFormVarnikForm &TVarnikDataLogReader::Form()
{
    return static_cast<TFormVarnikForm &>(*this);
}

const TFormVarnikForm &TVarnikDataLogReader::Form() const
{
    return static_cast<const TFormVarnikForm &>(*this);
}
