/*
 * Finds the meter model from its identification text by trying the table rows in order, by code or
 * by variant digit.
 */
#include "series/varnik/VarnikIdentification.h"

const TVarnikModelCodeRow VarnikModelCodeTable[4] = {
    {"CA", "CD", '1', imBase},
    {"CB", "CC", '2', imA},
    {"CG", "CH", '3', imB},
    {"CM", "CN", '4', imC},
};

TVarnikModel VarnikModelOfIdent(const QString &IdentText)
{
    const QString Code = TVarnikIdentification::ModelCode(IdentText);
    const bool Variant = Code == QLatin1String("CP") || Code == QLatin1String("CU");
    // A text shorter than four characters gives a null character, which matches no row. Code "CP"
    // with '3' here gives imB.
    const QChar Digit = IdentText.size() >= 4 ? IdentText.at(3) : QChar();
    for (const TVarnikModelCodeRow &Row : VarnikModelCodeTable) {
        if (Code == QLatin1String(Row.Code1) || Code == QLatin1String(Row.Code2))
            return Row.Model;
        if (Variant && Digit == QLatin1Char(Row.VariantDigit))
            return Row.Model;
    }
    return imUnknown;
}
