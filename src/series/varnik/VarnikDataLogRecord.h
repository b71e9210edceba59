#pragma once

#include <QVector>

// One record of a data-log window: its number, its packed time stamp (year - 2000 and month,
// day and hour, minute and second) and its value registers in register-list order, followed by
// the record's closing register. A record of V value registers takes 2 x V + 12 bytes.
struct TVarnikDataLogRecord
{
    quint32 Number = 0;
    quint16 Stamp[3] = {0, 0, 0};
    QVector<quint16> Values;
};

// A window read back from the window-control block: which log, how many records, the state of
// the log memory, the offset of the first record, and the records.
struct TVarnikDataLogWindow
{
    static constexpr quint16 StartRegister = 0x6000;
    static constexpr int HeaderWords = 4;
    static constexpr int Words = 124;        // header and 240 bytes of records
    static constexpr int RecordBytes = 240;

    // Status byte of the log memory.
    static constexpr int StatusFault = 255;
    static constexpr int StatusErasing = 170;
    static constexpr int StatusReady = 187;

    int LogIndex = 0;        // 0..2
    int RecordCount = 0;     // as the header reports it
    int Status = 0;
    quint32 FirstOffset = 0;
    QVector<TVarnikDataLogRecord> Records;

    // The header of Values (at least 4 words), and the records that fit in the rest, each
    // RecordWords long (the record size in bytes / 2); no records for a size below 6 words.
    static TVarnikDataLogWindow Decode(const QVector<quint16> &Values, int RecordWords);
    // Whether Status reports a setting error of the log (0..2).
    static bool SettingError(int Status, int LogIndex);
};
