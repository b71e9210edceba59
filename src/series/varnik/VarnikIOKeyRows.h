#pragma once

#include "series/varnik/VarnikSettingsFields.h"

#include <QStringList>
#include <QVector>

#include <span>

class TSettingsImage;

// The keys of the I/O modules, of the waveform triggers on their inputs and of the names the
// program keeps for the inputs, each described once (see TSettingsKeyRow).

// The I/O module keys of both sets, in file order: set 1's IO1x, IO2x and IO3x, then set 2's.
std::span<const TVarnikKeyRow> VarnikIOModuleRows();
// Those of module type Module (1..3) of set Set (1 or 2); Module 0: all three of the set.
std::span<const TVarnikKeyRow> VarnikModuleRows(int Set, int Module = 0);
// Where a register of set 1's modules lies for set Set.
quint16 VarnikModuleRegister(quint16 Register, int Set);

// The waveform settings (0x8001), in file order.
std::span<const TVarnikKeyRow> VarnikWaveformRows();

// The names, categories, units and ratios of the pulse inputs, and the same and the offsets of
// the analog inputs, in file order.
std::span<const TVarnikKeyRow> VarnikPulseInputRows();
std::span<const TVarnikKeyRow> VarnikAnalogInputRows();

// The keys of the rows of Rows that share Register bit by bit, each at its place, and how many
// bits each takes (1 or 2; 0: no row holds bits of Register).
struct TVarnikBits
{
    QStringList Keys;
    int Width = 0;
};
TVarnikBits VarnikBitsAt(std::span<const TVarnikKeyRow> Rows, quint16 Register);
// The registers whose bits rows of Rows hold, in order.
QVector<quint16> VarnikBitRegisters(std::span<const TVarnikKeyRow> Rows);

// Stores the words of Block into the fields of the rows of Rows that it holds and that a
// capture takes as they stand: a whole word by its coding, bits by their place.
void StoreVarnikRowWords(TSettingsImage &Image, std::span<const TVarnikKeyRow> Rows,
                         const TSettingsBlock &Block, const QVector<quint16> &Values);
