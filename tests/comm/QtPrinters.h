#pragma once

#include <QByteArray>
#include <QString>
#include <ostream>

// Readable gtest failure output for Qt texts and bytes.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

inline void PrintTo(const QByteArray &b, std::ostream *os)
{
    *os << b.toHex(' ').toStdString();
}
