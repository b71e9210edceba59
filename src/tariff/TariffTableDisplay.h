#pragma once

#include "tariff/Tariff.h"

#include <QString>
#include <QVector>

#include <functional>

class TPageDisplay;
class TTariffDemandTable;
struct TTariffEnergyShape;

// How the display decoders of the energy-by-tariff pages put one register block of a table on
// the page. The label names come from the tables (TTariffEnergyTable, TTariffQuantityMajorTable,
// TTariffDemandTable); the series gives the texts of the values, by the row of the cell, with
// its own formatters. Cells the block does not hold whole are passed over.

// The text of an energy pair of a table row, and of a demand value of a table row.
using TTariffPairText = std::function<QString(int Row, quint16 Hi, quint16 Lo)>;
using TTariffWordText = std::function<QString(int Row, quint16 Value)>;

// A tariff-major energy table (TTariffEnergyTable): pair 5 x tariff + quantity, into the value
// labels that carry Suffix.
void ShowTariffMajorEnergies(const QVector<quint16> &Words, const char *Suffix,
                             const TTariffPairText &Text, TPageDisplay &Page);
// The same for a table of the series' own shape: the pair of quantity q of tariff t at
// 2 x (quantities x t + q), into the shape's value labels that carry Suffix.
void ShowTariffMajorEnergies(const TTariffEnergyShape &Shape, const QVector<quint16> &Words,
                             const char *Suffix, const TTariffPairText &Text, TPageDisplay &Page);

// The block of one energy kind (0 Ep, 1 Eq, 2 Es) of a quantity-major table
// (TTariffQuantityMajorTable) of Group (0 accumulated, 1 incremental): pair 5 x quantity +
// tariff, the quantity counted within the kind; Text gets the table's row.
void ShowQuantityMajorEnergies(const QVector<quint16> &Words, int Kind, int Group,
                               const TTariffPairText &Text, TPageDisplay &Page);

// A demand cell is four registers: the value and the packed stamp of its moment (year - 2000,
// month), (day, hour), (minute, second), the value first or last.
enum class TTariffStampOrder { ValueFirst, StampFirst };

// The value, date and time labels of the cell (Row, Tariff) whose registers start at At.
void ShowTariffDemandCell(const TTariffDemandTable &Table, int Row, TTariff Tariff,
                          const QVector<quint16> &Words, int At, TTariffStampOrder Order,
                          const TTariffWordText &Text, TPageDisplay &Page);

// A block from Start of a tariff-major demand table that starts at Base: tariff t from
// Base + TariffWords x t, its rows one cell (value first) after the other. The block shows the
// tariffs that start within it.
void ShowTariffMajorDemands(const TTariffDemandTable &Table, quint16 Base, int TariffWords,
                            quint16 Start, const QVector<quint16> &Words,
                            const TTariffWordText &Text, TPageDisplay &Page);

// A block of a quantity-major demand table (stamp first): cell c is row FirstRow + c / 5,
// tariff c % 5.
void ShowQuantityMajorDemands(const TTariffDemandTable &Table, int FirstRow,
                              const QVector<quint16> &Words, const TTariffWordText &Text,
                              TPageDisplay &Page);
