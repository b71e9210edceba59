#pragma once

#include "tariff/TariffPage.h"

class QGroupBox;
struct TVarnikTariffGroup;
class TFormVarnikForm;

// What the two Varnik energy-by-tariff pages share: their energy groups, whose labels preset the
// meter's pairs through the energy pages' preset flow and read the group's table back, the
// clear commands of the maximum demands, and the firmware gate of the incremental tables.
class TVarnikTariffPage : public TTariffPage
{
    Q_OBJECT
public:
    explicit TVarnikTariffPage(TFormVarnikForm *AForm, TFormDeviceUI *AView);

    // Whether the meter has the incremental tables (the gate its polling reads them by).
    bool HasIncrementalTables() const;

    // The click on a value label of Group: the pair at the group's block plus the label's Tag.
    // A value its cell cannot hold as the page reads it (a negative one in an unsigned pair) is
    // refused like a text that is no number.
    void PresetTariffEnergy(const TEnergyLabel *Label, const TVarnikTariffGroup &Group);
    // A Clear button: question, then the clear write and the read-back of the demand block.
    void ButtonClearClick(TTariff Tariff);

protected:
    // The group box of the page's energy group whose box is Name.
    QGroupBox *AddVarnikEnergyGroup(QWidget *Panel, const char *Name);

    TFormVarnikForm *FForm;
};
