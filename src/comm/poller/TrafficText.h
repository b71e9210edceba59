#pragma once

#include <QByteArray>
#include <QString>

// What a traffic panel shows: a prefix ("TXD:  ", "RXD:  ") followed by the bytes of a frame in
// hex, and "..." when the frame had more than the panel takes. The bytes are kept as they came
// and made into text only when the text is asked for (when the panel is painted), so that a
// frame replaced before that costs no formatting. A panel of plain text has the prefix only.
struct TTrafficText
{
    QString Prefix;
    QByteArray Bytes;
    bool More = false;   // bytes were left out: the mark follows them

    // Prefix followed by Data's first Room bytes.
    static TTrafficText Of(const QString &Prefix, const QByteArray &Data, int Room);
    // These bytes followed by Data's first bytes, up to Room bytes in all; unchanged once full.
    TTrafficText With(const QByteArray &Data, int Room) const;
    QString Text() const;

    bool operator==(const TTrafficText &) const = default;
};
