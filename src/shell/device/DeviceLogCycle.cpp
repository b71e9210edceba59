// The device side of a logging cycle: the series queue their logging requests and then open the
// cycle here; the monitoring timer or Stop closes it. The due test and the row rules are the
// same for every kind of device window.
#include "shell/device/frmDeviceLogic.h"

#include "platform/Clock.h"
#include "platform/Worksheet.h"

#include <algorithm>

namespace {

// A tick up to this much early still counts as due.
const qint32 DueTolerance = 55;

}  // namespace

int IDeviceWindow::LogRowLimit() const
{
    const TLogOptions &Options = Context.LogOptions;
    const int Limit = LogIntervalSeconds() == 1 ? Options.MaxLogRows + Options.ExcelSheetMaxRow
                                                : Options.MaxLogRows;
    // A worksheet ends at its last row, so a workbook gives way to a new one before.
    return LogFileFormat == 2 ? std::min(Limit, TWorksheet::MaxRows) : Limit;
}

void IDeviceWindow::UpdateLogDue()
{
    const quint32 T = quint32(Clock::current().ticks());
    const int I = LogIntervalSeconds();
    if (ElapsedSeconds == -1) {
        ElapsedSeconds = 0;
        LogDue = true;
        LastDueTick = T;
        return;
    }
    // 32-bit tick arithmetic, so a wrap of the tick count does not matter.
    const qint32 D = qint32(T - LastDueTick) + DueTolerance;
    ElapsedSeconds = (ElapsedSeconds / I) * I + D / 1000;
    LogDue = D > I * 1000;
    if (LogDue)
        LastDueTick = T;
}

bool IDeviceWindow::AcceptLogRow(int Row)
{
    if (Row < 2)
        Row = 2;
    if (CurrentRow < 2)
        CurrentRow = 2;
    if (Row != CurrentRow || Row > LogRowLimit() - 2 || RowWritten)
        return false;
    RowWritten = true;
    return true;
}

bool TFormDeviceLogic::StartLogCycle()
{
    LogValid.fill(false);
    CycleLost = 0;
    InLogCycle = true;
    RowWritten = false;
    const QDateTime Now = Clock::current().now();
    const QTime Time = Now.time();
    const QTime Stamp(Time.hour(), Time.minute(), MonUnitIsSec ? Time.second() : 0);
    RowTime = DateTime::FromQDateTime(QDateTime(Now.date(), Stamp));
    return true;
}

void TFormDeviceLogic::EndLogCycle()
{
    CycleLost += int(PriorityQueue.size());
    PriorityQueue.clear();
    LostLastLog = CycleLost;
    InLogCycle = false;
}

bool TFormDeviceLogic::OpenLogCycle(const QStringList &Reads)
{
    if ((ModelUnknown && !LogWhileModelUnknown) || Reads.isEmpty())
        return false;
    PriorityQueue << Reads;
    return TFormDeviceLogic::StartLogCycle();
}
