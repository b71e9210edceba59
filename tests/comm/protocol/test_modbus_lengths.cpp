/*
 * Checks the lengths that a built request carries: its own, that of the normal answer it awaits
 * and that of an exception answer. A table pairs a link, a dialect and a request text with the
 * three lengths, or marks the text as one that must give the null frame. One test walks the table,
 * sets the dialect on a fresh transaction, builds the frame and compares the fields of its
 * Request. The rows sit in groups, and many come in pairs, one at a limit and one just over it.
 */
#include "comm/protocol/ModbusTransaction.h"

#include <gtest/gtest.h>

namespace {

// Negative because 0 is a real expectation in the other columns: it means that no answer of that
// kind is awaited.
constexpr int kInvalid = -1;

// The rows fill this by position, so reordering the fields silently swaps expectations that share
// the type int. Lengths count the whole frame: the six bytes of a plain read become 8 on the
// serial link with its two CRC bytes, and 12 on TCP with six header bytes in front.
struct LengthCase
{
    TModbusLink Link;
    TProtocolVersion Version;
    // Hex pairs without CRC or header. It is a QString because some rows build their text with the
    // helpers below.
    QString Text;
    int RequestLength;   // kInvalid: the null frame
    // 0 where nothing is awaited, as for a broadcast or the old dialect's C5.
    int NormalLength;
    // 5 on the serial link is address, code, exception code and CRC; 9 on TCP is the six header
    // bytes and the same three. The old dialect has no such answer on the serial link, hence 0
    // there.
    int ExceptionLength;
};

constexpr TModbusLink R = TModbusLink::Rtu;
constexpr TModbusLink T = TModbusLink::Tcp;
constexpr TProtocolVersion S = pvGB19582_2008;
constexpr TProtocolVersion O = pvOldFormat;

// A write of Count registers with its byte count, under the old dialect's limit or over it.
QString WriteOf(int code, int count)
{
    // The format pads each value to two digits, since the text is made of pairs. Count 124 gives
    // 00,7C,F8: the register count in two bytes, then 248 data bytes. The mask keeps the byte
    // count to one pair, so above 127 registers it would no longer match the data.
    QString text = QString::asprintf("01,%02X,00,00,%02X,%02X,%02X", code, count >> 8, count & 0xFF,
                                     (2 * count) & 0xFF);
    for (int i = 0; i < 2 * count; ++i)
        text += QStringLiteral(",00");
    return text;
}

// A text followed by Count zero bytes.
QString Padded(const char *head, int count)
{
    // The head must already hold the byte count that goes with the padding; nothing is derived
    // here. The head 01,0F,00,00,07,B0,F6 has 7 bytes, and with 246 zeros and the CRC the frame is
    // 255 long.
    QString text = QString::fromLatin1(head);
    for (int i = 0; i < count; ++i)
        text += QStringLiteral(",00");
    return text;
}

// Two sub-requests of 7 bytes make the byte count 0E. They ask for 2 and 3 registers, so the
// answer holds (2 + 4) + (2 + 6) = 14 bytes of records, and with three bytes in front and the CRC
// it is 19 long, just like the request.
const char *kFileRead2 = "01,14,0E,06,00,04,00,01,00,02,06,00,04,00,02,00,03";
// The byte count 0D is 7 bytes of sub-request head plus 3 registers of data, 13 in all. The answer
// echoes the request, so both are 3 + 13 + 2 = 18 long.
const char *kFileWrite1 = "01,15,0D,06,00,04,00,01,00,03,11,22,33,44,55,66";

// Worked lengths: 10 bits need 2 data bytes, so the serial answer is 3 + 2 + 2 = 7, and 125
// registers give 3 + 250 + 2 = 255. The old dialect's limit is on the bytes before the CRC: 2008
// bits make 3 + 251 = 254 and pass, while 2009 bits need one byte more and are refused. Its codes
// 83 and C3 go far beyond that, up to an answer of 65536 bytes. A new row belongs beside its
// dialect and link, with its neighbour across the limit.
const LengthCase kCases[] = {
    // Broadcast under the standard dialect.
    {R, S, "00,05,00,01,FF,00", 8, 0, 0},
    {R, S, "00,06,00,01,12,34", 8, 0, 0},
    {R, S, "00,0F,00,00,00,0A,02,FF,03", 11, 0, 0},
    {R, S, "00,0F,00,00,00,0A,01,FF", kInvalid, 0, 0},            // byte count not ceil(N/8)
    {R, S, "00,0F,00,00,00,00,00", kInvalid, 0, 0},               // N = 0
    {R, S, "00,10,00,00,00,02,04,00,01,00,02", 13, 0, 0},
    {R, S, "00,10,00,00,00,02,03,00,01,00", kInvalid, 0, 0},      // byte count not 2N
    {R, S, "00,6A,00,00,00,01,02,00,01", 11, 0, 0},
    {R, S, "00,6A,00,00,00,01,03,00,01,00", kInvalid, 0, 0},
    {R, S, "00,15,07,06,00,04,00,01,00,00", 12, 0, 0},
    {R, S, "00,15,06,06,00,04,00,01,00", kInvalid, 0, 0},         // byte 2 below 7
    {R, S, "00,01,00,00,00,08", kInvalid, 0, 0},
    {R, S, "00,10,00,00,00,02,04,00,01", kInvalid, 0, 0},         // data missing
    {T, S, "00,10,00,00,00,02,03,00,01,00", 16, 0, 0},            // TCP: no count checks
    {T, S, "00,0F,00,00,00,00,00", 13, 0, 0},
    // Any other address under the standard dialect.
    {R, S, "01,01,00,00,00,0A", 8, 7, 5},
    {R, S, "01,02,00,00,00,00", 8, 5, 5},
    // The standard protocol's limits, at and one over each.
    {R, S, "01,01,00,00,07,D0", 8, 255, 5},                       // 2000 bits
    {R, S, "01,01,00,00,07,D1", kInvalid, 0, 0},
    {R, S, "01,02,00,00,07,D0", 8, 255, 5},
    {R, S, "01,02,00,00,07,D1", kInvalid, 0, 0},
    {R, S, "01,03,00,00,00,7D", 8, 255, 5},                       // 125 registers
    {R, S, "01,03,00,00,00,7E", kInvalid, 0, 0},
    {R, S, "01,03,00,00,FF,FF", kInvalid, 0, 0},
    {R, S, "01,04,00,00,00,7D", 8, 255, 5},
    {R, S, "01,04,00,00,00,7E", kInvalid, 0, 0},
    {R, S, WriteOf(0x10, 123), 255, 8, 5},
    {R, S, WriteOf(0x10, 124), kInvalid, 0, 0},
    {R, S, Padded("01,0F,00,00,07,B0,F6", 246), 255, 8, 5},       // 1968 bits
    {R, S, Padded("01,0F,00,00,07,B1,F7", 247), kInvalid, 0, 0},
    {R, S, Padded("00,10,00,00,00,7B,F6", 246), 255, 0, 0},       // broadcast alike
    {R, S, Padded("00,10,00,00,00,7C,F8", 248), kInvalid, 0, 0},
    {R, S, WriteOf(0x6A, 124), 257, 8, 5},                        // the meters' own: no limit
    {T, S, "01,03,00,00,00,7D", 12, 259, 9},
    {T, S, "01,03,00,00,00,7E", kInvalid, 0, 0},
    {T, S, Padded("00,0F,00,00,07,B1,F7", 247), kInvalid, 0, 0},
    {R, S, "01,05,00,01,12,34", 8, 8, 5},
    {R, S, "01,06,00,01,12,34", 8, 8, 5},
    {R, S, "01,0F,00,00,00,0A,02,FF,03", 11, 8, 5},
    {R, S, "01,10,00,00,00,02,03,00,01,00", 12, 8, 5},            // byte count not compared
    {R, S, "01,6A,00,00,00,01,02,00,01", 11, 8, 5},
    {R, S, "01,10,00,00,00,02,04,00,01", kInvalid, 0, 0},         // data missing
    {R, S, kFileRead2, 19, 19, 5},
    {R, S, "01,14,08,06,00,04,00,01,00,02,06", 13, 11, 5},        // one whole sub-request
    {R, S, "01,14,06,06,00,04,00,01,00", kInvalid, 0, 0},
    {R, S, "01,14,0E,06,00,04,00,01,00,02", kInvalid, 0, 0},      // not all present
    {R, S, kFileWrite1, 18, 18, 5},
    {R, S, "01,15,07,06,00,04,00,01,00,00", 12, 12, 5},
    {R, S, "01,15,0D,06,00,04,00,01,00,02,11,22,33,44,55,66", kInvalid, 0, 0},  // remainder
    {R, S, "01,15,09,06,00,04,00,01,00,03,11,22", kInvalid, 0, 0},             // overshoot
    {R, S, "01,2B,0E,01,00", 7, 5, 5},
    {R, S, "01,05,00,01,FF", kInvalid, 0, 0},
    {T, S, "01,03,01,30,00,24", 12, 81, 9},
    {T, S, "01,2B,0E,01,00", 11, 9, 9},
    // The old dialect.
    {R, O, "01,01,00,00,00,00", kInvalid, 0, 0},
    {R, O, "01,01,00,00,07,D8", 8, 256, 0},
    {R, O, "01,02,00,00,07,D9", kInvalid, 0, 0},                  // 255 bytes
    {R, O, "01,03,00,00,00,7D", 8, 255, 0},
    {R, O, "01,03,00,00,00,7E", kInvalid, 0, 0},                  // 126 registers: 255 bytes
    {R, O, "01,04,00,00,00,7E", kInvalid, 0, 0},
    {R, O, "01,05,00,01,FF,00", 8, 8, 0},
    {R, O, "01,05,00,01,12,34", kInvalid, 0, 0},
    {R, O, "01,85,00,01,00,00", 8, 8, 0},
    {R, O, "01,85,00,01,00,01", kInvalid, 0, 0},
    {R, O, "01,C5,00,01,FF,00", 8, 0, 0},
    {R, O, "01,C5,00,01,00,01", kInvalid, 0, 0},
    {R, O, "01,06,00,01,12,34", 8, 8, 0},
    {R, O, "01,0F,00,00,00,0A,02,FF,03", 11, 8, 0},
    {R, O, "01,0F,00,00,00,0A,01,FF", kInvalid, 0, 0},
    {R, O, "01,10,00,00,00,02,03,00,01,00", kInvalid, 0, 0},
    {R, O, "01,10,00,00,00,02,04,00,01", kInvalid, 0, 0},
    {R, O, "01,B0,F2,00,00,01,02,41,30", 11, 8, 0},
    {R, O, WriteOf(0x10, 123), 255, 8, 0},
    {R, O, WriteOf(0x10, 124), kInvalid, 0, 0},                   // 255 bytes
    {R, O, Padded("01,0F,00,00,07,B8,F7", 247), 256, 8, 0},       // 254 bytes
    {R, O, Padded("01,0F,00,00,07,C0,F8", 248), kInvalid, 0, 0},  // 255 bytes
    {R, O, kFileRead2, 19, 19, 0},
    {R, O, "01,14,07,06,00,04,00,01,00,7C", 12, 255, 0},          // answer of 253 bytes
    {R, O, "01,14,07,06,00,04,00,01,00,7D", kInvalid, 0, 0},      // answer of 255 bytes
    {R, O, "01,14,08,06,00,04,00,01,00,02,06", kInvalid, 0, 0},   // not a multiple of 7
    {R, O, "01,14,07,06,00,04,00,01,00,00", kInvalid, 0, 0},      // record length 0
    {R, O, kFileWrite1, 18, 18, 0},
    {R, O, "01,15,07,06,00,04,00,01,00,00", kInvalid, 0, 0},
    {R, O, Padded("01,15,FB,06,00,04,00,01,00,7A", 244), 256, 256, 0},       // 254 bytes
    {R, O, Padded("01,15,FD,06,00,04,00,01,00,7B", 246), kInvalid, 0, 0},  // 256 bytes
    {R, O, "01,28,00,00,00,10", 8, 21, 0},
    {R, O, "01,28,00,00,00,FB", 8, 256, 0},                       // answer of 254 bytes
    {R, O, "01,28,00,00,00,FC", kInvalid, 0, 0},
    {R, O, "01,29,00,00,00,F8," + QString(248, 'x'), 256, 8, 0},  // 254 bytes
    {R, O, "01,29,00,00,00,F9," + QString(249, 'x'), kInvalid, 0, 0},
    {R, O, "01,29,00,00,00,03,ABC", 11, 8, 0},
    {R, O, "01,29,00,00,00,00", kInvalid, 0, 0},
    {R, O, "01,83,00,10,00,02", 8, 12, 0},
    {R, O, "01,83,00,00,7F,FC", 8, 65536, 0},
    {R, O, "01,83,00,00,7F,FE", kInvalid, 0, 0},
    {R, O, "01,91,02,AA,BB", 7, 4, 0},
    {R, O, "01,91,05,AA", kInvalid, 0, 0},
    {R, O, Padded("01,91,FB", 251), 256, 4, 0},                   // 254 bytes
    {R, O, Padded("01,91,FC", 252), kInvalid, 0, 0},
    {R, O, "01,C3,00,00,00,00", 8, 10, 0},
    {R, O, "01,C3,00,00,7F,FB", 8, 65536, 0},
    {R, O, "01,C3,00,00,7F,FC", kInvalid, 0, 0},
    {R, O, "01,C4", 4, 7, 0},
    {R, O, "01,2B,0E,01,00", kInvalid, 0, 0},
    {R, O, "00,03,00,00,00,01", 8, 7, 0},                         // no broadcast here
    // The old dialect on TCP: a few codes, with exception responses.
    {T, O, "01,03,00,00,00,7D", 12, 259, 9},
    {T, O, "01,03,00,00,00,7E", kInvalid, 0, 0},
    {T, O, "01,05,00,01,12,34", kInvalid, 0, 0},
    {T, O, "01,B0,F2,00,00,01,02,41,30", 15, 12, 9},
    {T, O, kFileRead2, 23, 23, 9},
    {T, O, "01,28,00,00,00,10", kInvalid, 0, 0},
    {T, O, "01,C4", kInvalid, 0, 0},
    {T, O, "00,03,00,00,00,01", 12, 11, 9},
};

}  // namespace

TEST(ModbusLengths, EveryTableRow)
{
    // The checks are EXPECT, so a failing row does not hide the ones after it.
    for (const LengthCase &c : kCases) {
        // The std::string around the second choice is needed: two plain literals cannot be added.
        // The text is cut because padded rows run to over 700 characters.
        SCOPED_TRACE((c.Link == T ? "TCP " : "RTU ") + std::string(c.Version == S ? "std " : "old ") +
                     c.Text.left(60).toStdString());
        // A new transaction per row keeps the frame and flags of one row out of the next.
        TModbusTransaction t(c.Link);
        // Must come before BuildFrame, which frames the text under the dialect set at that moment.
        t.ProtocolVersion = c.Version;
        t.BuildFrame(c.Text);
        // These rows skip the checks further down. The last of them would not fit: a refused
        // broadcast text still starts with 00, but the null frame is not a broadcast.
        if (c.RequestLength == kInvalid) {
            EXPECT_EQ(t.Request.Frame, QByteArray(1, '\0'));
            EXPECT_EQ(t.Request.RequestLength, 1);
            EXPECT_EQ(t.Request.NormalLength, 0);
            EXPECT_EQ(t.Request.ExceptionLength, 0);
            continue;
        }
        EXPECT_EQ(t.Request.RequestLength, c.RequestLength);
        // The stated length and the bytes really built are checked apart, so neither can drift
        // from the other.
        EXPECT_EQ(t.Request.Frame.size(), c.RequestLength);
        EXPECT_EQ(t.Request.NormalLength, c.NormalLength);
        EXPECT_EQ(t.Request.ExceptionLength, c.ExceptionLength);
        // Address 00 is a broadcast under the standard dialect alone. In the old one it is an
        // ordinary address, and a read of one register from it awaits 7 bytes.
        EXPECT_EQ(t.Request.Broadcast, c.Version == S && c.Text.startsWith("00,"));
    }
}
