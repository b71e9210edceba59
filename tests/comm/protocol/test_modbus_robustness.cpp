/*
 * Feeds damaged answers and damaged request texts to the Modbus transaction and checks that
 * whatever it accepts is justified. The answer test prepares one transaction per seed, mutates
 * that seed's good answer, delivers it in chunks and passes the verdict to a checker that relies
 * on its own CRC and on the request. The request test builds frames from altered texts and checks
 * their length, CRC or MBAP header. Both draw every choice from a generator with a fixed seed, and
 * both end by requiring a minimum number of accepted cases, so that a run of plain rejections
 * cannot pass.
 */
#include "comm/protocol/ModbusTransaction.h"
#include "ModbusTestPrint.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <random>

namespace {

// An independent CRC-16/MODBUS, bit by bit, to judge what the evaluator accepted.
quint16 BitwiseCrc(const QByteArray &data, qsizetype from, qsizetype count)
{
    quint16 crc = 0xFFFF;
    for (qsizetype i = from; i < from + count; ++i) {
        crc ^= quint8(data[i]);
        // The register shifts right because the CRC takes the lowest bit first, which is why the
        // polynomial appears in its reflected form, 0xA001.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? quint16((crc >> 1) ^ 0xA001) : quint16(crc >> 1);
    }
    return crc;
}

bool CrcWindowAt(const QByteArray &rx, qsizetype at, qsizetype length)
{
    // Four bytes are the least that can hold an address, a function code and the two CRC bytes.
    // The bound on the end keeps the reads below inside the buffer.
    if (length < 4 || at + length > rx.size())
        return false;
    const quint16 crc = BitwiseCrc(rx, at, length - 2);
    // The CRC travels low byte first: the first seed's answer ends in 9B F6, which stands for
    // 0xF69B.
    return quint8(rx[at + length - 2]) == (crc & 0xFF) && quint8(rx[at + length - 1]) == crc >> 8;
}

// One exchange: the request as hex pairs without CRC or MBAP header, and the complete answer as it
// appears on the wire, with whichever of the two the link needs.
struct Seed
{
    TModbusLink link;
    TProtocolVersion version;
    const char *text;
    const char *answer;   // a valid answer to mutate
};

// The first entry asks for two words, so its answer carries byte count 04 and the words 000A and
// 000B. The TCP form of that answer has 7 in its length field, for the seven bytes from the unit
// address on. The main test uses an entry's position here as the index of its prepared
// transaction.
const Seed kSeeds[] = {
    {TModbusLink::Rtu, pvGB19582_2008, "01,03,00,10,00,02", "01 03 04 00 0A 00 0B 9B F6"},
    {TModbusLink::Rtu, pvGB19582_2008, "01,01,00,00,00,0A", "01 01 02 CD 01 2C AC"},
    {TModbusLink::Rtu, pvGB19582_2008, "01,10,01,30,00,02,04,00,01,00,02", "01 10 01 30 00 02 40 3B"},
    {TModbusLink::Rtu, pvGB19582_2008, "01,14,0E,06,00,04,00,01,00,02,06,00,04,00,02,00,03",
     "01 14 0E 05 06 00 0A 00 0B 07 06 00 0C 00 0D 00 0E D9 20"},
    {TModbusLink::Rtu, pvGB19582_2008, "01,15,0D,06,00,04,00,01,00,03,11,22,33,44,55,66",
     "01 15 0D 06 00 04 00 01 00 03 11 22 33 44 55 66 8F A9"},
    {TModbusLink::Rtu, pvGB19582_2008, "01,B0,F2,00,00,01,02,41,30", "01 B0 02 D4 01"},
    {TModbusLink::Rtu, pvOldFormat, "01,28,00,00,00,04", "01 28 04 54 65 73 74 D9 10"},
    {TModbusLink::Rtu, pvOldFormat, "01,83,00,10,00,02", "01 83 00 10 00 04 12 34 56 78 CF C1"},
    {TModbusLink::Rtu, pvOldFormat, "01,C3,00,00,00,02", "01 C3 00 08 00 05 00 03 11 11 22 22 D1 C6"},
    {TModbusLink::Rtu, pvOldFormat, "01,C4", "01 C4 07 00 2A 14 EE"},
    {TModbusLink::Rtu, pvOldFormat, "01,91,02,AA,BB", "01 91 C1 8C"},
    {TModbusLink::Tcp, pvGB19582_2008, "01,03,00,10,00,02", "00 00 00 00 00 07 01 03 04 00 0A 00 0B"},
    {TModbusLink::Tcp, pvGB19582_2008, "01,14,0E,06,00,04,00,01,00,02,06,00,04,00,02,00,03",
     "00 00 00 00 00 11 01 14 0E 05 06 00 0A 00 0B 07 06 00 0C 00 0D 00 0E"},
    {TModbusLink::Tcp, pvOldFormat, "01,03,00,10,00,02", "00 00 00 00 00 07 01 03 04 00 0A 00 0B"},
};

class Mutator
{
public:
    explicit Mutator(quint32 seed) : m_rng(seed) {}

    // Gives 0 to n - 1, so n must be at least 1. Callers that may hold an empty string either
    // check first or pass the size plus one.
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_rng); }
    char AnyByte() { return char(Pick(256)); }

    QByteArray Random(int maxLength)
    {
        QByteArray b(Pick(maxLength + 1), '\0');
        for (char &c : b)
            c = AnyByte();
        return b;
    }

    // Applies one of eight equally likely changes: overwrite a byte, put noise in front, cut,
    // append noise, insert, remove, double the string, or replace it altogether. Roughly a third
    // of the results then get a matching checksum or header.
    QByteArray Mutate(QByteArray b, const TModbusTransaction &t)
    {
        switch (Pick(8)) {
        case 0: if (!b.isEmpty()) b[Pick(int(b.size()))] = AnyByte(); break;
        case 1: b.prepend(Random(8)); break;
        case 2: b.truncate(Pick(int(b.size()) + 1)); break;
        case 3: b.append(Random(16)); break;
        case 4: if (b.size() > 2) b.insert(Pick(int(b.size())), AnyByte()); break;
        case 5: if (b.size() > 2) b.remove(Pick(int(b.size())), 1); break;
        case 6: b = b + b; break;
        default: b = Random(300); break;
        }
        // Without this step nearly every changed answer would fail on its CRC or header, and the
        // code that decodes the contents would hardly be exercised.
        return Pick(3) == 0 ? Repair(b, t) : b;
    }

    // Gives a mutated string a right CRC or MBAP header so it gets past the frame search.
    QByteArray Repair(QByteArray b, const TModbusTransaction &t)
    {
        if (t.Link == TModbusLink::Tcp) {
            if (b.size() < 8)
                return b;
            // The transaction and protocol identifiers must echo the request, so they are copied
            // from its frame.
            for (int i = 0; i < 4; ++i)
                b[i] = t.Request.Frame[i];
            // The length field counts what follows the first six bytes: a string of 13 bytes gets
            // 00 07.
            b[4] = char((b.size() - 6) >> 8);
            b[5] = char((b.size() - 6) & 0xFF);
            b[6] = t.Request.Frame[6];
            return b;
        }
        if (b.size() < 4)
            return b;
        // The CRC replaces the last two bytes instead of being appended, so the length the
        // mutation produced is kept.
        const quint16 crc = BitwiseCrc(b, 0, b.size() - 2);
        b[b.size() - 2] = char(crc & 0xFF);
        b[b.size() - 1] = char(crc >> 8);
        return b;
    }

private:
    std::mt19937 m_rng;
};

// Judges a verdict from the request and the raw bytes alone. Its ASSERT macros leave only this
// function, so the caller has to ask for a fatal failure afterwards.
void CheckVerdict(const TModbusTransaction &t, const QByteArray &rx, const TModbusResult &r)
{
    ASSERT_LE(int(r.Status), 4);
    // Valid status and a non-error event must go together, in both directions.
    ASSERT_EQ(r.Status == rsValid, r.Event != TModbusEvent::ResponseError &&
                                       r.Event != TModbusEvent::Exception);
    if (r.Status != rsValid)
        return;
    // Every count a data event carries is the request's.
    const QByteArray req = t.RequestPdu();
    // Bytes 4 and 5 of the request hold the count, high byte first: 01,03,00,10,00,02 gives 2. A
    // request too short to have them gives -1, which no size can equal, so a data event for it
    // fails below.
    const int n = req.size() >= 6 ? quint8(req[4]) << 8 | quint8(req[5]) : -1;
    using E = TModbusEvent;
    if (r.Event == E::F03 || r.Event == E::F83 || r.Event == E::FC3) {
        ASSERT_EQ(r.Words.size(), n);
    } else if (r.Event == E::F01) {
        ASSERT_EQ(r.Bits.size(), n);
    } else if (r.Event == E::F28) {
        ASSERT_EQ(r.Text.size(), n);
    }
    const int normal = t.Request.NormalLength;
    if (t.Link == TModbusLink::Tcp) {
        ASSERT_GE(rx.size(), normal);
        // The comparison starts at the first received byte, so a TCP answer with noise in front of
        // its header must not be accepted.
        ASSERT_EQ(rx.left(4), t.Request.Frame.left(4));
        return;
    }
    // Status 0 on a serial line needs a CRC-correct frame of the awaited length somewhere.
    bool found = false;
    // Noise may come before the answer on a serial line, so every offset is tried. A window counts
    // only if it starts with the request's address and has the full awaited length.
    for (qsizetype at = 0; at + normal <= rx.size() && !found; ++at)
        found = rx[at] == t.Request.Frame[0] && CrcWindowAt(rx, at, normal);
    ASSERT_TRUE(found) << rx.toHex(' ').toStdString();
}

}  // namespace

TEST(ModbusRobustness, RandomAndMutatedResponses)
{
    // Transactions are built once and copied for each round, which spares the loop from building
    // the frame again.
    std::vector<TModbusTransaction> prepared;
    for (const Seed &s : kSeeds) {
        TModbusTransaction t(s.link);
        t.ProtocolVersion = s.version;
        t.BuildFrame(s.text);
        ASSERT_GT(t.Request.NormalLength, 0) << s.text;
        // Each seed's own answer is accepted as it stands.
        t.ClearResponse();
        t.ReceiveChunk(QByteArray::fromHex(s.answer));
        ASSERT_EQ(t.ProcessResponse().Status, rsValid) << s.text;
        prepared.push_back(t);
    }

    Mutator m(20240611);
    int accepted = 0;
    for (int i = 0; i < 100000; ++i) {
        const int which = m.Pick(int(prepared.size()));
        TModbusTransaction t = prepared[which];
        t.ClearResponse();
        QByteArray rx = QByteArray::fromHex(kSeeds[which].answer);
        // One to three changes are stacked, so a later one can damage a frame that an earlier one
        // repaired.
        for (int n = 1 + m.Pick(3); n > 0; --n)
            rx = m.Mutate(rx, t);
        // Pieces of 1 to 40 bytes split the answer at arbitrary places, as a real line may. The
        // last piece is simply shorter.
        const int chunk = 1 + m.Pick(40);
        for (qsizetype at = 0; at < rx.size(); at += chunk)
            t.ReceiveChunk(rx.mid(at, chunk));
        const TModbusResult r = t.ProcessResponse();
        CheckVerdict(t, rx, r);
        if (HasFatalFailure())
            return;
        accepted += r.Status == rsValid;
    }
    // The mutations must reach the decoders, not only the frame search.
    EXPECT_GT(accepted, 1000);
}

// Request texts: random, and seed texts with pairs changed, cut, repeated or replaced by noise.
// Whatever the text, the frame is the null frame or exactly the computed request length, with a
// right CRC or a right MBAP length.
TEST(ModbusRobustness, RandomAndMutatedRequestTexts)
{
    const char *texts[] = {
        "01,03,00,10,00,02", "00,10,00,00,00,02,04,00,01,00,02", "01,0F,00,00,00,0A,02,FF,03",
        "01,14,0E,06,00,04,00,01,00,02,06,00,04,00,02,00,03",
        "01,15,0D,06,00,04,00,01,00,03,11,22,33,44,55,66", "01,29,00,00,00,03,ABC",
        "01,91,02,AA,BB", "01,C3,00,00,00,02", "01,C4", "00,15,07,06,00,04,00,01,00,00",
    };
    // Holds hex digits in both cases, but also x, z, a comma and a space, so the noise contains
    // characters that cannot form a pair.
    const char hex[] = "0123456789ABCDEFabcdefxz, 7";
    const int kHexCount = int(std::strlen(hex));
    Mutator m(20240612);
    int valid = 0;
    for (int i = 0; i < 100000; ++i) {
        QString text = QString::fromLatin1(texts[m.Pick(int(std::size(texts)))]);
        switch (m.Pick(5)) {
        case 0: text[m.Pick(int(text.size()))] = QLatin1Char(hex[m.Pick(kHexCount)]); break;
        case 1: text.truncate(m.Pick(int(text.size()) + 1)); break;
        case 2: text += text.mid(m.Pick(int(text.size()))); break;
        case 3:
            text.clear();
            for (int n = m.Pick(40); n > 0; --n)
                text += QLatin1Char(hex[m.Pick(kHexCount)]);
            break;
        default:
            // The inserted pair always has two digits, 10 becoming ",0a", but it may land in the
            // middle of an existing pair and split it.
            text.insert(m.Pick(int(text.size())),
                        QStringLiteral(",%1").arg(m.Pick(256), 2, 16, QLatin1Char('0')));
            break;
        }
        if (text.isEmpty())
            continue;   // repeats the previous frame
        const bool tcp = m.Pick(2);
        // A fresh transaction each round keeps one text's frame from influencing the next.
        TModbusTransaction t(tcp ? TModbusLink::Tcp : TModbusLink::Rtu);
        t.ProtocolVersion = m.Pick(2) ? pvOldFormat : pvGB19582_2008;
        t.BuildFrame(text);
        SCOPED_TRACE(text.toStdString());
        const QByteArray &f = t.Request.Frame;
        ASSERT_GE(t.Request.NormalLength, 0);
        ASSERT_GE(t.Request.ExceptionLength, 0);
        if (f == QByteArray(1, '\0')) {
            ASSERT_EQ(t.Request.RequestLength, 1);
            ASSERT_EQ(t.Request.NormalLength, 0);
            continue;
        }
        ++valid;
        ASSERT_EQ(f.size(), t.Request.RequestLength);
        if (tcp) {
            ASSERT_GE(f.size(), 8);
            // A TCP read request of 12 bytes must carry 6 here, the count after the first six
            // bytes.
            ASSERT_EQ((quint8(f[4]) << 8 | quint8(f[5])), f.size() - 6);
        } else {
            ASSERT_TRUE(CrcWindowAt(f, 0, f.size()));
        }
    }
    EXPECT_GT(valid, 10000);
}
