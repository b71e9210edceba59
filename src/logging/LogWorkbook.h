#pragma once

#include "platform/WorkbookSaver.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class TWorkbook;

// An open log workbook and its saves. Rows go into the workbook in the window's thread, which
// also encodes it (only the rows changed since the last save cost anything); the worker of
// TWorkbookSaver writes and syncs the file. A row that comes while a save runs goes out with the
// next save, so saves never queue up, and every row is on disk once the save after it is done.
// Finish(), and so closing (the destructor), waits for the last save.
class TLogWorkbook : public QObject
{
    Q_OBJECT
public:
    explicit TLogWorkbook(std::unique_ptr<TWorkbook> Book, QObject *parent = nullptr);
    ~TLogWorkbook() override;

    TWorkbook &Book() const { return *FBook; }

    // Rows were put into the workbook: they wait for a save, which starts now or, while one
    // runs, after it.
    void RowsAdded(int Count = 1);
    // Saves what waits (now, or after the save that runs).
    void Save();
    // Waits for the running save and then writes what still waits, also after a failed save.
    // Afterwards no save runs; RowsWaiting() tells what could not be written.
    void Finish();

    bool Saving() const { return FSaving || FAgain; }
    int RowsWaiting() const { return FRowsWaiting; }
    // Why the last save failed; empty once one succeeded.
    QString LastError() const { return FLastError; }

    // Runs in this object's thread after a save that ended in the background, and after one
    // that could not start; not for the saves of Finish().
    std::function<void()> OnSaved;

private:
    void StartSave();
    void SaveEnded(quint64 Number);
    void Collect();

    std::unique_ptr<TWorkbook> FBook;
    TWorkbookSaver::Job FJob;
    quint64 FJobNumber = 0;   // the save FJob is; a late notice of an earlier one is ignored
    bool FSaving = false;
    bool FAgain = false;      // rows came while the save ran
    int FRowsWaiting = 0;
    int FRowsInSave = 0;
    QString FLastError;
};
