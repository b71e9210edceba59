/*
 * Connects the value labels and Clear buttons of the tariff pages to meter commands. A click on a
 * label goes through PresetTariffEnergy, which checks the label's cell and lets EnergyPreset::Run
 * turn the entered text into requests through PresetRequests.
 */
#include "series/tesmo/TesmoTariffPage.h"

#include "series/tesmo/TesmoEnergyPreset.h"
#include "series/tesmo/TesmoTariffTables.h"
#include "series/tesmo/frmTesmoForm.h"
#include "shell/device/ConfirmedCommand.h"
#include "shell/controls/EnergyLabel.h"
#include "shell/device/EnergyPreset.h"
#include "shell/device/frmDeviceUI.h"
#include "tariff/TariffEnergyTable.h"

// AView must not be null. FForm becomes null when the view's owner is not a TFormTesmoForm.
TTesmoTariffPage::TTesmoTariffPage(TFormDeviceUI *AView)
    : TTariffPage(AView), FForm(qobject_cast<TFormTesmoForm *>(AView->Owner()))
{
}

QGroupBox *TTesmoTariffPage::AddTesmoEnergyGroup(QWidget *Panel, const TTesmoTariffGroup &Group)
{
    // The label callbacks keep this pointer, so Group must outlive the labels; the two tables of
    // TesmoTariffTables are static constants and do.
    const TTesmoTariffGroup *Of = &Group;
    return AddEnergyGroup(Panel, Group.Box, QLatin1String(Group.Caption), Group.Suffix,
                          [this, Of](TEnergyLabel *Label) { PresetTariffEnergy(Label, *Of); });
}

// These pages exist below "3.01" only, where the pairs are unsigned: a negative value is refused
// rather than wrapped into a huge count.
QStringList TTesmoTariffPage::PresetRequests(const TFormTesmoForm &Device, const TTesmoTariffGroup &Group,
                                             int Tag, const QString &Text)
{
    // Tag is a register offset, not a cell index: Tag 4 in the prior month table at 0x0232
    // addresses 0x0236.
    return {TesmoEnergyPresetRequest(Device, Group.Base + Tag, Text), QLatin1String(Group.ReadBack)};
}

void TTesmoTariffPage::PresetTariffEnergy(const TEnergyLabel *Label, const TTesmoTariffGroup &Group)
{
    TTariff Tariff = tfSharp;
    int Quantity = 0;
    // CellOfOffset serves only as a check that the tag belongs to a cell; the tariff and quantity
    // it fills in are not used further.
    if (!FForm || !Label || !TTariffEnergyTable::CellOfOffset(Label->Tag, Tariff, Quantity))
        return;
    const int Tag = Label->Tag;
    EnergyPreset::Run(FForm, Label, [this, &Group, Tag](const QString &Text) {
        return PresetRequests(*FForm, Group, Tag, Text);
    });
}

void TTesmoTariffPage::ButtonClearClick(TTariff Tariff)
{
    RunConfirmedCommand(FForm, TariffClearQuestion(Tariff),
                        TariffClearRequests(TesmoTariffClearRegister(Tariff), TesmoTariffClearReadBack()));
}
