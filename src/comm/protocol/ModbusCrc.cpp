#include "comm/protocol/ModbusCrc.h"

#include <array>

namespace {

// The usual pair of byte tables: the high-order and low-order byte of the CRC of each index.
struct TCrcTables
{
    std::array<quint8, 256> Hi{};
    std::array<quint8, 256> Lo{};
};

constexpr TCrcTables MakeTables()
{
    TCrcTables t;
    for (unsigned i = 0; i < 256; ++i) {
        unsigned crc = i;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1u) ? (crc >> 1) ^ 0xA001u : crc >> 1;
        t.Hi[i] = quint8(crc >> 8);
        t.Lo[i] = quint8(crc & 0xFFu);
    }
    return t;
}

constexpr TCrcTables kTables = MakeTables();

}  // namespace

quint16 ModbusCrc16(const char *Data, qsizetype Count)
{
    quint8 lo = 0xFF;   // running low byte
    quint8 hi = 0xFF;   // running high byte
    for (qsizetype i = 0; i < Count; ++i) {
        const quint8 index = lo ^ quint8(Data[i]);
        lo = hi ^ kTables.Lo[index];
        hi = kTables.Hi[index];
    }
    return quint16(hi << 8 | lo);
}
