/*
 * Moves network-module settings between register words and the settings image, driven by tables of
 * fields. StoreNetFields and EncodeNetFields interpret the same table in opposite directions, so a
 * new kind needs a case in both. The mail functions do likewise for single bits of one word.
 */
#include "shell/settingsfile/NetFieldCapture.h"

#include "shell/settingsfile/MeterTextHelpers.h"
#include "shell/settingsfile/RegisterEncoder.h"
#include "shell/settingsfile/SettingsImage.h"

void StoreNetFields(TSettingsImage &Image, std::span<const TNetField> Fields,
                    const QVector<quint16> &Words)
{
    using K = TNetFieldKind;
    for (const TNetField &F : Fields) {
        const QString Key = QLatin1String(F.Key);
        // Word counts from the start of the block, and Words must reach every field listed; an
        // address also needs the word after it.
        const quint16 First = Words.at(F.Word);
        switch (F.Kind) {
        // Only the code 1 reads as on; every other value is stored as false.
        case K::Flag: Image.SetBool(Key, First == 1); break;
        case K::Address:
            Image.SetStr(Key, TMeterTextHelpers::IPAddressText(First, Words.at(F.Word + 1)));
            break;
        case K::Decimal: Image.SetStr(Key, QString::number(First)); break;
        case K::Integer: Image.SetInt(Key, First); break;
        case K::Text:
            Image.SetStr(Key, TMeterTextHelpers::RegisterText(Words, F.Word, F.Count));
            break;
        }
    }
}

void EncodeNetFields(TRegisterEncoder &Encoder, std::span<const TNetField> Fields, int Base)
{
    using K = TNetFieldKind;
    using E = TRegisterEncoding;
    for (const TNetField &F : Fields) {
        // Base turns the block offset into a register number. Zero is a placeholder that each kind
        // below replaces.
        TRegisterRow Row = {quint16(Base + F.Word), F.Key, E::Zero};
        switch (F.Kind) {
        case K::Flag: Row.Encoding = E::Flag; break;
        case K::Address: Row.Encoding = E::Address; break;
        case K::Decimal: Row.Encoding = E::Number; break;
        case K::Integer: Row.Encoding = E::Integer; break;
        case K::Text:
            Row.Encoding = E::Text;
            Row.Arg = F.Count;
            break;
        }
        Encoder.Encode(&Row, 1);
    }
}

void StoreNetMailBits(TSettingsImage &Image, std::span<const TNetMailBit> Bits, quint16 Contents)
{
    for (const TNetMailBit &B : Bits)
        Image.SetBool(QString::fromLatin1(B.Key), (Contents >> B.Bit) & 1);
}

// Bits without a table entry come out as 0; switches on at bits 0 and 3 give 0x0009.
quint16 NetMailWord(const TSettingsImage &Image, std::span<const TNetMailBit> Bits)
{
    quint16 Word = 0;
    for (const TNetMailBit &B : Bits)
        if (Image.Bool(QString::fromLatin1(B.Key)))
            Word |= quint16(1u << B.Bit);
    return Word;
}
