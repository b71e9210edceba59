/*
 * Turns a request text into a frame with its CRC or MBAP header, gathers the answer bytes and
 * judges them by length, checksum or header, and content. BuildFrame fixes the expected lengths
 * and start marker in Request, and ReceiveChunk, CheckComplete and ProcessResponse all read them,
 * so the frame must be built before bytes are fed in. Judging runs from FindFrame, which cuts the
 * answer out, to MatchResponse, which compares it with the request, and then to the decoder. The
 * table of function codes drives both the content check and the event for each link and dialect.
 */
#include "comm/protocol/ModbusTransaction.h"

#include "comm/protocol/ModbusCrc.h"
#include "comm/protocol/ModbusQuery.h"

using ModbusDecode::WordAt;

namespace {

// Which link and dialect a row holds for.
enum TWhere : quint8 {
    // One bit per link and dialect, so a row can name several at once and a single AND tests them.
    wRtuStd = 1, wRtuOld = 2, wTcpStd = 4, wTcpOld = 8,
    wAll = wRtuStd | wRtuOld | wTcpStd | wTcpOld,
    wTcp = wTcpStd | wTcpOld,
};

// N is the word at bytes 4-5 of the request, counted from the slave address.
enum TMatchRule : quint8 {
    mrAlways,
    mrBitBytes,     // byte count = ceil(N / 8)
    mrWordBytes,    // byte count = 2N
    mrEcho,         // bytes 2-5 echo the request
    mrFileRead,     // sub-response lengths and reference types, then the total
    mrFileWrite,    // the request echoed
    mrByteCountN,   // byte count = N
    mrF83,          // start echoed and a byte-count word of 2N
    mrC3,           // a length word of 2N + 4
};

// The two masks are tested separately: a code outside MatchWhere is accepted on its length alone,
// while one outside EventWhere is valid but leaves the event at None.
struct TCodeRule
{
    quint8 Code;
    TMatchRule Match;
    quint8 MatchWhere;
    TModbusEvent Event;
    quint8 EventWhere;
};

using E = TModbusEvent;
// Each code appears once, so the order of the rows does not matter. 0x91 and 0xC4 have a
// MatchWhere of 0 and yet raise their events.
const TCodeRule kCodeRules[] = {
    {0x01, mrBitBytes, wAll, E::F01, wAll},
    {0x02, mrBitBytes, wAll, E::F02, wAll},
    {0x03, mrWordBytes, wAll, E::F03, wAll},
    {0x04, mrWordBytes, wAll, E::F04, wAll},
    {0x05, mrEcho, wAll, E::F05, wAll},
    {0x06, mrEcho, wAll, E::F06, wAll},
    {0x0F, mrEcho, wAll, E::F0F, wAll},
    {0x10, mrEcho, wAll, E::F10, wAll},
    {0x14, mrFileRead, wAll, E::F14, wAll},
    {0x15, mrFileWrite, wAll, E::F15, wAll},
    {0x6A, mrEcho, wRtuStd | wTcp, E::F6A, wRtuStd | wTcpStd},
    {0xB0, mrEcho, wRtuOld | wTcp, E::FB0, wRtuOld | wTcpOld},
    {0x28, mrByteCountN, wRtuOld, E::F28, wRtuOld},
    {0x29, mrEcho, wRtuOld, E::F29, wRtuOld},
    {0x83, mrF83, wRtuOld, E::F83, wRtuOld},
    {0x85, mrEcho, wRtuOld, E::F85, wRtuOld},
    {0x91, mrAlways, 0, E::F91, wRtuOld},
    {0xC3, mrC3, wRtuOld, E::FC3, wRtuOld},
    {0xC4, mrAlways, 0, E::FC4, wRtuOld},
};

// A null result is normal: MatchResponse then skips the content check and Evaluate sets no event.
const TCodeRule *CodeRule(int code)
{
    for (const TCodeRule &r : kCodeRules)
        if (r.Code == code)
            return &r;
    return nullptr;
}

// The -1 for a missing byte equals no real byte value, so a comparison with a computed length or
// count fails instead of reading past the end.
int Byte(const QByteArray &b, int pos)
{
    return pos >= 0 && pos < b.size() ? quint8(b[pos]) : -1;
}

// The size tests matter because mid() shortens its result at the end of the data, and two equally
// cut pieces would compare equal.
bool EchoMatches(const QByteArray &a, const QByteArray &r)
{
    return a.size() >= 6 && r.size() >= 6 && a.mid(2, 4) == r.mid(2, 4);
}

// Walks request and answer side by side. Request records are 7 bytes each, with the reference type
// first and L in the last two; answer records take 2 + 2L bytes: a length byte of 2L + 1, the
// type, then the data. For one record with L = 2 the length byte must be 5 and byte 2 of the
// answer 6.
bool FileReadMatches(const QByteArray &a, const QByteArray &r)
{
    int offset = 0;
    for (int i = 0; i < Byte(r, 2) / 7; ++i) {
        const int len = WordAt(r, 8 + 7 * i);
        if (Byte(a, 3 + offset) != 2 * len + 1 || Byte(a, 4 + offset) != Byte(r, 3 + 7 * i))
            return false;
        offset += 2 * len + 2;
    }
    return Byte(a, 2) == offset;
}

bool FileWriteMatches(const QByteArray &a, const QByteArray &r)
{
    const int count = Byte(r, 2);
    return Byte(a, 2) == count && a.size() >= 3 + count && r.size() >= 3 + count &&
           a.mid(3, count) == r.mid(3, count);
}

// N is held as an int, so 2N cannot wrap at 16 bits. With N = 36, mrBitBytes wants a byte count of
// (36 + 7) / 8 = 5 and mrWordBytes wants 72.
bool RuleMatches(TMatchRule rule, const QByteArray &a, const QByteArray &r)
{
    const int n = WordAt(r, 4);
    switch (rule) {
    case mrAlways: return true;
    case mrBitBytes: return Byte(a, 2) == (n + 7) / 8;
    case mrWordBytes: return Byte(a, 2) == 2 * n;
    case mrEcho: return EchoMatches(a, r);
    case mrFileRead: return FileReadMatches(a, r);
    case mrFileWrite: return FileWriteMatches(a, r);
    case mrByteCountN: return Byte(a, 2) == n;
    case mrF83: return a.size() >= 6 && a.mid(2, 2) == r.mid(2, 2) && WordAt(a, 4) == 2 * n;
    case mrC3: return a.size() >= 4 && WordAt(a, 2) == 2 * n + 4;
    }
    return false;
}

// Four bytes is the least that holds address, code and CRC. The CRC arrives low byte first, the
// order in which BuildFrame appends it.
bool CrcMatches(const char *frame, int length)
{
    if (length < 4)
        return false;
    const quint16 crc = ModbusCrc16(frame, length - 2);
    return quint8(frame[length - 2]) == (crc & 0xFF) && quint8(frame[length - 1]) == crc >> 8;
}

}  // namespace

TModbusTransaction::TModbusTransaction(TModbusLink Link) : Link(Link) {}

// BuildFrame stores the whole frame in RequestBytes on TCP, hence the cut of 6. After a null frame
// the result is empty, and callers must allow for that.
QByteArray TModbusTransaction::RequestPdu() const
{
    return Link == TModbusLink::Tcp ? Request.RequestBytes.mid(6) : Request.RequestBytes;
}

void TModbusTransaction::BuildFrame(const QString &Text)
{
    // Cleared ahead of the empty-text return, so a repeated frame does not inherit the previous
    // query's line error.
    if (Link == TModbusLink::Rtu)
        ReceiveError = false;
    if (Text.isEmpty())
        return;
    TModbusRequest r;
    const bool ok = Parse(Text, r);
    // The parsed record may come from the cache; the running transaction id must come from the
    // last frame instead.
    r.TransactionId = Request.TransactionId;
    if (!ok) {
        // A failed parse can leave the record partly filled, so it is reset before the one-byte
        // null frame is set up.
        r = TModbusRequest();
        r.TransactionId = Request.TransactionId;
        r.Frame = QByteArray(1, '\0');
        r.RequestLength = 1;
    } else if (Link == TModbusLink::Rtu) {
        const quint16 crc = ModbusCrc16(r.RequestBytes, r.RequestBytes.size());
        r.Frame = r.RequestBytes;
        r.Frame.append(char(crc & 0xFF)).append(char(crc >> 8));
    } else {
        // A stored -1 becomes 0 here, and 65535 wraps to 0.
        r.TransactionId = AutoMsgId ? (r.TransactionId + 1) & 0xFFFF : 0;
        // The MBAP length counts only what follows the header: a 6-byte request has RequestLength
        // 12 and announces 6.
        const int length = r.RequestLength - 6;
        const char header[6] = {char(r.TransactionId >> 8), char(r.TransactionId & 0xFF), 0, 0,
                                char(length >> 8 & 0xFF), char(length & 0xFF)};
        r.Frame = QByteArray(header, 6) + r.RequestBytes;
        // RequestPdu and CheckComplete skip 6 bytes on TCP, so RequestBytes must carry the header
        // from here on.
        r.RequestBytes = r.Frame;
    }
    // This is the slave address on serial, but the high byte of the transaction id on TCP.
    r.ResponseStartMarker = quint8(r.Frame[0]);
    Request = r;
}

// The Request parameter hides the member of that name, which stays untouched until BuildFrame
// assigns it. Failed parses are cached too, with Ok false.
bool TModbusTransaction::Parse(const QString &Text, TModbusRequest &Request)
{
    const auto Found = Parsed.constFind(Text);
    // The key is the text alone, so an entry made under another link or dialect must not be used;
    // the insert below replaces it.
    if (Found != Parsed.constEnd() && Found->Link == Link && Found->Version == ProtocolVersion) {
        Request = Found->Request;
        return Found->Ok;
    }
    bool Ok;
    if (Link == TModbusLink::Tcp)
        Ok = ModbusQuery::ParseQueryTcp(Text, ProtocolVersion, Request);
    else if (ProtocolVersion == pvGB19582_2008)
        Ok = ModbusQuery::ParseQuery(Text, Request);
    else
        Ok = ModbusQuery::ParseQueryOld(Text, Request);
    // Texts that come once (a clock set, a written setting) must not pile up.
    if (Parsed.size() >= ParsedKept)
        Parsed.clear();
    Parsed.insert(Text, {Link, ProtocolVersion, Ok, Request});
    return Ok;
}

void TModbusTransaction::ClearResponse()
{
    ResponseBuffer.clear();
    ResponseComplete = false;
    ResponseStart = 0;
    Overflow = false;
}

// For a serial 0x03 read of 36 registers the normal length is 3 + 72 + 2 = 77 and the exception
// length 5, so the bound is 333.
int TModbusTransaction::ResponseBound() const
{
    return qMax(Request.NormalLength, Request.ExceptionLength) + ResponseMargin;
}

bool TModbusTransaction::ReceiveChunk(const QByteArray &Chunk, bool Receiving)
{
    const qsizetype before = ResponseBuffer.size();
    // A chunk that exactly fills the room is not an overflow; one byte more is.
    const qsizetype room = qMax<qsizetype>(0, ResponseBound() - before);
    if (Chunk.size() > room)
        Overflow = true;
    const QByteArray Taken = Chunk.size() > room ? Chunk.left(room) : Chunk;
    ResponseBuffer.append(Taken);
    if (!Receiving)
        return false;
    bool startFound = false;
    if (ResponseStart == 0) {
        const qsizetype hit = Taken.indexOf(char(Request.ResponseStartMarker));
        if (hit >= 0) {
            // With 2 bytes already held and the marker at index 1 of this chunk, the start is 2 +
            // 1 + 1 = 4. Once set, it stays until ClearResponse.
            ResponseStart = int(before + hit + 1);
            startFound = true;
        }
    }
    CheckComplete(startFound);
    return startFound;
}

void TModbusTransaction::CheckComplete(bool /*StartFound*/)
{
    // A peer that floods the line has said all it can: waiting longer only costs memory.
    if (Overflow) {
        ResponseComplete = true;
        return;
    }
    // Bytes before any response start cannot form a response: keep waiting for one.
    if (ResponseStart == 0) {
        ResponseComplete = false;
        return;
    }
    // An exception answer is shorter than the normal one: it completes at its own length, so
    // a refused request does not hold the link for the whole response time.
    const int Code = Request.RequestBytes.size() > UnitOffset() + 1
                         ? quint8(Request.RequestBytes[UnitOffset() + 1]) : -1;
    // ResponseStart is 1-based, so the function code of an answer starting at 1 sits at index 1 on
    // serial and 7 on TCP.
    const qsizetype CodeAt = ResponseStart - 1 + UnitOffset() + 1;
    const bool Exception = Request.ExceptionLength > 0 && Code >= 0 && Code < 0x80
                           && CodeAt < ResponseBuffer.size()
                           && quint8(ResponseBuffer[CodeAt]) == Code + 0x80;
    const int Length = Exception ? Request.ExceptionLength : Request.NormalLength;
    // An answer of 77 bytes starting at position 3 ends at byte 79. This only ends the wait;
    // FindFrame checks the content and does not use ResponseStart.
    ResponseComplete = ResponseBuffer.size() >= ResponseStart + Length - 1;
}

bool TModbusTransaction::FindFrame(QByteArray &Buffer) const
{
    return Link == TModbusLink::Tcp ? FindFrameTcp(Buffer) : FindFrameRtu(Buffer);
}

// Slides over leading noise until address and function code fit, then lets the CRC decide. Only
// the standard dialect also accepts the code with 0x80 added.
bool TModbusTransaction::FindFrameRtu(QByteArray &Buffer) const
{
    const QByteArray &req = Request.RequestBytes;
    if (req.size() < 2)
        return false;
    const bool standard = ProtocolVersion == pvGB19582_2008;
    const int slave = quint8(req[0]);
    const int code = quint8(req[1]);
    const int normal = Request.NormalLength;
    const int exception = Request.ExceptionLength;
    const char *data = Buffer.constData();
    qsizetype start = 0;
    for (;;) {
        const qsizetype left = Buffer.size() - start;
        const int b1 = left >= 2 ? quint8(data[start + 1]) : -1;
        if (left >= 2 && quint8(data[start]) == slave &&
            (b1 == code || (standard && code < 0x80 && b1 == code + 0x80))) {
            // An answer cut short is checked at the length it has, so its last two bytes are taken
            // as the CRC.
            const int length = int(qMin<qsizetype>(left, b1 == code ? normal : exception));
            if (!CrcMatches(data + start, length))
                return false;   // the first candidate decides
            Buffer = Buffer.mid(start, length - 2);
            return true;
        }
        // Moves on only while more bytes remain than the shortest answer needs.
        if (left > normal || (standard && left > exception))
            ++start;
        else
            return false;
    }
}

// Unlike the serial search, this expects the header at the very start of the buffer: the first
// four bytes and the unit byte must repeat those sent.
bool TModbusTransaction::FindFrameTcp(QByteArray &Buffer) const
{
    const QByteArray &frame = Request.Frame;
    if (Buffer.size() < 8 || frame.size() < 8)
        return false;
    if (Buffer.left(4) != frame.left(4) || Buffer[6] != frame[6])
        return false;
    const int code = quint8(frame[7]);
    const int b7 = quint8(Buffer[7]);
    const bool exception = code < 0x80 && b7 == code + 0x80;
    if (b7 != code && !exception)
        return false;
    // Drops bytes after a normal answer; a shorter buffer is left as it is, and the two length
    // tests below judge it.
    Buffer.truncate(Request.NormalLength);
    if (WordAt(Buffer, 4) != Buffer.size() - 6)
        return false;
    if (Buffer.size() != (exception ? Request.ExceptionLength : Request.NormalLength))
        return false;
    Buffer.remove(0, 6);
    return true;
}

// False has two meanings, told apart by ExceptionCode: -1 is a mismatch, anything else an
// exception answer.
bool TModbusTransaction::MatchResponse(const QByteArray &Response)
{
    ExceptionCode = -1;
    const QByteArray req = RequestPdu();
    const int code = Byte(req, 1);
    const int answered = Byte(Response, 1);
    if (code < 0 || answered < 0)
        return false;
    // On TCP a differing code is enough, since FindFrameTcp lets through only the request's code
    // or that code plus 0x80.
    const bool exception = Link == TModbusLink::Tcp
                               ? answered != code
                               : ProtocolVersion == pvGB19582_2008 && answered == code + 0x80;
    if (exception) {
        ExceptionCode = Byte(Response, 2);   // -1 when the code byte is missing
        return false;
    }
    // A response shorter than awaited (its CRC may still be right) holds fewer values than
    // its count claims: it does not answer the request.
    if (Response.size() != Request.NormalLength - Overhead())
        return false;
    const TCodeRule *rule = CodeRule(code);
    const quint8 where = Link == TModbusLink::Tcp
                             ? (ProtocolVersion == pvGB19582_2008 ? wTcpStd : wTcpOld)
                             : (ProtocolVersion == pvGB19582_2008 ? wRtuStd : wRtuOld);
    if (!rule || !(rule->MatchWhere & where))
        return true;
    return RuleMatches(rule->Match, Response, req);
}

TResponseStatus TModbusTransaction::Evaluate(QByteArray &Buffer, TModbusResult &Result)
{
    const bool tcp = Link == TModbusLink::Tcp;
    const bool standard = ProtocolVersion == pvGB19582_2008;
    const qsizetype size = Buffer.size();
    if (standard) {
        if (size == 0)
            return rsNoResponse;
        const qsizetype least = tcp ? 8 : Request.NormalLength;
        // A buffer too short for a normal answer still goes on if it can hold an exception.
        if ((!tcp && ReceiveError) || (size < least && size < Request.ExceptionLength))
            return rsBadFrame;
    } else if (size < (tcp ? 8 : Request.NormalLength)) {
        // The old dialect reports a short answer as none at all, where the standard one calls it a
        // bad frame.
        return rsNoResponse;
    }
    if (!FindFrame(Buffer))
        return rsBadFrame;
    if (!MatchResponse(Buffer))
        return ExceptionCode < 0 ? rsMismatch : rsException;

    // MatchResponse has already failed for a request without a function code, so req[1] exists
    // here.
    const QByteArray req = RequestPdu();
    const TCodeRule *rule = CodeRule(quint8(req[1]));
    const quint8 where = tcp ? (standard ? wTcpStd : wTcpOld) : (standard ? wRtuStd : wRtuOld);
    if (rule && (rule->EventWhere & where)) {
        Result.Event = rule->Event;
        ModbusDecode::Decode(rule->Event, req, Buffer, Result);
    }
    return rsValid;
}

TModbusResult TModbusTransaction::ProcessResponse()
{
    TModbusResult result;
    const QByteArray req = RequestPdu();
    // A missing byte gives -1, which the mask turns into 255.
    result.Slave = quint8(Byte(req, 0) & 0xFF);
    result.FuncCode = quint8(Byte(req, 1) & 0xFF);
    result.StartAddr = WordAt(req, 2);
    ResponseStatus = rsValid;
    ExceptionCode = -1;
    // Broadcasts, requests that await nothing and the null frame end without a judgement.
    if (Request.Broadcast || Request.NormalLength < 1)
        return result;
    // Tested before the search, so a good frame inside a flooded buffer is not accepted either.
    if (Overflow) {
        ResponseStatus = rsBadFrame;
        result.Status = ResponseStatus;
        result.Event = TModbusEvent::ResponseError;
        return result;
    }

    // FindFrame trims what it is given; the copy keeps the received bytes whole in ResponseBuffer.
    QByteArray work = ResponseBuffer;
    ResponseStatus = Evaluate(work, result);
    result.Status = ResponseStatus;
    result.ExceptionCode = ExceptionCode;
    if (ResponseStatus == rsException) {
        // The old dialect on TCP reports an exception as an error only.
        const bool tcpOld = Link == TModbusLink::Tcp && ProtocolVersion == pvOldFormat;
        result.Event = tcpOld ? TModbusEvent::ResponseError : TModbusEvent::Exception;
    } else if (ResponseStatus != rsValid) {
        result.Event = TModbusEvent::ResponseError;
    }
    return result;
}
