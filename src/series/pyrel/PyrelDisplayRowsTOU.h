#pragma once

struct TPyrelBlock;
struct TPyrelDisplay;

// The decoder of the energy-by-TOU blocks in the display table: a block, over the phases or of
// one phase, fills the value labels of the TOU page it belongs to (PyrelTOUTables.h).
void PyrelTOUBlock(const TPyrelBlock &B, TPyrelDisplay &D);
