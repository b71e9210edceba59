#pragma once

#include "comm/poller/ConnectionList.h"

// The logging options of the main window ("Zorletta.ini", section "Monitoring").
struct TLogOptions
{
    int MonDataStartRow = 2;       // first data row of every log file; never below 2
    int ExcelSheetMaxRow = 64800;  // data rows per file
    bool InsertEmptyRow = true;    // an item without data still gets a row
    bool AppendEOFLine = true;     // every log file ends with "EOF"
    bool OnlyLogTHD = false;       // THD logging reads no spectrum blocks
    bool AutoTime = true;          // daily clock synchronisation while logging
    bool MonSumEnabled = false;    // summary files across devices
    // Rows a log file keeps in memory while it cannot be written (a full disk, a folder that
    // became read-only): a day at the shortest interval. Later rows are counted as lost.
    int MaxWaitingRows = 86400;
    // The highest row a log file may reach: 65536 until the main window is first shown, then
    // ExcelSheetMaxRow + MonDataStartRow + 1 when that is smaller. It never grows again.
    int MaxLogRows = 65536;
};

// What the main window decides for the whole program: its options ("Zorletta.ini", read when it
// is created and changed by its Options dialog), whether data logging runs, and the connections
// (changed only by the Port Manager, which the main window hands the list). The program's
// start owns one and hands it to the main window, which hands it on at construction to those
// that read it: the Port Manager and the connections it makes, the connection dialog, the device
// windows (their pages reach it through their window), the data logger and its dialog. Only the
// main window changes it; tests build their own.
struct TProgramContext
{
    bool PasswordAlways = true;       // the meter password is asked before every network write
    bool MultiwindowRefresh = true;   // every attached window gets display requests
    bool NoWindowRefresh = false;     // no display requests while logging runs ([Comm])
    bool LoggingActive = false;       // set by Start Data Logging, cleared by Stop Data Logging
    TLogOptions LogOptions;
    TConnectionList Connections;
};
