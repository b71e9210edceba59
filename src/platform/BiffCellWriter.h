#pragma once

#include "platform/CellGrid.h"

#include <QByteArray>

class TStringPool;

// Writes the records of one row of cells: texts as LABELSST (the pool index is the text's place
// in the shared string table), numbers as RK or runs of MULRK when the compact form holds the
// value exactly and as NUMBER otherwise, Booleans and errors as BOOLERR, formatted blanks as
// BLANK or MULBLANK, formulas as the records they were read from. A number that is not finite
// cannot be stored in a workbook and becomes the error cell #NUM!.
class TBiffCellWriter
{
public:
    // The row's stored cells, left to right, as the grid keeps them. With inlineTexts, texts are
    // written as LABEL records holding the text itself, for a file whose shared string table
    // stays as it is.
    static void appendRow(QByteArray &out, int row, const QVector<TCell> &cells,
                          const QByteArray &rowRecord, const TCellGrid &grid,
                          const TStringPool *inlineTexts = nullptr);
    // The longest text a LABEL record of appendRow holds.
    static constexpr int InlineTextMax = 4000;
    // The compact (RK) encoding of a number when it holds the value exactly.
    static bool toRk(double value, quint32 &rk);
    static double fromRk(quint32 rk);

private:
    // Each writes the run of cells from first on that one record holds; returns where it ends.
    static int appendNumbers(QByteArray &out, int row, const QVector<TCell> &cells, int first);
    static int appendBlanks(QByteArray &out, int row, const QVector<TCell> &cells, int first);
    static void appendBoolErr(QByteArray &out, int row, const TCell &cell, quint8 code, bool error);
    // The end of the run from first on of cells in adjacent columns that pass keep.
    template <class TKeep>
    static int runEnd(const QVector<TCell> &cells, int first, TKeep keep);
    static void appendLabel(QByteArray &out, int row, const TCell &cell, const QString &text);
    static void appendRowRecord(QByteArray &out, int row, const QVector<TCell> &cells,
                                const QByteArray &rowRecord);
};
