/*
 * Drives the capture list and the retrieval of samples as a state machine. The decoders take the
 * previous state and a reply, change a copy, and leave the new state, page changes, view actions
 * and follow-up requests in Display. On the legacy map Retrieve queues the selection and all
 * sample blocks at once. On the paged map it just prepares the state: the next status reply
 * requests the first window, and each accepted window asks for the next. List and retrieval share
 * the window replies there, and Reading tells which of the two is running.
 */
#include "series/varnik/VarnikWaveform.h"

#include "comm/protocol/glbMain.h"
#include "series/varnik/VarnikDisplay.h"

#include <algorithm>
#include <cmath>

namespace VarnikWaveform {

namespace {

using VarnikWaveSamples::TScaling;

const QString ListName = QLatin1String(List);

// What the "Data" column shows of a row's sample text.
QString DataMark(const QString &Data)
{
    return Data.isEmpty() ? QString() : QStringLiteral("Yes");
}

void ShowRow(const TVarnikWaveformState &State, int Row, TPageDisplay &Page)
{
    const TVarnikWaveRow &R = State.Rows.at(Row);
    Page.SetRow(ListName, Row, {R.Caption, R.TimeStamp, R.Ms, R.Reason, DataMark(R.Data)});
}

// A capture's time stamp, ms and reason from the words at At: year, month, day, hour, minute,
// second, ms, then the seven trigger words.
TVarnikWaveRow CaptureTexts(const QVector<quint16> &W, int At, bool PhaseMasks)
{
    TVarnikWaveRow Row;
    Row.TimeStamp = FormatTimeStamp(W.at(At), W.at(At + 1), W.at(At + 2), W.at(At + 3),
                                    W.at(At + 4), W.at(At + 5));
    Row.Ms = QString::number(W.at(At + 6));
    // Reads up to word At + 13, so callers must have checked the length of the reply first.
    Row.Reason = VarnikWaveSamples::ReasonText(std::span(W).subspan(At + 7, 7), PhaseMasks);
    return Row;
}

// Samples of a row went: the page shows its selected row again, so that no plot or Save is left
// of a capture the list no longer holds.
void DropData(TVarnikWaveRow &Row, TVarnikDisplay &Display)
{
    if (Row.Data.isEmpty())
        return;
    Row.Data.clear();
    // Several rows can lose their samples in one reply; a single reselection is enough for the
    // page.
    if (!Display.Actions.contains(TVarnikViewAction::SelectWaveformRow))
        Display.Actions << TVarnikViewAction::SelectWaveformRow;
}

// An existing row takes the capture's texts; a new time stamp or ms drops its samples.
void UpdateRow(TVarnikWaveformState &State, int Row, const TVarnikWaveRow &Texts,
               TVarnikDisplay &Display)
{
    TPageDisplay &Page = Display.Page;
    TVarnikWaveRow &R = State.Rows[Row];
    // The comparison has to come before the assignments below. A changed reason alone keeps the
    // samples, since time stamp and ms identify the capture.
    if (R.TimeStamp != Texts.TimeStamp || R.Ms != Texts.Ms)
        DropData(R, Display);
    R.TimeStamp = Texts.TimeStamp;
    R.Ms = Texts.Ms;
    R.Reason = Texts.Reason;
    // Legacy texts come without a caption, so the row keeps the record number that Entered gave
    // it.
    if (!Texts.Caption.isEmpty())
        R.Caption = Texts.Caption;
    ShowRow(State, Row, Page);
}

void ShowPointer(int Newest, int Status, TPageDisplay &Page)
{
    QString Text = QString::number(Newest);
    if (Status == StatusErasing)
        Text += QStringLiteral(" (Memory is being erased)");
    Page.SetText(QStringLiteral("LabelWavePointer"), Text);
}

void EndRetrieval(TVarnikWaveformState &State, TVarnikDisplay &Display)
{
    State.Reading = false;
    // Cleared as well, or a stop asked for this retrieval would end the next one at its start.
    State.Stop = false;
    Display.Actions << TVarnikViewAction::EndWaveformRetrieval;
}

// The sample text complete: its leading ";" goes, and it becomes the row's data.
void StoreCapture(TVarnikWaveformState &State, TPageDisplay &Page)
{
    State.Text.remove(0, 1);
    // The target may no longer be a row of the list; the samples are then not stored.
    if (State.Target >= 0 && State.Target < State.Rows.size()) {
        State.Rows[State.Target].Data = State.Text;
        ShowRow(State, State.Target, Page);
    }
}

void ListWindow(TVarnikWaveformState &State, const QVector<quint16> &W, TVarnikDisplay &Display)
{
    // While the list is read, State.Packet holds the record number expected first in the window,
    // not a packet number. Packet 0 in the second word marks a list window.
    const bool Accepted = W.at(0) == State.Packet && W.at(1) == 0 && W.at(2) == StatusGood;
    if (!Accepted) {
        // A window of the list chain begun again; a window left over from a retrieval that
        // ended asks for nothing.
        const bool ListChain =
            State.WindowSize == ListWindowRecords && State.PacketsDone < State.PacketsTotal;
        if (W.at(2) == StatusGood && ListChain)
            Display.Requests << PagedWindowRequests(State.Packet, 0);
        return;
    }
    for (int J = 0; J < ListWindowRecords; ++J) {
        const int Number = W.at(0) + J;
        // The last window can reach past the newest capture; its remaining records are not listed.
        if (Number > State.Newest)
            break;
        TVarnikWaveRow Texts = CaptureTexts(W, 4 + 16 * J, true);
        Texts.Caption = QString::number(Number);
        const int Row = Number - 1;
        // Row index is record number - 1. A known row is updated and the next one appended, but a
        // record further on is skipped, because it would break that relation.
        if (Row < State.Rows.size()) {
            UpdateRow(State, Row, Texts, Display);
        } else if (Row == State.Rows.size()) {
            State.Rows << Texts;
            ShowRow(State, Row, Display.Page);
        }
    }
    State.PacketsDone += ListWindowRecords;
    if (State.PacketsDone < State.PacketsTotal) {
        State.Packet += ListWindowRecords;
        // Just a read, without setting the window again: the meter is expected to have moved on by
        // itself. If it has not, the next reply fails the Accepted test and the window is
        // positioned anew.
        Display.Requests << PagedReadRequest();
    }
}

void RetrievalPacket(TVarnikWaveformState &State, const QVector<quint16> &W, const TScaling &Scaling,
                     TVarnikDisplay &Display)
{
    // Packet 1 carries the texts of the capture, the later ones 64 samples each behind the four
    // window words.
    if (State.Packet == 1) {
        if (State.Target < State.Rows.size()) {
            TVarnikWaveRow Texts = CaptureTexts(W, 4, true);
            Texts.Caption = QString::number(W.at(0));
            UpdateRow(State, State.Target, Texts, Display);
        }
    } else {
        State.Text += VarnikWaveSamples::PagedPacketText(Scaling, State.Packet,
                                                         std::span(W).subspan(4, 64));
        // Samples become the row's data when the last block is in, so a retrieval broken off
        // earlier never stores part of a capture.
        if (--State.BlocksLeft == 0) {
            StoreCapture(State, Display.Page);
            State.Stop = true;
        }
    }
    ++State.PacketsDone;
    Display.Page.SetProgress(QStringLiteral("ProgressBar1"),
                             int(std::nearbyint(100.0 * State.PacketsDone / State.PacketsTotal)));
    if (State.PacketsDone >= State.PacketsTotal)
        State.Stop = true;
    // After a stop nothing more is requested; RetrievalWindow sees the flag on return and ends the
    // retrieval.
    if (!State.Stop) {
        ++State.Packet;
        Display.Requests << PagedReadRequest();
    }
}

void RetrievalWindow(TVarnikWaveformState &State, const QVector<quint16> &W, const TScaling &Scaling,
                     TVarnikDisplay &Display)
{
    // Records count from 1, rows from 0.
    const int Record = State.Target + 1;
    if (W.at(2) != StatusGood) {
        State.Stop = true;
    } else if (State.Stop) {
        // Stop was asked: the retrieval ends with this window.
    } else if (W.at(0) != Record || W.at(1) != State.Packet) {
        // The wrong window is not counted and its samples are not added; the expected one is asked
        // for again, so no packet enters the text twice.
        Display.Requests << PagedWindowRequests(Record, State.Packet);
    } else {
        RetrievalPacket(State, W, Scaling, Display);
    }
    if (State.Stop)
        EndRetrieval(State, Display);
}

}  // namespace

TVarnikWaveformState Entered(bool Paged)
{
    TVarnikWaveformState State;
    // Legacy rows exist from the start and are filled in place. The paged list starts empty and
    // grows as ListWindow appends records.
    if (!Paged)
        for (int Record = 1; Record <= LegacyRecords; ++Record)
            State.Rows << TVarnikWaveRow{QString::number(Record), {}, {}, {}, {}};
    return State;
}

void ShowRows(const TVarnikWaveformState &State, TPageDisplay &Page)
{
    Page.ClearList(ListName);
    for (int Row = 0; Row < State.Rows.size(); ++Row)
        ShowRow(State, Row, Page);
}

void DecodeLegacyList(const TVarnikWaveformState &Before, const QVector<quint16> &W,
                      TVarnikDisplay &Display)
{
    // Returning here leaves Display.WaveformState untouched, as the other early exits of the
    // decoders do.
    if (W.isEmpty())
        return;
    TVarnikWaveformState State = Before;
    const int Newest = W.at(0);
    ShowPointer(Newest, 0, Display.Page);
    if (Newest != State.Newest) {
        // The map holds eight captures at most: a number beyond is never asked for, so a
        // garbage newest number cannot flood the queue.
        const int Last = std::min(Newest, LegacyRecords);
        // Asks for the captures that are new: with 3 known and 5 reported, records 4 and 5. If the
        // number went down, the loop does not run.
        for (int Record = std::max(State.Newest, 0) + 1; Record <= Last; ++Record)
            Display.Requests << LegacySelectRequests(Record);
        State.Newest = Newest;
        // Row index Newest is the first one past the newest capture. These rows lose all but their
        // captions, as after an erase.
        for (int Row = Newest; Row < State.Rows.size(); ++Row) {
            TVarnikWaveRow &R = State.Rows[Row];
            DropData(R, Display);
            R = TVarnikWaveRow{R.Caption, {}, {}, {}, {}};
            ShowRow(State, Row, Display.Page);
        }
    }
    // The longer reply also carries the selected record. It sets Target, which Retrieve leaves
    // alone on the legacy map, so the selection must be answered before the last sample block is
    // stored.
    if (W.size() == HeaderWords) {
        State.Target = W.at(1) - 1;
        if (State.Target >= 0 && State.Target < State.Rows.size())
            UpdateRow(State, State.Target, CaptureTexts(W, 2, false), Display);
    }
    Display.WaveformState = State;
}

void DecodeLegacySamples(const TVarnikWaveformState &Before, quint16 Start,
                         const QVector<quint16> &Words, const TScaling &Scaling, bool PageShown,
                         TVarnikDisplay &Display)
{
    // A block without a retrieval waiting for it (left over from one begun again) adds nothing.
    if (Words.size() != VarnikWaveSamples::BlockSamples || Before.BlocksLeft <= 0)
        return;
    TVarnikWaveformState State = Before;
    // Sample registers start at 0x8030, so a block at 0x8070 begins at sample 64.
    State.Text += VarnikWaveSamples::LegacyBlockText(Scaling, int(Start) - 0x8030, Words);
    if (--State.BlocksLeft == 0) {
        if (PageShown) {
            StoreCapture(State, Display.Page);
            Display.Actions << TVarnikViewAction::EnableWaveformRead
                            << TVarnikViewAction::SelectWaveformRow;
        } else {
            // With the page not shown the finished text is thrown away rather than stored in a
            // row.
            State.Text.clear();
        }
    }
    Display.WaveformState = State;
}

void DecodePagedStatus(const TVarnikWaveformState &Before, const QVector<quint16> &W,
                       TVarnikDisplay &Display)
{
    if (W.size() < 2)
        return;
    TVarnikWaveformState State = Before;
    const int Newest = W.at(1);
    ShowPointer(Newest, W.at(0), Display.Page);
    // Retrieve sends no request on the paged map; this reply starts the reading, or ends it if a
    // stop was asked meanwhile.
    if (State.Reading) {
        if (State.Stop) {
            EndRetrieval(State, Display);
        } else {
            // A retrieval (re)starts at its first packet with an empty text, so a chain broken
            // off and begun again never leaves samples twice in the capture.
            State.Packet = 1;
            State.WindowSize = 1;
            State.PacketsTotal = PagedPackets;
            State.PacketsDone = 0;
            State.Text.clear();
            State.BlocksLeft = PagedBlocks;
            Display.Requests << PagedWindowRequests(State.Target + 1, 1);
        }
    } else if (Newest == State.Newest) {
        Display.Actions << TVarnikViewAction::EnableWaveformRead;
    } else {
        // A negative number means that the list has not been read yet, so old rows go and the list
        // is built from record 1.
        if (State.Newest < 0) {
            State.Newest = 0;
            for (TVarnikWaveRow &R : State.Rows)
                DropData(R, Display);
            State.Rows.clear();
            Display.Page.ClearList(ListName);
        }
        State.Newest = Newest;
        State.Packet = int(State.Rows.size()) + 1;
        const int Missing = State.Newest - int(State.Rows.size());
        if (Missing > 0) {
            State.WindowSize = ListWindowRecords;
            // Rounds up to whole windows, as PacketsDone advances by a window at a time. Were a
            // window 4 records, 5 missing ones would give (5 + 3) / 4 * 4 = 8.
            State.PacketsTotal = (Missing + ListWindowRecords - 1) / ListWindowRecords * ListWindowRecords;
            State.PacketsDone = 0;
            Display.Requests << PagedWindowRequests(State.Packet, 0);
        }
    }
    Display.WaveformState = State;
}

void DecodePagedWindow(const TVarnikWaveformState &Before, const QVector<quint16> &W,
                       const TScaling &Scaling, TVarnikDisplay &Display)
{
    // The decoders below index the words without further checks, so a reply of another length must
    // stop here.
    if (W.size() != WindowWords)
        return;
    TVarnikWaveformState State = Before;
    ShowPointer(W.at(3), W.at(2), Display.Page);
    if (State.Reading)
        RetrievalWindow(State, W, Scaling, Display);
    else
        ListWindow(State, W, Display);
    Display.WaveformState = State;
}

bool Retrieve(const TVarnikWaveformState &Before, int Row, bool Paged, TVarnikDisplay &Display)
{
    // The row must exist and hold a reported capture. On false, Display has not been changed.
    if (Row < 0 || Row > Before.Newest - 1 || Row >= Before.Rows.size())
        return false;
    TVarnikWaveformState State = Before;
    // Old samples go before the new ones are requested, so a failed retrieval cannot leave them
    // looking current.
    State.Rows[Row].Data.clear();
    ShowRow(State, Row, Display.Page);
    State.Text.clear();
    if (Paged) {
        State.BlocksLeft = PagedBlocks;
        State.Target = Row;
        // Positioned for packet 1 already: a list window still in flight puts the window
        // there rather than at the record of the list chain.
        State.Packet = 1;
        State.WindowSize = 1;
        State.PacketsTotal = PagedPackets;
        State.PacketsDone = 0;
        State.Reading = true;
        State.Stop = false;
        Display.Page.SetProgress(QStringLiteral("ProgressBar1"), 0);
    } else {
        State.BlocksLeft = LegacyBlocks;
        // The selection has to be queued ahead of the blocks, so that they are read from the
        // chosen record.
        Display.Requests << LegacySelectRequests(Row + 1);
        for (int Block = 0; Block < LegacyBlocks; ++Block)
            Display.Requests << LegacyBlockRequest(Block);
    }
    Display.WaveformState = State;
    return true;
}

bool Retrieving(const TVarnikWaveformState &State)
{
    // A legacy retrieval does not set Reading; the blocks still awaited are its sign.
    return State.Reading || State.BlocksLeft > 0;
}

void Abandon(const TVarnikWaveformState &Before, TVarnikDisplay &Display)
{
    TVarnikWaveformState State = Before;
    // The cleared counters turn late replies away: no legacy block is awaited, and ListWindow no
    // longer sees a list chain to resume.
    State.Text.clear();
    State.BlocksLeft = 0;
    State.WindowSize = 0;
    State.PacketsTotal = 0;
    State.PacketsDone = 0;
    EndRetrieval(State, Display);
    Display.Actions << TVarnikViewAction::EnableWaveformRead;
    Display.WaveformState = State;
}

bool IsLogRequest(const QString &Text)
{
    const QStringList Pairs = Text.split(QLatin1Char(','));
    if (Pairs.size() < 4)
        return false;
    bool Ok = false;
    // Fields 2 and 3 are the high and low byte of the register address: "80" and "1F" join to
    // 0x801F.
    const int Register = (Pairs.at(2) + Pairs.at(3)).toInt(&Ok, 16);
    // 0x801F: the legacy selection; 0x8030..: its sample blocks; 0x8E00: the paged window. The
    // page's periodic reads (0x801E, 0x8E02) are none of them.
    return Ok
        && (Register == 0x801F
            || (Register >= 0x8030 && Register < 0x8030 + 64 * LegacyBlocks)
            || Register == 0x8E00);
}

QStringList LegacySelectRequests(int Record)
{
    // A Modbus write of the record number to 0x801F, then a read of 18 words from 0x801E. The
    // write comes first, so that the read returns the chosen record.
    return {QStringLiteral("01,10,80,1F,00,01,02") + FormatHexWord(quint16(Record)),
            QStringLiteral("01,03,80,1E,00,12")};
}

QStringList PagedWindowRequests(int Record, int Packet)
{
    // Writes record and packet together, two registers in four bytes, and reads the window they
    // select.
    return {QStringLiteral("01,10,8E,00,00,02,04") + FormatHexWord(quint16(Record))
                + FormatHexWord(quint16(Packet)),
            PagedReadRequest()};
}

QString PagedReadRequest()
{
    // 0x44 is 68 words: the four window words and 64 words of data.
    return QStringLiteral("01,03,8E,00,00,44");
}

QString LegacyBlockRequest(int Block)
{
    // Blocks lie 64 registers apart, so block 1 starts at 0x8070. The count 0x40 must stay equal
    // to BlockSamples, or DecodeLegacySamples drops the reply.
    return QStringLiteral("01,03") + FormatHexWord(quint16(0x8030 + 64 * Block))
        + QStringLiteral(",00,40");
}

}  // namespace VarnikWaveform
