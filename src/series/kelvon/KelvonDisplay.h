#pragma once

#include "shell/controls/PageDisplay.h"

#include <QStringList>
#include <QVector>

#include <initializer_list>
#include <span>

class TFormKelvonForm;

// The display decoder of the Kelvon view: every function-03 answer, after the device logic has
// captured it, becomes what the page on show displays. Decoding is pure: from the block, the
// classes of the page on show and the device's state it fills a TKelvonDisplay, which the view
// applies. The dispatch is one table of rows: a start register, the exact register counts, the
// lines and the page class served, and the decoder. A block no row holds changes nothing.

struct TKelvonDisplay
{
    TPageDisplay Page;
    bool LoadSettings = false;   // the settings page on show loads the image anew
};

struct TKelvonBlock
{
    const TFormKelvonForm &Device;
    quint16 Start;
    const QVector<quint16> &Words;
};

using TKelvonBlockDecoder = void (*)(const TKelvonBlock &Block, TKelvonDisplay &Display);

struct TKelvonDisplayRow
{
    quint16 Start;
    std::initializer_list<int> Counts;
    unsigned Lines;          // bit 1 << TKelvonModel
    const char *PageClass;
    TKelvonBlockDecoder Decode;
};

std::span<const TKelvonDisplayRow> KelvonDisplayRows();

// The row that holds the block for the line and the page classes (PageClassesOf); nullptr for
// none.
const TKelvonDisplayRow *FindKelvonDisplayRow(quint16 Start, int WordCount, int Line,
                                              const QStringList &PageClasses);

// Decodes the block into Display.
void DecodeKelvonBlock(const TFormKelvonForm &Device, const QStringList &PageClasses,
                       quint16 Start, const QVector<quint16> &Words, TKelvonDisplay &Display);

// The type text of the Device Information page of an identification text: characters 1-4 and
// the model name in brackets ("HF 1 (Kelvon BR)"; "Unknown" for a code of neither line).
QString KelvonDeviceTypeText(const QString &IdentText);
