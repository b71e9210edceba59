/*
 * Spells each tariff in the ways the pages need and builds the question and the requests that
 * clear a tariff's demand. The spelling functions all go through NamesOf, so one table row per
 * tariff decides every form.
 */
#include "tariff/Tariff.h"

#include "comm/protocol/glbMain.h"

namespace {

struct TTariffNames
{
    const char *Caption;
    const char *LabelWord;
    const char *ColumnEnding;
    const char *ColumnNumber;
};

// Indexed by the TTariff value, so the rows must keep the order of the enum.
const TTariffNames Names[TariffCount] = {
    {"Sharp", "sharp", "_t1", "1"},     {"Peak", "peak", "_t2", "2"},       {"Valley", "trough", "_t3", "3"},
    {"Normal", "even", "_t4", "4"},     {"Total", "total", "_total", "total"},
};

// A value outside the enum gets the Total row, so callers that want an empty name for it must
// check the range first.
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

const char *TariffColumnEnding(TTariff Tariff)
{
    return NamesOf(Tariff).ColumnEnding;
}

QString TariffColumnCaptionName(TTariff Tariff, const QString &Mark)
{
    return QStringLiteral("LabelT") + QLatin1String(NamesOf(Tariff).ColumnNumber) + Mark;
}

QString TariffClearQuestion(TTariff Tariff)
{
    return QStringLiteral("Are you sure you want to reset the %1 demand?")
        .arg(TariffCaption(Tariff).toLower());
}

// Function 10 hex writes one register of two bytes, 000A, which is 10. No comma follows "01,10",
// so FormatHexWord has to supply it. The write stays first so that the read-back shows the cleared
// block.
QStringList TariffClearRequests(quint16 ClearRegister, const QString &ReadBack)
{
    QStringList Requests{QStringLiteral("01,10") + FormatHexWord(ClearRegister)
                         + QStringLiteral(",00,01,02,00,0A")};
    if (!ReadBack.isEmpty())
        Requests << ReadBack;
    return Requests;
}
