#pragma once

#include "comm/poller/ProgramContext.h"
#include "logging/ELogFileError.h"
#include "logging/LogJournal.h"
#include "logging/LogRowText.h"
#include "platform/EWorkbookError.h"
#include "platform/CellValue.h"

#include <QString>
#include <QVector>

#include <functional>
#include <memory>

class TWorkbook;
class TWorksheet;

// Where the workbook of one log period lies: Folder/Stem.xls, or a successor Folder/Stem.2.xls,
// Stem.3.xls ... when a workbook of that name had to be left alone. New workbooks are made from
// TemplateName (an ".xlt" file).
struct TWorkbookLogTarget
{
    QString Folder;
    QString Stem;
    QString TemplateName;
    // Above 0: the items' sheets are taken by position (TLogItemData::SheetNumber) rather than
    // by name, and sheets are added after the last one until the workbook has this many.
    int PositionalSheets = 0;

    QString FileName(int Number = 1) const;
    // The number of the last workbook of the chain (1 for Stem.xls); 0 when there is none.
    int LastExisting() const;
};

// The log workbooks of every series and the summary workbook: one worksheet per item, a header
// from the template, one row per cycle below the last used row and, with AppendEOFLine, "EOF"
// in column A of the row after it. A save writes the whole workbook, replacing the file.
// Errors are raised as ELogFileError. The logging options it is made with shape the rows (first
// data row, "EOF" row, empty rows).
class TWorkbookLogWriter
{
public:
    explicit TWorkbookLogWriter(const TLogOptions &Options) : Options(Options) {}

    const TLogOptions &Options;

    // The workbook of a log period and the row its sheets have reached (the current row before
    // the next one). With Resume, today's workbook is continued: a missing item sheet is added
    // from the template, and a workbook that cannot be read is left alone for a successor. A new
    // workbook is saved at once, under the first free name of the chain. A template that cannot
    // be read, does not read back whole, or lacks an item's sheet, raises, and no workbook is
    // made from it. Sheets taken by position are added empty instead
    // (TWorkbookLogTarget::PositionalSheets). Note receives why today's workbook was left, or
    // that a new workbook follows a full one of the same period.
    std::unique_ptr<TWorkbook> OpenLogWorkbook(const QVector<TLogItemData> &Items,
                                               const TWorkbookLogTarget &Target,
                                               bool Resume, int &Row,
                                               QString *Note = nullptr) const;
    // The row of a cycle: one part for every item that writes a row (TLogWorkbook::AddRow puts
    // it into the sheets).
    TLogBookRow ExcelLogRow(const QVector<TLogItemData> &Items) const;
    // Puts a part of a row below the last row of its sheet.
    void PutSheetRow(TWorkbook &Book, const TLogSheetRow &Part) const;
    // Puts every part; raises when a part could not be put (after putting the others).
    void PutBookRow(TWorkbook &Book, const TLogBookRow &Row) const;
    // The item's sheet: by its number when it has one, else by its name.
    static TWorksheet &ItemSheet(TWorkbook &Book, const TLogItemData &Item);
    // Adds sheets after the last one until the workbook has Count.
    static void AddSheetsUpTo(TWorkbook &Book, int Count);

    // The pieces, shared with the summary workbook.
    // Today's last workbook of the chain with the rows of its journal that it lacks, or nothing
    // when there is none or it does not read back whole (Note then receives which file was left,
    // where the rows go and why).
    std::unique_ptr<TWorkbook> ResumeWorkbook(const TWorkbookLogTarget &Target,
                                              QString *Note = nullptr) const;
    // The workbook file with the rows of its journal that it lacks, when it reads back whole;
    // else nothing, and Reason receives why.
    std::unique_ptr<TWorkbook> ContinuedWorkbook(const QString &Name, QString &Reason) const;
    // "The log workbook <Number> was left as it is; the rows go to <Number + 1>. <Reason>"
    static QString LeftNote(const TWorkbookLogTarget &Target, int Number, const QString &Reason);
    static std::unique_ptr<TWorkbook> NewWorkbook(const TWorkbookLogTarget &Target);
    // Saves a new workbook under the first free name of the chain. One that follows a workbook
    // left as it is (Left, a file name) takes the rows of that one's journal first, which then
    // goes.
    void SaveNewWorkbook(TWorkbook &Book, const TWorkbookLogTarget &Target,
                         const QString &Left = QString()) const;
    static void SaveWorkbook(TWorkbook &Book);
    // Row 1 from column B on: the channel titles of the items that have them.
    static void WriteChannelHeaderCells(TWorkbook &Book, const QVector<TLogItemData> &Items);
    // With AppendEOFLine "EOF" below the last used row unless it is there; without it a closing
    // "EOF" is blanked. Returns the sheet's last used row afterwards.
    int AdjustSheetEof(TWorksheet &Sheet) const;
    // The row a cycle's row goes to (in place of a closing "EOF" after the header), then "EOF".
    void PutLogRow(TWorksheet &Sheet, const QVector<TCellValue> &Cells) const;
    // The time stamp text, then the values as numbers (input states of the "Counter" item as
    // their texts); value cells empty without valid data or for a value without a number.
    static QVector<TCellValue> RowCells(const TLogRowData &Row);
    // The last row holding a value; 0 for an empty sheet.
    static int LastUsedRow(const TWorksheet &Sheet);
    // The current row that a set of sheets reaching Maximum rows leaves.
    int ReachedRow(int Maximum) const;
    // Runs a step and tells why it failed: the message of what it raised; empty when it did not.
    static QString FailureOf(const std::function<void()> &Step);
    // Runs a step on the workbook layer, raising its failures as ELogFileError.
    template <class TStep>
    static auto Guarded(TStep Step) -> decltype(Step());

private:
    void TakeLeftRows(TWorkbook &Book, const QString &Left) const;
    static void AddMissingSheets(TWorkbook &Book, const QVector<TLogItemData> &Items,
                                 const TWorkbookLogTarget &Target);
    // A new workbook's sheets: added up to the target's count when they go by position; else
    // every item's sheet must be there.
    static void CheckTemplateSheets(TWorkbook &Book, const QVector<TLogItemData> &Items,
                                    const TWorkbookLogTarget &Target);
};

template <class TStep>
auto TWorkbookLogWriter::Guarded(TStep Step) -> decltype(Step())
{
    try {
        return Step();
    } catch (const EWorkbookError &Error) {
        throw ELogFileError(Error.message());
    }
}
