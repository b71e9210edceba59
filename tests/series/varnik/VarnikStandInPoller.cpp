/*
 * Carries a window's request texts to a Modbus TCP server and brings the replies back.
 * ServePriority or ServeCommand takes one text from the window, Answer splits it into hex bytes
 * and chooses the libmodbus call by function code, and the result or failure goes to the window's
 * handlers. AfterResponse then closes the turn, whatever the outcome. The calls block, so a turn
 * is over when the serving method returns.
 */
#include "VarnikStandInPoller.h"

#include "shell/device/frmDeviceLogic.h"

#include <gtest/gtest.h>
#include <modbus.h>

#include <cerrno>

namespace {

// An index past the end yields an empty text and so 0; the size checks in Answer report a text
// that is too short.
int HexByte(const QStringList &Bytes, int At)
{
    return Bytes.value(At).toInt(nullptr, 16);
}

}  // namespace

StandInPoller::StandInPoller(quint16 Port) : Ctx(modbus_new_tcp("127.0.0.1", Port))
{
    modbus_set_response_timeout(Ctx, 2, 0);
    // A failed connection is only recorded here, so a test checks Connected before it serves
    // requests.
    Connected = modbus_connect(Ctx) == 0;
}

StandInPoller::~StandInPoller()
{
    modbus_close(Ctx);
    modbus_free(Ctx);
}

bool StandInPoller::ServePriority(TFormDeviceLogic &Device)
{
    QString FmtData;
    if (!Device.NextLogQuery(FmtData))
        return false;
    Answer(Device, FmtData);
    return true;
}

bool StandInPoller::ServeCommand(TFormDeviceLogic &Device)
{
    // Testing the queue first tells an empty queue from a window that has commands but gives no
    // text.
    if (Device.CommandQueue.isEmpty())
        return false;
    QString FmtData;
    Device.NextDisplayQuery(FmtData);
    if (FmtData.isEmpty())
        Device.AfterResponse();   // a turn without a request, as the poller's null frame
    else
        Answer(Device, FmtData);
    return true;
}

void StandInPoller::Answer(TFormDeviceLogic &Device, const QString &FmtData)
{
    const QStringList Bytes = FmtData.split(QLatin1Char(','));
    const int Unit = HexByte(Bytes, 0);
    const int Function = HexByte(Bytes, 1);
    // High byte first: "40","48" gives 0x4048.
    const quint16 Start = quint16(HexByte(Bytes, 2) << 8 | HexByte(Bytes, 3));
    const int Count = HexByte(Bytes, 4) << 8 | HexByte(Bytes, 5);
    modbus_set_slave(Ctx, Unit);
    if (Function == 0x03) {
        EXPECT_EQ(Bytes.size(), 6) << FmtData.toStdString();
        ReadRegisters(Device, Unit, Start, Count);
    } else if (Function == 0x02) {
        EXPECT_EQ(Bytes.size(), 6) << FmtData.toStdString();
        ReadInputs(Device, Start, Count);
    } else if (Function == 0x10) {
        // Seven bytes precede the data: unit, function, two each for start and count, and the byte
        // count. Two registers thus make 11.
        EXPECT_EQ(Bytes.size(), 7 + 2 * Count) << FmtData.toStdString();
        EXPECT_EQ(HexByte(Bytes, 6), 2 * Count) << FmtData.toStdString();
        QVector<quint16> Words;
        for (int I = 0; I < Count; ++I)
            Words << quint16(HexByte(Bytes, 7 + 2 * I) << 8 | HexByte(Bytes, 8 + 2 * I));
        WriteRegisters(Device, Unit, Start, Words);
    } else {
        ADD_FAILURE() << "no stand-in for " << FmtData.toStdString();
    }
    Device.AfterResponse();
}

void StandInPoller::ReadRegisters(TFormDeviceLogic &Device, int, quint16 Start, int Count)
{
    QVector<quint16> Words(Count);
    // libmodbus returns the number read or -1, so one comparison covers errors and short replies.
    if (modbus_read_registers(Ctx, Start, Count, Words.data()) != Count)
        return Failed(Device, 0x03);
    Device.HandleReadRegisters(Start, Words);
    if (OnRegisters)
        OnRegisters(Start, Words);
}

void StandInPoller::ReadInputs(TFormDeviceLogic &Device, quint16 Start, int Count)
{
    QVector<quint8> Bits(Count);
    if (modbus_read_input_bits(Ctx, Start, Count, Bits.data()) != Count)
        return Failed(Device, 0x02);
    Device.HandleReadInputs(Start, QVector<bool>(Bits.begin(), Bits.end()));
}

void StandInPoller::WriteRegisters(TFormDeviceLogic &Device, int, quint16 Start,
                                   const QVector<quint16> &Words)
{
    const int Count = int(Words.size());
    if (modbus_write_registers(Ctx, Start, Count, Words.data()) != Count)
        return Failed(Device, 0x10);
    Device.HandleWriteRegisters(Start, quint16(Count));
}

// An exception answer goes to the exception handler; anything else counts as no answer.
void StandInPoller::Failed(TFormDeviceLogic &Device, int FunctionCode)
{
    // libmodbus reports exception n as MODBUS_ENOBASE + n, so exception 2 is handed on as 2. errno
    // must be read before another call can change it.
    if (errno > MODBUS_ENOBASE && errno < MODBUS_ENOBASE + MODBUS_EXCEPTION_MAX)
        Device.HandleExceptionResponse(quint8(FunctionCode), errno - MODBUS_ENOBASE);
    else
        Device.HandleResponseError(true);
}
