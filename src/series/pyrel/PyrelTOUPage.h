#pragma once

#include "tariff/TariffPage.h"

class TEnergyLabel;
class TFormPyrelForm;
struct TPyrelTOURow;

// What the 24 energy-by-TOU frames of the Pyrel view share: one energy table of the frame's
// row (PyrelTOUTables.h), the tariffs as columns and the quantities as rows, filled by the
// display decoder. On the presettable frames every value label carries the register of its own
// pair as its Tag, and a click presets that pair; the others only show their values.
class TPyrelTOUPage : public TTariffPage
{
    Q_OBJECT
public:
    // The click every value label of a presettable frame shares: the energy preset of the
    // label's pair, no read-back (the page's cyclic read shows the new value).
    void LabelEp_posClick(const TEnergyLabel *Label);

    const TPyrelTOURow *Row() const { return FRow; }

protected:
    TPyrelTOUPage(TFormDeviceUI *AView, const char *ClassName);

private:
    TFormPyrelForm *FForm;
    const TPyrelTOURow *FRow;
};
