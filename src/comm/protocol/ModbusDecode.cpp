/*
 * Turns the bytes of a response, together with the request that asked for it, into the fields of a
 * TModbusResult, with Decode choosing the layout by event. Lengths come mainly from the request
 * and are cut to the bytes that are there, so a short frame gives fewer items. Words are read high
 * byte first. For several events the result is taken from the request alone.
 */
#include "comm/protocol/ModbusDecode.h"

namespace ModbusDecode {

quint16 WordAt(const QByteArray &Bytes, int Pos)
{
    // A word that does not lie wholly inside the bytes reads as 0, so callers need no length check
    // of their own.
    if (Pos < 0 || Pos + 1 >= Bytes.size())
        return 0;
    return quint16(quint8(Bytes[Pos]) << 8 | quint8(Bytes[Pos + 1]));
}

QVector<bool> DecodeBits(const QByteArray &Request, const QByteArray &Response)
{
    // Three bytes come before the data. A response shorter than that makes n negative, which the
    // reserve clamps and the loop skips.
    const int n = qMin<qsizetype>(WordAt(Request, 4), (Response.size() - 3) * 8);
    QVector<bool> out;
    out.reserve(qMax(n, 0));
    // Bits are packed lowest first: bit 10 comes from byte 4, shifted right by 2.
    for (int i = 0; i < n; ++i)
        out.append((quint8(Response[3 + i / 8]) >> (i % 8)) & 1);
    return out;
}

QVector<quint16> DecodeWords(const QByteArray &Request, const QByteArray &Response, int Offset)
{
    // Offset is where the data begins. A request for 4 words with a 9-byte response and Offset 3
    // gives (9 - 3) / 2, so 3 words.
    const int n = qMin<qsizetype>(WordAt(Request, 4), (Response.size() - Offset) / 2);
    // Must come before the vector is made, as n can be negative and a size cannot.
    if (n <= 0)
        return {};
    QVector<quint16> out(n);
    // The pointer is not checked as it moves; the limit on n above keeps it inside the response.
    // Unsigned bytes keep values over 0x7F from being sign-extended.
    const uchar *p = reinterpret_cast<const uchar *>(Response.constData()) + Offset;
    for (int i = 0; i < n; ++i, p += 2)
        out[i] = quint16(p[0] << 8 | p[1]);
    return out;
}

QByteArray DecodeString(const QByteArray &Request, const QByteArray &Response)
{
    // The word counts bytes here, not registers, and mid stops at the end of a short response.
    return Response.mid(3, WordAt(Request, 4));
}

quint16 DecodeEcho(const QByteArray &Request)
{
    return WordAt(Request, 4);
}

QVector<TFileSubResp> DecodeFileRead(const QByteArray &Request, const QByteArray &Response)
{
    QVector<TFileSubResp> out;
    // Byte 2 holds the length of the groups, 7 bytes each: 14 means two groups.
    const int count = Request.size() > 2 ? quint8(Request[2]) / 7 : 0;
    int cursor = 3;
    // 9 + 7 * i is the last byte of group i, so a group cut short is not read.
    for (int i = 0; i < count && 9 + 7 * i < Request.size(); ++i) {
        TFileSubResp sub;
        sub.RefType = quint8(Request[3 + 7 * i]);
        sub.FileNumber = WordAt(Request, 4 + 7 * i);
        sub.RecordNumber = WordAt(Request, 6 + 7 * i);
        const int len = WordAt(Request, 8 + 7 * i);
        cursor += 2;   // sub-response length and reference type
        // The number of words is taken from the request's group, not from the length byte in the
        // response. The cursor runs on from one group to the next.
        for (int k = 0; k < len && cursor + 1 < Response.size(); ++k, cursor += 2)
            sub.Data.append(WordAt(Response, cursor));
        out.append(sub);
    }
    return out;
}

QVector<TFileSubResp> DecodeFileWrite(const QByteArray &Request)
{
    QVector<TFileSubResp> out;
    // Ends after the declared byte count, so bytes that follow the groups are not taken for data.
    const int end = Request.size() > 2 ? qMin<qsizetype>(3 + quint8(Request[2]), Request.size())
                                       : 0;
    int cursor = 3;
    while (cursor + 6 < end) {
        TFileSubResp sub;
        sub.RefType = quint8(Request[cursor]);
        sub.FileNumber = WordAt(Request, cursor + 1);
        sub.RecordNumber = WordAt(Request, cursor + 3);
        const int len = WordAt(Request, cursor + 5);
        for (int k = 0; k < len && cursor + 8 + 2 * k < end; ++k)
            sub.Data.append(WordAt(Request, cursor + 7 + 2 * k));
        out.append(sub);
        // Steps by the declared length even when the data was cut short; the cursor then lies past
        // the end and the loop stops.
        cursor += 7 + 2 * len;
    }
    return out;
}

// Sets only the fields that belong to the event; the rest of Result stays as the caller passed it.
void Decode(TModbusEvent Event, const QByteArray &Request, const QByteArray &Response,
            TModbusResult &Result)
{
    using E = TModbusEvent;
    switch (Event) {
    case E::F01: case E::F02:
        Result.Bits = DecodeBits(Request, Response);
        break;
    case E::F03: case E::F04:
        Result.Words = DecodeWords(Request, Response, 3);
        break;
    case E::F83:
        Result.Words = DecodeWords(Request, Response, 6);
        break;
    case E::FC3:
        // Status and length stand at bytes 4 and 6, which is why the words start at 8.
        Result.DevStatus = WordAt(Response, 4);
        Result.RTDLength = WordAt(Response, 6);
        Result.Words = DecodeWords(Request, Response, 8);
        break;
    case E::F05: case E::F06: case E::F85:
    case E::F0F: case E::F10: case E::F29: case E::F6A: case E::FB0:
        Result.Value = DecodeEcho(Request);
        break;
    case E::F28:
        Result.Text = DecodeString(Request, Response);
        break;
    case E::F14:
        Result.SubResps = DecodeFileRead(Request, Response);
        break;
    case E::F15:
        Result.SubResps = DecodeFileWrite(Request);
        break;
    case E::FC4:
        Result.Slave = Response.size() > 2 ? quint8(Response[2]) : 0;
        Result.DevStatus = WordAt(Response, 3);
        break;
    // Nothing is decoded for these, and Result is left untouched.
    case E::F91: case E::None: case E::ResponseError: case E::Exception:
        break;
    }
}

}  // namespace ModbusDecode
