#include "tariff/Tariff.h"

#include "comm/glbMain.h"

namespace {

struct TTariffNames
{
    const char *Caption;
    const char *LabelWord;
};

const TTariffNames Names[TariffCount] = {
    {"Sharp", "sharp"}, {"Peak", "peak"}, {"Valley", "trough"}, {"Normal", "even"}, {"Total", "total"},
};

const TTariffNames &NamesOf(TTariff Tariff)
{
    return Names[Tariff >= tfSharp && Tariff <= tfTotal ? Tariff : tfTotal];
}

}  // namespace

QString TariffCaption(TTariff Tariff)
{
    return QLatin1String(NamesOf(Tariff).Caption);
}

const char *TariffLabelWord(TTariff Tariff)
{
    return NamesOf(Tariff).LabelWord;
}

QString TariffClearQuestion(TTariff Tariff)
{
    return QStringLiteral("Are you sure you want to reset the %1 demand?")
        .arg(TariffCaption(Tariff).toLower());
}

QStringList TariffClearRequests(quint16 ClearRegister, const QString &ReadBack)
{
    QStringList Requests{QStringLiteral("01,10") + FormatHexWord(ClearRegister)
                         + QStringLiteral(",00,01,02,00,0A")};
    if (!ReadBack.isEmpty())
        Requests << ReadBack;
    return Requests;
}
