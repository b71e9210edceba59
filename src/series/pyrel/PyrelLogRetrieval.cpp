/*
 * Runs the trending and waveform retrievals as countdowns kept in the device: a start sets the
 * pending count and queues reads, and Take sends each answer to the step for its kind of block.
 * The trending log needs two stages, because its data reads can be planned only once the ring
 * position is known. The steps ignore answers while their count is 0. The answer that brings a
 * count to 0 finishes the text and informs the page on show, while ReadGivenUp and Check end a
 * retrieval that cannot get there.
 */
#include "series/pyrel/PyrelLogRetrieval.h"

#include "comm/protocol/glbMain.h"
#include "platform/Prompt.h"
#include "series/pyrel/PyrelTrendPlanner.h"
#include "series/pyrel/PyrelTrendRecords.h"
#include "series/pyrel/PyrelWaveformSamples.h"
#include "series/pyrel/frmPyrel.h"
#include "series/pyrel/frmPyrelForm.h"
#include "series/pyrel/frmQH_Trend.h"
#include "series/pyrel/frmQH_Wave.h"

// Binds the device once, so the view must already have one here, and both must outlive this
// object. CurrentPage is looked up at each use, because the page on show can change during a
// retrieval.
TPyrelLogRetrieval::TPyrelLogRetrieval(TFormPyrel &View) : FView(View), FDevice(*View.Device()) {}

void TPyrelLogRetrieval::StartTrend(TFormPyrelForm &Device)
{
    Device.TrendData.clear();
    Device.TrendReadsPending = 1;
    Device.CommandQueue << TPyrelTrendPlanner::PositionRequest();
}

void TPyrelLogRetrieval::StartWaveform(TFormPyrelForm &Device, int Slot)
{
    Device.WaveSlot = Slot;
    Device.WaveData.clear();
    const QStringList Reads = TPyrelWaveformSamples::Requests(Slot);
    Device.WaveformReadsPending = int(Reads.size());
    Device.CommandQueue << Reads;
}

void TPyrelLogRetrieval::Take(TPyrelLogBlock Kind, quint16 Start, const QVector<quint16> &Words)
{
    switch (Kind) {
    case TPyrelLogBlock::TrendRing:
        PositionStep(Words.value(0));
        break;
    case TPyrelLogBlock::TrendNewest:
        TimeStep(Words);
        break;
    case TPyrelLogBlock::TrendRecords:
        TrendDataStep(Words);
        break;
    case TPyrelLogBlock::WaveformSamples:
        WaveSampleStep(Start, Words);
        break;
    case TPyrelLogBlock::None:
        break;
    }
}

// A position the ring cannot have plans no reads: the position read stays counted, and the
// retrieval fails as one whose read was lost.
void TPyrelLogRetrieval::PositionStep(quint16 Word)
{
    if (FDevice.TrendReadsPending <= 0)
        return;
    const int N = TPyrelTrendPlanner::NewestRecord(Word);
    const QStringList Reads = TPyrelTrendPlanner::DataRequests(N);
    if (Reads.isEmpty())
        return;
    FDevice.TrendStartRecord = N;
    FDevice.CommandQueue << TPyrelTrendPlanner::TimeRequest() << Reads;
    // If seven data reads are planned, the count goes from 1 to 8: seven for the data and one for
    // the time.
    FDevice.TrendReadsPending += int(Reads.size());   // the position read becomes the time read
}

void TPyrelLogRetrieval::TimeStep(const QVector<quint16> &Words)
{
    if (FDevice.TrendReadsPending <= 0)
        return;
    // Words must hold at least six entries here, since at() makes no allowance for a short block.
    FDevice.TrendNewestTime = ParseTimeStamp(
        FormatTimeStamp(Words.at(0), Words.at(1), Words.at(2), Words.at(3), Words.at(4), Words.at(5)));
    TrendReadAnswered();
}

void TPyrelLogRetrieval::TrendDataStep(const QVector<quint16> &Words)
{
    if (FDevice.TrendReadsPending <= 0)
        return;
    // Put in front, so the chunk answered last comes first in the text; WaveSampleStep appends
    // instead. The order in which the data reads are queued therefore decides the order of the
    // records.
    FDevice.TrendData.prepend(TPyrelTrendRecords::ChunkText(Words, FDevice.PTRatio, FDevice.CTRatio));
    TrendReadAnswered();
}

void TPyrelLogRetrieval::TrendReadAnswered()
{
    if (--FDevice.TrendReadsPending > 0)
        return;
    FDevice.TrendData = TPyrelTrendRecords::Finished(FDevice.TrendData);
    // TrendRetrieved gets no arguments, so the finished text stays in TrendData for the page; with
    // another page on show, or none, it is emptied.
    if (auto *Page = qobject_cast<TFrameQH_Trend *>(FView.CurrentPage.data()))
        Page->TrendRetrieved();
    else
        FDevice.TrendData.clear();
}

void TPyrelLogRetrieval::WaveSampleStep(quint16 Start, const QVector<quint16> &Words)
{
    if (FDevice.WaveformReadsPending <= 0)
        return;
    FDevice.WaveData += TPyrelWaveformSamples::ChunkText(Start, Words, FDevice.PTRatio, FDevice.CTRatio);
    if (--FDevice.WaveformReadsPending > 0)
        return;
    FDevice.WaveData = TPyrelTrendRecords::Finished(FDevice.WaveData);
    if (auto *Page = qobject_cast<TFrameQH_Wave *>(FView.CurrentPage.data()))
        Page->WaveRetrieved(FDevice.WaveSlot, FDevice.WaveData);
    else
        FDevice.WaveData.clear();
}

void TPyrelLogRetrieval::Check()
{
    // While requests are queued, the reads waited for may still be among them, so only an empty
    // queue shows a loss. Both ends below do nothing when their count is 0.
    if (FDevice.QueryFailed || !FDevice.CommandQueue.isEmpty())
        return;
    EndWaveform();
    EndTrend();
}

namespace {

// The log block a read (with any address) asks for; None for any other request.
TPyrelLogBlock LogBlockOfRead(const QString &Query)
{
    const QStringList Bytes = Query.split(QLatin1Char(','));
    if (Bytes.size() != 6 || Bytes.at(1) != QLatin1String("03"))
        return TPyrelLogBlock::None;
    // Two hex pairs make one word: in 01,03,40,42,00,08 the pairs 40 and 42 give Start 0x4042, and
    // 00 and 08 give Count 8.
    const quint16 Start = quint16((Bytes.at(2) + Bytes.at(3)).toUInt(nullptr, 16));
    const int Count = int((Bytes.at(4) + Bytes.at(5)).toUInt(nullptr, 16));
    return PyrelLogBlockOf(Start, Count);
}

bool IsWaveformRead(const QString &Query)
{
    return LogBlockOfRead(Query) == TPyrelLogBlock::WaveformSamples;
}

bool IsTrendRead(const QString &Query)
{
    const TPyrelLogBlock Kind = LogBlockOfRead(Query);
    return Kind != TPyrelLogBlock::None && Kind != TPyrelLogBlock::WaveformSamples;
}

// A retrieval still waiting ends with its message: nothing of it goes out or is taken any more,
// and its page, if on show, gives Read back.
template <class TPage>
void EndPyrelLogRead(TFormPyrelForm &Device, int &ReadsPending, bool (*Owns)(const QString &),
                     const QString &Message, QWidget *CurrentPage)
{
    if (ReadsPending <= 0)
        return;
    Device.EndRequestsOf(Owns);
    Prompt::postMessage(QStringLiteral("Error"), Message, PromptIcon::Error);
    // This refers to the device's own counter: once it is 0, the steps ignore late answers and a
    // second end posts no further message.
    ReadsPending = 0;
    if (auto *Page = qobject_cast<TPage *>(CurrentPage))
        Page->EnableRead();
}

}  // namespace

bool TPyrelLogRetrieval::ReadGivenUp(const QString &Query)
{
    switch (LogBlockOfRead(Query)) {
    case TPyrelLogBlock::None:
        return false;
    case TPyrelLogBlock::WaveformSamples:
        EndWaveform();
        return true;
    // The kinds left are the three trending blocks. The result is true even when the retrieval is
    // already over and EndTrend does nothing, since it tells only whose read it was.
    default:
        EndTrend();
        return true;
    }
}

void TPyrelLogRetrieval::EndWaveform()
{
    EndPyrelLogRead<TFrameQH_Wave>(FDevice, FDevice.WaveformReadsPending, &IsWaveformRead,
                                   QStringLiteral("Failed to retrieve Waveform Log"),
                                   FView.CurrentPage.data());
}

void TPyrelLogRetrieval::EndTrend()
{
    EndPyrelLogRead<TFrameQH_Trend>(FDevice, FDevice.TrendReadsPending, &IsTrendRead,
                                    QStringLiteral("Failed to retrieve Trending Log"),
                                    FView.CurrentPage.data());
}
