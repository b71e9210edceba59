#pragma once

#include "DecimalLocaleTest.h"
#include "comm/protocol/glbMain.h"

#include <QLocale>
#include <QString>
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <utility>

// Readable failure messages for texts.
inline void PrintTo(const QString &Text, std::ostream *os)
{
    *os << '"' << Text.toStdString() << '"';
}

// The two registers of a single float, high word first.
inline std::pair<quint16, quint16> PyrelFloatWords(float Value)
{
    quint32 Bits;
    std::memcpy(&Bits, &Value, sizeof(Bits));
    return {quint16(Bits >> 16), quint16(Bits & 0xFFFF)};
}

