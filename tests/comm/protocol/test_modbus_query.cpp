/*
 * Checks the bytes of the request frames built from text, and the CRC they end with on the serial
 * link. Small helpers make a transaction for either link and print a frame as hex, so that most
 * tests set up a state, call BuildFrame and compare strings. Several tests call BuildFrame more
 * than once on the same transaction, because the transaction id, the last frame and the broadcast
 * flag live on between calls. They pin what an invalid, an empty or a repeated text does to that
 * state.
 */
#include "comm/protocol/ModbusCrc.h"
#include "comm/protocol/ModbusTransaction.h"
#include "ModbusTestPrint.h"

#include <gtest/gtest.h>

namespace {

// Gives upper case with single blanks, so the expected strings must be written that way too.
std::string Dump(const QByteArray &b)
{
    return b.toHex(' ').toUpper().toStdString();
}

// The dialect is set here, ahead of the BuildFrame call in the test.
TModbusTransaction Rtu(TProtocolVersion v = pvGB19582_2008)
{
    TModbusTransaction t(TModbusLink::Rtu);
    t.ProtocolVersion = v;
    return t;
}

TModbusTransaction Tcp(TProtocolVersion v = pvGB19582_2008)
{
    TModbusTransaction t(TModbusLink::Tcp);
    t.ProtocolVersion = v;
    return t;
}

// The null frame is a single zero byte without CRC or header, and it awaits no answer.
void ExpectNullFrame(const TModbusTransaction &t)
{
    EXPECT_EQ(Dump(t.Request.Frame), "00");
    EXPECT_EQ(t.Request.RequestLength, 1);
    EXPECT_EQ(t.Request.NormalLength, 0);
    EXPECT_EQ(t.Request.ExceptionLength, 0);
}

}  // namespace

TEST(ModbusCrc16, StandardCheckValues)
{
    const QByteArray data = Hex("01 03 00 00 00 0A");
    // The low byte goes out first, so the value reads reversed in a frame.
    EXPECT_EQ(ModbusCrc16(data, data.size()), 0xCDC5);   // on the wire: C5 CD
    const QByteArray read = Hex("01 03 01 30 00 24");
    // The same six bytes are framed in the next test, where they end in 44 22.
    EXPECT_EQ(ModbusCrc16(read, read.size()), 0x2244);
    EXPECT_EQ(ModbusCrc16("123456789", 9), 0x4B37);       // the CRC-16/MODBUS check value
}

TEST(ModbusFrame, SerialReadAndItsLengths)
{
    auto t = Rtu();
    t.BuildFrame("01,03,01,30,00,24");
    EXPECT_EQ(Dump(t.Request.Frame), "01 03 01 30 00 24 44 22");
    EXPECT_EQ(t.Request.RequestLength, 8);
    // 0x24 is 36 registers: 3 bytes in front, 72 of data and 2 of CRC.
    EXPECT_EQ(t.Request.NormalLength, 77);
    EXPECT_EQ(t.Request.ExceptionLength, 5);
    EXPECT_FALSE(t.Request.Broadcast);
    // The answer must begin with the address that was asked.
    EXPECT_EQ(t.Request.ResponseStartMarker, 0x01);
}

TEST(ModbusFrame, TextVariantsParseAlike)
{
    struct Case { const char *text; const char *frame; };
    // A read takes exactly six bytes, so what follows them is dropped and the CRC stays the same.
    const Case cases[] = {
        {"01,03,01,30,00,24,55", "01 03 01 30 00 24 44 22"},   // surplus pair dropped
        {"01 03 01 30 00 24", "01 03 01 30 00 24 44 22"},      // blanks as separators
        {"01,03,0A,BC,00,01", "01 03 0A BC 00 01 46 36"},
        {"01 03 0a bc 00 01", "01 03 0A BC 00 01 46 36"},      // lower case
        {"01,03,01,30,00,24,5", "01 03 01 30 00 24 44 22"},    // a lone last character
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        auto t = Rtu();
        t.BuildFrame(c.text);
        EXPECT_EQ(Dump(t.Request.Frame), c.frame);
    }
}

TEST(ModbusFrame, InvalidTextsGiveTheNullFrame)
{
    // The text of one zero character is not empty. It must give the null frame, whereas an empty
    // text repeats the last frame.
    const QString texts[] = {
        "1,03,01,30,00,24",    // first pair is a single digit
        "01,0G,00,00,00,01",   // not hex
        "01",                  // fewer than two bytes
        QString(QChar(0)),     // what an idle poller hands over
        "00,03,00,00,00,01",   // a read to the broadcast address
    };
    for (const QString &text : texts) {
        SCOPED_TRACE(text.toStdString());
        auto t = Rtu();
        // A good frame goes first, to show that the invalid text replaces it and does not leave it
        // to be sent again.
        t.BuildFrame("01,03,01,30,00,24");
        t.BuildFrame(text);
        ExpectNullFrame(t);
        EXPECT_FALSE(t.Request.Broadcast);
    }
}

TEST(ModbusFrame, BroadcastWriteAwaitsNothing)
{
    auto t = Rtu();
    t.BuildFrame("00,05,00,00,FF,00");
    EXPECT_EQ(Dump(t.Request.Frame), "00 05 00 00 FF 00 8D EB");
    EXPECT_TRUE(t.Request.Broadcast);
    EXPECT_EQ(t.Request.NormalLength, 0);
    EXPECT_EQ(t.Request.ExceptionLength, 0);
}

TEST(ModbusFrame, CodeOutsideTheStandardTableIsSentWhole)
{
    auto t = Rtu();
    t.BuildFrame("01,B0,F2,00,00,01,02,41,30");
    EXPECT_EQ(Dump(t.Request.Frame), "01 B0 F2 00 00 01 02 41 30 4F A3");
    // With no known answer format the awaited length falls back to that of an exception answer, 5
    // here and 9 on TCP.
    EXPECT_EQ(t.Request.NormalLength, 5);
    EXPECT_EQ(t.Request.ExceptionLength, 5);
    auto tcp = Tcp();
    tcp.BuildFrame("01,B0,F2,00,00,01,02,41,30");
    EXPECT_EQ(Dump(tcp.Request.Frame), "00 00 00 00 00 09 01 B0 F2 00 00 01 02 41 30");
    EXPECT_EQ(tcp.Request.NormalLength, 9);
}

TEST(ModbusFrame, OldFormatRawTextOf29)
{
    auto t = Rtu(pvOldFormat);
    // After the six hex pairs the characters are taken as they are, so ABC becomes 41 42 43. The
    // frame is 6 + 3 + 2 = 11 bytes long.
    t.BuildFrame("01,29,00,00,00,03,ABC");
    EXPECT_EQ(Dump(t.Request.Frame), "01 29 00 00 00 03 41 42 43 E4 13");
    EXPECT_EQ(t.Request.RequestLength, 11);
    EXPECT_EQ(t.Request.NormalLength, 8);
    EXPECT_EQ(t.Request.ExceptionLength, 0);
    t.BuildFrame("01,29,00,00,00,03,AB");   // fewer characters than the count
    ExpectNullFrame(t);
}

// A text framed again (a poll asks the same few) gives the frame a fresh transaction would,
// under the dialect in force at that moment.
TEST(ModbusFrame, ATextFramedAgainFollowsTheDialectInForce)
{
    const QString Text = QStringLiteral("01,29,00,00,00,03,ABC");
    const auto FreshFrame = [&Text](TProtocolVersion Version) {
        auto Fresh = Rtu(Version);
        Fresh.BuildFrame(Text);
        return Dump(Fresh.Request.Frame);
    };
    // Without this difference the loop below could not tell a stale frame from a right one.
    ASSERT_NE(FreshFrame(pvOldFormat), FreshFrame(pvGB19582_2008));
    auto t = Rtu(pvOldFormat);
    // The order covers a change of dialect in both directions and, at the end, a repeat under the
    // same one.
    for (const TProtocolVersion Version : {pvOldFormat, pvGB19582_2008, pvOldFormat, pvOldFormat}) {
        t.ProtocolVersion = Version;
        t.BuildFrame(Text);
        EXPECT_EQ(Dump(t.Request.Frame), FreshFrame(Version)) << int(Version);
    }
}

TEST(ModbusFrame, TcpFrameCarriesTheNextTransactionId)
{
    auto t = Tcp();
    // The id is raised before use, so 6 gives 00 07 in the frame. The length field 00 06 counts
    // the bytes after the header.
    t.Request.TransactionId = 6;
    t.BuildFrame("01,03,01,30,00,24");
    EXPECT_EQ(Dump(t.Request.Frame), "00 07 00 00 00 06 01 03 01 30 00 24");
    EXPECT_EQ(t.Request.RequestBytes, t.Request.Frame);
    EXPECT_EQ(t.Request.RequestLength, 12);
    // 6 header bytes, 3 in front of the data and 72 of data.
    EXPECT_EQ(t.Request.NormalLength, 81);
    EXPECT_EQ(t.Request.ExceptionLength, 9);
    EXPECT_EQ(t.Request.ResponseStartMarker, 0x00);
}

TEST(ModbusFrame, TcpTransactionIdStartsAtZeroAndWraps)
{
    auto t = Tcp();
    t.Request.TransactionId = -1;   // what opening the connection sets
    t.BuildFrame("01,03,01,30,00,24");
    EXPECT_EQ(Dump(t.Request.Frame.left(2)), "00 00");
    // The id has 16 bits on the wire, so the one after 0xFFFF is 0.
    t.Request.TransactionId = 0xFFFF;
    t.BuildFrame("01,03,01,30,00,24");
    EXPECT_EQ(Dump(t.Request.Frame.left(2)), "00 00");
    t.BuildFrame("01,03,01,30,00,24");
    EXPECT_EQ(Dump(t.Request.Frame.left(2)), "00 01");
    t.BuildFrame("zz");   // an invalid text keeps the id
    EXPECT_EQ(t.Request.TransactionId, 1);
    t.BuildFrame("01,03,01,30,00,24");
    EXPECT_EQ(Dump(t.Request.Frame.left(2)), "00 02");
    // With automatic ids off the frame carries 0, although the last one was 2.
    t.AutoMsgId = false;
    t.BuildFrame("01,03,01,30,00,24");
    EXPECT_EQ(Dump(t.Request.Frame.left(2)), "00 00");
}

TEST(ModbusFrame, EmptyTextRepeatsThePreviousFrame)
{
    auto tcp = Tcp();
    tcp.BuildFrame("01,03,01,30,00,24");
    // A copy, since the next call works on the same Request.
    const TModbusRequest before = tcp.Request;
    tcp.BuildFrame(QString());
    EXPECT_EQ(tcp.Request.Frame, before.Frame);
    // A repeat is the same query, so it uses up no new id.
    EXPECT_EQ(tcp.Request.TransactionId, before.TransactionId);
    EXPECT_EQ(tcp.Request.NormalLength, before.NormalLength);

    auto rtu = Rtu();
    rtu.BuildFrame("00,05,00,00,FF,00");
    // Set by hand to show that even a repeated frame clears it.
    rtu.ReceiveError = true;
    rtu.BuildFrame(QString());
    EXPECT_EQ(Dump(rtu.Request.Frame), "00 05 00 00 FF 00 8D EB");
    EXPECT_TRUE(rtu.Request.Broadcast);
    EXPECT_FALSE(rtu.ReceiveError);   // cleared at every frame, repeated or not
}
