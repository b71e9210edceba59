#include "comm/protocol/ModbusQuery.h"

#include <climits>
#include <span>

namespace {

// How long the request is.
enum TRequestRule : quint8 {
    rqTwo,          // 2
    rqSix,          // 6
    rqSixPlusN,     // 6 + N
    rqSevenPlusB6,  // 7 + byte 6
    rqThreePlusB2,  // 3 + byte 2
    rqAllBytes,     // every parsed byte
};

// How long the normal response is, before the CRC or header is added.
enum TNormalRule : quint8 {
    nrFixed,        // the row's fixed length (0: no response awaited)
    nrBitBytes,     // 3 + ceil(N / 8)
    nrWords,        // 3 + 2N
    nrBytes,        // 3 + N
    nrWordsAt6,     // 6 + 2N
    nrWordsAt8,     // 8 + 2N
    nrFileRead,     // 3 + sum of (2 + 2L) over the sub-requests
    nrEchoRequest,  // the request length
};

enum TCheck : quint16 {
    ckNNonZero = 0x001,          // N (bytes 4-5) not 0
    ckB6BitBytes = 0x002,        // byte 6 = ceil(N / 8)
    ckB6Words = 0x004,           // byte 6 = 2N
    ckWhole = 0x008,             // the text holds the whole request
    ckCoilValue = 0x010,         // bytes 4-5 are 0x0000 or 0xFF00
    ckB2AtLeast7 = 0x020,
    ckB2Multiple7 = 0x040,
    ckWalk = 0x080,              // file-record sub-requests end exactly at 3 + byte 2
    ckRecordLenNonZero = 0x100,  // every record length L not 0
};
constexpr quint16 kCountChecks = ckNNonZero | ckB6BitBytes | ckB6Words;
constexpr int kNoLimit = INT_MAX;

struct TQueryRule
{
    int Code;          // -1: any code not listed before it
    int MinBytes;
    TRequestRule Request;
    TNormalRule Normal;
    int NormalFixed;
    quint16 Checks;
    int RequestLimit;
    int NormalLimit;
    int CountLimit = kNoLimit;   // the most N (bytes 4-5) the request may ask for
};

// The standard protocol's quantity limits: beyond them an answer can never fit a frame (a read)
// or the request itself cannot (a write), so such a request is never put on the line.
constexpr int kMaxReadBits = 2000;
constexpr int kMaxReadRegisters = 125;
constexpr int kMaxWriteBits = 1968;
constexpr int kMaxWriteRegisters = 123;

// Broadcast (address 0) under pvGB19582_2008: no response awaited.
const TQueryRule kBroadcastRules[] = {
    {0x05, 6, rqSix, nrFixed, 0, 0, kNoLimit, kNoLimit},
    {0x06, 6, rqSix, nrFixed, 0, 0, kNoLimit, kNoLimit},
    {0x0F, 7, rqSevenPlusB6, nrFixed, 0, ckNNonZero | ckB6BitBytes | ckWhole, kNoLimit, kNoLimit,
     kMaxWriteBits},
    {0x10, 7, rqSevenPlusB6, nrFixed, 0, ckNNonZero | ckB6Words | ckWhole, kNoLimit, kNoLimit,
     kMaxWriteRegisters},
    {0x6A, 7, rqSevenPlusB6, nrFixed, 0, ckNNonZero | ckB6Words | ckWhole, kNoLimit, kNoLimit},
    {0x15, 3, rqThreePlusB2, nrFixed, 0, ckB2AtLeast7 | ckWhole, kNoLimit, kNoLimit},
};

// Any other address under pvGB19582_2008. The meter-specific 0x6A keeps no quantity limit.
const TQueryRule kStandardRules[] = {
    {0x01, 6, rqSix, nrBitBytes, 0, 0, kNoLimit, kNoLimit, kMaxReadBits},
    {0x02, 6, rqSix, nrBitBytes, 0, 0, kNoLimit, kNoLimit, kMaxReadBits},
    {0x03, 6, rqSix, nrWords, 0, 0, kNoLimit, kNoLimit, kMaxReadRegisters},
    {0x04, 6, rqSix, nrWords, 0, 0, kNoLimit, kNoLimit, kMaxReadRegisters},
    {0x05, 6, rqSix, nrFixed, 6, 0, kNoLimit, kNoLimit},
    {0x06, 6, rqSix, nrFixed, 6, 0, kNoLimit, kNoLimit},
    {0x0F, 7, rqSevenPlusB6, nrFixed, 6, ckWhole, kNoLimit, kNoLimit, kMaxWriteBits},
    {0x10, 7, rqSevenPlusB6, nrFixed, 6, ckWhole, kNoLimit, kNoLimit, kMaxWriteRegisters},
    {0x6A, 7, rqSevenPlusB6, nrFixed, 6, ckWhole, kNoLimit, kNoLimit},
    {0x14, 3, rqThreePlusB2, nrFileRead, 0, ckB2AtLeast7 | ckWhole, kNoLimit, kNoLimit},
    {0x15, 3, rqThreePlusB2, nrEchoRequest, 0, ckB2AtLeast7 | ckWhole | ckWalk, kNoLimit,
     kNoLimit},
    {-1, 2, rqAllBytes, nrFixed, 3, 0, kNoLimit, kNoLimit},
};

// pvOldFormat: 254-byte limits, no exceptions, the meters' own codes; others are invalid.
const TQueryRule kOldRules[] = {
    {0x01, 6, rqSix, nrBitBytes, 0, ckNNonZero, kNoLimit, 254},
    {0x02, 6, rqSix, nrBitBytes, 0, ckNNonZero, kNoLimit, 254},
    {0x03, 6, rqSix, nrWords, 0, ckNNonZero, kNoLimit, 254},
    {0x04, 6, rqSix, nrWords, 0, ckNNonZero, kNoLimit, 254},
    {0x05, 6, rqSix, nrFixed, 6, ckCoilValue, kNoLimit, kNoLimit},
    {0x85, 6, rqSix, nrFixed, 6, ckCoilValue, kNoLimit, kNoLimit},
    {0xC5, 6, rqSix, nrFixed, 0, ckCoilValue, kNoLimit, kNoLimit},
    {0x06, 6, rqSix, nrFixed, 6, 0, kNoLimit, kNoLimit},
    {0x0F, 7, rqSevenPlusB6, nrFixed, 6, ckNNonZero | ckB6BitBytes | ckWhole, 254, kNoLimit},
    {0x10, 7, rqSevenPlusB6, nrFixed, 6, ckNNonZero | ckB6Words | ckWhole, 254, kNoLimit},
    {0xB0, 7, rqSevenPlusB6, nrFixed, 6, ckNNonZero | ckB6Words | ckWhole, 254, kNoLimit},
    {0x14, 3, rqThreePlusB2, nrFileRead, 0,
     ckB2AtLeast7 | ckB2Multiple7 | ckWhole | ckRecordLenNonZero, 254, 254},
    {0x15, 3, rqThreePlusB2, nrEchoRequest, 0,
     ckB2AtLeast7 | ckWhole | ckWalk | ckRecordLenNonZero, 254, 254},
    {0x28, 6, rqSix, nrBytes, 0, ckNNonZero, kNoLimit, 254},
    {0x29, 6, rqSixPlusN, nrFixed, 6, ckNNonZero | ckWhole, 254, kNoLimit},
    {0x83, 6, rqSix, nrWordsAt6, 0, ckNNonZero, kNoLimit, 65534},
    {0x91, 3, rqThreePlusB2, nrFixed, 2, ckWhole, 254, kNoLimit},
    {0xC3, 6, rqSix, nrWordsAt8, 0, 0, kNoLimit, 65534},
    {0xC4, 2, rqTwo, nrFixed, 5, 0, kNoLimit, kNoLimit},
};

// The codes the TCP master takes under pvOldFormat.
bool TcpOldCode(int code)
{
    switch (code) {
    case 0x01: case 0x02: case 0x03: case 0x04: case 0x05: case 0x06:
    case 0x0F: case 0x10: case 0xB0: case 0x14: case 0x15:
        return true;
    default:
        return false;
    }
}

int HexDigit(QChar c)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    return -1;
}

int Word(const QByteArray &b, int pos)
{
    return quint8(b[pos]) << 8 | quint8(b[pos + 1]);
}

const TQueryRule *FindRule(std::span<const TQueryRule> rules, int code)
{
    for (const TQueryRule &r : rules)
        if (r.Code == code || r.Code < 0)
            return &r;
    return nullptr;
}

// Walks the file-record sub-requests of a 0x15 request: each is 7 + 2L bytes, L at its
// offsets 5-6; the walk must end exactly at the end of the request.
bool WalkSubRequests(const QByteArray &b, int end, bool recordLenNonZero)
{
    int pos = 3;
    while (pos < end) {
        if (end - pos < 7)
            return false;
        const int len = Word(b, pos + 5);
        if (recordLenNonZero && len == 0)
            return false;
        pos += 7 + 2 * len;
    }
    return pos == end;
}

// Normal length of a 0x14 read: 3 plus 2 + 2L for each of the first (byte 2 div 7) records.
int FileReadLength(const QByteArray &b, bool recordLenNonZero)
{
    int total = 3;
    for (int i = 0; i < quint8(b[2]) / 7; ++i) {
        const int len = Word(b, 8 + 7 * i);
        if (recordLenNonZero && len == 0)
            return -1;
        total += 2 + 2 * len;
    }
    return total;
}

int RequestLengthOf(const TQueryRule &rule, const QByteArray &b)
{
    switch (rule.Request) {
    case rqTwo: return 2;
    case rqSix: return 6;
    case rqSixPlusN: return 6 + Word(b, 4);
    case rqSevenPlusB6: return 7 + quint8(b[6]);
    case rqThreePlusB2: return 3 + quint8(b[2]);
    case rqAllBytes: return int(b.size());
    }
    return -1;
}

int NormalLengthOf(const TQueryRule &rule, const QByteArray &b, int requestLength)
{
    const int n = rule.MinBytes >= 6 ? Word(b, 4) : 0;
    switch (rule.Normal) {
    case nrFixed: return rule.NormalFixed;
    case nrBitBytes: return 3 + (n + 7) / 8;
    case nrWords: return 3 + 2 * n;
    case nrBytes: return 3 + n;
    case nrWordsAt6: return 6 + 2 * n;
    case nrWordsAt8: return 8 + 2 * n;
    case nrFileRead: return FileReadLength(b, rule.Checks & ckRecordLenNonZero);
    case nrEchoRequest: return requestLength;
    }
    return -1;
}

bool SimpleChecksPass(quint16 checks, const QByteArray &b)
{
    const int n = b.size() >= 6 ? Word(b, 4) : 0;
    if ((checks & ckNNonZero) && n == 0)
        return false;
    if ((checks & ckB6BitBytes) && quint8(b[6]) != (n + 7) / 8)
        return false;
    if ((checks & ckB6Words) && quint8(b[6]) != 2 * n)
        return false;
    if ((checks & ckCoilValue) && n != 0x0000 && n != 0xFF00)
        return false;
    const int b2 = b.size() >= 3 ? quint8(b[2]) : 0;
    if ((checks & ckB2AtLeast7) && b2 < 7)
        return false;
    if ((checks & ckB2Multiple7) && b2 % 7 != 0)
        return false;
    return true;
}

// Applies one row: fills the record with lengths before CRC or header. False: invalid.
bool ApplyRule(const TQueryRule &rule, quint16 checks, const QByteArray &bytes, int exception,
               TModbusRequest &r)
{
    if (bytes.size() < rule.MinBytes || !SimpleChecksPass(checks, bytes))
        return false;
    // Over the protocol's limits the answer could never come whole: refused, not sent.
    if (rule.CountLimit != kNoLimit && Word(bytes, 4) > rule.CountLimit)
        return false;
    const int reqLen = RequestLengthOf(rule, bytes);
    // A text that does not hold the whole request would put a truncated write on the line;
    // over TCP its header would announce bytes that never come, and the meter would take the
    // start of the next frame for them.
    if ((checks & ckWhole) && bytes.size() < reqLen)
        return false;
    if (reqLen > rule.RequestLimit)
        return false;
    if ((checks & ckWalk) && !WalkSubRequests(bytes, reqLen, checks & ckRecordLenNonZero))
        return false;
    const int normal = NormalLengthOf(rule, bytes, reqLen);
    if (normal < 0 || normal > rule.NormalLimit)
        return false;
    r.RequestBytes = bytes.left(reqLen);
    r.RequestLength = reqLen;
    r.NormalLength = normal;
    r.ExceptionLength = normal > 0 ? exception : 0;
    return true;
}

// Adds the CRC (2) or the MBAP header (6) to every length that is not 0.
void AddOverhead(TModbusRequest &r, int overhead)
{
    r.RequestLength += overhead;
    if (r.NormalLength > 0)
        r.NormalLength += overhead;
    if (r.ExceptionLength > 0)
        r.ExceptionLength += overhead;
}

bool ParseStandard(const QString &Text, bool tcp, TModbusRequest &r)
{
    QByteArray bytes;
    if (!ModbusQuery::TextToBytes(Text, pvGB19582_2008, bytes))
        return false;
    r.Broadcast = quint8(bytes[0]) == 0;
    const int code = quint8(bytes[1]);
    if (r.Broadcast) {
        const TQueryRule *rule = FindRule(kBroadcastRules, code);
        if (!rule)
            return false;
        const quint16 checks = tcp ? rule->Checks & ~kCountChecks : rule->Checks;
        return ApplyRule(*rule, checks, bytes, 0, r);
    }
    const TQueryRule *rule = FindRule(kStandardRules, code);
    return ApplyRule(*rule, rule->Checks, bytes, 3, r);
}

}  // namespace

namespace ModbusQuery {

bool TextToBytes(const QString &Text, TProtocolVersion Version, QByteArray &Bytes)
{
    Bytes.clear();
    Bytes.reserve(Text.size() / 3 + 1);
    qsizetype pos = 0;
    while (Text.size() - pos >= 2) {
        const int hi = HexDigit(Text[pos]);
        const int lo = HexDigit(Text[pos + 1]);
        if (hi < 0 || lo < 0)
            return false;
        Bytes.append(char(hi << 4 | lo));
        pos += 3;
        // The old dialect's 0x29 carries its data as raw characters after six bytes.
        if (Version == pvOldFormat && Bytes.size() == 6 && quint8(Bytes[1]) == 0x29) {
            if (pos < Text.size())
                Bytes.append(Text.mid(pos).toLatin1());
            break;
        }
    }
    return Bytes.size() >= 2;
}

bool ParseQuery(const QString &Text, TModbusRequest &Request)
{
    if (!ParseStandard(Text, false, Request))
        return false;
    AddOverhead(Request, 2);
    return true;
}

bool ParseQueryOld(const QString &Text, TModbusRequest &Request)
{
    QByteArray bytes;
    if (!TextToBytes(Text, pvOldFormat, bytes))
        return false;
    Request.Broadcast = false;
    const TQueryRule *rule = FindRule(kOldRules, quint8(bytes[1]));
    if (!rule || !ApplyRule(*rule, rule->Checks, bytes, 0, Request))
        return false;
    AddOverhead(Request, 2);
    return true;
}

bool ParseQueryTcp(const QString &Text, TProtocolVersion Version, TModbusRequest &Request)
{
    if (Version == pvGB19582_2008) {
        if (!ParseStandard(Text, true, Request))
            return false;
    } else {
        QByteArray bytes;
        if (!TextToBytes(Text, pvOldFormat, bytes) || !TcpOldCode(quint8(bytes[1])))
            return false;
        Request.Broadcast = false;
        const TQueryRule *rule = FindRule(kOldRules, quint8(bytes[1]));
        if (!ApplyRule(*rule, rule->Checks, bytes, 3, Request))
            return false;
    }
    AddOverhead(Request, 6);
    return true;
}

}  // namespace ModbusQuery
