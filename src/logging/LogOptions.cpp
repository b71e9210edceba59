#include "logging/LogOptions.h"

#include "comm/poller/frmPModbus.h"
#include "comm/protocol/glbMain.h"
#include "platform/IniNumber.h"
#include "platform/MemIniFile.h"
#include "comm/poller/DeviceWindow.h"

#include <algorithm>
#include <limits>

TLogOptions LogOptions;
int MaxLogRows = 65536;

namespace {

const QString Section = QStringLiteral("Monitoring");
// A first row from which a log file still takes rows.
const int MonDataStartRowHigh = 65000;

}  // namespace

void ReadLogOptionsAtCreation(const TMemIniFile &Ini)
{
    LogOptions.MonDataStartRow =
        std::max(2, ReadIniNumber(Ini, Section, QStringLiteral("MonDataStartRow"), 2,
                                  std::numeric_limits<int>::min(), MonDataStartRowHigh));
    LogOptions.MonSumEnabled = Ini.ReadBool(Section, QStringLiteral("MonSumEnabled"), false);
    LogOptions.InsertEmptyRow = Ini.ReadBool(Section, QStringLiteral("InsertEmptyRow"), true);
    LogOptions.AppendEOFLine = Ini.ReadBool(Section, QStringLiteral("AppendEOFLine"), true);
    LogOptions.OnlyLogTHD = Ini.ReadBool(Section, QStringLiteral("OnlyLogTHD"), false);
}

void ReadLogOptionsAtFirstShowing(const TMemIniFile &Ini)
{
    LogOptions.ExcelSheetMaxRow = ReadIniNumber(Ini, Section, QStringLiteral("ExcelSheetMaxRow"), 64800,
                                                1, std::numeric_limits<int>::max());
    const qint64 Rows = qint64(LogOptions.ExcelSheetMaxRow) + LogOptions.MonDataStartRow + 1;
    if (Rows < MaxLogRows)
        MaxLogRows = int(Rows);
    LogOptions.AutoTime = Ini.ReadBool(Section, QStringLiteral("AutoTime"), true);
}

void WriteLogOptions(TMemIniFile &Ini)
{
    Ini.WriteBool(Section, QStringLiteral("MonSumEnabled"), LogOptions.MonSumEnabled);
    Ini.WriteBool(Section, QStringLiteral("AutoTime"), LogOptions.AutoTime);
    Ini.WriteBool(Section, QStringLiteral("InsertEmptyRow"), LogOptions.InsertEmptyRow);
    Ini.WriteBool(Section, QStringLiteral("AppendEOFLine"), LogOptions.AppendEOFLine);
    Ini.WriteBool(Section, QStringLiteral("OnlyLogTHD"), LogOptions.OnlyLogTHD);
}

QString DefaultLogFileName(const IDeviceWindow *Device)
{
    const QString Link = Device->Connection ? Device->Connection->ConnectionName : QString();
    return CleanFileName(Device->DevMemo + QStringLiteral(" (") + Device->DevTypeName
                         + QLatin1Char(',') + Link + QLatin1Char(',')
                         + QString::number(Device->DevAddr) + QLatin1Char(')'));
}
