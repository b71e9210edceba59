/*
 * Runs a simulated Modbus meter against a real libmodbus master over TCP and RTU, and checks both
 * decoded values and raw bytes. The fixture parses a text image into a simulator, starts it on the
 * link given by the test parameter, and then connects a master to the port the simulator reports,
 * so the start has to come before the connection. Tests drive the master, change the simulator
 * through control texts and fault texts, and compare what comes back with its request log. Two
 * tests at the end stand outside the fixture: one for images that do not parse, one for serial
 * broadcast.
 */
#include "MeterSimulator.h"

#include <QDeadlineTimer>
#include <gtest/gtest.h>
#include <modbus.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// The link decides the framing of every literal frame below: TCP puts a seven-byte header before
// the function code and has no checksum, RTU starts with the unit byte and ends in a two-byte CRC.
enum class Link { Tcp, Rtu };

// Unit 5 holds registers 0x1000 to 0x1003, so 0x1004 is the first address the refusal tests can
// use. Units 5 and 6 both have 0x1000, with 1 and 9 in it, which shows which unit answered.
const QString kImage = QStringLiteral(
    "# two meters on one line\n"
    "unit 5\n"
    "hr 0x1000 = 1 2 3 0x00FF   # trailing comment\n"
    "hr 0x2000 = float:230.5 long:70000 0*2\n"
    "ir 0 = 10 20\n"
    "coil 10 = 1 0 1\n"
    "di 0 = 1 1\n"
    "unit 6\n"
    "hr 0x1000 = 9\n");

// A libmodbus master on the other end of the simulator's line.
class Master
{
public:
    // Starts out addressing unit 5. The time-out is passed on as microseconds, 500 becoming
    // 500000, and libmodbus refuses a microsecond part above 999999, so timeoutMs has to stay
    // below 1000.
    Master(MeterSimulator &sim, Link link, int timeoutMs = 500)
    {
        ctx = link == Link::Tcp
                  ? modbus_new_tcp("127.0.0.1", sim.port())
                  : modbus_new_rtu(sim.masterPort().toLocal8Bit().constData(), 19200, 'N', 8, 1);
        modbus_set_slave(ctx, 5);
        modbus_set_response_timeout(ctx, 0, uint32_t(timeoutMs) * 1000);
        // Kept as a flag because a fatal GoogleTest assertion cannot be used in a constructor; the
        // owner asserts on it right after construction, while errno still tells the cause.
        connected = modbus_connect(ctx) == 0;
    }
    ~Master()
    {
        // Close comes first: modbus_free releases the context without closing its connection.
        modbus_close(ctx);
        modbus_free(ctx);
    }
    // Returns the registers, or an empty vector on failure, so a refused read never compares equal
    // to expected values. The reason stays in result and error for the caller.
    std::vector<uint16_t> read(int address, int count)
    {
        // The filler makes a register that the call left unwritten stand out in a failed
        // comparison.
        std::vector<uint16_t> words(size_t(count), 0xDEAD);
        result = modbus_read_registers(ctx, address, count, words.data());
        // Saved at once, before any later library call can change errno. A success does not reset
        // errno, so the value means something only when result is negative.
        error = errno;
        return result < 0 ? std::vector<uint16_t>() : words;
    }
    // Sends literal bytes and collects what comes back until `expected` bytes or a deadline.
    std::vector<uint8_t> exchange(const std::vector<uint8_t> &request, size_t expected)
    {
        // Uses the socket or serial descriptor directly, so libmodbus neither frames the request
        // nor checks the answer: the caller supplies the header or CRC and gets the faulty bytes
        // as they came.
        const int fd = modbus_get_socket(ctx);
        EXPECT_EQ(::write(fd, request.data(), request.size()), ssize_t(request.size()));
        std::vector<uint8_t> reply;
        // One deadline covers the whole answer. Each poll gets just the time that remains, so an
        // answer arriving in small pieces cannot stretch the wait beyond two seconds.
        const QDeadlineTimer deadline(2000);
        while (reply.size() < expected && !deadline.hasExpired()) {
            pollfd p{fd, POLLIN, 0};
            // Zero is the time-out and a negative value an error; both end the loop with the bytes
            // collected so far.
            if (::poll(&p, 1, int(deadline.remainingTime())) <= 0)
                break;
            uint8_t chunk[256];
            const ssize_t n = ::read(fd, chunk, sizeof chunk);
            if (n <= 0)
                break;
            // May go past the expected size when extra bytes arrive in the same chunk; they are
            // kept, so the comparison in the test fails on them.
            reply.insert(reply.end(), chunk, chunk + n);
        }
        return reply;
    }

    // Owned: the destructor closes and frees it, so a Master must not be copied.
    modbus_t *ctx;
    bool connected = false;
    int result = 0;
    int error = 0;
};

class SimulatorWire : public ::testing::TestWithParam<Link>
{
protected:
    void SetUp() override { startWith(kImage); }
    // Replaces both ends of the line, and may be called again inside a test for another image or
    // time-out. A failed ASSERT leaves just this function; when it comes from SetUp, GoogleTest
    // skips the test body.
    void startWith(const QString &image, int timeoutMs = 500)
    {
        // The old master goes first, so that its connection is closed before its simulator is
        // destroyed by the next line.
        master.reset();
        sim = std::make_unique<MeterSimulator>(image);
        const bool started = GetParam() == Link::Tcp ? sim->startTcp() : sim->startRtu();
        ASSERT_TRUE(started) << sim->errorText().toStdString();
        master = std::make_unique<Master>(*sim, GetParam(), timeoutMs);
        ASSERT_TRUE(master->connected) << modbus_strerror(errno);
    }
    bool tcp() const { return GetParam() == Link::Tcp; }

    // Declared before master, so it is destroyed after it and the master closes its end while the
    // simulator still exists.
    std::unique_ptr<MeterSimulator> sim;
    std::unique_ptr<Master> master;
};

}  // namespace

TEST_P(SimulatorWire, AnswersFromTheImageAndLogsTheRequest)
{
    EXPECT_EQ(master->read(0x1000, 4), (std::vector<uint16_t>{1, 2, 3, 0x00FF}));
    // Two-register values travel high word first: 230.5 is the float 0x43668000, and 70000 is
    // 0x00011170.
    EXPECT_EQ(master->read(0x2000, 4), (std::vector<uint16_t>{0x4366, 0x8000, 0x0001, 0x1170}));
    uint16_t ir[2] = {};
    EXPECT_EQ(modbus_read_input_registers(master->ctx, 0, 2, ir), 2);
    EXPECT_EQ(std::vector<uint16_t>(ir, ir + 2), (std::vector<uint16_t>{10, 20}));
    uint8_t bits[3] = {};
    EXPECT_EQ(modbus_read_bits(master->ctx, 10, 3, bits), 3);
    EXPECT_EQ(std::vector<uint8_t>(bits, bits + 3), (std::vector<uint8_t>{1, 0, 1}));
    EXPECT_EQ(modbus_read_input_bits(master->ctx, 0, 2, bits), 2);
    EXPECT_EQ(std::vector<uint8_t>(bits, bits + 2), (std::vector<uint8_t>{1, 1}));
    modbus_set_slave(master->ctx, 6);
    EXPECT_EQ(master->read(0x1000, 1), (std::vector<uint16_t>{9}));

    const QStringList log = sim->requests();
    // Six requests: two register reads, input registers, coils, discrete inputs, and the read from
    // unit 6.
    ASSERT_EQ(log.size(), 6);
    // Both forms carry unit 05, function 03, address 10 00 and count 00 04. TCP puts transaction
    // 1, protocol 0 and length 6 before them, RTU adds the CRC. Transaction 1 relies on the fresh
    // connection made in SetUp.
    EXPECT_EQ(log.first(), tcp() ? "00 01 00 00 00 06 05 03 10 00 00 04"
                                 : "05 03 10 00 00 04 41 4D");
}

TEST_P(SimulatorWire, WritesChangeTheImage)
{
    EXPECT_EQ(modbus_write_register(master->ctx, 0x1001, 0xBEEF), 1);
    const uint16_t block[2] = {0x1111, 0x2222};
    EXPECT_EQ(modbus_write_registers(master->ctx, 0x1002, 2, block), 2);
    EXPECT_EQ(master->read(0x1000, 4), (std::vector<uint16_t>{1, 0xBEEF, 0x1111, 0x2222}));
    // The coils start as 1 0 1. Setting coil 11 gives 1 1 1, then clearing 10 and 11 leaves 0 0 1,
    // so coil 12 shows that the block write stopped at its count.
    EXPECT_EQ(modbus_write_bit(master->ctx, 11, 1), 1);
    const uint8_t coils[2] = {0, 0};
    EXPECT_EQ(modbus_write_bits(master->ctx, 10, 2, coils), 2);
    uint8_t bits[3] = {};
    EXPECT_EQ(modbus_read_bits(master->ctx, 10, 3, bits), 3);
    EXPECT_EQ(std::vector<uint8_t>(bits, bits + 3), (std::vector<uint8_t>{0, 0, 1}));
    // A write outside the image changes nothing and is refused.
    EXPECT_EQ(modbus_write_register(master->ctx, 0x1004, 1), -1);
    // libmodbus turns exception 2, illegal data address, into this errno value.
    EXPECT_EQ(errno, EMBXILADD);
}

// Functions 0x6A and 0xB0 take the layout of function 16: address, register count, byte count,
// data. The answer repeats the address and count. They go through exchange() as literal frames.
TEST_P(SimulatorWire, PrivateBlockWritesAreAnsweredLikeFunction16)
{
    using B = std::vector<uint8_t>;
    if (tcp()) {
        // The length 0x0B counts what follows it: unit, function, two address bytes, two count
        // bytes, the byte count and four data bytes. The twelve-byte answer keeps transaction 7.
        EXPECT_EQ(master->exchange({0x00, 0x07, 0x00, 0x00, 0x00, 0x0B, 0x05, 0x6A, 0x10, 0x00,
                                    0x00, 0x02, 0x04, 0x00, 0x0A, 0x00, 0x0B}, 12),
                  (B{0x00, 0x07, 0x00, 0x00, 0x00, 0x06, 0x05, 0x6A, 0x10, 0x00, 0x00, 0x02}));
        EXPECT_EQ(master->exchange({0x00, 0x08, 0x00, 0x00, 0x00, 0x09, 0x05, 0xB0, 0x10, 0x02,
                                    0x00, 0x01, 0x02, 0x12, 0x34}, 12),
                  (B{0x00, 0x08, 0x00, 0x00, 0x00, 0x06, 0x05, 0xB0, 0x10, 0x02, 0x00, 0x01}));
    } else {
        EXPECT_EQ(master->exchange({0x05, 0x6A, 0x10, 0x00, 0x00, 0x02, 0x04, 0x00, 0x0A, 0x00,
                                    0x0B, 0x68, 0x91}, 8),
                  (B{0x05, 0x6A, 0x10, 0x00, 0x00, 0x02, 0x9D, 0x46}));
        EXPECT_EQ(master->exchange({0x05, 0xB0, 0x10, 0x02, 0x00, 0x01, 0x02, 0x12, 0x34, 0x83,
                                    0xBC}, 8),
                  (B{0x05, 0xB0, 0x10, 0x02, 0x00, 0x01, 0x25, 0x54}));
    }
    // The first write filled 0x1000 and 0x1001, the second 0x1002, so one read shows both.
    EXPECT_EQ(master->read(0x1000, 3), (std::vector<uint16_t>{0x000A, 0x000B, 0x1234}));
}

TEST_P(SimulatorWire, UnknownUnitsStaySilentAndUnknownAddressesAreRefused)
{
    master->read(0x1004, 1);
    EXPECT_EQ(master->result, -1);
    EXPECT_EQ(master->error, EMBXILADD);
    // The image has no unit 9, so the request meets silence and the master times out instead of
    // getting an exception.
    modbus_set_slave(master->ctx, 9);
    master->read(0x1000, 1);
    EXPECT_EQ(master->result, -1);
    EXPECT_EQ(master->error, ETIMEDOUT);
    // The unanswered request is logged as well.
    EXPECT_EQ(sim->requests().size(), 2);
}

TEST_P(SimulatorWire, ControlEditsTheImageWhileRunning)
{
    EXPECT_EQ(master->read(0x1000, 1), (std::vector<uint16_t>{1}));
    // A control text uses the syntax of the image. It overwrites the existing 0x1000 and adds
    // 0x3000, which the image did not hold.
    sim->control(QStringLiteral("unit 5\nhr 0x1000 = 7\nhr 0x3000 = 8"));
    EXPECT_EQ(master->read(0x1000, 1), (std::vector<uint16_t>{7}));
    EXPECT_EQ(master->read(0x3000, 1), (std::vector<uint16_t>{8}));
    sim->clearRequests();
    EXPECT_TRUE(sim->requests().isEmpty());
}

// Readings that change at every read, as a real meter's do, each within its spread.
TEST_P(SimulatorWire, VariedValuesAreDrawnAnewAtEveryRead)
{
    // The value after "~" is the spread and "*2" repeats the item: two floats of two registers and
    // one plain register fill 0x3000 to 0x3004. A spread of 0 gives exactly 7.
    sim->control(QStringLiteral("unit 5\nvary hr 0x3000 = float:230~3*2 100~5\nvary ir 4 = 7~0"));
    // Joins the high and low word and copies the bits into a float; memcpy avoids reading an
    // integer through a float pointer.
    const auto floatAt = [](const std::vector<uint16_t> &w, size_t i) {
        const uint32_t bits = uint32_t(w.at(i)) << 16 | w.at(i + 1);
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return f;
    };
    std::vector<std::vector<uint16_t>> reads;
    for (int n = 0; n < 4; ++n) {
        reads.push_back(master->read(0x3000, 5));
        ASSERT_EQ(reads.back().size(), 5u);
        // The floats start at words 0 and 2; word 4 is the plain register, 100 give or take 5.
        for (size_t i : {size_t(0), size_t(2)}) {
            EXPECT_GE(floatAt(reads.back(), i), 227.0f);
            EXPECT_LE(floatAt(reads.back(), i), 233.0f);
        }
        EXPECT_GE(reads.back().at(4), 95);
        EXPECT_LE(reads.back().at(4), 105);
    }
    // Whole reads are compared, so one value that happens to be drawn twice does not fail the
    // test.
    EXPECT_NE(reads.at(0), reads.at(1));
    EXPECT_NE(reads.at(1), reads.at(2));
    uint16_t ir[1] = {};
    EXPECT_EQ(modbus_read_input_registers(master->ctx, 4, 1, ir), 1);
    EXPECT_EQ(ir[0], 7);
    // A register beside the varied ones is still outside the image.
    EXPECT_TRUE(master->read(0x3005, 1).empty());
}

TEST_P(SimulatorWire, FaultsCountDownAndKeepToTheirUnit)
{
    // Unit 6 is read first to show that its request neither meets the fault nor uses up one of the
    // two counts.
    sim->setFault(QStringLiteral("exception 6 times 2 unit 5"));
    modbus_set_slave(master->ctx, 6);
    EXPECT_EQ(master->read(0x1000, 1), (std::vector<uint16_t>{9}));
    modbus_set_slave(master->ctx, 5);
    for (int i = 0; i < 2; ++i) {
        master->read(0x1000, 1);
        EXPECT_EQ(master->error, EMBXSBUSY);
    }
    EXPECT_EQ(master->read(0x1000, 1), (std::vector<uint16_t>{1}));
    // Without "times" the fault does not run out; it lasts until clearFault().
    sim->setFault(QStringLiteral("exception 4"));
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(master->read(0x1000, 1).empty());
    sim->clearFault();
    EXPECT_EQ(master->read(0x1000, 1), (std::vector<uint16_t>{1}));
}

// A silent meter is off the line: it neither answers nor carries a write out. Held back by
// "after-writes", it answers that many writes (and the reads before them) and then falls silent.
TEST_P(SimulatorWire, ASilentMeterNeitherAnswersNorWritesAndFallsSilentAfterItsWrites)
{
    // The read does not count against "after-writes 1". The first write is answered and the second
    // is not; reading back 7 and not 8 proves that the second was never carried out.
    sim->setFault(QStringLiteral("silent after-writes 1 unit 5"));
    modbus_set_slave(master->ctx, 5);
    EXPECT_EQ(master->read(0x1000, 1), (std::vector<uint16_t>{1}));
    const uint16_t first[1] = {7};
    EXPECT_EQ(modbus_write_registers(master->ctx, 0x1000, 1, first), 1);
    const uint16_t second[1] = {8};
    EXPECT_EQ(modbus_write_registers(master->ctx, 0x1000, 1, second), -1);
    sim->clearFault();
    // The master's link after its time-out: a first read may meet what is left of it.
    modbus_flush(master->ctx);
    std::vector<uint16_t> after = master->read(0x1000, 1);
    if (after.empty())
        after = master->read(0x1000, 1);
    EXPECT_EQ(after, (std::vector<uint16_t>{7}));
}

TEST_P(SimulatorWire, EachFaultBreaksTheAnswerItsOwnWay)
{
    // The two flags tell on which links the fault shows as the given errno value.
    struct Case
    {
        const char *fault;
        bool tcp, rtu;
        int error;
    };
    const Case cases[] = {
        {"exception 4", true, true, EMBXSFAIL},
        {"delay 1500", true, true, ETIMEDOUT},
        {"wrong-unit", false, true, EMBBADSLAVE},   // libmodbus ignores the unit over TCP
        {"wrong-unit 1", false, true, EMBBADSLAVE},
        {"bad-crc", false, true, EMBBADCRC},
        {"short", true, true, ETIMEDOUT},      // the rest of the answer never comes
        {"short 5", true, true, ETIMEDOUT},
        {"close", true, false, ECONNRESET},
    };
    for (const Case &c : cases) {
        if (!(tcp() ? c.tcp : c.rtu))
            continue;
        SCOPED_TRACE(c.fault);
        // A new pair for each case keeps a closed connection or late bytes out of the next one,
        // and lets the log be checked for one request. The 300 ms time-out is also well below the
        // 1500 ms delay.
        startWith(kImage, 300);
        sim->setFault(QString::fromLatin1(c.fault));
        master->read(0x1000, 2);
        EXPECT_EQ(master->result, -1);
        EXPECT_EQ(master->error, c.error) << modbus_strerror(master->error);
        EXPECT_EQ(sim->requests().size(), 1);
    }
}

TEST_P(SimulatorWire, FaultyAnswersByteForByte)
{
    using B = std::vector<uint8_t>;
    struct Case
    {
        const char *fault;
        B tcp, rtu;   // empty: not on this link
    };
    // The full answer is unit 5, function 3, byte count 2 and value 1. "short" drops the last
    // three bytes, but the TCP length still says 5. "bad-crc" inverts both CRC bytes, 88 44 to 77
    // BB. "wrong-unit" and "mismatch" change one byte and carry a CRC that fits the changed frame,
    // so the CRC does not give them away.
    const Case cases[] = {
        {"none", {0, 1, 0, 0, 0, 5, 0x05, 0x03, 0x02, 0x00, 0x01},
         {0x05, 0x03, 0x02, 0x00, 0x01, 0x88, 0x44}},
        {"exception 2", {0, 1, 0, 0, 0, 3, 0x05, 0x83, 0x02}, {0x05, 0x83, 0x02, 0x81, 0x30}},
        {"wrong-unit", {0, 1, 0, 0, 0, 5, 0x06, 0x03, 0x02, 0x00, 0x01},
         {0x06, 0x03, 0x02, 0x00, 0x01, 0xCC, 0x44}},
        {"bad-crc", {}, {0x05, 0x03, 0x02, 0x00, 0x01, 0x77, 0xBB}},
        {"short", {0, 1, 0, 0, 0, 5, 0x05, 0x03}, {0x05, 0x03, 0x02, 0x00}},
        {"delay 200", {0, 1, 0, 0, 0, 5, 0x05, 0x03, 0x02, 0x00, 0x01},   // late but whole
         {0x05, 0x03, 0x02, 0x00, 0x01, 0x88, 0x44}},
        {"mismatch", {0, 1, 0, 0, 0, 5, 0x05, 0x03, 0x03, 0x00, 0x01},
         {0x05, 0x03, 0x03, 0x00, 0x01, 0xD9, 0x84}},
    };
    const B request = tcp() ? B{0, 1, 0, 0, 0, 6, 0x05, 0x03, 0x10, 0x00, 0x00, 0x01}
                            : B{0x05, 0x03, 0x10, 0x00, 0x00, 0x01, 0x81, 0x4E};
    for (const Case &c : cases) {
        const B &expected = tcp() ? c.tcp : c.rtu;
        if (expected.empty())
            continue;
        SCOPED_TRACE(c.fault);
        // One count is used up by the exchange below, so the fault does not outlast its case.
        sim->setFault(QString::fromLatin1(c.fault) + QStringLiteral(" times 1"));
        EXPECT_EQ(master->exchange(request, expected.size()), expected);
    }
}

// The log read by record number: the window write places the start and the records per read,
// each read answers from there and moves on; the switches answer 255, 253 and 254.
TEST_P(SimulatorWire, NumberedLogAnswersWindowByWindow)
{
    startWith(QStringLiteral("unit 5\nnumbered log 0x0600 first 11\n"
                             "numbered = 0x1805 0x0607 0x0B00 1\nnumbered = 0x1805 0x0607 0x0C00 2\n"
                             "numbered = 0x1805 0x0607 0x0D00 3\nnumbered skip 13\n"));
    // The third word is the starting record number and the high byte of the fourth is the number
    // of records per read, here 2.
    const uint16_t place[4] = {0, 0, 11, 2 << 8};
    ASSERT_EQ(modbus_write_registers(master->ctx, 0x0600, 4, place), 4);
    std::vector<uint16_t> words = master->read(0x0600, 124);
    ASSERT_EQ(words.size(), 124u);
    // Four words repeat the window, with 2 in the low byte of the fourth, and records 11 and 12
    // follow with four words each.
    EXPECT_EQ(std::vector<uint16_t>(words.begin(), words.begin() + 12),
              (std::vector<uint16_t>{0, 0, 11, 0x0202, 0x1805, 0x0607, 0x0B00, 1, 0x1805, 0x0607, 0x0C00, 2}));
    words = master->read(0x0600, 124);   // moved on to 13, which is skipped
    // The start has moved by two records, 11 to 13. The low byte 0xFF is the 255 that marks a
    // skipped record, and no record data follows.
    EXPECT_EQ(std::vector<uint16_t>(words.begin(), words.begin() + 5),
              (std::vector<uint16_t>{0, 0, 13, 0x02FF, 0}));
    words = master->read(0x0600, 124);   // the skip stays until the window is placed again
    EXPECT_EQ(words.at(3), 0x02FF);
    // Record 10 lies before the first one, 11, which answers 253 (0xFD).
    const uint16_t before[4] = {0, 0, 10, 2 << 8};
    ASSERT_EQ(modbus_write_registers(master->ctx, 0x0600, 4, before), 4);
    EXPECT_EQ(master->read(0x0600, 124).at(3), 0x02FD);
    sim->control(QStringLiteral("unit 5\nnumbered status 254"));
    EXPECT_EQ(master->read(0x0600, 124).at(3), 0x02FE);
}

// Runs every SimulatorWire test once per link; the suffix tells in a test's name which link
// failed.
INSTANTIATE_TEST_SUITE_P(Links, SimulatorWire, ::testing::Values(Link::Tcp, Link::Rtu),
                         [](const auto &info) {
                             return info.param == Link::Tcp ? "Tcp" : "Rtu";
                         });

TEST(MeterSimulator, BadImageFailsToStartWithItsReason)
{
    for (const char *Bad : {"unit 5\nhr 0x1000 = 1 two 3\n", "unit 5\nvary hr 0x1000 = 230\n",
                            "unit 5\nvary coil 0 = 1~1\n", "unit 5\nvary hr 0xFFFF = float:1~1\n"}) {
        MeterSimulator sim{QString::fromLatin1(Bad)};
        EXPECT_FALSE(sim.startTcp()) << Bad;
        EXPECT_TRUE(sim.errorText().contains(QStringLiteral("line 2"))) << sim.errorText().toStdString();
    }
}

// Broadcast is a serial-line matter.
TEST(MeterSimulator, BroadcastWritesReachEveryUnitWithoutAnswer)
{
    MeterSimulator sim(kImage);
    ASSERT_TRUE(sim.startRtu()) << sim.errorText().toStdString();
    Master master(sim, Link::Rtu);
    ASSERT_TRUE(master.connected);
    // Unit 0 is the Modbus broadcast address. libmodbus still waits for an answer here, so the
    // write reports a time-out although it took effect.
    modbus_set_slave(master.ctx, 0);
    EXPECT_EQ(modbus_write_register(master.ctx, 0x1000, 42), -1);
    EXPECT_EQ(errno, ETIMEDOUT);   // nobody answers
    modbus_set_slave(master.ctx, 6);
    // Units 6 and 5 held 9 and 1 before, so 42 in both shows that the one write reached them.
    EXPECT_EQ(master.read(0x1000, 1), (std::vector<uint16_t>{42}));
    modbus_set_slave(master.ctx, 5);
    EXPECT_EQ(master.read(0x1000, 1), (std::vector<uint16_t>{42}));
}
