#pragma once

#include "series/tesmo/TesmoTypes.h"

#include <QVector>

class TFormTesmoForm;

// What the Tesmo form captures from a function-03 block, by start register. A block is
// captured only at the length its read has; every other block, and every block at another
// length, only reaches the view.
using TTesmoCapture = void (TFormTesmoForm::*)(quint16 StartAddr, const QVector<quint16> &Values);
// The length of a block whose read depends on the register map and the configured model.
using TTesmoBlockLength = int (*)(TTesmoFirmwareGen Gen, int Model);

struct TTesmoRegisterBlock
{
    quint16 Start;
    int Words;                   // words of the even blocks of a run (from 0)
    int OddWords;                // words of the odd blocks of a run
    int Blocks;                  // a run of blocks at Start + k * Stride, k = 0 .. Blocks - 1
    int Stride;
    TTesmoBlockLength Length;    // nullptr: Words / OddWords
    TTesmoCapture Capture;
};

extern const QVector<TTesmoRegisterBlock> TesmoRegisterBlocks;

// The row holding StartAddr, with the block's place k in its run; nullptr when none does.
const TTesmoRegisterBlock *FindTesmoRegisterBlock(quint16 StartAddr, int &RunIndex);
// The length the block at RunIndex of Row is captured with, for the map and model.
int TesmoBlockLength(const TTesmoRegisterBlock &Row, int RunIndex, TTesmoFirmwareGen Gen,
                     int Model);
