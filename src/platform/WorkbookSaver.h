#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

struct TWorkbookSaveState;

// Writes encoded workbooks (TWorkbook::encode) to their files in one worker thread, one write
// after another in the order asked, so that the thread that owns a workbook only encodes it.
// Each write goes to a temporary file that is synced and then renamed into place
// (TWorkbook::writeFile): a crash during a write leaves the previous file whole.
class TWorkbookSaver
{
public:
    // One queued write.
    class Job
    {
    public:
        bool done() const;
        // Blocks until the write is done.
        void wait() const;
        // After done(): why the write failed; empty when the file was written.
        QString error() const;

    private:
        friend class TWorkbookSaver;
        std::shared_ptr<TWorkbookSaveState> m_state;
    };

    // Queues the write of pieces to fileName. onDone runs in the worker thread when the write has
    // ended, just before the job counts as done (the job then holds none of the pieces any
    // more); it must not block. Whoever it tells should wait() for the job before asking it.
    static Job write(const QString &fileName, QList<QByteArray> pieces,
                     std::function<void()> onDone = {});

    // Queues a step of the caller's own among the writes (a journal appended to, a write with
    // steps around it): work runs in the worker and returns why it failed, empty when it did not.
    static Job run(std::function<QString()> work, std::function<void()> onDone = {});

    // Bytes written to files so far, for measurements; steps of one's own add theirs.
    static qint64 bytesWritten();
    static void addWritten(qint64 bytes);
};
