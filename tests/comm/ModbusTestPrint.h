#pragma once

#include "comm/ModbusDecode.h"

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
