/*
 * Finds the last workbook of a log period's chain, continues it or builds a successor from the
 * template, and puts rows on its sheets. OpenLogWorkbook leads: a workbook to be continued gets
 * the rows its journal still holds, then missing sheets, channel titles and "EOF" cells, all in
 * memory. If any of this fails, a new workbook is made, takes over those journal rows and is saved
 * at once. Later rows are built by ExcelLogRow and placed by PutBookRow, which works out the next
 * row of each sheet from its used range, so no row counter is kept between calls.
 */
#include "logging/WorkbookLogWriter.h"

#include "logging/LogFolder.h"
#include "platform/SheetCopy.h"
#include "platform/Workbook.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <new>
#include <cmath>

namespace {

const QString EofText = QStringLiteral("EOF");

bool IsEof(const TWorksheet &Sheet, int Row)
{
    // Row 0 comes from LastUsedRow on an empty sheet and has no cell to ask for.
    if (Row < 1)
        return false;
    const TCellValue Cell = Sheet.cell(Row, 1);
    return Cell.isText() && Cell.text() == EofText;
}

}  // namespace

QString TWorkbookLogTarget::FileName(int Number) const
{
    QString Name = Stem;
    if (Number > 1)
        Name += QLatin1Char('.') + QString::number(Number);
    return Folder + QLatin1Char('/') + Name + QStringLiteral(".xls");
}

int TWorkbookLogTarget::LastExisting() const
{
    int Number = 0;
    // Counting ends at the first free number, so a gap in the chain hides the workbooks behind it,
    // and Number + 1 is always a free name.
    while (QFileInfo::exists(FileName(Number + 1)))
        ++Number;
    return Number;
}

int TWorkbookLogWriter::LastUsedRow(const TWorksheet &Sheet)
{
    const TCellRange Used = Sheet.usedRange();
    // A default range alone does not prove the sheet empty, as A1 may still hold a value; only
    // when A1 is empty too is the answer 0.
    if (Used == TCellRange() && Sheet.cell(1, 1).isEmpty())
        return 0;
    return Used.lastRow;
}

int TWorkbookLogWriter::ReachedRow(int Maximum) const
{
    // With a first data row of 3, a Maximum of 12 that includes the "EOF" row gives 11; a Maximum
    // of 2 gives 1, which is lifted to 2, the last header row.
    const int Row = Options.AppendEOFLine ? Maximum - 1 : Maximum;
    return std::max(Options.MonDataStartRow - 1, Row);
}

std::unique_ptr<TWorkbook> TWorkbookLogWriter::ResumeWorkbook(const TWorkbookLogTarget &Target,
                                                              QString *Note) const
{
    const int Number = Target.LastExisting();
    // No workbook yet is no reason for a note, so Note stays untouched.
    if (Number == 0)
        return nullptr;
    const QString Name = Target.FileName(Number);
    // Continuing saves the workbook over its file: only one that read back whole may be, or
    // what the reading passed over would be lost without a word. Any other is left as it is and
    // a successor takes the rows.
    QString Reason;
    if (std::unique_ptr<TWorkbook> Book = ContinuedWorkbook(Name, Reason))
        return Book;
    if (Note)
        *Note = LeftNote(Target, Number, Reason);
    return nullptr;
}

std::unique_ptr<TWorkbook> TWorkbookLogWriter::ContinuedWorkbook(const QString &Name,
                                                                 QString &Reason) const
{
    try {
        // The journal's rows are put into the workbook in memory only; its file is not saved here.
        // A row that cannot be put raises ELogFileError, and the whole workbook is then given up
        // with that message as Reason, leaving file and journal for a successor.
        std::unique_ptr<TWorkbook> Book = TWorkbook::open(Name);
        if (Book->readProblems().isEmpty()) {
            // The rows a crash, or another program's save, kept from the file.
            for (const TLogBookRow &Row : TLogJournal::MissingRows(Name))
                PutBookRow(*Book, Row);
            return Book;
        }
        Reason = QStringLiteral("It does not read back whole: %1.")
                     .arg(Book->readProblems().join(QStringLiteral(", ")));
    } catch (const EWorkbookError &Error) {
        Reason = Error.message();
    } catch (const ELogFileError &Error) {
        Reason = Error.Message;
    } catch (const std::bad_alloc &) {
        Reason = QStringLiteral("There is not enough memory to read it.");
    }
    return nullptr;
}

QString TWorkbookLogWriter::LeftNote(const TWorkbookLogTarget &Target, int Number,
                                     const QString &Reason)
{
    return QStringLiteral("The log workbook \"%1\" was left as it is; the rows go to \"%2\". %3")
        .arg(QDir::toNativeSeparators(Target.FileName(Number)),
             QDir::toNativeSeparators(Target.FileName(Number + 1)), Reason);
}

std::unique_ptr<TWorkbook> TWorkbookLogWriter::NewWorkbook(const TWorkbookLogTarget &Target)
{
    return Guarded([&] { return TWorkbook::fromTemplate(Target.TemplateName); });
}

void TWorkbookLogWriter::SaveNewWorkbook(TWorkbook &Book, const TWorkbookLogTarget &Target,
                                         const QString &Left) const
{
    // The order protects the rows: they enter the new workbook, that is saved, and only then does
    // the journal of Left go. If saveAs raises, the journal is still there for another try.
    if (!Left.isEmpty())
        TakeLeftRows(Book, Left);
    CreateLogFolder(Target.Folder);
    // The name must be worked out before saving, since the saved file itself lengthens the chain.
    const QString Name = Target.FileName(Target.LastExisting() + 1);
    // A journal left by a workbook of this name that is gone holds no row of this one.
    TLogJournal::Remove(Name);
    Guarded([&] { Book.saveAs(Name, TWorkbookFormat::Normal); });
    if (!Left.isEmpty())
        TLogJournal::Remove(Left);   // its rows are in the new workbook now
}

void TWorkbookLogWriter::SaveWorkbook(TWorkbook &Book)
{
    Guarded([&] { Book.save(); });
}

void TWorkbookLogWriter::AddMissingSheets(TWorkbook &Book, const QVector<TLogItemData> &Items,
                                          const TWorkbookLogTarget &Target)
{
    std::unique_ptr<TWorkbook> Template;
    for (const TLogItemData &Item : Items) {
        if (Book.findSheet(Item.Name))
            continue;
        // The template is opened for the first missing sheet only and then kept for the others; a
        // workbook that has all its sheets never needs it.
        if (!Template)
            Template = NewWorkbook(Target);
        const TWorksheet *Header = Template->findSheet(Item.Name);
        // In OpenLogWorkbook this failure leads to a new workbook from the same template, where
        // CheckTemplateSheets looks for the sheet again.
        if (!Header)
            throw ELogFileError(QStringLiteral("The template \"%1\" has no worksheet \"%2\".")
                                    .arg(QDir::toNativeSeparators(Target.TemplateName), Item.Name));
        // The return type is spelled out because a deduced one would drop the reference and not
        // hand on the sheet inside Book.
        TWorksheet &Sheet = Guarded([&]() -> TWorksheet & { return Book.addSheet(Item.Name); });
        TSheetCopy::copy(*Template, *Header, Book, Sheet);
    }
}

void TWorkbookLogWriter::CheckTemplateSheets(TWorkbook &Book, const QVector<TLogItemData> &Items,
                                             const TWorkbookLogTarget &Target)
{
    // Sheets taken by position are not looked up by name, so only their number matters here.
    if (Target.PositionalSheets > 0) {
        AddSheetsUpTo(Book, Target.PositionalSheets);
        return;
    }
    for (const TLogItemData &Item : Items)
        if (!Book.findSheet(Item.Name))
            throw ELogFileError(QStringLiteral("The template \"%1\" has no worksheet \"%2\".")
                                    .arg(QDir::toNativeSeparators(Target.TemplateName), Item.Name));
}

void TWorkbookLogWriter::AddSheetsUpTo(TWorkbook &Book, int Count)
{
    Guarded([&] {
        // A workbook that already has Count sheets or more is left unchanged; none is removed.
        while (Book.sheetCount() < Count)
            Book.addSheet();
    });
}

TWorksheet &TWorkbookLogWriter::ItemSheet(TWorkbook &Book, const TLogItemData &Item)
{
    return Guarded([&]() -> TWorksheet & {
        // A SheetNumber above 0 wins over the name. PutSheetRow chooses in the same way, so titles
        // and rows of an item meet on one sheet.
        return Item.SheetNumber > 0 ? Book.sheet(Item.SheetNumber) : Book.sheet(Item.Name);
    });
}

void TWorkbookLogWriter::WriteChannelHeaderCells(TWorkbook &Book,
                                                 const QVector<TLogItemData> &Items)
{
    for (const TLogItemData &Item : Items) {
        if (!Item.HasChannelHeader || Item.ChannelTitles.isEmpty())
            continue;
        QVector<TCellValue> Titles;
        for (const QString &Title : Item.ChannelTitles)
            Titles << TCellValue(Title);
        // The titles start at B1 and leave A1, above the time stamps, as it is: two titles fill B1
        // and C1.
        Guarded([&] { ItemSheet(Book, Item).setRange(1, 2, Titles); });
    }
}

int TWorkbookLogWriter::AdjustSheetEof(TWorksheet &Sheet) const
{
    // An emptied sheet still keeps its header rows free.
    const int Last = std::max(LastUsedRow(Sheet), Options.MonDataStartRow - 1);
    // On an empty sheet with a first data row of 3, Last is 2, so "EOF" goes to row 3, where the
    // first data row will later replace it.
    const bool EndsWithEof = IsEof(Sheet, Last);
    if (Options.AppendEOFLine && !EndsWithEof)
        Guarded([&] { Sheet.setCell(Last + 1, 1, EofText); });
    else if (!Options.AppendEOFLine && EndsWithEof)
        Sheet.setCell(Last, 1, TCellValue());
    // Asked anew, because the "EOF" cell may just have been added or blanked.
    return LastUsedRow(Sheet);
}

void TWorkbookLogWriter::PutLogRow(TWorksheet &Sheet, const QVector<TCellValue> &Cells) const
{
    const int Last = LastUsedRow(Sheet);
    // Only an "EOF" row after the header gives way to the row.
    const bool OverEof = Options.AppendEOFLine && Last >= Options.MonDataStartRow
        && IsEof(Sheet, Last);
    // With a first data row of 3 and "EOF" in row 10, the new row takes row 10 and "EOF" moves to
    // 11. On an empty sheet Last + 1 is 1, which is raised to 3 so that the header rows stay free.
    const int Row = std::max(OverEof ? Last : Last + 1, Options.MonDataStartRow);
    Guarded([&] {
        Sheet.setRange(Row, 1, Cells);
        if (Options.AppendEOFLine)
            Sheet.setCell(Row + 1, 1, EofText);
    });
}

QVector<TCellValue> TWorkbookLogWriter::RowCells(const TLogRowData &Row)
{
    const QStringList Texts = LogRowFields(Row);
    // The first text is the time stamp, so the text at i belongs to the value at i - 1.
    QVector<TCellValue> Cells{TCellValue(Texts.first())};
    for (int i = 1; i < Texts.size(); ++i) {
        // The value is fetched before Valid is looked at, so Values must point to an entry for
        // every text after the first, even in an invalid row.
        const double Value = Row.Values->at(i - 1);
        // An empty cell is added rather than none, to keep the values after it in their columns. A
        // NaN or an infinity has no number to store and ends up here too.
        if (!Row.Valid || (LogCellIsValue(Row, i - 1) && !std::isfinite(Value)))
            Cells << TCellValue();
        else if (LogCellIsValue(Row, i - 1))
            Cells << TCellValue(Value);
        else
            Cells << TCellValue::Typed(Texts[i]);   // "ON"/"OFF", or the numbers -1 and 0
    }
    return Cells;
}

std::unique_ptr<TWorkbook> TWorkbookLogWriter::OpenLogWorkbook(const QVector<TLogItemData> &Items,
                                                               const TWorkbookLogTarget &Target,
                                                               bool Resume, int &Row,
                                                               QString *Note) const
{
    // Row is set on every path that returns a workbook. A continued one is returned unsaved, while
    // a new one is already on disk.
    std::unique_ptr<TWorkbook> Book = Resume ? ResumeWorkbook(Target, Note) : nullptr;
    // The workbook left as it is, whose journal's rows go on in the new one.
    QString Left = Resume && !Book && Target.LastExisting() > 0
        ? Target.FileName(Target.LastExisting()) : QString();
    if (Book) {
        // A sheet that is full to its last row, for one, leaves it.
        const QString Reason = FailureOf([&] {
            // Sheets must be there before titles are written, and the "EOF" cells come last
            // because they yield the row count. It all runs as one step, so a failure in any part
            // gives up the workbook.
            if (Target.PositionalSheets > 0)
                AddSheetsUpTo(*Book, Target.PositionalSheets);
            else
                AddMissingSheets(*Book, Items, Target);
            WriteChannelHeaderCells(*Book, Items);
            int Maximum = 0;
            for (const TLogItemData &Item : Items)
                Maximum = std::max(Maximum, AdjustSheetEof(ItemSheet(*Book, Item)));
            Row = ReachedRow(Maximum);
        });
        if (Reason.isEmpty())
            return Book;
        // Only the copy in memory is lost: nothing was saved, so the journal still holds the rows
        // that were put into it, and SaveNewWorkbook takes them from there.
        Book.reset();   // a new workbook beside it
        Left = Target.FileName(Target.LastExisting());
        if (Note)
            *Note = LeftNote(Target, Target.LastExisting(), Reason);
    } else if (!Resume && Note && Target.LastExisting() > 0) {
        // A new workbook of the same period follows one that is full.
        *Note = QStringLiteral("The log workbook \"%1\" is full; the rows go to \"%2\".")
                    .arg(QDir::toNativeSeparators(Target.FileName(Target.LastExisting())),
                         QDir::toNativeSeparators(Target.FileName(Target.LastExisting() + 1)));
    }
    // A Row set by the failed attempt above is overwritten. With a first data row of 3 this gives
    // 2, the last header row.
    Row = Options.MonDataStartRow - 1;
    Book = NewWorkbook(Target);
    // The check stands before the save, so a template that lacks a sheet raises without leaving a
    // file in the chain.
    CheckTemplateSheets(*Book, Items, Target);
    WriteChannelHeaderCells(*Book, Items);
    SaveNewWorkbook(*Book, Target, Left);
    return Book;
}

QString TWorkbookLogWriter::FailureOf(const std::function<void()> &Step)
{
    // Catching std::exception as well covers steps that are not run through Guarded, and running
    // out of memory. Other types pass through to the caller.
    try {
        Step();
    } catch (const ELogFileError &Error) {
        return Error.Message;
    } catch (const std::exception &Error) {
        return QString::fromLocal8Bit(Error.what());
    }
    return QString();
}

// A new workbook that follows one left as it is takes the rows of that one's journal.
void TWorkbookLogWriter::TakeLeftRows(TWorkbook &Book, const QString &Left) const
{
    for (const TLogBookRow &Row : TLogJournal::MissingRows(Left)) {
        // Each row has its own try, so one that raises does not stop those after it.
        try {
            PutBookRow(Book, Row);
        } catch (const ELogFileError &) {
            // a part whose sheet the new workbook lacks; the others are in
        }
    }
}

TLogBookRow TWorkbookLogWriter::ExcelLogRow(const QVector<TLogItemData> &Items) const
{
    TLogBookRow Row;
    for (const TLogItemData &Item : Items) {
        // The item is left out altogether, so the result can have fewer parts than there are
        // items, or none; PutBookRow then writes nothing for them.
        if (!Item.Row.Valid && !Options.InsertEmptyRow)
            continue;   // no row for this cycle
        // Number and name both go along, because the part is put into a sheet later without its
        // item at hand.
        Row << TLogSheetRow{Item.SheetNumber, Item.Name, RowCells(Item.Row)};
    }
    return Row;
}

void TWorkbookLogWriter::PutSheetRow(TWorkbook &Book, const TLogSheetRow &Part) const
{
    // The lookup runs in Guarded so that a missing sheet arrives as ELogFileError, the type that
    // TFirstLogError's callers and TakeLeftRows deal with.
    TWorksheet &Sheet = Guarded([&]() -> TWorksheet & {
        return Part.SheetNumber > 0 ? Book.sheet(Part.SheetNumber) : Book.sheet(Part.SheetName);
    });
    PutLogRow(Sheet, Part.Cells);
}

void TWorkbookLogWriter::PutBookRow(TWorkbook &Book, const TLogBookRow &Row) const
{
    // A failing part does not undo the others: when this raises, the remaining sheets already have
    // their row, so putting the same row again would double it there.
    TFirstLogError Error;
    for (const TLogSheetRow &Part : Row)
        Error.Try([&] { PutSheetRow(Book, Part); });
    Error.Raise();
}
