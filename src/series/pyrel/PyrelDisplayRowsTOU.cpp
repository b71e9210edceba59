/*
 * Fills the TOU labels on the display's page from one register block: the block's start selects a
 * table row, the row sets the shape, and a start that has no row changes nothing.
 */
#include "series/pyrel/PyrelDisplayRowsTOU.h"

#include "series/pyrel/PyrelDisplay.h"
#include "series/pyrel/PyrelTOUTables.h"
#include "tariff/TariffTableDisplay.h"

void PyrelTOUBlock(const TPyrelBlock &B, TPyrelDisplay &D)
{
    const TPyrelTOURow *Row = PyrelTOURowOfBlock(B.Start);
    if (!Row)
        return;
    const TPyrelValueConversion &Conversion = B.Conversion;
    ShowTariffMajorEnergies(PyrelTOUShape(*Row), B.Words, "",
                            [&Conversion](int Quantity, quint16 Hi, quint16 Lo) {
                                return PyrelTOUEnergyText(Conversion, Quantity, Hi, Lo);
                            },
                            D.Page);
}
