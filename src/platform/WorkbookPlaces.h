#pragma once

#include "platform/CellGrid.h"

#include <QVector>
#include <QtGlobal>

// Where a workbook written for rows to be added in place (TWorkbook::encode with places) holds
// what such an addition changes, as offsets into its workbook stream. Each sheet's records after
// its cells begin at a sector boundary, so that whole sectors of new rows can go before them.
struct TWorkbookPlaces
{
    struct Sheet
    {
        quint32 boundSheetField = 0;   // the sheet's offset in its BOUNDSHEET record
        quint32 start = 0;             // the sheet's BOF
        quint32 dimensions = 0;        // the data of its DIMENSIONS record
        quint32 tail = 0;              // the records after the cells, at a sector boundary
        int lastRow = -1;              // the last row with records, 0-based; -1 none
        quint32 lastRowAt = 0;         // that row's records
        quint32 lastRowSize = 0;
        TGridBounds bounds;            // as its DIMENSIONS record tells them
    };
    QVector<Sheet> sheets;
    quint32 streamSize = 0;
};
