// The log files of a device-logic window and what logging asks of every window.
#include "logging/ELogFileError.h"
#include "logging/LogWorkbook.h"
#include "logging/TextLogWriter.h"
#include "logging/WaitCursor.h"
#include "logging/WorkbookLogWriter.h"
#include "shell/device/frmDeviceLogic.h"

#include "comm/protocol/glbMain.h"
#include "platform/Prompt.h"
#include "platform/Workbook.h"

#include <QTabWidget>
#include <QTreeWidget>

#include <algorithm>

namespace {

// The user's switches in the Data Log Settings order.
const std::array<bool TLogItemFlags::*, 10> ChoiceSwitches = {
    &TLogItemFlags::LogRealTime,   &TLogItemFlags::LogDemand,    &TLogItemFlags::LogEnergy,
    &TLogItemFlags::LogEnergyTOU,  &TLogItemFlags::LogPulseInput, &TLogItemFlags::LogCounter,
    &TLogItemFlags::LogAnalogInput, &TLogItemFlags::LogTHD,      &TLogItemFlags::LogSpectrum,
    &TLogItemFlags::LogPhaseAngle,
};

template <class TChannel>
QStringList ChannelTitles(const QVector<TChannel> &Channels, int ColumnName)
{
    QStringList Titles;
    if (ColumnName != 0 && ColumnName != 1)
        return Titles;   // no channel columns at all
    for (const TChannel &Channel : Channels)
        Titles << LogChannelTitle(Channel.Name, Channel.Unit, ColumnName);
    return Titles;
}

// The device's switched-on items in their order, with what their rows are made of; Indexes
// receives their LogItem numbers.
QVector<TLogItemData> LogItemsOf(TFormDeviceLogic &Device, QVector<int> *Indexes = nullptr)
{
    QVector<TLogItemData> Items;
    for (int i = 0; i < LogItemCount; ++i) {
        const LogItem Item = LogItem(i);
        if (!LogItemSwitchedOn(Device.LogItemFlags, Item))
            continue;
        TLogItemData Entry;
        Entry.Name = LogItemName(Item);
        Entry.SheetNumber = int(Device.LogSheetItems.indexOf(Item)) + 1;
        Entry.Row.RowTime = Device.RowTime;
        Entry.Row.Values = &Device.LogValues[i];
        Entry.Row.Valid = Device.LogValid[i];
        if (Item == liCounter) {
            Entry.Row.CounterIsCounter = &Device.CounterIsCounter;
            Entry.Row.CounterInputState = &Device.CounterInputState;
            const TLogOptions &Options = Device.Context.LogOptions;
            Entry.Row.CounterWords = Options.InsertEmptyRow || Options.AppendEOFLine;
        }
        if (Item == liPulseInput) {
            Entry.HasChannelHeader = true;
            Entry.ChannelTitles = ChannelTitles(Device.PulseInputChannels, Device.LogColumnName);
        } else if (Item == liAnalogInput) {
            Entry.HasChannelHeader = true;
            Entry.ChannelTitles = ChannelTitles(Device.AnalogInputChannels, Device.LogColumnName);
        }
        Items << Entry;
        if (Indexes)
            *Indexes << i;
    }
    return Items;
}

QVector<TTextLogItem> TextLogItems(TFormDeviceLogic &Device)
{
    QVector<int> Indexes;
    const QVector<TLogItemData> Data = LogItemsOf(Device, &Indexes);
    QVector<TTextLogItem> Items;
    for (int i = 0; i < Data.size(); ++i) {
        TTextLogItem Entry;
        static_cast<TLogItemData &>(Entry) = Data[i];
        Entry.File = &Device.LogBuffers[Indexes[i]];
        Items << Entry;
    }
    return Items;
}

TTextLogTarget TextLogTarget(const TFormDeviceLogic &Device)
{
    TTextLogTarget Target;
    Target.Folder = Device.LogFilePath;
    Target.Stem = Device.LogFileName + QLatin1Char('.') + Device.FileDate;
    Target.TemplatePrefix = AppPath + QStringLiteral("TMPL/") + Device.LogTemplateName + QLatin1Char('.');
    Target.Csv = Device.LogFileFormat == 1;
    return Target;
}

TWorkbookLogTarget WorkbookLogTarget(const TFormDeviceLogic &Device)
{
    TWorkbookLogTarget Target;
    Target.Folder = Device.LogFilePath;
    Target.Stem = Device.LogFileName + QLatin1Char('.') + Device.FileDate;
    Target.TemplateName = AppPath + QStringLiteral("TMPL/") + Device.LogTemplateName + QStringLiteral(".xlt");
    Target.PositionalSheets = int(Device.LogSheetItems.size());
    return Target;
}

bool IsTextFormat(int Format)
{
    return Format == 0 || Format == 1;
}

}  // namespace

void TFormDeviceLogic::OpenLogFiles(bool Resume)
{
    TWaitCursor Wait;
    FileStart = DateTime::Now();
    FileDate = DateTime::ToQDateTime(FileStart).toString(QStringLiteral("yyyyMMdd"));
    if (IsTextFormat(LogFileFormat))
        OpenTextLogFiles(Resume);
    else if (LogFileFormat == 2)
        OpenLogWorkbook(Resume);
}

void TFormDeviceLogic::OpenTextLogFiles(bool Resume)
{
    if (!MonEnabled || !Connection || !IsTextFormat(LogFileFormat))
        return;
    FinishTextLogFiles();   // rows still waiting for the files of the period before
    const QVector<TTextLogItem> Items = TextLogItems(*this);
    CurrentRow =
        TTextLogWriter(Context.LogOptions).OpenTextLogFiles(Items, TextLogTarget(*this), Resume);
    // Files of today that were left as they are: the note stays while their successors take
    // the rows, as a workbook's does.
    if (const QString Note = TTextLogWriter::Note(Items); !Note.isEmpty()) {
        LogErrorText = Note;
        NotifyLogTrouble();
    }
    // Logging starts: the folder and every file are made now, so that a folder that takes no
    // files stops the start rather than failing every row.
    if (Resume)
        TTextLogWriter::SaveLogFiles(Items, LogFilePath);
}

void TFormDeviceLogic::WriteLogRow(int Row)
{
    try {
        if (IsTextFormat(LogFileFormat))
            WriteTextLogRow(Row);
        else if (LogFileFormat == 2)
            WriteExcelLogRow(Row);
    } catch (const ELogFileError &Error) {
        LogErrorText = Error.Message;
        throw;
    }
}

void TFormDeviceLogic::WriteTextLogRow(int Row)
{
    if (!AcceptLogRow(Row) || !IsTextFormat(LogFileFormat))
        return;
    const QVector<TTextLogItem> Items = TextLogItems(*this);
    const TTextLogWriter Writer(Context.LogOptions);
    if (!Writer.RowFits(Items)) {
        // Too many rows wait: they go out first if they can; else this row is lost and the
        // waiting ones are kept.
        try {
            TTextLogWriter::SaveLogFiles(Items, LogFilePath);
        } catch (const ELogFileError &) {
            ++LogRowsLost;
            throw;
        }
    }
    Writer.WriteTextLogRow(Items, TextLogTarget(*this));
    LogErrorText = TTextLogWriter::Note(Items);
}

void TFormDeviceLogic::FinishTextLogFiles()
{
    int Lost = 0;
    for (TTextLogFile &Buffer : LogBuffers) {
        if (Buffer.RowsWaiting() == 0)
            continue;
        try {
            Buffer.Save();
        } catch (const ELogFileError &Error) {
            LogErrorText = Error.Message;
            Lost = std::max(Lost, Buffer.RowsWaiting());
        }
    }
    LogRowsLost += Lost;
}

void TFormDeviceLogic::OpenLogWorkbook(bool Resume)
{
    if (!MonEnabled || !Connection || LogFileFormat != 2)
        return;
    CloseLogWorkbook();
    int Row = 0;
    QString Note;   // why today's workbook was left for a successor
    const TWorkbookLogWriter Writer(Context.LogOptions);
    std::unique_ptr<TWorkbook> Book =
        Writer.OpenLogWorkbook(LogItemsOf(*this), WorkbookLogTarget(*this), Resume, Row, &Note);
    // Written at once: a folder that takes no files stops the start rather than failing every
    // row.
    LogWorkbook = std::make_unique<TLogWorkbook>(std::move(Book), Context.LogOptions);
    // The note stays while this workbook takes the rows, unless a save fails.
    auto Told = std::make_shared<QString>(Note);
    const auto Tell = [this, Told](const QString &Text) {
        *Told = Text;
        LogErrorText = Text;
        NotifyLogTrouble();
        // Once among the run's messages too: nobody may be watching the device's row.
        const Prompt::TSourceScope Source(windowTitle());
        Prompt::show(QStringLiteral("Warning"), Text, PromptIcon::Warning);
    };
    if (!Note.isEmpty())
        Tell(Note);
    LogWorkbook->OnSaved = [this, Told] {
        const QString Error = LogWorkbook->LastError();
        LogErrorText = Error.isEmpty() ? *Told : Error;
        // Like a text row that could not be saved: a log failure until the next cycle ends.
        if (!Error.isEmpty())
            ++LostLastLog;
        NotifyLogTrouble();
    };
    LogWorkbook->OnTaken = Tell;
    // Another program's file that cannot be taken: the rows go on in the next workbook of the
    // day, which says why.
    LogWorkbook->OnLeft = [this](const QString &) {
        QMetaObject::invokeMethod(this, [this] {
            if (!LogWorkbook || !LogWorkbook->Left())
                return;
            const int Reached = CurrentRow;
            try {
                OpenLogWorkbook(true);
            } catch (const ELogFileError &Error) {
                LogErrorText = Error.Message;
                NotifyLogTrouble();
            }
            CurrentRow = Reached;   // the cycle under way keeps its row
        }, Qt::QueuedConnection);
    };
    CurrentRow = Row;
}

void TFormDeviceLogic::WriteExcelLogRow(int Row)
{
    if (!LogWorkbook || LogFileFormat != 2 || !AcceptLogRow(Row))
        return;
    if (LogWorkbook->RowsWaiting() >= Context.LogOptions.MaxWaitingRows) {
        ++LogRowsLost;   // the rows that wait are kept, this one is not; they may go out now
        LogWorkbook->Save();
        return;
    }
    // Journaled in the background, also when an item's row could not be put; a write that
    // fails is reported when it ends.
    LogWorkbook->AddRow(TWorkbookLogWriter(Context.LogOptions).ExcelLogRow(LogItemsOf(*this)));
}

void TFormDeviceLogic::CloseLogWorkbook()
{
    // Closing waits for the last write and writes the rows the file still lacks.
    if (!LogWorkbook)
        return;
    LogWorkbook->Finish();
    LogErrorText = LogWorkbook->LastError();
    LogRowsLost += LogWorkbook->RowsWaiting();
    LogWorkbook.reset();
}

void TFormDeviceLogic::ClearLogBuffers()
{
    FinishTextLogFiles();
    for (TTextLogFile &Buffer : LogBuffers)
        Buffer.Clear();
}

int TFormDeviceLogic::LogRowsWaiting() const
{
    if (LogWorkbook)
        return LogWorkbook->RowsWaiting();
    int Waiting = 0;
    for (const TTextLogFile &Buffer : LogBuffers)
        Waiting = std::max(Waiting, Buffer.RowsWaiting());
    return Waiting;
}

std::array<bool, 10> TFormDeviceLogic::MonItemChoice() const
{
    std::array<bool, 10> Choice{};
    for (size_t i = 0; i < Choice.size(); ++i)
        Choice[i] = LogItemFlags.*ChoiceSwitches[i];
    return Choice;
}

void TFormDeviceLogic::SetMonItemChoice(const std::array<bool, 10> &Choice)
{
    for (size_t i = 0; i < Choice.size(); ++i)
        LogItemFlags.*ChoiceSwitches[i] = Choice[i];
}

void TFormDeviceLogic::RequestClockSync()
{
    ClockSyncPending = true;
}

void TFormDeviceLogic::DropQueuedReads()
{
    // Writes the user confirmed, and the read-backs queued behind them, still go out.
    while (!CommandQueue.isEmpty() && IsReadRequest(CommandQueue.first()))
        CommandQueue.removeFirst();
}

void TFormDeviceLogic::ShowFirstReadingPage()
{
    if (!View)
        return;
    {
        const QSignalBlocker Block(View->PageControlIndex);
        View->PageControlIndex->setCurrentWidget(View->TabSheetDataView);
    }
    QTreeWidget *Tree = View->TreeViewData;
    QTreeWidgetItem *First = TFormDeviceUI::FirstNode(Tree, -1);
    if (!First)
        return;
    if (Tree->currentItem() == First) {
        View->TreeViewDataChange(First);   // no change fires: run the handler ourselves
        return;
    }
    // A page that refuses to be left (a log being read into it) keeps its place and what it
    // has read: its page is not made anew behind its back.
    Tree->setCurrentItem(First);
}

bool TFormDeviceLogic::LogsItem(LogItem Item) const
{
    return LogItemSwitchedOn(LogItemFlags, Item);
}

bool TFormDeviceLogic::LogItemValid(LogItem Item) const
{
    return LogValid[Item];
}

QVector<double> TFormDeviceLogic::LogItemValues(LogItem Item) const
{
    return LogValues[Item];
}

QString TFormDeviceLogic::MeterFirmwareText() const
{
    return FirmwareText;
}
