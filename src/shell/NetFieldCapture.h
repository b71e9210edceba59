#pragma once

#include <QVector>

#include <span>

class TSettingsImage;

// How a network-module field's words become its image value.
enum class TNetFieldKind { Flag, Address, Decimal, Integer, Text };

// A field of a network-module block: the image key, the first word and the words it takes.
struct TNetField
{
    const char *Key;
    int Word;
    int Count;
    TNetFieldKind Kind;
};

// Stores each field of a block's words into the image under its key.
void StoreNetFields(TSettingsImage &Image, std::span<const TNetField> Fields,
                    const QVector<quint16> &Words);
