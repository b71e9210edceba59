#pragma once

#include "platform/WorkbookPlaces.h"

#include <QString>

#include <functional>

class TOle2Patcher;
class TWorkbook;

// Adds rows to a workbook file in place, without writing the file again: the file was written
// from the workbook laid out with places (TWorkbook::encode) and has had only additions of this
// class since. The rows each sheet got since then (rows below its last written one, and that row
// itself written again) go as whole sectors before the sheet's records after its cells; the
// sheet's DIMENSIONS and the later sheets' places in the sheet list follow. The compound file
// takes the change as one commit (TOle2Patcher): the file is the old or the new workbook at any
// moment. Texts of the new rows are held in their records, so the shared strings stay as they
// are.
//
// A file or a change that cannot be written so (rows above a sheet's last written one changed, a
// long text, a layout not as the places say) raises TOle2Patcher::ENotPatchable before anything
// is written, and the caller writes the workbook whole; a failing read or write raises
// EWorkbookError.
class TWorkbookAppender
{
public:
    // Returns the bytes written; places then tell the file as it is now. beforeCommit runs once
    // the change is laid out and nothing refused it, before the first byte of the file is
    // written (the stream as it will be can be read from the patcher then); raising from it
    // leaves the file untouched.
    static qint64 append(const QString &fileName, TWorkbook &book, TWorkbookPlaces &places,
                         const std::function<void(TOle2Patcher &patcher)> &beforeCommit = {});
    // The cells the book holds now count as written: the next append adds only what changes
    // after. For a book that holds the last rows of a file as read or written.
    static void markWritten(TWorkbook &book);
};
