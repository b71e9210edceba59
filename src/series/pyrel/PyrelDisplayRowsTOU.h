#pragma once

struct TPyrelBlock;
struct TPyrelDisplay;

// The decoders of the energy-by-TOU blocks in the display table: a block fills the value labels
// of the TOU page it belongs to (PyrelTOUTables.h), over the phases or of one phase.
void PyrelTOUTotals(const TPyrelBlock &B, TPyrelDisplay &D);
void PyrelTOUPhase(const TPyrelBlock &B, TPyrelDisplay &D);
