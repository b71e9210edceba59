#pragma once

#include "shell/controls/PageDisplay.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <array>
#include <optional>
#include <span>

class TPyrelValueConversion;

// The display decoder of the Pyrel view: every function-03 answer, after the device logic has
// captured it, becomes what the page on show displays. Decoding is pure: from the block, the
// classes of the page on show and the device's ratios it fills a TPyrelDisplay, and the view
// applies that (frmPyrel.cpp). The dispatch is one table of rows: a start register, the exact
// register count, the page classes served (none: any page) and the decoder. A block of another
// length, or for a page of another class, changes nothing.

// What the view does once the block is on the page, in the order given.
enum class TPyrelViewAction {
    ShowWiringPanels,     // the view's ShowWiringPanels
    ReloadSettingsPage,   // LoadSettings of the settings page on show (the row chose its class)
};

// A time stamp for the Readings nodes of a base text (and, where given, under a parent of that
// text): each becomes the base text followed by the stamp in parentheses.
struct TPyrelNodeStamp
{
    const char *BaseText;
    const char *Parent;
    QString Stamp;
};

// The blocks the log retrievals take over (the waveform and trending log pages).
enum class TPyrelLogBlock {
    None,
    WaveformSamples,   // a sample chunk of a waveform record
    TrendRecords,      // a chunk of trending log records
    TrendRing,         // the trending log's ring position
    TrendNewest,       // the time of the newest trending record
};

struct TPyrelDisplay
{
    TPageDisplay Page;
    QVector<TPyrelViewAction> Actions;
    std::optional<TPyrelNodeStamp> NodeStamp;
    // Drawing state kept in the device logic, stored before the page is written.
    std::optional<std::array<qint16, 12>> SequenceComponents;
    std::optional<std::array<qint16, 9>> PhaseAngles;
    // The wiring the General settings block gives.
    std::optional<bool> LineToLineWiring;
    TPyrelLogBlock LogBlock = TPyrelLogBlock::None;
};

// One block as a decoder sees it.
struct TPyrelBlock
{
    const TPyrelValueConversion &Conversion;
    quint16 Start;
    const QVector<quint16> &Words;
    const QStringList &PageClasses;   // of the page on show
};

using TPyrelBlockDecoder = void (*)(const TPyrelBlock &Block, TPyrelDisplay &Display);

struct TPyrelDisplayRow
{
    quint16 Start;
    int Count;
    const char *PageClasses;   // blank-separated; nullptr: whatever page is on show
    TPyrelBlockDecoder Decode;
};
std::span<const TPyrelDisplayRow> PyrelDisplayRows();

// Decodes one answer into Display for the page of those classes.
void DecodePyrelBlock(const TPyrelValueConversion &Conversion, const QStringList &PageClasses,
                      quint16 Start, const QVector<quint16> &Words, TPyrelDisplay &Display);

// The log block a read of Count registers from Start asks for (None: not one of the retrievals').
TPyrelLogBlock PyrelLogBlockOf(quint16 Start, int Count);

// The parts of a waveform record's reason (DI triggers, alarm rule triggers, manual trigger)
// joined by "; ".
QString PyrelWaveformReason(quint16 DITriggers, quint16 AlarmTriggers, quint16 Manual);
// "BA13 (Pyrel A 5A)" of the identification text's 20 characters.
QString PyrelDeviceTypeText(const QString &Ident);
