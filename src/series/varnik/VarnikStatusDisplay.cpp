// The status blocks: flags and pointers of the alarm and SOE logs, and the System Status page.
#include "series/varnik/VarnikDisplayDecoders.h"

#include "comm/protocol/glbMain.h"
#include "series/varnik/frmVarnikForm.h"

namespace {

const QColor Red(Qt::red);
const QColor Lime(0, 255, 0);
const QColor Blue(Qt::blue);

// Module presence bits 0..5 of register 8, in this order.
const char *const ModuleStatusLabels[] = {"LabelM11Status", "LabelM12Status", "LabelM21Status",
                                          "LabelM22Status", "LabelM31Status", "LabelM32Status"};

const char *const Weekdays[] = {", SUN", ", MON", ", TUE", ", WED", ", THU", ", FRI", ", SAT"};

const quint16 ClockWithWeekday = 0x103F;
const int SealedCode = 10;

// A log pointer; meters below "3.01" report their last record (Last) as 0.
QString PointerText(const TFormVarnikForm &Device, quint16 Word, int Last)
{
    return QString::number(Word == 0 && Device.FirmwareBelow("3.01") ? Last : Word);
}

}  // namespace

void DecodeAlarmStatus(const TVarnikBlock &Block, TVarnikDisplay &Display)
{
    const bool NewAlarm = Block.Words.at(0) & 1;
    Display.Page.SetText(QStringLiteral("LabelNewAlarm"),
                         NewAlarm ? QStringLiteral("Yes") : QStringLiteral("No"), NewAlarm ? Red : Blue);
    Display.Page.SetText(QStringLiteral("LabelAlarmPointer"),
                         PointerText(Block.Device, Block.Words.at(4), 16));
}

void DecodeSOEPointer(const TVarnikBlock &Block, TVarnikDisplay &Display)
{
    Display.Page.SetText(QStringLiteral("LabelSOEPointer"),
                         PointerText(Block.Device, Block.Words.at(5), 20));
}

// Run time in hundredths of an hour (registers 6 high, 7 low), module presence, temperature in
// tenths of a degree.
void DecodeDeviceStatus(const TVarnikBlock &Block, TVarnikDisplay &Display)
{
    const QVector<quint16> &W = Block.Words;
    const quint32 RunTime = quint32(W.at(6)) << 16 | W.at(7);
    Display.Page.SetText(QStringLiteral("LabelDevRunTime"),
                         FormatFixed(RunTime / 100.0, 2) + QStringLiteral(" Hours"));
    for (int Bit = 0; Bit < 6; ++Bit) {
        const bool Present = (W.at(8) >> Bit) & 1;
        Display.Page.SetText(QLatin1String(ModuleStatusLabels[Bit]),
                             Present ? QStringLiteral("Available") : QStringLiteral("Not Available"),
                             Present ? Lime : Red);
    }
    Display.Page.SetText(QStringLiteral("LabelDevTemp"),
                         FormatFixed(W.at(9) / 10.0, 1) + QLatin1Char(' ') + DegreeCelsiusText());
}

// Below "3.01" the block is one register and has no seal.
void DecodeSeal(const TVarnikBlock &Block, TVarnikDisplay &Display)
{
    if (Block.Device.FirmwareBelow("3.01") || Block.Words.size() < 3)
        return;
    const bool Sealed = Block.Words.at(2) == SealedCode;
    Display.Page.SetText(QStringLiteral("LabelSealStatus"),
                         Sealed ? QStringLiteral("Sealed") : QStringLiteral("Open"), Sealed ? Red : Blue);
}

// Year, month, day, hour, minute, second; the seven-register block starts with the weekday
// (0 Sunday .. 6 Saturday), which follows the time.
void DecodeDeviceClock(const TVarnikBlock &Block, TVarnikDisplay &Display)
{
    const QVector<quint16> &W = Block.Words;
    const bool HasWeekday = Block.Start == ClockWithWeekday;
    const int F = HasWeekday ? 1 : 0;
    QString Text = FormatTimeStamp(W.at(F), W.at(F + 1), W.at(F + 2), W.at(F + 3), W.at(F + 4),
                                   W.at(F + 5));
    if (HasWeekday && W.at(0) < std::size(Weekdays))
        Text += QLatin1String(Weekdays[W.at(0)]);
    Display.Page.SetText(QStringLiteral("LabelDevClock"), Text);
}

void DecodeProfibusAddress(const TVarnikBlock &Block, TVarnikDisplay &Display)
{
    Display.Page.SetText(QStringLiteral("LabelProfibusAddr"), QString::number(Block.Words.at(0)));
}
