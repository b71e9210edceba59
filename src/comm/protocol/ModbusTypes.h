#pragma once

#include <QByteArray>
#include <QVector>

// The request dialect a master speaks for one request.
enum TProtocolVersion {
    pvGB19582_2008,   // standard Modbus: exceptions, broadcast to address 0
    pvOldFormat,      // the meters' older dialect: no exceptions, 254-byte limits, extra codes
};

// How a frame travels: RTU with a CRC on a serial line, or MBAP over TCP.
enum class TModbusLink { Rtu, Tcp };

// Result of one evaluated transaction.
enum TResponseStatus : quint8 {
    rsValid = 0,        // valid response; also broadcast, no response awaited, null frame
    rsNoResponse = 1,
    rsBadFrame = 2,     // receive error, too short, no frame, CRC or MBAP header wrong
    rsMismatch = 3,     // well formed, but not an answer to the request
    rsException = 4,
};

// What one request was turned into. Replaced by every frame built from a non-empty text.
struct TModbusRequest
{
    QByteArray RequestBytes;   // parsed request cut to its length; TCP: the whole frame
    QByteArray Frame;          // what goes on the line; the null frame is one byte 0x00
    int RequestLength = 0;     // length of Frame, CRC or MBAP header included
    int NormalLength = 0;      // complete normal response, CRC or header included; 0: none
    int ExceptionLength = 0;   // exception response likewise; 0 when none can come
    bool Broadcast = false;    // address 0 under pvGB19582_2008
    int TransactionId = -1;    // TCP: MBAP transaction id of the last frame built
    quint8 ResponseStartMarker = 0;   // first byte of Frame: the start of a response
};

// One file-record sub-response of functions 0x14 and 0x15.
struct TFileSubResp
{
    quint8 RefType = 0;
    quint16 FileNumber = 0;
    quint16 RecordNumber = 0;
    QVector<quint16> Data;

    bool operator==(const TFileSubResp &) const = default;
};
