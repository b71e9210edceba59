/*
 * Names the Kelvon lines and finds the line an identification text belongs to.
 */
#include "series/kelvon/KelvonTypes.h"

#include "shell/settingsfile/MeterIdentification.h"

QString KelvonModelName(int Model)
{
    switch (Model) {
    case kmA: return QStringLiteral("Kelvon A");
    case kmB: return QStringLiteral("Kelvon B");
    default: return QString();
    }
}

TKelvonModel KelvonModelOfIdent(const QString &IdentText)
{
    const QString Code = TMeterIdentification::ModelCode(IdentText);
    if (Code == QLatin1String("GA") || Code == QLatin1String("GB") || Code == QLatin1String("GC"))
        return kmA;
    // A text under four characters leaves a null QChar, which sorts below '1', so "HF" alone gives
    // kmUnknown.
    const QChar Variant = IdentText.size() >= 4 ? IdentText.at(3) : QChar();
    if (Code == QLatin1String("HF") && Variant >= QLatin1Char('1') && Variant <= QLatin1Char('3'))
        return kmB;
    return kmUnknown;
}
