#pragma once

#include "series/varnik/VarnikDataLogRecord.h"

// What a data-log block brings to the Data Log reader page once the display decoder has read
// it: the window-control block (0x6000: the polled header, or a window of records), or the
// status block of a log (0x6100, 0x6200, 0x6300). The decoder writes the page's labels; the
// page (frmQBG_DataLog.h) takes this to fill its grid and to lead the reading on.
struct TVarnikDataLogBlock
{
    int StatusLog = -1;            // 0..2: the status block of that log; -1: the window block
    // Window block.
    TVarnikDataLogWindow Window;   // header, and the records its answer holds
    bool Records = false;          // a window of records was read, not the polled header
    bool MemoryState = false;      // fault, erasing, ready or a setting error: nothing to lead on
    // Status block.
    qint64 MaxRecords = 0;
    qint64 UsedRecords = 0;
    int RecordSize = 0;
};

// The window-status text of a log (0..2) for a status byte: "Fault", "Memory is being
// erased", "Memory is ready", "Setting Error" (a setting error of that log) or "Normal" (also
// for a log without a setting error while another one has one).
QString VarnikDataLogWindowStatus(int Status, int LogIndex);
// Whether the status byte is one of the memory states above rather than a normal window.
bool VarnikDataLogMemoryState(int Status);
