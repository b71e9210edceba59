#pragma once

#include <QString>

#include <ostream>

// Readable failure messages for texts.
inline void PrintTo(const QString &Text, std::ostream *os)
{
    *os << '"' << Text.toStdString() << '"';
}
