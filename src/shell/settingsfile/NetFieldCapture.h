#pragma once

#include <QVector>

#include <span>

class TRegisterEncoder;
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

// Writes the same fields: encodes each field into Encoder's words from register Base (a flag as
// 1 or 0, an address as two words, a decimal text or an integer as one word, a text as its
// words), honouring Encoder.Wanted.
void EncodeNetFields(TRegisterEncoder &Encoder, std::span<const TNetField> Fields, int Base);

// One switch of a mail-contents word: its bit (15 the most significant) and its image key.
struct TNetMailBit
{
    int Bit;
    const char *Key;
};

// The switches of Bits from a contents word into the image, and the word from the image.
void StoreNetMailBits(TSettingsImage &Image, std::span<const TNetMailBit> Bits, quint16 Contents);
quint16 NetMailWord(const TSettingsImage &Image, std::span<const TNetMailBit> Bits);
