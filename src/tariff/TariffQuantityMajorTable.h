#pragma once

#include "tariff/Tariff.h"

#include <QString>

// The energy tables of meters that keep their tariffs quantity-major: 24 energy quantities
// (Ep, Eq and Es, each imp, exp, total, net and the four quadrants), five tariffs each. Cell k =
// 5 x row + tariff is the 32-bit pair two x k registers into its table; a page shows two such
// tables, an accumulated one (group 0) and an incremental one (group 1, whose names carry a "2"
// after the quantity).
class TTariffQuantityMajorTable
{
public:
    static constexpr int RowCount = 24;
    static constexpr int CellCount = RowCount * TariffCount;
    static constexpr int RowsPerKind = 8;   // rows of one energy kind: one register block

    // "Ep_imp" .. "Es_q4"; empty for a row outside the table.
    static QString RowCaption(int Row);
    // " kWh", " kvarh" or " kVAh": the unit that follows a value of the row.
    static const char *Unit(int Row);

    static int CellIndex(int Row, TTariff Tariff) { return TariffCount * Row + Tariff; }
    static int RowOfCell(int Cell) { return Cell / TariffCount; }
    static TTariff TariffOfCell(int Cell) { return TTariff(Cell % TariffCount); }
    // The first register of cell Cell in a table that starts at Base.
    static quint16 CellRegister(quint16 Base, int Cell) { return quint16(Base + 2 * Cell); }

    // "Label_Ep_imp" / "Label_Ep_imp2": the row's caption label.
    static QString RowCaptionName(int Row, int Group);
    // "LabelEp_imp_t1" .. "LabelEp_imp_total" / "LabelEp_imp2_t1" ..: the value labels.
    static QString ValueLabelName(int Row, TTariff Tariff, int Group);
    // "LabelT1" .. "LabelT4", "LabelTtotal" / "LabelT12" .. "LabelTtotal2": the column captions.
    static QString ColumnCaptionName(TTariff Tariff, int Group);
};
