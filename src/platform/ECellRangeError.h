#pragma once

#include "platform/EWorkbookError.h"

// A cell outside a worksheet (65536 rows, 256 columns) was addressed. A logger that fills a
// sheet to its last row gets this one and can tell it from other workbook failures.
class ECellRangeError : public EWorkbookError
{
public:
    using EWorkbookError::EWorkbookError;
};
