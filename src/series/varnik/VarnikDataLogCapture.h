#pragma once

#include <QString>
#include <QVector>

#include <array>

class TFormVarnikForm;

// What the Varnik form keeps of the data-log settings blocks it reads: the settings image's
// DataLogs group, the register lists of the logs and their memory counts. Arrays hold logs
// 1..3 at index 0..2.
class TVarnikDataLogCapture
{
public:
    static constexpr quint16 DataLogBase[3] = {0x1100, 0x11C0, 0x1280};
    static constexpr quint16 DataLogStride = 0xC0;
    static constexpr int DataLogRecordBytes = 228;   // value bytes a record may hold

    std::array<int, 3> DataLogBytesFree{};      // 228 - 2 x the log's registers
    std::array<int, 3> DataLogRegisterTotal{};  // registers of the log as its header gave them
    std::array<int, 3> DataLogSectorEnd{};      // where the log's sectors end in the memory
    int DataLogCaptureTarget = 1;               // the log (1..3) whose header came last
    bool DataLogHeadersRead = false;            // the header of log 3 has come
    // The log's header was asked for and has not come (the read is out, was given up or was
    // answered with another length): its register total is unknown, and a register list
    // waits for a fresh header instead of being cut to an old count.
    std::array<bool, 3> DataLogTotalUnknown{};

    // Blocks of log N at base + 0 (2 words), base + 2 (117 words) and base + 0xB2 (8 words).
    void CaptureDataLogHeader(quint16 StartAddr, const QVector<quint16> &Values);
    void CaptureDataLogRegisterList(quint16 StartAddr, const QVector<quint16> &Values);
    // Raises EConvertError at a time that is no time of day, keeping the fields not yet stored.
    void CaptureDataLogSchedule(quint16 StartAddr, const QVector<quint16> &Values);

    // Adds the entry of Address to the register list of the log (0..2) and makes that list the
    // one in use; the address 0 and addresses the catalogue does not name add nothing.
    void AddDataLogRegisterEntry(int LogIndex, quint16 Address);

    // The log (0..2) a settings block of the data logs belongs to.
    static int DataLogIndexOf(quint16 StartAddr);

    // Called with every request the device hands out: a read of a log's header makes that
    // log's total unknown until the header is captured.
    void DataLogQueryAsked(const QString &Query);

private:
    TFormVarnikForm &Form();
};
