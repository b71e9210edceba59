#pragma once

#include "series/varnik/VarnikWaveSamples.h"

#include <QString>
#include <QStringList>
#include <QVector>

struct TVarnikDisplay;
class TPageDisplay;

// The Varnik waveform log, as one pure state machine: the state the device keeps, and the
// steps that the Waveform Log page's Retrieve button and the waveform blocks take it through.
// A step gives the new state, what the page shows, the requests to queue and what the view
// is to do with the page's controls.
//
// Legacy map (below "3.01"): at most eight captures. 0x801E holds the newest record number;
// selecting a record at 0x801F makes 0x801E carry its 18-word header, and the samples of the
// selected capture follow in 48 blocks of 64 registers from 0x8030.
// Paged map (from "3.01"): 0x8E02 gives the status and the newest record number; a window of
// 68 registers at 0x8E00 is positioned by record and packet and moves on by itself after each
// read. Packet 0 windows hold four list records; a retrieval reads packet 1 (the header) and
// packets 2..121 (64 samples each). Status 11 is a good window.

// One row of the list: caption, time stamp, ms, reason, and the sample text of a retrieved
// capture (empty until retrieved), which the list shows only as a mark.
struct TVarnikWaveRow
{
    QString Caption;
    QString TimeStamp;
    QString Ms;
    QString Reason;
    QString Data;

    bool operator==(const TVarnikWaveRow &) const = default;
};

struct TVarnikWaveformState
{
    int Newest = -1;          // newest record number known; -1: not read yet
    int Target = 0;           // list index of the capture being retrieved
    QString Text;             // sample text being assembled
    int BlocksLeft = 0;       // sample blocks still expected
    int Packet = 0;           // paged: packet expected next, or record of the next list window
    int WindowSize = 0;       // paged: 1 for a retrieval, 4 for list windows
    int PacketsTotal = 0;     // paged: packets of a retrieval, or list records to read
    int PacketsDone = 0;      // paged: packets or list records read so far
    bool Reading = false;     // a paged retrieval runs
    bool Stop = false;        // the paged retrieval is to end
    QVector<TVarnikWaveRow> Rows;   // the list the page shows

    bool operator==(const TVarnikWaveformState &) const = default;
};

namespace VarnikWaveform {

constexpr int LegacyRecords = 8;
constexpr int LegacyBlocks = 48;
constexpr int PagedBlocks = 120;
constexpr int PagedPackets = 121;
constexpr int ListWindowRecords = 4;
constexpr int StatusGood = 11;
constexpr int StatusErasing = 170;
constexpr int WindowWords = 68;
constexpr int HeaderWords = 18;

const char *const List = "ListViewWave";

// The state of a page just opened: nothing read, no retrieval running (one left running on
// another page ends here, so no packet addresses a row of the new list), and the list the
// map starts with: the eight designed rows "1".."8" on the legacy map, none on the paged.
TVarnikWaveformState Entered(bool Paged);

// Every row of the list, as the page shows it.
void ShowRows(const TVarnikWaveformState &State, TPageDisplay &Page);

// Legacy 0x801E: the newest record number (1 register) or a capture header (18).
void DecodeLegacyList(const TVarnikWaveformState &State, const QVector<quint16> &Words,
                      TVarnikDisplay &Display);
// A legacy sample block of 64 registers at Start (0x8021..0x8C2E), decoded whatever page is
// shown; a capture completed while another page is shown is discarded.
void DecodeLegacySamples(const TVarnikWaveformState &State, quint16 Start,
                         const QVector<quint16> &Words, const VarnikWaveSamples::TScaling &Scaling,
                         bool PageShown, TVarnikDisplay &Display);
// Paged 0x8E02: status and newest record number.
void DecodePagedStatus(const TVarnikWaveformState &State, const QVector<quint16> &Words,
                       TVarnikDisplay &Display);
// Paged 0x8E00: a window of a list chain or of a retrieval.
void DecodePagedWindow(const TVarnikWaveformState &State, const QVector<quint16> &Words,
                       const VarnikWaveSamples::TScaling &Scaling, TVarnikDisplay &Display);

// The Retrieve button for list row Row: false (and nothing done) when Row is no record the
// meter holds. The legacy map queues the reads; the paged map starts with the next status poll.
bool Retrieve(const TVarnikWaveformState &State, int Row, bool Paged, TVarnikDisplay &Display);

// Whether a retrieval runs: a paged one, or the sample blocks of a legacy one still to come.
bool Retrieving(const TVarnikWaveformState &State);
// A running retrieval ends at once (Stop, or its meter given up): the page's controls come back,
// and no window or block of it is asked for again, whatever of it is still answered.
void Abandon(const TVarnikWaveformState &State, TVarnikDisplay &Display);
// Whether Text (a request text) is one of the retrievals' or the list's windows, selections or
// sample blocks.
bool IsLogRequest(const QString &Text);

// The requests of the two maps ("01" stands for the device address).
QStringList LegacySelectRequests(int Record);   // select the record, read its header
QStringList PagedWindowRequests(int Record, int Packet);   // position the window, read it
QString PagedReadRequest();
QString LegacyBlockRequest(int Block);

}  // namespace VarnikWaveform
