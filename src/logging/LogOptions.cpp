/*
 * Moves the logging settings between one section of the ini file and TLogOptions, and builds a
 * default log file name from a device's data. Reading takes two steps on the same options: the
 * second works out a row limit from the start row the first one stored, so their order matters.
 * Writing puts back the switches but not the row numbers.
 */
#include "logging/LogOptions.h"

#include "comm/poller/frmPModbus.h"
#include "comm/protocol/glbMain.h"
#include "platform/IniNumber.h"
#include "platform/MemIniFile.h"
#include "comm/poller/DeviceWindow.h"

#include <algorithm>
#include <limits>

namespace {

const QString Section = QStringLiteral("Monitoring");
// A first row from which a log file still takes rows.
const int MonDataStartRowHigh = 65000;

}  // namespace

void ReadLogOptionsAtCreation(const TMemIniFile &Ini, TLogOptions &Options)
{
    // At least 2 whatever the file says, which leaves row 1 free for channel titles: a stored 0
    // gives 2.
    Options.MonDataStartRow =
        std::max(2, ReadIniNumber(Ini, Section, QStringLiteral("MonDataStartRow"), 2,
                                  std::numeric_limits<int>::min(), MonDataStartRowHigh));
    Options.MonSumEnabled = Ini.ReadBool(Section, QStringLiteral("MonSumEnabled"), false);
    Options.InsertEmptyRow = Ini.ReadBool(Section, QStringLiteral("InsertEmptyRow"), true);
    Options.AppendEOFLine = Ini.ReadBool(Section, QStringLiteral("AppendEOFLine"), true);
    Options.OnlyLogTHD = Ini.ReadBool(Section, QStringLiteral("OnlyLogTHD"), false);
}

void ReadLogOptionsAtFirstShowing(const TMemIniFile &Ini, TLogOptions &Options)
{
    Options.ExcelSheetMaxRow = ReadIniNumber(Ini, Section, QStringLiteral("ExcelSheetMaxRow"),
                                             64800, 1, std::numeric_limits<int>::max());
    // Summed in 64 bits because the sheet maximum may be the largest int; the defaults give 64800
    // + 2 + 1 = 64803.
    const qint64 Rows = qint64(Options.ExcelSheetMaxRow) + Options.MonDataStartRow + 1;
    // The limit is lowered here but not raised, which also keeps the cast in range.
    if (Rows < Options.MaxLogRows)
        Options.MaxLogRows = int(Rows);
    Options.AutoTime = Ini.ReadBool(Section, QStringLiteral("AutoTime"), true);
}

void WriteLogOptions(TMemIniFile &Ini, const TLogOptions &Options)
{
    Ini.WriteBool(Section, QStringLiteral("MonSumEnabled"), Options.MonSumEnabled);
    Ini.WriteBool(Section, QStringLiteral("AutoTime"), Options.AutoTime);
    Ini.WriteBool(Section, QStringLiteral("InsertEmptyRow"), Options.InsertEmptyRow);
    Ini.WriteBool(Section, QStringLiteral("AppendEOFLine"), Options.AppendEOFLine);
    Ini.WriteBool(Section, QStringLiteral("OnlyLogTHD"), Options.OnlyLogTHD);
}

QString DefaultLogFileName(const IDeviceWindow *Device)
{
    // Without a connection the two commas stand side by side, as in "Pump (X,,5)".
    const QString Link = Device->Connection ? Device->Connection->ConnectionName : QString();
    return CleanFileName(Device->DevMemo + QStringLiteral(" (") + Device->DevTypeName
                         + QLatin1Char(',') + Link + QLatin1Char(',')
                         + QString::number(Device->DevAddr) + QLatin1Char(')'));
}
