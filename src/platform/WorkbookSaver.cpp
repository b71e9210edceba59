/*
 * Runs queued jobs one at a time in a single thread. A job is either encoded pieces with a file
 * name or a step of the caller's own; both entry points fill a shared state, hand it to the worker
 * and return at once. The queue and the caller's Job share that state, so a Job may be dropped
 * before its write has run. The worker's mutex guards the queue, while each state's own mutex
 * guards its outcome.
 */
#include "platform/WorkbookSaver.h"

#include "platform/EWorkbookError.h"
#include "platform/Workbook.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

// One queued write and how it ended.
struct TWorkbookSaveState
{
    QString fileName;
    QList<QByteArray> pieces;
    std::function<void()> onDone;
    std::function<QString()> work;
    mutable std::mutex mutex;
    mutable std::condition_variable finished;
    bool done = false;
    QString error;
};

namespace {

using TState = std::shared_ptr<TWorkbookSaveState>;

std::atomic<qint64> written{0};

// Takes the sum over the pieces, as the file is written from them; an empty list gives 0.
qint64 sizeOf(const QList<QByteArray> &pieces)
{
    qint64 size = 0;
    for (const QByteArray &piece : pieces)
        size += piece.size();
    return size;
}

// The worker: started with the first write, ended when the program ends (after the writes
// queued by then).
class TWorker
{
public:
    static TWorker &instance()
    {
        // Built by the first queued job and destroyed at program end, where the destructor waits
        // for the jobs still queued.
        static TWorker worker;
        return worker;
    }

    void queue(TState state)
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_jobs.push_back(std::move(state));
            // Tested under the lock, so two callers queueing at once cannot both start the thread.
            // The new thread waits at the same mutex until this block ends.
            if (!m_thread.joinable())
                m_thread = std::thread([this] { run(); });
        }
        m_wake.notify_one();
    }

    ~TWorker()
    {
        {
            // Set under the lock: otherwise the flag could change between the worker's test and
            // its sleep, the wake-up would be missed and join() would wait forever.
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_stopping = true;
        }
        m_wake.notify_one();
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    void run()
    {
        for (;;) {
            TState state;
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                // The condition is tested before sleeping too, so a job queued before the thread
                // got here is not missed.
                m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
                // Empty after the wait means stopping. With m_stopping set and two jobs left, both
                // are still performed before the thread ends.
                if (m_jobs.empty())
                    return;
                state = std::move(m_jobs.front());
                m_jobs.pop_front();
            }
            // Performed with the queue unlocked, so callers can queue more during a long write.
            perform(*state);
        }
    }

    static void perform(TWorkbookSaveState &state)
    {
        QString error;
        try {
            if (state.work) {
                error = state.work();
                state.work = nullptr;
            } else {
                TWorkbook::writeFile(state.fileName, state.pieces);
                // Counted after writeFile returned: a write that raised adds nothing.
                written += sizeOf(state.pieces);
            }
        } catch (const EWorkbookError &e) {
            error = e.message();
        } catch (const std::exception &e) {
            error = QString::fromLocal8Bit(e.what());
        }
        state.pieces.clear();   // before anyone hears of it: the owner may encode again at once
        {
            // The error is stored ahead of the callback, and the lock is let go again, so onDone
            // can ask the job for its error without blocking itself. It must not wait() for its
            // own job, though: done is set only after it returns.
            const std::lock_guard<std::mutex> lock(state.mutex);
            state.error = error;
        }
        // Told before the job counts as done: whoever waits for it is still there to be told.
        if (state.onDone)
            state.onDone();
        state.onDone = nullptr;
        {
            const std::lock_guard<std::mutex> lock(state.mutex);
            state.done = true;
        }
        state.finished.notify_all();
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<TState> m_jobs;
    std::thread m_thread;
    bool m_stopping = false;
};

}  // namespace

bool TWorkbookSaver::Job::done() const
{
    // A Job never given a write counts as done without error, so an owner can keep one from the
    // start and wait for it without a test.
    if (!m_state)
        return true;
    const std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->done;
}

void TWorkbookSaver::Job::wait() const
{
    if (!m_state)
        return;
    std::unique_lock<std::mutex> lock(m_state->mutex);
    m_state->finished.wait(lock, [this] { return m_state->done; });
}

QString TWorkbookSaver::Job::error() const
{
    if (!m_state)
        return QString();
    const std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->error;
}

TWorkbookSaver::Job TWorkbookSaver::write(const QString &fileName, QList<QByteArray> pieces,
                                          std::function<void()> onDone)
{
    Job job;
    job.m_state = std::make_shared<TWorkbookSaveState>();
    job.m_state->fileName = fileName;
    job.m_state->pieces = std::move(pieces);
    job.m_state->onDone = std::move(onDone);
    TWorker::instance().queue(job.m_state);
    return job;
}

TWorkbookSaver::Job TWorkbookSaver::run(std::function<QString()> work, std::function<void()> onDone)
{
    Job job;
    job.m_state = std::make_shared<TWorkbookSaveState>();
    job.m_state->work = std::move(work);
    job.m_state->onDone = std::move(onDone);
    TWorker::instance().queue(job.m_state);
    return job;
}

void TWorkbookSaver::addWritten(qint64 bytes)
{
    written += bytes;
}

qint64 TWorkbookSaver::bytesWritten()
{
    return written;
}
