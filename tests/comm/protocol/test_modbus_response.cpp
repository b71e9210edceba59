/*
 * Checks how received bytes are gathered and judged against the request that was sent. A test
 * frames a request, clears the response, feeds bytes whole or in chunks, and then asks
 * ProcessResponse for a status, an event and the decoded data. Two things are tested apart: when
 * the wait ends, shown by ResponseComplete, and what the bytes are worth, shown by the status.
 * Answers are written out as hex, with a CRC on the serial link and a header on TCP. The last
 * tests bound the buffer against a flood and check that a TCP exception ends the wait early.
 */
#include "comm/protocol/ModbusTransaction.h"
#include "ModbusTestPrint.h"

#include <gtest/gtest.h>

using Ev = TModbusEvent;

namespace {

// 01 03 read of 36 registers at 0x0130 answered with the words 1..36.
const char *kRead36Answer =
    "01 03 48 00 01 00 02 00 03 00 04 00 05 00 06 00 07 00 08 00 09 00 0A 00 0B 00 0C 00 0D 00 0E"
    " 00 0F 00 10 00 11 00 12 00 13 00 14 00 15 00 16 00 17 00 18 00 19 00 1A 00 1B 00 1C 00 1D"
    " 00 1E 00 1F 00 20 00 21 00 22 00 23 00 24 67 42";
// The same with a byte count of 70 and 35 words: its CRC is right.
const char *kRead35Answer =
    "01 03 46 00 01 00 02 00 03 00 04 00 05 00 06 00 07 00 08 00 09 00 0A 00 0B 00 0C 00 0D 00 0E"
    " 00 0F 00 10 00 11 00 12 00 13 00 14 00 15 00 16 00 17 00 18 00 19 00 1A 00 1B 00 1C 00 1D"
    " 00 1E 00 1F 00 20 00 21 00 22 00 23 31 70";

// The words that the long answer above carries, for comparison with the decoded ones.
QVector<quint16> OneTo(int n)
{
    QVector<quint16> w;
    for (int i = 1; i <= n; ++i)
        w.append(quint16(i));
    return w;
}

// The order matters: the dialect shapes the frame, and the frame decides what the answer is judged
// against. The transaction comes back ready to receive.
TModbusTransaction Make(TModbusLink link, TProtocolVersion version, const char *text)
{
    TModbusTransaction t(link);
    t.ProtocolVersion = version;
    t.BuildFrame(text);
    t.ClearResponse();
    return t;
}

// The default chunk is larger than any answer here, so the bytes arrive in one piece. Empty input
// makes no ReceiveChunk call at all, which is how the tests play silence.
TModbusResult Feed(TModbusTransaction &t, const QByteArray &bytes, int chunk = 1 << 20)
{
    for (qsizetype at = 0; at < bytes.size(); at += chunk)
        t.ReceiveChunk(bytes.mid(at, chunk));
    return t.ProcessResponse();
}

}  // namespace

TEST(ModbusResponse, SerialReadAnswered)
{
    auto t = Make(TModbusLink::Rtu, pvGB19582_2008, "01,03,01,30,00,24");
    const QByteArray answer = Hex(kRead36Answer);
    // The answer has 77 bytes: one short of that the wait must go on, and the last byte must end
    // it.
    t.ReceiveChunk(answer.left(76));
    EXPECT_FALSE(t.ResponseComplete);
    t.ReceiveChunk(answer.mid(76));
    EXPECT_TRUE(t.ResponseComplete);
    const TModbusResult r = t.ProcessResponse();
    EXPECT_EQ(r.Status, rsValid);
    EXPECT_EQ(t.ResponseStatus, rsValid);
    EXPECT_EQ(r.Event, Ev::F03);
    EXPECT_EQ(r.Slave, 1);
    // A read answer carries no register address, so this one can only come from the request.
    EXPECT_EQ(r.StartAddr, 0x0130);
    EXPECT_EQ(r.Words, OneTo(36));
}

TEST(ModbusResponse, NoiseBeforeTheStartIsSkipped)
{
    auto t = Make(TModbusLink::Rtu, pvGB19582_2008, "01,03,01,30,00,24");
    const QByteArray rx = Hex("FF 7E") + Hex(kRead36Answer);
    // 78 bytes are more than the 77 awaited, but only 76 of them count from the start of the
    // answer.
    t.ReceiveChunk(rx.left(78));
    // Counted from 1: two noise bytes, then the answer at the third.
    EXPECT_EQ(t.ResponseStart, 3);
    EXPECT_FALSE(t.ResponseComplete);
    t.ReceiveChunk(rx.mid(78));
    EXPECT_TRUE(t.ResponseComplete);   // at 79 bytes
    const TModbusResult r = t.ProcessResponse();
    EXPECT_EQ(r.Status, rsValid);
    EXPECT_EQ(r.Words, OneTo(36));
}

TEST(ModbusResponse, SerialFailures)
{
    struct Case {
        const char *name; QByteArray rx; bool complete; TResponseStatus status; Ev event; int code;
    };
    QByteArray badCrc = Hex(kRead36Answer);
    // The last byte, 0x42 in the good answer, is the high half of the CRC.
    badCrc[76] = char(0x43);
    // The column complete tells whether the wait ended by itself, and code is -1 when there is no
    // exception code. In the row with another slave the first 01 is the fifth byte, which leaves
    // 73 of the 77 bytes. The row with byte count 70 has a right CRC and fails because 36
    // registers were asked for, so it is a mismatch and not a bad frame.
    const Case cases[] = {
        {"silence", {}, false, rsNoResponse, Ev::ResponseError, -1},
        {"bad CRC", badCrc, true, rsBadFrame, Ev::ResponseError, -1},
        // The wait ends only by the response time for these: they are shorter than awaited.
        {"byte count 70", Hex(kRead35Answer), false, rsMismatch, Ev::ResponseError, -1},
        {"too short", Hex("01 83 02 C0"), false, rsBadFrame, Ev::ResponseError, -1},
        // An exception answer completes at its own length.
        {"exception", Hex("01 83 02 C0 F1"), true, rsException, Ev::Exception, 2},
        // Its first 01 is a data byte: the wait runs out before that start has 77 bytes.
        {"another slave", Hex("02") + Hex(kRead36Answer).mid(1), false, rsBadFrame,
         Ev::ResponseError, -1},
        // 77 bytes without any 01 in them: no response start, so no completion either, however
        // many bytes have come.
        {"no response start", Hex("02 03 48") + QByteArray(72, '\0') + Hex("AA BB"), false,
         rsBadFrame, Ev::ResponseError, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto t = Make(TModbusLink::Rtu, pvGB19582_2008, "01,03,01,30,00,24");
        const TModbusResult r = Feed(t, c.rx);
        EXPECT_EQ(t.ResponseComplete, c.complete);
        EXPECT_EQ(r.Status, c.status);
        EXPECT_EQ(r.Event, c.event);
        EXPECT_EQ(r.ExceptionCode, c.code);
        // No failure may hand on data, not even from a frame that could be partly read.
        EXPECT_TRUE(r.Words.isEmpty());
        if (c.event == Ev::Exception) {
            EXPECT_EQ(r.Slave, 1);
            // The answer holds 83; the result gives the code that was asked, without the high bit.
            EXPECT_EQ(r.FuncCode, 0x03);
        }
    }
}

TEST(ModbusResponse, ReceiveErrorMarksABadFrame)
{
    auto t = Make(TModbusLink::Rtu, pvGB19582_2008, "01,03,01,30,00,24");
    // Set after Make, because BuildFrame clears the flag. The answer itself is good, so only the
    // flag can cause the bad frame.
    t.ReceiveError = true;
    EXPECT_EQ(Feed(t, Hex(kRead36Answer)).Status, rsBadFrame);
}

TEST(ModbusResponse, OldDialectPartialAnswerIsNoResponse)
{
    auto t = Make(TModbusLink::Rtu, pvOldFormat, "01,03,01,30,00,24");
    // 40 of the 77 bytes. The standard dialect calls a short answer a bad frame, while the old one
    // treats it as none.
    EXPECT_EQ(Feed(t, Hex(kRead36Answer).left(40)).Status, rsNoResponse);
    // No exception form in the old dialect: 01 83 is just a mismatching start.
    auto u = Make(TModbusLink::Rtu, pvOldFormat, "01,03,01,30,00,01");
    // A read of one register awaits 7 bytes. The two zeros fill the five exception bytes up to
    // that length, so the frame is judged by its content and not as a partial answer.
    EXPECT_EQ(Feed(u, Hex("01 83 02 C0 F1 00 00")).Status, rsBadFrame);
}

TEST(ModbusResponse, BroadcastAndNullFrameEndWithoutJudgement)
{
    auto b = Make(TModbusLink::Rtu, pvGB19582_2008, "00,05,00,00,FF,00");
    // Stray bytes after a broadcast do not matter, since no answer is awaited.
    TModbusResult r = Feed(b, Hex("12 34"));
    EXPECT_EQ(r.Status, rsValid);
    EXPECT_EQ(r.Event, Ev::None);
    // A null frame ends as valid without an event, so listeners to neither data nor errors are
    // called on.
    auto n = Make(TModbusLink::Tcp, pvGB19582_2008, "nonsense");
    r = Feed(n, {});
    EXPECT_EQ(r.Status, rsValid);
    EXPECT_EQ(r.Event, Ev::None);
    // C5 awaits no answer, though it is not a broadcast.
    auto c5 = Make(TModbusLink::Rtu, pvOldFormat, "01,C5,00,01,00,00");
    EXPECT_EQ(Feed(c5, {}).Event, Ev::None);
}

TEST(ModbusResponse, AcknowledgementsReportTheRequest)
{
    // The last two fields are what the acknowledgement confirms: the start address, and either a
    // count or the value written.
    struct Case {
        TProtocolVersion v; const char *text; const char *rx; Ev event; quint16 start; quint16 value;
    };
    // For 10, 6A, B0, 0F and 29 the value is a count, as in 2 registers, 10 coils or 3 characters.
    // For 05, 85 and 06 it is the value written, such as 0xFF00 or 0x1234. Code 06 stands under
    // both dialects, with the same bytes and the same result.
    const Case cases[] = {
        {pvGB19582_2008, "01,10,01,30,00,02,04,00,01,00,02", "01 10 01 30 00 02 40 3B", Ev::F10,
         0x0130, 2},
        {pvGB19582_2008, "01,6A,F2,00,00,01,02,41,30", "01 6A F2 00 00 01 EA BB", Ev::F6A, 0xF200, 1},
        {pvOldFormat, "01,B0,F2,00,00,01,02,41,30", "01 B0 F2 00 00 01 B3 68", Ev::FB0, 0xF200, 1},
        {pvOldFormat, "01,29,00,00,00,03,ABC", "01 29 00 00 00 03 1C 0D", Ev::F29, 0x0000, 3},
        {pvOldFormat, "01,85,00,01,FF,00", "01 85 00 01 FF 00 DC 24", Ev::F85, 0x0001, 0xFF00},
        {pvGB19582_2008, "01,0F,00,00,00,0A,02,FF,03", "01 0F 00 00 00 0A D5 CC", Ev::F0F, 0, 10},
        {pvGB19582_2008, "01,05,00,01,FF,00", "01 05 00 01 FF 00 DD FA", Ev::F05, 0x0001, 0xFF00},
        {pvGB19582_2008, "01,06,00,01,12,34", "01 06 00 01 12 34 D5 7D", Ev::F06, 0x0001, 0x1234},
        {pvOldFormat, "01,06,00,01,12,34", "01 06 00 01 12 34 D5 7D", Ev::F06, 0x0001, 0x1234},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        auto t = Make(TModbusLink::Rtu, c.v, c.text);
        const TModbusResult r = Feed(t, Hex(c.rx));
        EXPECT_EQ(r.Status, rsValid);
        EXPECT_EQ(r.Event, c.event);
        EXPECT_EQ(r.Slave, 1);
        EXPECT_EQ(r.StartAddr, c.start);
        EXPECT_EQ(r.Value, c.value);
    }
    // A B0 under the standard dialect is a code without a data event.
    auto t = Make(TModbusLink::Rtu, pvGB19582_2008, "01,B0,F2,00,00,01,02,41,30");
    // Five bytes are just the length awaited for a code outside the standard table, so the frame
    // passes as valid without being decoded.
    const TModbusResult r = Feed(t, Hex("01 B0 02 D4 01"));
    EXPECT_EQ(r.Status, rsValid);
    EXPECT_EQ(r.Event, Ev::None);
}

TEST(ModbusResponse, AnEchoOfAnotherWriteIsAMismatch)
{
    // The coil write of register 1 answered by the echo of a write to register 2.
    auto t = Make(TModbusLink::Rtu, pvGB19582_2008, "01,05,00,01,FF,00");
    // Length and code fit the request; only the address differs. Accepting it would confirm a
    // write that was never acknowledged.
    const TModbusResult r = Feed(t, Hex("01 05 00 02 FF 00 2D FA"));
    EXPECT_EQ(r.Status, rsMismatch);
    EXPECT_EQ(r.Event, Ev::ResponseError);
}

TEST(ModbusResponse, MetersOwnReadCodes)
{
    auto f28 = Make(TModbusLink::Rtu, pvOldFormat, "01,28,00,00,00,04");
    // The byte count 04 is followed by the characters 54 65 73 74, handed on undecoded as bytes.
    TModbusResult r = Feed(f28, Hex("01 28 04 54 65 73 74 D9 10"));
    EXPECT_EQ(r.Event, Ev::F28);
    EXPECT_EQ(r.Text, QByteArray("Test"));

    auto f83 = Make(TModbusLink::Rtu, pvOldFormat, "01,83,00,10,00,02");
    // This answer repeats the start address and has a byte count of two bytes, 00 04, ahead of the
    // data.
    r = Feed(f83, Hex("01 83 00 10 00 04 12 34 56 78 CF C1"));
    EXPECT_EQ(r.Event, Ev::F83);
    EXPECT_EQ(r.StartAddr, 0x0010);
    EXPECT_EQ(r.Words, QVector<quint16>({0x1234, 0x5678}));

    auto c3 = Make(TModbusLink::Rtu, pvOldFormat, "01,C3,00,00,00,02");
    // The count 00 08 covers more than the registers: 2 bytes of status, 2 of length and 4 for the
    // two words.
    r = Feed(c3, Hex("01 C3 00 08 00 05 00 03 11 11 22 22 D1 C6"));
    EXPECT_EQ(r.Event, Ev::FC3);
    EXPECT_EQ(r.DevStatus, 0x0005);
    EXPECT_EQ(r.RTDLength, 0x0003);
    EXPECT_EQ(r.Words, QVector<quint16>({0x1111, 0x2222}));

    auto c4 = Make(TModbusLink::Rtu, pvOldFormat, "01,C4");
    // After the code come one byte for the slave and two for the status, then the CRC.
    r = Feed(c4, Hex("01 C4 07 00 2A 14 EE"));
    EXPECT_EQ(r.Event, Ev::FC4);
    EXPECT_EQ(r.Slave, 7);   // the meter's own report
    EXPECT_EQ(r.DevStatus, 0x002A);

    auto f91 = Make(TModbusLink::Rtu, pvOldFormat, "01,91,02,AA,BB");
    // The acknowledgement is only address, code and CRC, four bytes.
    EXPECT_EQ(Feed(f91, Hex("01 91 C1 8C")).Event, Ev::F91);
}

TEST(ModbusResponse, BitsAndFileRecords)
{
    auto bits = Make(TModbusLink::Rtu, pvGB19582_2008, "01,01,00,00,00,0A");
    // CD is 1100 1101, read from the right as 1 0 1 1 0 0 1 1, and 01 adds 1 0. The other six bits
    // of the second byte are filling and must not appear, since ten were asked for.
    TModbusResult r = Feed(bits, Hex("01 01 02 CD 01 2C AC"));
    EXPECT_EQ(r.Event, Ev::F01);
    EXPECT_EQ(r.Bits, QVector<bool>({1, 0, 1, 1, 0, 0, 1, 1, 1, 0}));   // least significant first

    auto inputs = Make(TModbusLink::Rtu, pvGB19582_2008, "01,02,00,00,00,0A");
    r = Feed(inputs, Hex("01 02 02 CD 01 2C E8"));
    EXPECT_EQ(r.Event, Ev::F02);
    EXPECT_EQ(r.Bits, QVector<bool>({1, 0, 1, 1, 0, 0, 1, 1, 1, 0}));

    auto registers = Make(TModbusLink::Rtu, pvGB19582_2008, "01,04,00,10,00,02");
    r = Feed(registers, Hex("01 04 04 00 0A 00 0B 9A 41"));
    EXPECT_EQ(r.Event, Ev::F04);
    EXPECT_EQ(r.StartAddr, 0x0010);
    EXPECT_EQ(r.Words, QVector<quint16>({0x000A, 0x000B}));

    auto read = Make(TModbusLink::Rtu, pvGB19582_2008,
                     "01,14,0E,06,00,04,00,01,00,02,06,00,04,00,02,00,03");
    // Each record starts with its own length, which counts the type byte 06 as well: 05 is 1 + 4
    // for two registers, 07 is 1 + 6 for three.
    r = Feed(read, Hex("01 14 0E 05 06 00 0A 00 0B 07 06 00 0C 00 0D 00 0E D9 20"));
    EXPECT_EQ(r.Event, Ev::F14);
    // Stops the test here if the count is wrong, as the next lines index into the list.
    ASSERT_EQ(r.SubResps.size(), 2);
    // The answer names neither file nor record, so the 4 and the 1 are taken from the request. The
    // records must therefore be matched to the sub-requests in order.
    EXPECT_EQ(r.SubResps[0], (TFileSubResp{6, 4, 1, {0x000A, 0x000B}}));
    EXPECT_EQ(r.SubResps[1], (TFileSubResp{6, 4, 2, {0x000C, 0x000D, 0x000E}}));

    auto write = Make(TModbusLink::Rtu, pvGB19582_2008,
                      "01,15,0D,06,00,04,00,01,00,03,11,22,33,44,55,66");
    // The answer to a write repeats the whole request, including file, record and data.
    r = Feed(write, Hex("01 15 0D 06 00 04 00 01 00 03 11 22 33 44 55 66 8F A9"));
    EXPECT_EQ(r.Event, Ev::F15);
    ASSERT_EQ(r.SubResps.size(), 1);
    EXPECT_EQ(r.SubResps[0], (TFileSubResp{6, 4, 1, {0x1122, 0x3344, 0x5566}}));
}

TEST(ModbusResponse, TcpAnswersAndFailures)
{
    // The serial answer without its CRC, behind a header. The length 4B is 75: unit, code, byte
    // count and 72 data bytes, which makes 81 with the header.
    QByteArray answer = Hex("00 07 00 00 00 4B") + Hex(kRead36Answer).chopped(2);
    // Only the row with small chunks sets the last field; the others take the default and arrive
    // whole.
    struct Case {
        const char *name; QByteArray rx; TResponseStatus status; Ev event; int chunk = 1 << 20;
    };
    // Most failing rows change one part of the good answer. Unlike the serial link, TCP does not
    // search for a start: a single byte ahead of the header spoils the frame. The wrong length
    // field says 76 where 75 bytes follow.
    const Case cases[] = {
        {"answer", answer, rsValid, Ev::F03},
        {"answer in small chunks", answer, rsValid, Ev::F03, 5},
        {"other transaction id", Hex("00 08") + answer.mid(2), rsBadFrame, Ev::ResponseError},
        {"a byte before the header", Hex("00") + answer, rsBadFrame, Ev::ResponseError},
        {"seven bytes", answer.left(7), rsBadFrame, Ev::ResponseError},
        {"another unit", answer.left(6) + Hex("02") + answer.mid(7), rsBadFrame,
         Ev::ResponseError},
        {"protocol identifier not 0", answer.left(3) + Hex("01") + answer.mid(4), rsBadFrame,
         Ev::ResponseError},
        {"wrong length field", Hex("00 07 00 00 00 4C") + answer.mid(6), rsBadFrame,
         Ev::ResponseError},
        {"exception", Hex("00 07 00 00 00 03 01 83 02"), rsException, Ev::Exception},
        {"silence", {}, rsNoResponse, Ev::ResponseError},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TModbusTransaction t(TModbusLink::Tcp);
        // The next id is 7, the one in the good answer.
        t.Request.TransactionId = 6;
        t.BuildFrame("01,03,01,30,00,24");
        t.ClearResponse();
        const TModbusResult r = Feed(t, c.rx, c.chunk);
        EXPECT_EQ(r.Status, c.status);
        EXPECT_EQ(r.Event, c.event);
        if (c.status == rsValid) {
            EXPECT_TRUE(t.ResponseComplete);
            EXPECT_EQ(r.Words, OneTo(36));
        }
        // The exception code is 2 in the one exception row and stays -1 in the rest.
        EXPECT_EQ(r.ExceptionCode, c.status == rsException ? 2 : -1);
    }
}

TEST(ModbusResponse, TcpOldDialectReportsExceptionsAsErrors)
{
    TModbusTransaction t(TModbusLink::Tcp);
    t.ProtocolVersion = pvOldFormat;
    t.BuildFrame("01,03,01,30,00,24");
    t.ClearResponse();
    const TModbusResult r = Feed(t, Hex("00 00 00 00 00 03 01 83 02"));
    EXPECT_EQ(r.Status, rsException);
    // The status still tells an exception from other failures, but the event is the general error,
    // unlike under the standard dialect.
    EXPECT_EQ(r.Event, Ev::ResponseError);
    t.ClearResponse();
    // The request is still in force after ClearResponse, so it needs no new frame. The same seven
    // bytes' length is a bad frame under the standard dialect.
    EXPECT_EQ(Feed(t, Hex("00 00 00 00 00 03 01")).Status, rsNoResponse);
}

TEST(ModbusResponse, TcpB0AckOfTwelveBytesFailsTheLengthTest)
{
    TModbusTransaction t(TModbusLink::Tcp);
    t.BuildFrame("01,B0,F2,00,00,01,02,41,30");
    t.ClearResponse();
    // The dialect is left at its default. The old one would await 12 bytes here and take the
    // acknowledgement below.
    EXPECT_EQ(t.Request.NormalLength, 9);
    // The header is consistent, with 6 bytes after it, so it is the 12 bytes against the 9 awaited
    // that fail.
    EXPECT_EQ(Feed(t, Hex("00 00 00 00 00 06 01 B0 F2 00 00 01")).Status, rsBadFrame);
    // Nine bytes hold no start and count to compare with the request.
    t.ClearResponse();
    EXPECT_EQ(Feed(t, Hex("00 00 00 00 00 03 01 B0 F2")).Status, rsMismatch);
}

TEST(ModbusResponse, ShortFrameWithRightCountIsNotDecoded)
{
    // A CRC-correct answer whose byte count claims 72 bytes but carries 2: status 3.
    auto t = Make(TModbusLink::Rtu, pvGB19582_2008, "01,03,01,30,00,24");
    const TModbusResult r = Feed(t, Hex("01 03 48 00 01 58 52"));
    EXPECT_EQ(r.Status, rsMismatch);
    EXPECT_TRUE(r.Words.isEmpty());
}

// A peer that floods the line: the buffer stops at the longest answer plus the margin, the wait
// ends, and the flood is a bad frame. Also while nothing is awaited (the null frame) or after
// the query has ended.
TEST(ModbusResponse, AFloodNeverGrowsTheBufferPastItsBound)
{
    struct Case
    {
        const char *name;
        TModbusLink link;
        QString text;
        // False plays bytes that arrive when no query is waiting any more.
        bool receiving;
        int bound;
        TResponseStatus status;
    };
    // The bound is the normal answer length plus 256. A null frame awaits nothing, which leaves
    // the margin alone.
    const Case cases[] = {
        {"serial read", TModbusLink::Rtu, "01,03,01,30,00,24", true, 77 + 256, rsBadFrame},
        {"network read", TModbusLink::Tcp, "01,03,01,30,00,24", true, 81 + 256, rsBadFrame},
        {"null frame", TModbusLink::Tcp, QString(QChar(0)), true, 256, rsValid},
        {"after the query", TModbusLink::Rtu, "01,03,01,30,00,24", false, 77 + 256, rsBadFrame},
    };
    // 0x55 matches neither the address 01 nor the leading 00 of a TCP answer, so no start can be
    // found in it.
    const QByteArray Noise(64 * 1024, char(0x55));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TModbusTransaction t(c.link);
        t.BuildFrame(c.text);
        t.ClearResponse();
        EXPECT_EQ(t.ResponseBound(), c.bound);
        for (int i = 0; i < 64; ++i) {   // 4 MB
            t.ReceiveChunk(Noise, c.receiving);
            // Checked after every chunk, because a buffer that grew and was cut later would pass a
            // check at the end. ASSERT leaves the test at the first excess.
            ASSERT_LE(t.ResponseBuffer.size(), c.bound);
        }
        EXPECT_EQ(t.ResponseBuffer.size(), c.bound);
        EXPECT_TRUE(t.Overflow);
        // A full buffer ends the wait only if there is one; after the query the flag must stay
        // down.
        EXPECT_EQ(t.ResponseComplete, c.receiving);
        // The null frame stays valid despite the flood, as there is no answer to judge.
        EXPECT_EQ(t.ProcessResponse().Status, c.status);
        t.ClearResponse();
        EXPECT_FALSE(t.Overflow);
    }
}

// The TCP exception answer completes the wait at its nine bytes.
TEST(ModbusResponse, NetworkExceptionCompletesAtItsLength)
{
    auto t = Make(TModbusLink::Tcp, pvGB19582_2008, "01,03,01,30,00,24");
    // The request is the first of its transaction, so its id is 0. The length 3 counts unit, code
    // and exception code.
    const QByteArray rx = Hex("00 00 00 00 00 03 01 83 02");
    // Eight of nine bytes: the wait may not end before the exception code itself has come, nor go
    // on to the 81 bytes of a normal answer.
    t.ReceiveChunk(rx.left(8));
    EXPECT_FALSE(t.ResponseComplete);
    t.ReceiveChunk(rx.mid(8));
    EXPECT_TRUE(t.ResponseComplete);
    const TModbusResult r = t.ProcessResponse();
    EXPECT_EQ(r.Status, rsException);
    EXPECT_EQ(r.ExceptionCode, 2);
}
