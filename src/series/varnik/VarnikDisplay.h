#pragma once

#include "series/varnik/VarnikDataLogDisplay.h"
#include "series/varnik/VarnikEventLog.h"
#include "series/varnik/VarnikWaveform.h"
#include "shell/controls/PageDisplay.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <array>
#include <optional>
#include <span>

class TFormVarnikForm;

// The display decoder of the Varnik view: every function-03 answer, after the device logic has
// captured it, becomes what the page on show displays. Decoding is pure: from the block, the
// classes of the page on show and the device's state it yields a TVarnikDisplay, and the view
// applies that (frmVarnik.cpp). The dispatch is one table of rows (VarnikDisplayRows.cpp): a
// start register (or a run of them), the exact register count (by firmware where it differs),
// the page classes served and the decoder. A block is decoded by every row that holds it, in
// table order; a block no row holds, or of another length, or for a page of another class,
// changes nothing.

// What the view does once the block is on the page and in the device, in the order given.
enum class TVarnikViewAction {
    EnableModulePages,   // EnableIOModules1Page, EnableIOModules2Page, EnableModuleTypeCombos
    ShowWiringPanels,
    NotifyPageCreated,   // the device's NotifyViewPageCreated: PageCreated for the new state
    UpdateLinkState,     // the view's UpdateLinkState: controls that follow a read begun or ended
    ReloadSettingsPage,  // LoadSettings of the settings page on show (the row chose its class)
    KeepSettingsTree,    // "Net Module 2" and "BACnet Module" by the identified firmware
    ShowDataLogBlock,    // the Data Log reader page takes the display's DataLog
    EnableWaveformRead,  // the Waveform Log page's Retrieve button
    SelectWaveformRow,   // the Waveform Log page shows its selected row again (Save, plot)
    EndWaveformRetrieval,   // the page's progress hidden, Stop off, the selected row shown again
};

// A message box the view posts once the block is handled (an OK box with the information icon).
struct TVarnikMessage
{
    QString Caption;
    QString Text;
};

struct TVarnikDisplay
{
    TPageDisplay Page;
    // Drawing state and identification kept in the device logic.
    std::optional<std::array<quint16, 12>> SequenceWords;   // and SequenceWordsPresent set
    bool PhaseAnglesPresent = false;                        // set the flag
    std::optional<QString> ModelCodeText;
    std::optional<TVarnikEventState> EventState;             // the event reading, after the block
    std::optional<TVarnikWaveformState> WaveformState;       // the waveform log, after the block
    QStringList Requests;                                    // for the command queue
    QVector<TVarnikViewAction> Actions;
    QVector<TVarnikMessage> Messages;                        // posted after the actions
    std::optional<TVarnikDataLogBlock> DataLog;              // for the Data Log reader page
    std::array<bool, 3> DataLogSettingsChecked{};            // checks the header answered: cleared
};

// One block as a decoder sees it.
struct TVarnikBlock
{
    const TFormVarnikForm &Device;
    quint16 Start;
    const QVector<quint16> &Words;
    QStringList PageClasses = {};   // of the page on show, for the rows of any page
};

using TVarnikBlockDecoder = void (*)(const TVarnikBlock &Block, TVarnikDisplay &Display);

// Registers a block must hold below firmware "3.01" and from it; AnyWordCount: no test (the
// decoder reads only what the answer holds).
constexpr int AnyWordCount = -1;
struct TVarnikWordCount
{
    int Below301;
    int From301;
};
constexpr TVarnikWordCount WordCount(int Count)
{
    return {Count, Count};
}

struct TVarnikDisplayRow
{
    quint16 Start;
    TVarnikWordCount Count;
    const char *PageClasses;      // blank-separated; nullptr: whatever page is on show
    TVarnikBlockDecoder Decode;   // nullptr: the row is held, its page does not decode it yet
    quint16 Last = 0;             // a run of starts: Start, Start + Stride, ... up to Last
    quint16 Stride = 0;
};

std::span<const TVarnikDisplayRow> VarnikDisplayRows();

// Whether the row holds a block of WordCount registers at Start from a meter of Firmware.
bool VarnikDisplayRowHolds(const TVarnikDisplayRow &Row, quint16 Start, int WordCount,
                           const QString &Firmware);

// The display of a block for a page of the classes given (PageClassesOf; empty: no page).
TVarnikDisplay DecodeVarnikBlock(const TFormVarnikForm &Device, const QStringList &PageClasses,
                                 quint16 Start, const QVector<quint16> &Words);

// Writes a display's drawing state and identification into the device and queues its requests.
void StoreVarnikDisplay(TFormVarnikForm &Device, const TVarnikDisplay &Display);
