#include "logging/LogWorkbook.h"

#include "platform/EWorkbookError.h"
#include "platform/Workbook.h"


TLogWorkbook::TLogWorkbook(std::unique_ptr<TWorkbook> Book, QObject *parent)
    : QObject(parent), FBook(std::move(Book))
{
}

TLogWorkbook::~TLogWorkbook()
{
    // Closing waits for the last save, and writes what still waits.
    Finish();
}

void TLogWorkbook::RowsAdded(int Count)
{
    FRowsWaiting += Count;
    Save();
}

void TLogWorkbook::Save()
{
    if (FSaving) {
        FAgain = true;   // folded into the next save
        return;
    }
    StartSave();
    if (!FSaving && OnSaved)
        OnSaved();   // it could not even start
}

void TLogWorkbook::StartSave()
{
    FAgain = false;
    QList<QByteArray> Pieces;
    try {
        Pieces = FBook->encode();
    } catch (const EWorkbookError &Error) {
        FLastError = Error.message();
        return;
    }
    FSaving = true;
    FRowsInSave = FRowsWaiting;
    const quint64 Number = ++FJobNumber;
    // The notice is posted to this object; the destructor waits for the job, so the object is
    // still there when the worker posts it.
    FJob = TWorkbookSaver::write(FBook->fileName(), std::move(Pieces), [this, Number] {
        QMetaObject::invokeMethod(this, [this, Number] { SaveEnded(Number); },
                                  Qt::QueuedConnection);
    });
}

void TLogWorkbook::Collect()
{
    FJob.wait();
    FSaving = false;
    const QString Error = FJob.error();
    if (Error.isEmpty()) {
        FRowsWaiting -= FRowsInSave;
        FLastError.clear();
    } else {
        FLastError = Error;
    }
    FRowsInSave = 0;
}

void TLogWorkbook::SaveEnded(quint64 Number)
{
    if (!FSaving || Number != FJobNumber)
        return;   // already collected by Finish()
    Collect();
    if (FAgain)
        StartSave();
    if (OnSaved)
        OnSaved();
}

void TLogWorkbook::Finish()
{
    if (FSaving) {
        Collect();
        FAgain = FAgain || FRowsWaiting > 0;
    } else {
        FAgain = FRowsWaiting > 0;
    }
    if (FAgain) {
        StartSave();
        if (FSaving)
            Collect();
    }
    FAgain = false;
}
