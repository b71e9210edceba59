#pragma once

#include "platform/BiffGlobals.h"
#include "platform/BiffSheetRecords.h"

// The records of a new workbook and a new worksheet: one default font, the sixteen standard
// format records, the "Normal" style and the window settings that spreadsheet programs expect.
class TBiffDefaults
{
public:
    static QByteArray workbookBof();
    static TBiffGlobals globals();
    static TBiffSheetRecords sheet(bool active);
};
