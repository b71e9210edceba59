// Request text -> frame -> response check -> decode of a 0x03 read of 125 registers, beside
// libmodbus doing the same read. libmodbus keeps its framing and CRC internal, so the fair
// comparison is a round trip through the same pseudo-terminal for both: the "meter" side
// writes the answer, the master frames and writes the request, reads and judges the answer.
#include "comm/protocol/ModbusCrc.h"
#include "comm/protocol/ModbusTransaction.h"

#include <benchmark/benchmark.h>
#include <modbus.h>

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace {

const QString kRequest = QStringLiteral("01,03,00,00,00,7D");

// 01 03 FA, the words 0..124, CRC.
QByteArray Answer125()
{
    QByteArray a("\x01\x03\xFA", 3);
    for (int i = 0; i < 125; ++i)
        a.append(char(i >> 8)).append(char(i & 0xFF));
    const quint16 crc = ModbusCrc16(a, a.size());
    return a.append(char(crc & 0xFF)).append(char(crc >> 8));
}

struct Pty
{
    int meter = -1;   // the pty master: the meter's end
    int line = -1;    // the pty slave: the master's serial line
    char name[64] = {};

    Pty()
    {
        openpty(&meter, &line, name, nullptr, nullptr);
        termios t{};
        tcgetattr(line, &t);
        cfmakeraw(&t);
        tcsetattr(line, TCSANOW, &t);
    }
    ~Pty()
    {
        close(line);
        close(meter);
    }
    void Drain(int fd, int count) const
    {
        char buf[512];
        while (count > 0) {
            const ssize_t n = read(fd, buf, sizeof buf < size_t(count) ? sizeof buf : count);
            if (n <= 0)
                return;
            count -= int(n);
        }
    }
};

void BM_ProtoParseFrameCheck(benchmark::State &state)
{
    const QByteArray answer = Answer125();
    TModbusTransaction t(TModbusLink::Rtu);
    for (auto _ : state) {
        t.BuildFrame(kRequest);
        t.ClearResponse();
        t.ReceiveChunk(answer);
        const TModbusResult r = t.ProcessResponse();
        benchmark::DoNotOptimize(r.Words.constData());
        if (r.Words.size() != 125)
            state.SkipWithError("answer not accepted");
    }
}
BENCHMARK(BM_ProtoParseFrameCheck);

void BM_ProtoPtyRoundTrip(benchmark::State &state)
{
    const QByteArray answer = Answer125();
    Pty pty;
    TModbusTransaction t(TModbusLink::Rtu);
    char buf[512];
    for (auto _ : state) {
        if (write(pty.meter, answer.constData(), size_t(answer.size())) != answer.size())
            state.SkipWithError("meter write failed");
        t.BuildFrame(kRequest);
        t.ClearResponse();
        if (write(pty.line, t.Request.Frame.constData(), size_t(t.Request.Frame.size())) < 0)
            state.SkipWithError("request write failed");
        while (!t.ResponseComplete) {
            const ssize_t n = read(pty.line, buf, sizeof buf);
            if (n <= 0)
                break;
            t.ReceiveChunk(QByteArray(buf, int(n)));
        }
        const TModbusResult r = t.ProcessResponse();
        benchmark::DoNotOptimize(r.Words.constData());
        pty.Drain(pty.meter, int(t.Request.Frame.size()));
        if (r.Words.size() != 125)
            state.SkipWithError("answer not accepted");
    }
}
BENCHMARK(BM_ProtoPtyRoundTrip);

void BM_LibmodbusPtyRoundTrip(benchmark::State &state)
{
    const QByteArray answer = Answer125();
    Pty pty;
    modbus_t *ctx = modbus_new_rtu(pty.name, 19200, 'N', 8, 1);
    if (!ctx || modbus_connect(ctx) != 0) {
        state.SkipWithError("libmodbus cannot open the pty");
        if (ctx)
            modbus_free(ctx);
        return;
    }
    modbus_set_slave(ctx, 1);
    uint16_t dest[125];
    for (auto _ : state) {
        if (write(pty.meter, answer.constData(), size_t(answer.size())) != answer.size())
            state.SkipWithError("meter write failed");
        const int n = modbus_read_registers(ctx, 0, 125, dest);
        benchmark::DoNotOptimize(dest);
        pty.Drain(pty.meter, 8);
        if (n != 125)
            state.SkipWithError("libmodbus refused the answer");
    }
    modbus_close(ctx);
    modbus_free(ctx);
}
BENCHMARK(BM_LibmodbusPtyRoundTrip);

}  // namespace

BENCHMARK_MAIN();
