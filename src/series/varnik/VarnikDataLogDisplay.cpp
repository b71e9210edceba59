// The data-log blocks on the Data Log reader page, and the record-size check after new data-log
// settings, as rows of the display table decode them.
#include "series/varnik/VarnikDataLogDisplay.h"

#include "series/varnik/VarnikDisplayDecoders.h"
#include "series/varnik/frmVarnikForm.h"

namespace {

using W = TVarnikDataLogWindow;

bool AnySettingError(int Status)
{
    return W::SettingError(Status, 0) || W::SettingError(Status, 1) || W::SettingError(Status, 2);
}

QString LogLabel(const char *Name, int LogIndex)
{
    return QStringLiteral("%1%2").arg(QLatin1String(Name)).arg(LogIndex + 1);
}

// After new settings of a log, the next header tells whether the meter took its record size.
void CheckRecordSize(const TVarnikBlock &Block, TVarnikDisplay &Display, int LogIndex)
{
    // Two words are needed because the status comes from the second. A log whose settings were not
    // written is passed over, so a setting error it already had raises no prompt.
    if (Block.Words.size() < 2 || !Block.Device.DataLogSettingsWritten[std::size_t(LogIndex)])
        return;
    if (W::SettingError(Block.Words.at(1) & 0xFF, LogIndex))
        Display.Messages << TVarnikMessage{
            QStringLiteral("Prompt"),
            QStringLiteral("The value of Record Size is wrong. Please set Data Log %1 Settings again.")
                .arg(LogIndex + 1)};
}

}  // namespace

QString VarnikDataLogWindowStatus(int Status, int LogIndex)
{
    // Fault, erasing and ready read the same for every log, so they are tested before the setting
    // error of the one log.
    switch (Status) {
    case W::StatusFault: return QStringLiteral("Fault");
    case W::StatusErasing: return QStringLiteral("Memory is being erased");
    case W::StatusReady: return QStringLiteral("Memory is ready");
    default: break;
    }
    return W::SettingError(Status, LogIndex) ? QStringLiteral("Setting Error") : QStringLiteral("Normal");
}

bool VarnikDataLogMemoryState(int Status)
{
    return Status == W::StatusFault || Status == W::StatusErasing || Status == W::StatusReady
        || AnySettingError(Status);
}

void CheckDataLog1RecordSize(const TVarnikBlock &Block, TVarnikDisplay &Display)
{
    CheckRecordSize(Block, Display, 0);
}

void CheckDataLog2RecordSize(const TVarnikBlock &Block, TVarnikDisplay &Display)
{
    CheckRecordSize(Block, Display, 1);
}

void CheckDataLog3RecordSize(const TVarnikBlock &Block, TVarnikDisplay &Display)
{
    CheckRecordSize(Block, Display, 2);
}

// Whatever page is on show, the header answers the check of every log that was set.
void ThenClearRecordSizeChecks(const TVarnikBlock &Block, TVarnikDisplay &Display)
{
    // Block is read-only here, so the flags are passed on in Display rather than cleared. The same
    // two-word minimum as in CheckRecordSize keeps a check open when the header came too short to
    // answer it.
    if (Block.Words.size() >= 2)
        Display.DataLogSettingsChecked = Block.Device.DataLogSettingsWritten;
}

void DecodeDataLogHeader(const TVarnikBlock &Block, TVarnikDisplay &Display)
{
    if (Block.Words.size() < W::HeaderWords)
        return;
    TVarnikDataLogBlock Data;
    // The high byte of the first word is the log index, so 0x0200 means log 3; an index above 2
    // leaves the record size at 0 instead of reading past the array.
    const int Log = Block.Words.at(0) >> 8;
    const int RecordSize = Log >= 0 && Log < 3 ? Block.Device.DataLogRecordSize[std::size_t(Log)] : 0;
    Data.Window = W::Decode(Block.Words, RecordSize / 2);
    // Only an answer of exactly the full window length counts as records; any other length is
    // taken as the polled header.
    Data.Records = Block.Words.size() == W::Words;
    const int Status = Data.Window.Status;
    Data.MemoryState = VarnikDataLogMemoryState(Status);
    for (int L = 0; L < 3; ++L)
        Display.Page.SetText(LogLabel("LabelWindowStatus", L),
                             Data.MemoryState ? VarnikDataLogWindowStatus(Status, L) : QStringLiteral("Normal"));
    // A memory state enables all three controls at once; otherwise ButtonReadAll alone is enabled,
    // and only after the headers have been read. Nothing is disabled here.
    if (Data.MemoryState) {
        for (const char *Name : {"ButtonReadAll", "ComboDataLog", "ComboDataCount"})
            Display.Page.SetEnabled(QLatin1String(Name), true);
    } else if (Block.Device.DataLogHeadersRead) {
        Display.Page.SetEnabled(QStringLiteral("ButtonReadAll"), true);
    }
    Display.DataLog = Data;
    Display.Actions << TVarnikViewAction::ShowDataLogBlock;
}

// Needs the 12 words that a status read asks for, since words are fetched by index up to 11.
void DecodeDataLogStatus(const TVarnikBlock &Block, TVarnikDisplay &Display)
{
    const QVector<quint16> &V = Block.Words;
    TVarnikDataLogBlock Data;
    // 0x6200 gives 0x100 / 0x100 = 1, the second log; the bound keeps the index within 0..2 for
    // any other address.
    Data.StatusLog = qBound(0, (Block.Start - 0x6100) / 0x100, 2);
    // High word first: 1 and 2 make 65538. Widening before the shift keeps a high word of 0x8000
    // or more from turning the count negative.
    Data.MaxRecords = qint64(V.at(0)) << 16 | V.at(1);
    Data.UsedRecords = qint64(V.at(2)) << 16 | V.at(3);
    Data.RecordSize = V.at(4);
    const int L = Data.StatusLog;
    Display.Page.SetText(LogLabel("LabelMaxRecords", L), QString::number(Data.MaxRecords));
    Display.Page.SetText(LogLabel("LabelUsedRecord", L), QString::number(Data.UsedRecords));
    Display.Page.SetText(LogLabel("LabelRecordSize", L), QString::number(Data.RecordSize));
    Display.Page.SetText(LogLabel("LabelFirstRecord", L), Block.Device.FormatLogTimeStamp(V.at(6), V.at(7), V.at(8)));
    Display.Page.SetText(LogLabel("LabelLastRecord", L), Block.Device.FormatLogTimeStamp(V.at(9), V.at(10), V.at(11)));
    Display.DataLog = Data;
    Display.Actions << TVarnikViewAction::ShowDataLogBlock;
}
