#pragma once

#include <QByteArray>
#include <QtGlobal>

// CRC-16/MODBUS (reflected polynomial 0xA001, initial 0xFFFF, no final XOR) of Count bytes.
// On the wire the low byte of the value goes first.
quint16 ModbusCrc16(const char *Data, qsizetype Count);

inline quint16 ModbusCrc16(const QByteArray &Data, qsizetype Count)
{
    return ModbusCrc16(Data.constData(), qMin(Count, Data.size()));
}
