#pragma once

#include "tariff/Tariff.h"

#include <QString>

#include <span>

// A maximum-demand table of the tariff pages: demand quantities (rows) times the five tariffs,
// every cell a value and the moment it occurred, shown in three labels: the value, its date and
// its time. The series gives the rows and how its pages spell the labels:
// - by tariff caption: the stem of the cell's tariff, the tariff's caption, "Date" or "Time"
//   for the moment's labels, and the row's ending ("labelVARValleyTime_L"); the captions and
//   the column headers carry no names;
// - by column: the row's stem, the column's ending "_t1" .. "_t4" or "_total", and "d" or "t"
//   for the moment's labels ("labelWatt_imp_totald"); the row's caption label and the column
//   headers ("LabelT1" .. "LabelT4", "LabelTtotal") are named too.
struct TTariffDemandRow
{
    const char *Caption;                 // the row's caption label ("VAR (imp)")
    const char *Stems[TariffCount];      // per tariff, as the meter's pages spell them
    const char *Ending;
    const char *CaptionLabel = nullptr;  // the object name of the caption label, if it has one
};

enum class TTariffDemandPart { Value, Date, Time };
enum class TTariffDemandNaming { ByTariffCaption, ByColumn };

class TTariffDemandTable
{
public:
    explicit constexpr TTariffDemandTable(std::span<const TTariffDemandRow> ARows,
                                          TTariffDemandNaming ANaming = TTariffDemandNaming::ByTariffCaption)
        : Rows(ARows), Naming(ANaming)
    {
    }

    std::span<const TTariffDemandRow> Rows;
    TTariffDemandNaming Naming;

    QString LabelName(int Row, TTariff Tariff, TTariffDemandPart Part = TTariffDemandPart::Value) const;
    // The object names of the row's caption label and of a column header; empty where the
    // table's pages leave them unnamed.
    QString CaptionLabelName(int Row) const;
    QString ColumnLabelName(TTariff Tariff) const;
};
