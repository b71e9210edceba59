#pragma once

#include "tariff/Tariff.h"

#include <QString>

#include <span>

// A maximum-demand table of the tariff pages: demand quantities (rows) times the five tariffs,
// every cell a value and the moment it occurred, shown in three labels: the value, its date and
// its time. The series gives the rows and the spelling of their labels; the names are the stem
// of the cell's tariff, the tariff's caption, "Date" or "Time" for the moment's labels, and the
// row's ending ("labelVARValleyTime_L").
struct TTariffDemandRow
{
    const char *Caption;                 // the row's caption label ("VAR (imp)")
    const char *Stems[TariffCount];      // per tariff, as the meter's pages spell them
    const char *Ending;
};

enum class TTariffDemandPart { Value, Date, Time };

class TTariffDemandTable
{
public:
    explicit constexpr TTariffDemandTable(std::span<const TTariffDemandRow> ARows) : Rows(ARows) {}

    std::span<const TTariffDemandRow> Rows;

    QString LabelName(int Row, TTariff Tariff, TTariffDemandPart Part = TTariffDemandPart::Value) const;
};
