/*
 * Writes one summary row per cycle for a group of devices, with a cell for each member and their
 * sum, to a text file per item or to one workbook with a sheet per item. FormPellixGroup comes
 * first: it settles the members, format and folder that opening and writing later go by.
 * PellixFileDate must be set before OpenPellixFiles, and PellixRowTime before a row is written. An
 * accepted row sets PellixRowWritten, which must be cleared before another is taken. Text rows
 * pass through PellixBuffers, workbook rows through PellixWorkbook.
 */
#include "logging/PellixFiles.h"

#include "comm/protocol/glbMain.h"
#include "logging/LogWorkbook.h"
#include "logging/LogRowText.h"
#include "logging/TextLogWriter.h"
#include "logging/WaitCursor.h"
#include "logging/WorkbookLogWriter.h"
#include "platform/Prompt.h"
#include "platform/TextConvert.h"
#include "platform/Workbook.h"
#include "comm/poller/DeviceWindow.h"

#include <algorithm>
#include <cmath>

namespace {

QString PellixItemName(TPellixItem Item)
{
    return QString::fromLatin1(PellixItemNames[Item]);
}

}  // namespace

TPellixFiles::TPellixFiles(const TLogOptions &Options) : Options(Options) {}

TPellixFiles::~TPellixFiles() = default;

// Files, headers and rows all loop over this list, so they agree on which items exist. A group
// that logs only demand gets piDmdP alone, which still uses buffer 3 and sheet 4, because items
// are addressed by enum value and not by their place in the list.
QList<TPellixItem> TPellixFiles::GroupItems() const
{
    QList<TPellixItem> Items;
    if (PellixLogsEnergy)
        Items << piEpImp << piEpExp << piEpTotal;
    if (PellixLogsDemand)
        Items << piDmdP;
    return Items;
}

QStringList TPellixFiles::HeaderTitles() const
{
    QStringList Titles{QStringLiteral("Time")};
    for (const IDeviceWindow *Member : PellixMembers)
        Titles << Member->LogFileName;
    Titles << QStringLiteral("Sum");
    return Titles;
}

bool TPellixFiles::Matches(const IDeviceWindow &First, const IDeviceWindow &Candidate) const
{
    // MonDays counts only where LogFileDurationFlag is set: with the flag off on both, devices
    // with 1 and 7 days still match. Testing the candidate's flag is enough, as the line before
    // has found the two equal.
    return Candidate.MonIntervalMin == First.MonIntervalMin
        && Candidate.MonUnitIsSec == First.MonUnitIsSec
        && Candidate.LogFileDurationFlag == First.LogFileDurationFlag
        && (!Candidate.LogFileDurationFlag || Candidate.MonDays == First.MonDays)
        && Candidate.LogFileFormat == First.LogFileFormat
        && Candidate.LogFilePath == First.LogFilePath;
}

void TPellixFiles::FormPellixGroup(const QList<IDeviceWindow *> &Devices)
{
    PellixMembers.clear();
    PellixReportedCount = 0;
    PellixFormat = 0;
    PellixPath.clear();
    PellixLogsEnergy = PellixLogsDemand = false;
    const IDeviceWindow *First = nullptr;
    for (IDeviceWindow *Device : Devices) {
        // Cleared before any test, so a device that no longer qualifies loses the mark of an
        // earlier run.
        Device->PellixMember = false;
        if (!Device->MonEnabled || !Device->Connection || !Options.MonSumEnabled
            || !(Device->LogsItem(liDemand) || Device->LogsItem(liEnergy)))
            continue;
        // The first device that qualifies sets the pattern for the group; window order therefore
        // decides which devices can join.
        if (!First) {
            First = Device;
            PellixFormat = Device->LogFileFormat;
            PellixPath = Device->LogFilePath;
        } else if (!Matches(*First, *Device)) {
            continue;
        }
        // With 254 members, the time and sum columns make 256. The loop goes on past the limit so
        // that the remaining devices still get their mark cleared.
        if (PellixMembers.size() >= MaxMembers)
            continue;
        Device->PellixMember = true;
        PellixMembers << Device;
        // One member that logs an item is enough to give the group its files.
        PellixLogsEnergy = PellixLogsEnergy || Device->LogsItem(liEnergy);
        PellixLogsDemand = PellixLogsDemand || Device->LogsItem(liDemand);
    }
}

void TPellixFiles::OpenPellixFiles(bool Resume)
{
    TWaitCursor Wait;
    if (PellixFormat == 0 || PellixFormat == 1)
        OpenPellixTextFiles(Resume);
    else if (PellixFormat == 2)
        OpenPellixWorkbook(Resume);
}

namespace {

QVector<TTextLogItem> TextItems(TPellixFiles &Files)
{
    QVector<TTextLogItem> Items;
    for (TPellixItem Item : Files.GroupItems()) {
        TTextLogItem Entry;
        Entry.Name = PellixItemName(Item);
        Entry.HasChannelHeader = true;   // line 1 is the header of the current group
        // Drops "Time" from the titles and leaves the member names and "Sum".
        Entry.ChannelTitles = Files.HeaderTitles().mid(1);
        Entry.HeaderFixed = true;        // another group's file is not continued
        // Points into Files, so the list must not outlive it.
        Entry.File = &Files.PellixBuffers[Item];
        Items << Entry;
    }
    return Items;
}

TTextLogTarget TextTarget(const TPellixFiles &Files)
{
    TTextLogTarget Target;
    Target.Folder = Files.PellixPath;
    Target.Stem = Files.PellixFileDate;
    Target.TemplatePrefix = AppPath + QStringLiteral("TMPL/Mon_Device.");
    Target.Csv = Files.PellixFormat == 1;
    return Target;
}

TWorkbookLogTarget WorkbookTarget(const TPellixFiles &Files)
{
    TWorkbookLogTarget Target;
    Target.Folder = Files.PellixPath;
    Target.Stem = Files.PellixFileDate;
    Target.TemplateName = AppPath + QStringLiteral("TMPL/Mon_Device.xlt");
    return Target;
}

// The row time as date and time, also at midnight.
QString PellixTimeText(TDateTime RowTime)
{
    return TextConvert::DateToStr(RowTime) + QLatin1Char(' ') + TextConvert::TimeToStr(RowTime);
}

TCellValue NumberCell(double Value)
{
    // NaN and infinity become an empty cell.
    return std::isfinite(Value) ? TCellValue(Value) : TCellValue();
}

// A sheet whose row 1 names other columns: another group's rows, not to be continued under this
// group's header. An empty row 1 (a sheet not yet written) names none.
bool OtherHeader(const TWorkbook &Book, int Sheet, const QVector<TCellValue> &Header)
{
    if (Sheet > Book.sheetCount())
        return false;
    const TWorksheet &Stored = Book.sheet(Sheet);
    // Compares over the wider of the two, so surplus titles count as a difference. With 4 titles
    // and a sheet used up to column 6, Expected is padded with two empty cells, and a title in
    // column 5 or 6 makes the headers differ.
    const int Columns = std::max(int(Header.size()), Stored.usedRange().lastColumn);
    const QVector<TCellValue> Row = Stored.range(1, 1, Columns);
    if (std::all_of(Row.begin(), Row.end(), [](const TCellValue &Cell) { return Cell.isEmpty(); }))
        return false;
    QVector<TCellValue> Expected = Header;
    Expected.resize(Columns);
    return Row != Expected;
}

}  // namespace

void TPellixFiles::OpenPellixTextFiles(bool Resume)
{
    PellixRow = TTextLogWriter(Options).OpenTextLogFiles(TextItems(*this), TextTarget(*this),
                                                         Resume);
}

void TPellixFiles::OpenPellixWorkbook(bool Resume)
{
    // The previous workbook must write its outstanding rows before a file of the same target is
    // looked up and resumed.
    ClosePellixWorkbook();
    const TWorkbookLogTarget Target = WorkbookTarget(*this);
    QVector<TCellValue> Header;
    for (const QString &Title : HeaderTitles())
        Header << TCellValue(Title);
    // Four sheets, addressed by position; the group's sheets get the header.
    auto Prepare = [&](TWorkbook &Book) {
        // All four sheets are made even for a group with fewer items, so that Item + 1 is a valid
        // position.
        TWorkbookLogWriter::AddSheetsUpTo(Book, PellixItemCount);
        TWorkbookLogWriter::Guarded([&] {
            for (TPellixItem Item : GroupItems())
                Book.sheet(Item + 1).setRange(1, 1, Header);
        });
    };
    QString Note;   // why today's workbook was left for a successor
    const TWorkbookLogWriter Writer(Options);
    std::unique_ptr<TWorkbook> Book = Resume ? Writer.ResumeWorkbook(Target, &Note) : nullptr;
    // The workbook left as it is, whose journal's rows go on in the new one.
    QString Left = Note.isEmpty() ? QString() : Target.FileName(Target.LastExisting());
    // Left is not set here, so the new workbook is not told to carry on the other group's rows.
    for (TPellixItem Item : GroupItems())
        if (Book && OtherHeader(*Book, Item + 1, Header))
            Book.reset();   // another group's: left as it is, a successor takes this group's rows
    if (Book) {
        // A sheet that is full to its last row, for one, leaves it.
        const QString Reason = TWorkbookLogWriter::FailureOf([&] {
            Prepare(*Book);
            int Maximum = 0;
            // The sheets can end at different rows when incomplete items were skipped; the
            // furthest one counts. Ends of 40 and 38 give 40.
            for (TPellixItem Item : GroupItems())
                Maximum = std::max(Maximum, Writer.AdjustSheetEof(Book->sheet(Item + 1)));
            PellixRow = Writer.ReachedRow(Maximum);
            WatchPellixWorkbook(std::make_unique<TLogWorkbook>(std::move(Book), Options), Note);
        });
        if (Reason.isEmpty())
            return;
        Book.reset();   // a new workbook beside it
        Left = Target.FileName(Target.LastExisting());
        Note = TWorkbookLogWriter::LeftNote(Target, Target.LastExisting(), Reason);
    }
    // The row before the first data row: a start row of 3 gives 2.
    PellixRow = Options.MonDataStartRow - 1;
    Book = TWorkbookLogWriter::NewWorkbook(Target);
    Prepare(*Book);
    Writer.SaveNewWorkbook(*Book, Target, Left);
    WatchPellixWorkbook(std::make_unique<TLogWorkbook>(std::move(Book), Options), Note);
}

void TPellixFiles::WatchPellixWorkbook(std::unique_ptr<TLogWorkbook> Book, const QString &Note)
{
    PellixWorkbook = std::move(Book);
    // Told once among the run's messages: the summary has no window of its own.
    const auto Tell = [](const QString &Text) {
        Prompt::show(QStringLiteral("Warning"), Text, PromptIcon::Warning);
    };
    if (!Note.isEmpty())
        Tell(Note);
    PellixWorkbook->OnTaken = Tell;
    // Another program's file that cannot be taken: the rows go on in the next workbook of the
    // day, which says why. Not from inside the workbook's own call.
    PellixWorkbook->OnLeft = [this](const QString &) {
        // FContext is a member, so a call still queued when this object is destroyed is dropped.
        QMetaObject::invokeMethod(&FContext, [this] {
            // By the time the call runs, the workbook may have been closed or replaced by one that
            // was not left.
            if (!PellixWorkbook || !PellixWorkbook->Left())
                return;
            const int Reached = PellixRow;
            try {
                OpenPellixWorkbook(true);
            } catch (const ELogFileError &Error) {
                // Caught here because an exception must not escape into Qt's event loop.
                Prompt::show(QStringLiteral("Warning"), Error.Message, PromptIcon::Warning);
            }
            // OpenPellixWorkbook has set PellixRow from the new file. If row 120 was reached and
            // the new file starts at 2, 120 is put back, or AcceptPellixRow would refuse the
            // members' next row. This also holds after a failed opening.
            PellixRow = Reached;   // the members and the summary write the same rows
        }, Qt::QueuedConnection);
    };
}

bool TPellixFiles::AcceptPellixRow(int &Row)
{
    // Row 1 is the header, so both numbers are raised to at least 2. Row 1 against a PellixRow of
    // 0 thus becomes 2 against 2 and matches. Row is a reference: the caller sees the raised
    // value.
    Row = std::max(Row, 2);
    PellixRow = std::max(PellixRow, 2);
    if (PellixMembers.isEmpty())
        return false;
    // The members' row limit: the summary files take a row as long as the members' files do.
    const int Limit = PellixMembers.first()->LogRowLimit();
    // With a limit of 1000, row 998 is the last one taken.
    if (Row != PellixRow || Row > Limit - 2 || PellixMembers.size() + 2 > MaxSummaryColumns
        || PellixRowWritten)
        return false;
    // Set on acceptance, before anything is written, so a row whose write fails is not tried again
    // in the same cycle.
    PellixRowWritten = true;
    return true;
}

void TPellixFiles::WritePellixRow(int Row)
{
    if (PellixFormat == 0 || PellixFormat == 1)
        WriteTextPellixRow(Row);
    else if (PellixFormat == 2)
        WriteExcelPellixRow(Row);
}

void TPellixFiles::WriteTextPellixRow(int Row)
{
    if (!AcceptPellixRow(Row))
        return;
    const TTextLogTarget Target = TextTarget(*this);
    TFirstLogError Error;
    for (TPellixItem Item : GroupItems()) {
        const TPellixRowCells Cells = PellixRowCells(PellixMembers, Item);
        // Judged per item: missing demand data leaves out the demand line while the energy lines
        // are still written.
        if (!Cells.Complete && !Options.InsertEmptyRow)
            continue;
        QStringList Fields{PellixTimeText(PellixRowTime)};
        for (double Cell : Cells.Cells)
            Fields << LogValueText(Cell);
        Fields << LogValueText(Cells.Sum);
        const QString Line = LogLine(Fields, Target.Separator());
        Error.Try([&] { TTextLogWriter(Options).AppendLogLine(PellixBuffers[Item], Line); });
    }
    // Saving comes after all items have been appended, and the error is raised last, so trouble
    // with one item does not stop the others from being tried.
    Error.Try([&] { TTextLogWriter::SaveLogFiles(TextItems(*this), PellixPath); });
    Error.Raise();
}

void TPellixFiles::WriteExcelPellixRow(int Row)
{
    // The workbook is tested first, so that without one the cycle's row is not marked as written.
    if (!PellixWorkbook || !AcceptPellixRow(Row))
        return;
    TLogBookRow BookRow;
    for (TPellixItem Item : GroupItems()) {
        const TPellixRowCells Cells = PellixRowCells(PellixMembers, Item);
        if (!Cells.Complete && !Options.InsertEmptyRow)
            continue;
        QVector<TCellValue> Values{TCellValue(PellixTimeText(PellixRowTime))};
        for (double Cell : Cells.Cells)
            Values << NumberCell(Cell);
        Values << NumberCell(Cells.Sum);
        // Rows of all items are gathered and handed over in one AddRow call; a skipped item simply
        // has no entry for its sheet.
        BookRow << TLogSheetRow{Item + 1, QString(), Values};
    }
    PellixWorkbook->AddRow(BookRow);   // journaled in the background
}

void TPellixFiles::ClosePellixWorkbook()
{
    // Finish must precede the reset, which destroys the workbook object. Without a workbook the
    // call does nothing, so it may be repeated.
    if (PellixWorkbook)
        PellixWorkbook->Finish();   // the rows the file still lacks
    PellixWorkbook.reset();
}

void TPellixFiles::ClearPellixBuffers()
{
    // Clears all four buffers, whatever the group logs. Lines not yet saved are dropped, and each
    // buffer forgets its file name.
    for (TTextLogFile &Buffer : PellixBuffers)
        Buffer.Clear();
}
