#pragma once

#include "comm/protocol/ModbusDecode.h"

#include <QByteArray>

#include <ostream>

// Readable failure messages for the response enums.
inline void PrintTo(TResponseStatus status, std::ostream *os)
{
    *os << "status " << int(status);
}

inline void PrintTo(TModbusEvent event, std::ostream *os)
{
    *os << "event " << int(event);
}

// A frame written as hex digits, spaces allowed: "01 03 00 00".
inline QByteArray Hex(const char *text)
{
    return QByteArray::fromHex(text);
}
