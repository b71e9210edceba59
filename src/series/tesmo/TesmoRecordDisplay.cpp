// The blocks of the record lists: the SOE log, the alarm log and the power-quality event log,
// each record into the list row of its index in the block, and the newest record numbers.
#include "series/tesmo/TesmoDisplayDecoders.h"

#include "comm/protocol/glbMain.h"
#include "series/tesmo/TesmoAlarmChannels.h"
#include "series/tesmo/frmTesmoForm.h"
#include "shell/device/ReasonText.h"
#include "shell/controls/StateLabels.h"

namespace {

const int SOERecordWords = 5;
const int SOERecordsPerBlock = 10;
const int SOEInputs = 4;
const int AlarmRecordWords = 7;
const int AlarmRecords = 16;
const int PQEventRecordWords = 5;
const int PQEventRecords = 16;

// The label of the newest record number each pointer block fills.
struct TPointerRow
{
    quint16 Start;
    const char *Label;
};
const TPointerRow Pointers[] = {
    {0x0385, "LabelSOEPointer"},
    {0x32C5, "LabelSOEPointer"},
    {0x22C3, "LabelAlarmPointer"},
    {0x22C4, "LabelPQEventPointer"},
};

const TReasonGroup PQReasonGroups[] = {
    {"Voltage Sag", 0, "A B C"},
    {"Over-Current", 3, "A B C"},
    {"Voltage Fail", 6, "A B C"},
    {"Phase Seq. Error", 9, "V I"},
};

// Sub-items from the first on (columns from 1); the row's "No." stays.
void SetSubItems(TTesmoDisplay &Display, const char *List, int Row, const QStringList &Texts)
{
    for (int Column = 0; Column < Texts.size(); ++Column)
        Display.Page.SetCell(QLatin1String(List), Row, Column + 1, Texts.at(Column));
}

// Time stamp and milliseconds, the first two sub-items of every record.
QStringList StampAndMs(const QVector<quint16> &W, int At)
{
    return {FormatPackedTimeStamp(W.at(At), W.at(At + 1), W.at(At + 2)), QString::number(W.at(At + 3))};
}

// The ten SOE records of an answer into rows FirstRow .. FirstRow + 9; a register after them
// is not shown.
void ShowSOERows(const TTesmoBlock &Block, int FirstRow, TTesmoDisplay &Display)
{
    const QVector<quint16> &W = Block.Words;
    for (int K = 0; K < SOERecordsPerBlock; ++K) {
        const int At = K * SOERecordWords;
        QStringList Texts = StampAndMs(W, At);
        for (int Input = 0; Input < SOEInputs; ++Input)
            Texts << OnOffText(W.at(At + 4) >> Input & 1);
        SetSubItems(Display, "ListViewSOE", FirstRow + K, Texts);
    }
}

}  // namespace

QString TesmoPQReasonText(quint16 Bits)
{
    return ReasonGroupsText(Bits, PQReasonGroups);
}

QString TesmoAlarmStatusText(quint16 Status)
{
    return (Status & 0xFF) != 0 ? QStringLiteral("Out") : QStringLiteral("In");
}

QString TesmoAlarmLimitText(quint16 Status)
{
    return QString::number((Status >> 8) + 1);
}

void DecodeSOEFirstRecords(const TTesmoBlock &Block, TTesmoDisplay &Display)
{
    ShowSOERows(Block, 0, Display);
}

void DecodeSOELastRecords(const TTesmoBlock &Block, TTesmoDisplay &Display)
{
    ShowSOERows(Block, SOERecordsPerBlock, Display);
}

void DecodeAlarmRecords(const TTesmoBlock &Block, TTesmoDisplay &Display)
{
    const QVector<quint16> &W = Block.Words;
    for (int K = 0; K < AlarmRecords; ++K) {
        const int At = K * AlarmRecordWords;
        const quint16 Status = W.at(At + 4);
        const TTesmoAlarmChannel Channel = W.at(At + 5);
        SetSubItems(Display, "ListViewAlarm", K,
                    StampAndMs(W, At)
                        << TesmoAlarmChannelName(Channel)
                        << Block.Device.FormatAlarmChannelValue(Channel, W.at(At + 6))
                        << TesmoAlarmStatusText(Status) << TesmoAlarmLimitText(Status));
    }
}

void DecodePQEventRecords(const TTesmoBlock &Block, TTesmoDisplay &Display)
{
    const QVector<quint16> &W = Block.Words;
    for (int K = 0; K < PQEventRecords; ++K) {
        const int At = K * PQEventRecordWords;
        SetSubItems(Display, "ListViewPQEvent", K, StampAndMs(W, At) << TesmoPQReasonText(W.at(At + 4)));
    }
}

void DecodeNewestRecordNumber(const TTesmoBlock &Block, TTesmoDisplay &Display)
{
    for (const TPointerRow &Pointer : Pointers)
        if (Pointer.Start == Block.Start)
            Display.Page.SetText(QLatin1String(Pointer.Label), QString::number(Block.Words.at(0)));
}
