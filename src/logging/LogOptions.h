#pragma once

#include "comm/poller/ProgramContext.h"

#include <QString>

class IDeviceWindow;
class TMemIniFile;

// What the main window reads when it is created (MonDataStartRow, MonSumEnabled,
// InsertEmptyRow, AppendEOFLine, OnlyLogTHD) ...
void ReadLogOptionsAtCreation(const TMemIniFile &Ini, TLogOptions &Options);
// ... when it is first shown (ExcelSheetMaxRow, which may lower MaxLogRows, and AutoTime) ...
void ReadLogOptionsAtFirstShowing(const TMemIniFile &Ini, TLogOptions &Options);
// ... and what it writes when it closes (MonSumEnabled, AutoTime, InsertEmptyRow,
// AppendEOFLine, OnlyLogTHD; MonDataStartRow and ExcelSheetMaxRow are only ever read).
void WriteLogOptions(TMemIniFile &Ini, const TLogOptions &Options);

// "<description> (<type name>,<connection name>,<address>)" with an empty connection name for
// a device without connection, cleaned like a typed file name: a description may hold
// characters a file name must not.
QString DefaultLogFileName(const IDeviceWindow *Device);
