#pragma once

#include <QVector>

class TFormVarnikForm;

// What the Varnik form captures from a function-03 block, by start register. A block is
// captured only when its length is one the row expects; every other block, and every block of a
// row without a capture, only reaches the view.
// A capture is reached through a small function that calls the member through the class that
// declares it (most captures are members of the form's bases).
using TVarnikCapture = void (*)(TFormVarnikForm &Form, quint16 StartAddr,
                                const QVector<quint16> &Values);

struct TVarnikRegisterBlock
{
    quint16 Start;
    int Words;              // words expected (of the even blocks of a run)
    int OddWords;           // words of the odd blocks of a run
    int OtherWords;         // a second length the capture takes; 0: none
    int Blocks;             // a run of blocks at Start + k * Stride, k = 0 .. Blocks - 1
    int Stride;
    TVarnikCapture Capture; // nullptr: not captured
};

extern const QVector<TVarnikRegisterBlock> VarnikRegisterBlocks;

// The row holding StartAddr, with the block's place k in its run; nullptr when none does.
const TVarnikRegisterBlock *FindVarnikRegisterBlock(quint16 StartAddr, int &RunIndex);
// Whether Length is a length the block at RunIndex of Row is captured with.
bool VarnikBlockLengthFits(const TVarnikRegisterBlock &Row, int RunIndex, int Length);
