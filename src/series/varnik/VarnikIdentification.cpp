#include "series/varnik/VarnikIdentification.h"

QString TVarnikIdentification::FromRegisters(const QVector<quint16> &Values)
{
    QString Text;
    Text.reserve(2 * Values.size());
    for (quint16 Word : Values) {
        Text += QChar(Word >> 8);
        Text += QChar(Word & 0xFF);
    }
    return Text;
}

QString TVarnikIdentification::PrintableModelText(const QString &Text)
{
    QString Out;
    for (QChar C : Text.left(4))
        if (C >= QLatin1Char(' ') && C <= QLatin1Char('~'))
            Out += C;
    return Out;
}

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
    const QChar Digit = IdentText.size() >= 4 ? IdentText.at(3) : QChar();
    for (const TVarnikModelCodeRow &Row : VarnikModelCodeTable) {
        if (Code == QLatin1String(Row.Code1) || Code == QLatin1String(Row.Code2))
            return Row.Model;
        if (Variant && Digit == QLatin1Char(Row.VariantDigit))
            return Row.Model;
    }
    return imUnknown;
}

QString VarnikMacText(const QVector<quint16> &Values)
{
    QString Digits;
    for (quint16 Word : Values)
        Digits += QStringLiteral("%1").arg(Word, 4, 16, QLatin1Char('0')).toUpper();
    // A dash before digit positions 11, 9, 7, 5 and 3 (1-based), from the back.
    for (int Position : {11, 9, 7, 5, 3})
        if (Position - 1 <= Digits.size())
            Digits.insert(Position - 1, QLatin1Char('-'));
    return Digits;
}

QString VarnikUnknownDeviceText(const QString &IdentText)
{
    return QStringLiteral("Unknown device type '%1'")
        .arg(TVarnikIdentification::PrintableModelText(IdentText));
}
