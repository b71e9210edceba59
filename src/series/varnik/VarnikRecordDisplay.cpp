// The record blocks: the maximum and minimum records, the SOE records and the alarm records,
// written into the designed rows of their lists; the event log's blocks.
#include "series/varnik/VarnikDisplayDecoders.h"

#include "comm/protocol/glbMain.h"
#include "series/varnik/VarnikAlarmItems.h"
#include "series/varnik/frmVarnikForm.h"

namespace {

using C = TVarnikValueConversion;
using TConverter = QString (C::*)(int) const;

// The maxima, minima and demand maxima all write into this one list; they stay apart by row and
// column.
const char *const MaxMinList = "ListViewMaxMin";

// The converter of each maximum/minimum row 0..24.
const TConverter MaxMinConverters[] = {
    &C::FormatVoltage,        &C::FormatVoltage,       &C::FormatVoltage,  // Volts AN, BN, CN
    &C::FormatVoltage,        &C::FormatVoltage,       &C::FormatVoltage,  // Volts AB, BC, CA
    &C::FormatCurrent,        &C::FormatCurrent,       &C::FormatCurrent,  // I A, I B, I C
    &C::FormatActivePower,    &C::FormatReactivePower, &C::FormatApparentPower,
    &C::FormatPowerFactor,    &C::FormatFrequency,
    &C::FormatActivePower,    &C::FormatReactivePower, &C::FormatApparentPower,   // demands
    &C::FormatUnbalance,      &C::FormatUnbalance,
    &C::FormatPercent,        &C::FormatPercent,       &C::FormatPercent,   // THD volts
    &C::FormatPercent,        &C::FormatPercent,       &C::FormatPercent,   // THD currents
};

// One value word and the six words of its stamp, so record K starts at word 7 * K.
const int MaxMinRecordWords = 7;
const int SOERecordWords = 8;
// Ten records of 8 words take words 0 to 79 of a block; the second block carries the module number
// after them, in word 80.
const int SOERecordsPerBlock = 10;
const int AlarmRecordWords = 10;
const int AlarmRecordsPerBlock = 8;
// The first row after the 25 that MaxMinConverters covers, so the demand rows 25 to 27 never index
// that table.
const int DemandMaximaFirstRow = 25;

// Sub-items from the first on (columns from 1); the designed caption stays.
void SetSubItems(TVarnikDisplay &Display, const char *List, int Row, const QStringList &Texts)
{
    // Texts.at(0) goes to column 1, because column 0 is the caption and must not be overwritten.
    for (int Column = 0; Column < Texts.size(); ++Column)
        Display.Page.SetCell(QLatin1String(List), Row, Column + 1, Texts.at(Column));
}

// Value, year, month, day, hour, minute, second.
QString MaxMinStamp(const QVector<quint16> &W, int At)
{
    // At is the index of the record's value word, so the stamp begins one word later.
    return FormatTimeStamp(W.at(At + 1), W.at(At + 2), W.at(At + 3), W.at(At + 4), W.at(At + 5),
                           W.at(At + 6));
}

// The records of a block into rows from FirstRow: the value into Column, its stamp beside it.
void MaxMinRecords(const TVarnikBlock &Block, TVarnikDisplay &Display, int Column)
{
    // Only the start register tells which half a block holds. The second half begins at row 13,
    // the frequency row, right after the 13 records of the first half.
    const bool SecondHalf = Block.Start == 0x4191 || Block.Start == 0x4240;
    const int FirstRow = SecondHalf ? 13 : 0;
    // The division drops an incomplete record at the end. Row also indexes the converter table, so
    // FirstRow + Records must not exceed 25: at most 12 records, or 84 words, for a second half.
    const int Records = int(Block.Words.size()) / MaxMinRecordWords;
    for (int K = 0; K < Records; ++K) {
        const int Row = FirstRow + K;
        const int At = K * MaxMinRecordWords;
        // The words carry no type of their own, so the table must keep the order of the list's
        // rows. Record 1 of a second half is row 14, for example, and is formatted as active
        // power.
        const TConverter Convert = MaxMinConverters[Row];
        Display.Page.SetCell(QLatin1String(MaxMinList), Row, Column,
                             (Block.Device.*Convert)(Block.Words.at(At)));
        Display.Page.SetCell(QLatin1String(MaxMinList), Row, Column + 1, MaxMinStamp(Block.Words, At));
    }
}

QString SOEModuleName(quint16 Module)
{
    static const char *const Names[] = {"Pluvex-IO11", "Pluvex-IO21", "Pluvex-IO31",
                                        "Pluvex-IO12", "Pluvex-IO22", "Pluvex-IO32"};
    return Module >= 1 && Module <= 6 ? QLatin1String(Names[Module - 1]) : QStringLiteral("??");
}

// Bit 0 chooses between "In" and "Out", and bit 1 adds the prefix: 0 gives "In", 1 "Out", 2 "AND
// In" and 3 "AND Out".
QString AlarmStatus(quint16 Flags)
{
    const QString State = Flags & 1 ? QStringLiteral("Out") : QStringLiteral("In");
    return Flags & 2 ? QStringLiteral("AND ") + State : State;
}

}  // namespace

// Columns 1 and 2: "Maximum" and its "Time Stamp".
void DecodeMaxima(const TVarnikBlock &Block, TVarnikDisplay &Display)
{
    // The stamps go to column 2, so maxima and minima never touch each other's cells and may be
    // decoded in either order.
    MaxMinRecords(Block, Display, 1);
}

// Columns 3 and 4: "Minimum" and its "Time Stamp".
void DecodeMinima(const TVarnikBlock &Block, TVarnikDisplay &Display)
{
    MaxMinRecords(Block, Display, 3);
}

// The current demands keep maxima only.
void DecodeDemandMaxima(const TVarnikBlock &Block, TVarnikDisplay &Display)
{
    // Fills both minimum columns, 3 and 4, of the demand rows.
    const QString None = QStringLiteral("  --");
    for (int K = 0; K < 3; ++K) {
        const int At = K * MaxMinRecordWords;
        SetSubItems(Display, MaxMinList, DemandMaximaFirstRow + K,
                    {Block.Device.FormatCurrent(Block.Words.at(At)), MaxMinStamp(Block.Words, At),
                     None, None});
    }
}

// Records 0..9 into rows 0..9 (4399) or 10..19 (43E9, which also names the module).
void DecodeSOERecords(const TVarnikBlock &Block, TVarnikDisplay &Display)
{
    const QVector<quint16> &W = Block.Words;
    // The two blocks differ in their start and in the extra word at the end; the record layout is
    // the same.
    const bool Second = Block.Start == 0x43E9;
    for (int K = 0; K < SOERecordsPerBlock; ++K) {
        const int At = K * SOERecordWords;
        // Words 0 to 5 are the time stamp (column 1), word 6 is shown as a plain number (column
        // 2), and word 7 packs the six inputs.
        QStringList Texts = {
            FormatTimeStamp(W.at(At), W.at(At + 1), W.at(At + 2), W.at(At + 3), W.at(At + 4),
                            W.at(At + 5)),
            QString::number(W.at(At + 6))};
        // The shift binds before the mask, so input 0 is the lowest bit and goes to column 3. A
        // word of 5 (binary 101) turns on columns 3 and 5.
        for (int Input = 0; Input < 6; ++Input)
            Texts << C::OnOffText(W.at(At + 7) >> Input & 1);
        SetSubItems(Display, "ListViewSOE", (Second ? SOERecordsPerBlock : 0) + K, Texts);
    }
    // Word 80 is read only for the second block, which must therefore hold at least 81 words,
    // while 80 are enough for the first.
    if (Second)
        Display.Page.SetText(QStringLiteral("LabelSOEModule"), SOEModuleName(W.at(80)));
}

// Records 0..7 into rows 0..7 (42A9) or 8..15 (42F9).
void DecodeAlarmRecords(const TVarnikBlock &Block, TVarnikDisplay &Display)
{
    const QVector<quint16> &W = Block.Words;
    const TFormVarnikForm &Device = Block.Device;
    const int FirstRow = Block.Start == 0x42F9 ? AlarmRecordsPerBlock : 0;
    for (int K = 0; K < AlarmRecordsPerBlock; ++K) {
        const int At = K * AlarmRecordWords;
        // The item selects both the name and the format of the value in word 2, so one raw value
        // can read differently from one item to another.
        const TVarnikAlarmItem Item = W.at(At + 1);
        // The order here is the column order, not the word order: stamp, word 9, item name, value,
        // status, high byte. Word 0 is split in two, so 0x0503 shows "AND Out" in column 5 and "5"
        // in column 6.
        const QStringList Texts = {
            FormatTimeStamp(W.at(At + 3), W.at(At + 4), W.at(At + 5), W.at(At + 6), W.at(At + 7),
                            W.at(At + 8)),
            QString::number(W.at(At + 9)),
            VarnikAlarmItemName(Item, Device.FirmwareText),
            Device.FormatAlarmItemValue(Item, W.at(At + 2)),
            AlarmStatus(W.at(At) & 0xFF),
            QString::number(W.at(At) >> 8)};
        SetSubItems(Display, "ListViewAlarm", FirstRow + K, Texts);
    }
}

// The log's state and count mode come from the form, and the firmware test tells the decoder
// whether the meter has at least 3.01. The start register is not passed on.
void DecodeEventLog(const TVarnikBlock &Block, TVarnikDisplay &Display)
{
    const TFormVarnikForm &Device = Block.Device;
    VarnikEventLog::DecodeBlock(Device.EventState(), Device.EventCountMode, Block.Words,
                                Device.FirmwareAtLeast("3.01"), Display);
}

void DecodeWaveformLegacyList(const TVarnikBlock &Block, TVarnikDisplay &Display)
{
    VarnikWaveform::DecodeLegacyList(Block.Device.WaveformState(), Block.Words, Display);
}

// The samples need the block's start register, unlike the legacy list, and the form's scaling.
void DecodeWaveformLegacySamples(const TVarnikBlock &Block, TVarnikDisplay &Display)
{
    const TFormVarnikForm &Device = Block.Device;
    // Whether the waveform page is among the block's pages is found by its class name, so renaming
    // that class would make this test false.
    const bool PageShown = Block.PageClasses.contains(QStringLiteral("TFrameQBV_Waveform"));
    VarnikWaveform::DecodeLegacySamples(Device.WaveformState(), Block.Start, Block.Words,
                                        Device.WaveformScaling(), PageShown, Display);
}

void DecodeWaveformWindow(const TVarnikBlock &Block, TVarnikDisplay &Display)
{
    const TFormVarnikForm &Device = Block.Device;
    VarnikWaveform::DecodePagedWindow(Device.WaveformState(), Block.Words, Device.WaveformScaling(),
                                      Display);
}

// Works on the same waveform state as the paged window, but needs no scaling.
void DecodeWaveformStatus(const TVarnikBlock &Block, TVarnikDisplay &Display)
{
    VarnikWaveform::DecodePagedStatus(Block.Device.WaveformState(), Block.Words, Display);
}
