#pragma once

#include "comm/protocol/ModbusTypes.h"

// The result event a master fires for one evaluated transaction (before OnAfterResponse).
enum class TModbusEvent {
    None,            // only OnAfterResponse
    ResponseError,   // OnResponseError
    Exception,       // OnFExResponse, or OnExceptionResponse when that is not assigned
    F01, F02, F03, F04, F05, F06, F0F, F10, F14, F15, F6A, FB0,
    F28, F29, F83, F85, F91, FC3, FC4,
};

// Everything the events of one transaction carry. Slave, StartAddr and every count come from
// the request, except FC4's Slave and DevStatus, which the meter reports.
struct TModbusResult
{
    TResponseStatus Status = rsValid;
    TModbusEvent Event = TModbusEvent::None;
    quint8 Slave = 0;
    quint8 FuncCode = 0;            // the request's function code
    int ExceptionCode = -1;
    quint16 StartAddr = 0;
    quint16 Value = 0;              // F05/F06/F85: Value; F0F/F10/F29/F6A/FB0: DataCount
    quint16 DevStatus = 0;          // FC3, FC4
    quint16 RTDLength = 0;          // FC3
    QVector<bool> Bits;             // F01, F02
    QVector<quint16> Words;         // F03, F04, F83, FC3
    QByteArray Text;                // F28: the bytes as a string
    QVector<TFileSubResp> SubResps; // F14, F15
};

// Decoders. Request and Response both start at the slave address (no MBAP header, no CRC).
// Reads past the end of a buffer yield nothing rather than garbage.
namespace ModbusDecode {

quint16 WordAt(const QByteArray &Bytes, int Pos);   // big-endian; 0 past the end
QVector<bool> DecodeBits(const QByteArray &Request, const QByteArray &Response);
QVector<quint16> DecodeWords(const QByteArray &Request, const QByteArray &Response, int Offset);
QByteArray DecodeString(const QByteArray &Request, const QByteArray &Response);
quint16 DecodeEcho(const QByteArray &Request);
QVector<TFileSubResp> DecodeFileRead(const QByteArray &Request, const QByteArray &Response);
QVector<TFileSubResp> DecodeFileWrite(const QByteArray &Request);

// Fills Result's data for Event from a matched response.
void Decode(TModbusEvent Event, const QByteArray &Request, const QByteArray &Response,
            TModbusResult &Result);

}  // namespace ModbusDecode
