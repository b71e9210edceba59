/*
 * Copies a block of register words into a settings image, driven by a table: each row gives the
 * key, the first word and the kind that picks the conversion.
 */
#include "shell/NetFieldCapture.h"

#include "shell/MeterTextHelpers.h"
#include "shell/SettingsImage.h"

void StoreNetFields(TSettingsImage &Image, std::span<const TNetField> Fields,
                    const QVector<quint16> &Words)
{
    using K = TNetFieldKind;
    for (const TNetField &F : Fields) {
        const QString Key = QLatin1String(F.Key);
        const quint16 First = Words.at(F.Word);
        switch (F.Kind) {
        // Only 1 is true; a word of 2 gives false.
        case K::Flag: Image.SetBool(Key, First == 1); break;
        // Takes two words whatever Count says, so Word + 1 must lie within the block.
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
