/*
 * Turns the identification registers into a text and finds the model and the shown name by the
 * two-letter code inside it. These lookups share one table, so a row added there serves them all.
 */
#include "series/ostrelin/OstrelinTypes.h"

namespace {

struct TOstrelinCode
{
    const char *Code;
    TOstrelinModel Model;
    const char *ShownName;
};

const TOstrelinCode OstrelinCodes[] = {
    {"AB", omBasic, "Ostrelin"},
    {"AD", omBasic, "Ostrelin-M"},
    {"AA", omS, "Ostrelin S"},
    {"AC", omS, "Ostrelin S-M"},
};

const TOstrelinCode *OstrelinCodeOf(const QString &IdentText)
{
    // Positions count from 0: "0102AB12" gives "AB". A text of four characters or fewer gives an
    // empty code, which matches no row.
    const QString Code = IdentText.mid(4, 2);
    for (const TOstrelinCode &Row : OstrelinCodes)
        if (Code == QLatin1String(Row.Code))
            return &Row;
    return nullptr;
}

}  // namespace

QString OstrelinIdentTextOf(const quint16 *Words, int Count)
{
    QString Text;
    // The high byte of each word is dropped, and words past the eighth are ignored.
    for (int I = 0; I < Count && I < OstrelinIdentTextLength; ++I)
        Text += QChar(Words[I] & 0xFF);
    return Text;
}

TOstrelinModel OstrelinModelOfIdent(const QString &IdentText)
{
    const TOstrelinCode *Row = OstrelinCodeOf(IdentText);
    return Row ? Row->Model : omUnknown;
}

bool OstrelinOneAmpereInput(const QString &IdentText)
{
    return OstrelinCodeOf(IdentText) && IdentText.mid(7, 1) == QLatin1String("2");
}

QString OstrelinModelName(int Model)
{
    switch (Model) {
    case omBasic: return QStringLiteral("Ostrelin");
    case omS: return QStringLiteral("Ostrelin S");
    default: return QString();
    }
}

QString OstrelinShownName(const QString &IdentText)
{
    const TOstrelinCode *Row = OstrelinCodeOf(IdentText);
    return Row ? QLatin1String(Row->ShownName) : QString();
}
