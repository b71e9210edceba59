#pragma once

#include "platform/Prompt.h"

#include <QString>
#include <QStringList>
#include <QVector>

// One record of a Kelvon data log as the grid shows it: number, time stamp, channel values.
struct TKelvonDataLogRow
{
    qint64 RecordNo = 0;
    QString Time;
    QStringList Values;
};

// What a step of the read asks the page and the device to do; empty fields leave things as
// they are.
struct TKelvonDataLogStep
{
    QStringList Requests;              // for the device's command queue, in order
    QList<TKelvonDataLogRow> Rows;     // rows to add to the grid
    QStringList Header;                // a new grid header (the layout answer)
    bool Ended = false;                // the read ended with this step
    int Progress = -1;                 // 0..100; -1 unchanged
    QString Remaining;                 // "Remaining hh:mm:ss"
    QString Description;               // "(first~last)"
    qint64 StartEdit = -1;             // the start edit's new number; -1 unchanged
    QString Message;                   // shown in a box when not empty
    QString Caption;
    PromptIcon Icon = PromptIcon::Information;
};

// The read of a Kelvon B data log, driven by the meter's answers alone: it knows no widget and
// no poller. Start asks for the layout and the first window; each window answer (Window) gives
// the rows to show and the next request, or ends the read. DataLogReading is what keeps the view
// on the Data Log page. Part of the Kelvon device-logic form.
class TKelvonDataLogRead
{
public:
    static constexpr int WindowWords = 124;
    static constexpr int WindowHeaderWords = 4;
    static constexpr int MaxLoggedRegisters = 26;
    static constexpr int StatusWords = 16;
    static constexpr int LayoutWords = 37;

    static const char *const LayoutRead;    // "01,03,05,00,00,25"
    static const char *const WindowRead;    // "01,03,06,00,00,7C"
    static const char *const StatusRead;    // "01,03,07,00,00,10"
    static const char *const ClearCommand;  // "01,10,01,29,00,01,02,00,AA"

    // Read modes of the page's drop-down list.
    enum TReadMode { rmNewest50, rmRead1000, rmRead64000, rmTime1000, rmTime64000 };

    bool DataLogReading = false;
    qint64 FirstRecordNo = 0;
    qint64 LastRecordNo = 0;
    int RecordsPerRead = 0;
    qint64 NextRecordNo = 0;
    qint64 ReadStartRecordNo = 0;
    QVector<quint16> LoggedRegisters;
    int ReadTarget = 50;

    // The status block (16 words at 0x0700) as the page shows it.
    struct TStatus
    {
        quint32 MaxRecords = 0;
        quint32 UsedRecords = 0;
        int RecordsPerRead = 0;
        qint64 LastRecordNo = 0;
        qint64 FirstRecordNo = 0;
        QString LastRecordTime;
        QString FirstRecordTime;
        bool Erasing = false;
    };
    static TStatus DecodeStatus(const QVector<quint16> &Words);
    // Takes the counts and record numbers of a status block; false for a block of another size.
    bool TakeStatus(const QVector<quint16> &Words);

    // Records wanted by a mode: 50, 1000 or 64000 (a time mode counts as its record mode).
    static int TargetOfMode(int Mode);
    // Where a read of Mode begins: the newest 50 end at LastRecordNo, the other modes at the
    // number typed; never before record 1.
    static qint64 StartRecordOf(int Mode, qint64 EditNumber, qint64 LastRecordNo);
    // The window write for a start record: 0, the record as 32 bits, records per read in the
    // high byte.
    static QString WindowWrite(qint64 StartRecord, int RecordsPerRead);
    // Milliseconds an answer takes: the query interval, at least 425 on a network connection
    // and 300 on a serial one.
    static int AnswerTime(int QueryInterval, bool Tcp);
    // "Remaining hh:mm:ss" for Remaining records at RecordsPerRead records an answer.
    static QString RemainingText(qint64 Remaining, int RecordsPerRead, int AnswerMs);

    // Begins a read of Mode (a record mode) from the start edit's number when records are
    // used and the meter reads at least one record at a time; otherwise nothing is queued and
    // the read does not run. StartEdit holds the start the read uses.
    TKelvonDataLogStep StartRead(int Mode, qint64 EditNumber, qint64 UsedRecords);
    // The layout answer (37 words at 0x0500) the read asked for: the channels and the grid
    // header. Any later answer of the block during the read changes nothing here.
    TKelvonDataLogStep Layout(const QVector<quint16> &Words);
    // A window answer (124 words at 0x0600) while reading; AnswerMs paces the estimate.
    TKelvonDataLogStep Window(const QVector<quint16> &Words, int AnswerMs);
    // Ends the read and takes this read's requests still waiting out of Queue; whatever else
    // is queued (settings writes, commands) stays.
    void StopRead(QStringList &Queue);
    // Whether Request is one the read queues and nothing else does (window writes and reads).
    static bool IsWindowRequest(const QString &Request);
    // Whether Query (with any address) is one of the read's requests: a window write or read, or
    // the layout or a status read while the read waits for it.
    bool OwnsRequest(const QString &Query) const;
    // Query (with any address) was given up, its meter not answering: whether it was one of the
    // read's requests. A read still running then ends as Stop ends it, and Step says so with
    // the failure message: no answer will ever drive it on.
    bool RequestGivenUp(const QString &Query, QStringList &Queue, TKelvonDataLogStep &Step);

private:
    TKelvonDataLogStep EndWith(const QString &Message, const QString &Caption, PromptIcon Icon);
    TKelvonDataLogRow RecordRow(const QVector<quint16> &Words, int First, qint64 RecordNo) const;
    void FinishProgress(TKelvonDataLogStep &Step) const;

    bool LayoutPending = false;   // the layout read is queued and unanswered
    int StatusReadsPending = 0;   // status reads this read queued and not yet answered
};
