#pragma once

#include "tariff/TariffPage.h"

class QGroupBox;
struct TTesmoTariffGroup;
class TFormTesmoForm;

// What the two Tesmo energy-by-tariff pages below "3.01" share: their energy tables, whose
// labels preset the meter's pairs and read the table back, and the clear commands of the
// maximum demands.
class TTesmoTariffPage : public TTariffPage
{
    Q_OBJECT
public:
    explicit TTesmoTariffPage(TFormDeviceUI *AView);

    // The write of Text into the pair at the table's block plus Tag, then the table's read-back.
    // The pairs are unsigned tenths whatever the energy reading type: a text that is no number,
    // a negative value or one beyond the pair raises EConvertError.
    static QStringList PresetRequests(const TFormTesmoForm &Device, const TTesmoTariffGroup &Group,
                                      int Tag, const QString &Text);
    // The click on a value label of Group: gate, input box, the write and the read-back.
    void PresetTariffEnergy(const TEnergyLabel *Label, const TTesmoTariffGroup &Group);
    // A Clear button: gate, question, then the clear write and the read-back of the demand table.
    void ButtonClearClick(TTariff Tariff);

protected:
    QGroupBox *AddTesmoEnergyGroup(QWidget *Panel, const TTesmoTariffGroup &Group);

    TFormTesmoForm *FForm;
};
