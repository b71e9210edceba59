#pragma once

#include <QString>

class IDeviceWindow;
class TMemIniFile;

// The logging options of the main window ("Zorletta.ini", section "Monitoring"; NoWindowRefresh
// lives in section "Comm" and is read and written there by the main window with its other
// connection options).
struct TLogOptions
{
    int MonDataStartRow = 2;       // first data row of every log file; never below 2
    int ExcelSheetMaxRow = 64800;  // data rows per file
    bool InsertEmptyRow = true;    // an item without data still gets a row
    bool AppendEOFLine = true;     // every log file ends with "EOF"
    bool OnlyLogTHD = false;       // THD logging reads no spectrum blocks
    bool AutoTime = true;          // daily clock synchronisation while logging
    bool MonSumEnabled = false;    // summary files across devices
    bool NoWindowRefresh = false;  // no display polling while logging runs
    // Rows a log file keeps in memory while it cannot be written (a full disk, a folder that
    // became read-only): a day at the shortest interval. Later rows are counted as lost.
    int MaxWaitingRows = 86400;
};

extern TLogOptions LogOptions;

// The highest row a log file may reach: 65536 until the main window is first shown, then
// ExcelSheetMaxRow + MonDataStartRow + 1 when that is smaller. It never grows again.
extern int MaxLogRows;

// What the main window reads when it is created (MonDataStartRow, MonSumEnabled,
// InsertEmptyRow, AppendEOFLine, OnlyLogTHD) ...
void ReadLogOptionsAtCreation(const TMemIniFile &Ini);
// ... when it is first shown (ExcelSheetMaxRow, which may lower MaxLogRows, and AutoTime) ...
void ReadLogOptionsAtFirstShowing(const TMemIniFile &Ini);
// ... and what it writes when it closes (MonSumEnabled, AutoTime, InsertEmptyRow,
// AppendEOFLine, OnlyLogTHD; MonDataStartRow and ExcelSheetMaxRow are only ever read).
void WriteLogOptions(TMemIniFile &Ini);

// "<description> (<type name>,<connection name>,<address>)" with an empty connection name for
// a device without connection, cleaned like a typed file name: a description may hold
// characters a file name must not.
QString DefaultLogFileName(const IDeviceWindow *Device);
