#pragma once

#include "comm/protocol/ModbusDecode.h"
#include "comm/protocol/ModbusTypes.h"

#include <QHash>
#include <QString>

// One master's request and response state, with no timers and no I/O: the masters own those
// and call in here to frame a request text, to collect received bytes and to judge them.
//
// Per query a master calls ClearResponse, BuildFrame (with the text its owner gave), writes
// Request.Frame, feeds every received chunk to ReceiveChunk (which tells it when the response
// is complete) and at the end of the query calls ProcessResponse, fires the returned event and
// then OnAfterResponse.
class TModbusTransaction
{
public:
    explicit TModbusTransaction(TModbusLink Link = TModbusLink::Rtu);

    TModbusLink Link;
    TProtocolVersion ProtocolVersion = pvGB19582_2008;
    bool AutoMsgId = true;   // TCP: the transaction id counts up per frame; false: always 0

    // The request record of the last frame built. A TCP master sets Request.TransactionId to
    // -1 when it opens, so the first frame after a connect carries 0.
    TModbusRequest Request;

    QByteArray ResponseBuffer;     // every byte received since the frame was sent, up to the bound
    int ResponseStart = 0;         // 1-based position of the response start; 0: none yet
    bool ResponseComplete = false; // the whole answer has arrived from ResponseStart on
    bool Overflow = false;         // more bytes came than any answer to the request can hold
    bool ReceiveError = false;     // serial: overrun, parity or framing error in this query
    int ExceptionCode = -1;
    TResponseStatus ResponseStatus = rsValid;

    // Parses Text under ProtocolVersion and frames it. The empty text keeps the previous
    // request record (and transaction id); a text that does not parse gives the null frame.
    void BuildFrame(const QString &Text);

    // Query start: forgets the bytes of the previous response. The request record, Broadcast
    // included, belongs to the frame and stays until the next BuildFrame.
    void ClearResponse();

    // Appends a received chunk; while Receiving, looks for the response start and runs
    // CheckComplete. Returns whether the start was found in this chunk. The buffer never grows
    // past ResponseBound(): the bytes beyond it are dropped and Overflow is set, which ends the
    // wait (while Receiving) and makes the answer a bad frame.
    bool ReceiveChunk(const QByteArray &Chunk, bool Receiving = true);
    void CheckComplete(bool StartFound);
    // The longest answer the request can have, CRC or header included, plus room for noise
    // before it.
    int ResponseBound() const;
    static constexpr int ResponseMargin = 256;

    // Judges ResponseBuffer against the request: sets ResponseStatus and ExceptionCode and
    // returns the event to fire with its data. Never raises, never reads past a buffer.
    TModbusResult ProcessResponse();

    // Locates and validates the response in Buffer (a working copy of ResponseBuffer). On
    // success Buffer holds the response from its slave address on, without CRC or header.
    bool FindFrame(QByteArray &Buffer) const;
    // Tests a response found by FindFrame against the request; sets ExceptionCode for an
    // exception response.
    bool MatchResponse(const QByteArray &Response);

    // The request from its slave address on (a TCP frame without its MBAP header).
    QByteArray RequestPdu() const;

private:
    // A request text parsed once, with the link and dialect it was parsed under.
    struct TParsed
    {
        TModbusLink Link;
        TProtocolVersion Version;
        bool Ok = false;
        TModbusRequest Request;
    };
    // A poll asks the same few texts over and over: each is parsed once while it keeps coming.
    QHash<QString, TParsed> Parsed;
    static constexpr int ParsedKept = 64;

    bool Parse(const QString &Text, TModbusRequest &Request);
    bool FindFrameRtu(QByteArray &Buffer) const;
    bool FindFrameTcp(QByteArray &Buffer) const;
    TResponseStatus Evaluate(QByteArray &Buffer, TModbusResult &Result);
    int Overhead() const { return Link == TModbusLink::Tcp ? 6 : 2; }
    // Where the slave address sits in a frame: after the MBAP header on TCP.
    int UnitOffset() const { return Link == TModbusLink::Tcp ? 6 : 0; }
};
