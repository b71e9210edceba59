#pragma once

#include <QByteArray>
#include <QString>
#include <QtEndian>
#include <algorithm>
#include <cstring>

// Little-endian reading and writing of the fields of workbook records and compound files.
namespace BiffBytes {

inline void putU8(QByteArray &out, quint8 v) { out.append(char(v)); }
inline void putU16(QByteArray &out, quint16 v)
{
    const quint16 le = qToLittleEndian(v);
    out.append(reinterpret_cast<const char *>(&le), 2);
}
inline void putU32(QByteArray &out, quint32 v)
{
    const quint32 le = qToLittleEndian(v);
    out.append(reinterpret_cast<const char *>(&le), 4);
}
inline void putF64(QByteArray &out, double v)
{
    quint64 bits;
    std::memcpy(&bits, &v, 8);
    const quint64 le = qToLittleEndian(bits);
    out.append(reinterpret_cast<const char *>(&le), 8);
}
inline void setU16(QByteArray &out, qsizetype at, quint16 v)
{
    qToLittleEndian(v, out.data() + at);
}
inline void setU32(QByteArray &out, qsizetype at, quint32 v)
{
    qToLittleEndian(v, out.data() + at);
}

inline quint16 u16(const char *p) { return qFromLittleEndian<quint16>(p); }
inline quint32 u32(const char *p) { return qFromLittleEndian<quint32>(p); }
inline quint64 u64(const char *p) { return qFromLittleEndian<quint64>(p); }
inline double f64(const char *p)
{
    const quint64 bits = u64(p);
    double v;
    std::memcpy(&v, &bits, 8);
    return v;
}

// Whether a text takes two bytes a character in a record: it has characters beyond Latin-1.
inline bool isWideText(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() > 0xFF; });
}

// Appends a text's characters as a record holds them: one byte each, or two when wide.
inline void putTextChars(QByteArray &out, const QString &text, bool wide)
{
    if (wide)
        out.append(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    else
        out.append(text.toLatin1());
}

// Appends a record header (identifier and data length) and the data.
inline void putRecord(QByteArray &out, quint16 id, const QByteArray &data)
{
    putU16(out, id);
    putU16(out, quint16(data.size()));
    out.append(data);
}

}  // namespace BiffBytes
