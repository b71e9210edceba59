#pragma once

#include "series/tesmo/TesmoTypes.h"
#include "shell/controls/PageDisplay.h"

#include <QStringList>
#include <QVector>

#include <array>
#include <optional>
#include <span>

class TFormTesmoForm;

// The display decoder of the Tesmo view: every function-03 answer, after the device logic has
// captured it, becomes what the page on show displays. Decoding is pure: from the block, the
// classes of the page on show and the device's state it fills a TTesmoDisplay, and the view
// applies that (frmTesmo.cpp). The dispatch is one table of rows (TesmoDisplayRows.cpp): a start
// register (or a run of them), the exact register count, the page classes served and the
// decoder. A block is decoded by every row that holds it, in table order; a block no row holds,
// or of another length, or for a page of another class, changes nothing.

// What the view does once the block is on the page, in the order given.
enum class TTesmoViewAction {
    ShowWiringPanels,     // the view's ShowWiringPanels
    ReloadSettingsPage,   // LoadSettings of the settings page on show (the row chose its class)
    ShowProfibusAddress,  // ProfibusAddress, while the page's module label names Pluvex-Profi
};

// A message box the view posts once the block is handled (an OK box with the information icon).
struct TTesmoMessage
{
    QString Caption;
    QString Text;
};

struct TTesmoDisplay
{
    TPageDisplay Page;
    QVector<TTesmoViewAction> Actions;
    QString ProfibusAddress;
    // Drawing state kept in the device logic, stored before the page is written.
    std::optional<std::array<int, 12>> SequenceComponents;   // and SequenceValid set
    bool PhaseAnglesValid = false;                           // set the flag
    QVector<TTesmoMessage> Messages;   // posted after the actions
};

// One block as a decoder sees it.
struct TTesmoBlock
{
    const TFormTesmoForm &Device;
    quint16 Start;
    const QVector<quint16> &Words;
};

using TTesmoBlockDecoder = void (*)(const TTesmoBlock &Block, TTesmoDisplay &Display);

// A row applies in every register map, or only below "2.01" or from it, or only below "3.01"
// or from it.
enum class TTesmoCountGate { AnyMap, Below201, From201, Below301, From301 };

constexpr int TesmoAnyCount = -1;   // no count test

struct TTesmoDisplayRow
{
    quint16 Start;
    int Count;                    // exact register count, or TesmoAnyCount
    const char *PageClasses;      // blank-separated; nullptr: whatever page is on show, or none
    TTesmoBlockDecoder Decode;    // nullptr: the row is held, its page does not decode it yet
    quint16 Last = 0;             // a run of starts: Start, Start + Stride, ... up to Last
    quint16 Stride = 0;
    TTesmoCountGate Gate = TTesmoCountGate::AnyMap;
};

std::span<const TTesmoDisplayRow> TesmoDisplayRows();

// Whether the row holds a block of WordCount registers at Start from a meter of the map Gen.
bool TesmoDisplayRowHolds(const TTesmoDisplayRow &Row, quint16 Start, int WordCount,
                          TTesmoFirmwareGen Gen);
// The start registers of the row, its run walked out.
QVector<quint16> TesmoDisplayRowStarts(const TTesmoDisplayRow &Row);

// Decodes the block for a page of the classes given (PageClassesOf; empty: no page) into
// Display. An error a decoder raises (a pulse ratio that is no number) goes on to the caller;
// what was decoded before it stays in Display.
void DecodeTesmoBlock(const TFormTesmoForm &Device, const QStringList &PageClasses, quint16 Start,
                      const QVector<quint16> &Words, TTesmoDisplay &Display);
