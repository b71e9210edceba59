#pragma once

#include "TesmoImages.h"
#include "VarnikLinkFixture.h"

#include "platform/Timer.h"
#include "series/tesmo/TesmoRegistration.h"
#include "series/tesmo/frmTesmoForm.h"
#include "shell/device/frmDevice.h"
#include "shell/device/frmDeviceUI.h"

#include <QTcpSocket>

// Count holding registers of Unit as the simulator holds them now, on a connection of the
// test's own; none when it does not answer.
inline QVector<quint16> UnitRegisters(const MeterSimulator &Sim, int Unit, quint16 Register, int Count)
{
    QTcpSocket Socket;
    Socket.connectToHost(QStringLiteral("127.0.0.1"), Sim.port());
    if (!Socket.waitForConnected(5000))
        return {};
    const char Request[] = {0, 1, 0, 0, 0, 6, char(Unit), 3, char(Register >> 8),
                            char(Register & 0xFF), 0, char(Count)};
    Socket.write(Request, sizeof Request);
    const int Size = 9 + 2 * Count;
    QByteArray Answer;
    while (Answer.size() < Size && Socket.waitForReadyRead(5000))
        Answer += Socket.readAll();
    if (Answer.size() < Size || Answer.at(7) != 3)
        return {};
    QVector<quint16> Words;
    for (int I = 0; I < Count; ++I)
        Words << quint16(quint8(Answer.at(9 + 2 * I)) << 8 | quint8(Answer.at(10 + 2 * I)));
    return Words;
}

// The link fixture (a started connection to the simulator) with the Tesmo family registered.
class TesmoLinkTest : public VarnikLinkTest
{
protected:
    explicit TesmoLinkTest(const TTesmoSimMeter &Meter, TVarnikLinkKind Kind = TVarnikLinkKind::Tcp)
        : VarnikLinkTest(TesmoMeterImage(Meter), Kind)
    {
    }
    explicit TesmoLinkTest(const QString &Image, TVarnikLinkKind Kind = TVarnikLinkKind::Tcp)
        : VarnikLinkTest(Image, Kind)
    {
    }

    void SetUp() override
    {
        VarnikLinkTest::SetUp();
        RegisterTesmoFamily();
    }

    // A saved device of the type on the connection, as the main window restores it.
    TFormTesmoForm *AddTesmo(int DevTypeIndex, quint8 Addr, const QString &Memo)
    {
        return AddDevice<TFormTesmoForm>(DevTypeIndex, Addr, Memo);
    }

    // Two holding registers of unit 5 as the meter holds them now, read on a connection of
    // the test's own; -1 when the meter does not answer.
    qint64 ReadPair(quint16 Register)
    {
        const QVector<quint16> Words = ReadRegisters(Register, 2);
        return Words.size() == 2 ? qint64(Words.at(0)) << 16 | Words.at(1) : -1;
    }

    // Count (1..125) holding registers of unit 5 as the meter holds them now, read the same way;
    // none when the meter does not answer.
    QVector<quint16> ReadRegisters(quint16 Register, int Count)
    {
        return UnitRegisters(Sim, 5, Register, Count);
    }
};
