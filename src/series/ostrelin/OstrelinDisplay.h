#pragma once

#include "shell/controls/PageDisplay.h"

#include <QStringList>
#include <QVector>

#include <array>
#include <optional>
#include <span>

class TFormOstrelinForm;

// The display decoder of the Ostrelin view: every function-03 answer, after the device logic has
// captured it, becomes what the page on show displays. Decoding is pure: from the block, the
// classes of the page on show and the device's state it fills a TOstrelinDisplay, which the view
// applies (frmOstrelin.cpp). The dispatch is one table of rows: a start register, the exact
// register count, the page class served (none: whatever page is on show) and the decoder. A block
// is decoded by every row that holds it, in table order; a block no row holds, or of another
// length, or for a page of another class, changes nothing.

struct TOstrelinDisplay
{
    TPageDisplay Page;
    bool LoadSettings = false;       // the settings page on show loads the image anew
    bool ShowWiringPanels = false;   // the view's ShowWiringPanels, after the page is written
    // The phase angles to keep in the device logic (and PhaseAnglesReceived set), stored before
    // the page is written so that the diagram repaints from them.
    std::optional<std::array<qint32, 8>> PhaseAngles;
};

struct TOstrelinBlock
{
    const TFormOstrelinForm &Device;
    quint16 Start;
    const QVector<quint16> &Words;
};

using TOstrelinBlockDecoder = void (*)(const TOstrelinBlock &Block, TOstrelinDisplay &Display);

struct TOstrelinDisplayRow
{
    quint16 Start;
    int Count;                      // exact register count
    const char *PageClass;          // nullptr: whatever page is on show, or none
    TOstrelinBlockDecoder Decode;
};

std::span<const TOstrelinDisplayRow> OstrelinDisplayRows();

// Decodes the block for a page of the classes given (PageClassesOf; empty: no page) into Display.
void DecodeOstrelinBlock(const TFormOstrelinForm &Device, const QStringList &PageClasses,
                         quint16 Start, const QVector<quint16> &Words, TOstrelinDisplay &Display);

// The quantities of the Max and Min list in row order.
std::span<const char *const> OstrelinMaxMinChannels();

// The Device Information texts of the identification text: the device type ("0101AB01
// (Ostrelin 5A)" without the unprintable characters; "Unknown" for another code).
QString OstrelinDeviceTypeText(const QString &IdentText);
