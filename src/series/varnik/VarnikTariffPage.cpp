/*
 * Connects the value labels and Clear buttons of the tariff pages to meter commands. A group box
 * is built from its entry in the shared group table, and its labels call back with that entry; the
 * label's Tag then gives the register and the permitted range for the preset. Without a form, the
 * incremental tables are reported absent and label clicks do nothing.
 */
#include "series/varnik/VarnikTariffPage.h"

#include "series/varnik/VarnikFirmware.h"
#include "series/varnik/VarnikPageCommands.h"
#include "series/varnik/VarnikTariffTables.h"
#include "series/varnik/frmVarnikForm.h"
#include "shell/device/ConfirmedCommand.h"
#include "shell/controls/EnergyLabel.h"
#include "tariff/TariffEnergyTable.h"

#include <cstring>

TVarnikTariffPage::TVarnikTariffPage(TFormVarnikForm *AForm, TFormDeviceUI *AView)
    : TTariffPage(AView), FForm(AForm)
{
}

bool TVarnikTariffPage::HasIncrementalTables() const
{
    return FForm && VarnikFirmware::TariffBlocks(FForm->FirmwareText);
}

QGroupBox *TVarnikTariffPage::AddVarnikEnergyGroup(QWidget *Panel, const char *Name)
{
    for (const TVarnikTariffGroup &Group : VarnikTariffEnergyGroups()) {
        if (std::strcmp(Group.Box, Name) != 0)
            continue;
        // Points into the static group table, not at a loop copy, so it is still valid when a
        // label is clicked long after this method has returned.
        const TVarnikTariffGroup *Of = &Group;
        return AddEnergyGroup(Panel, Group.Box, QLatin1String(Group.Caption), Group.Suffix,
                              [this, Of](TEnergyLabel *Label) { PresetTariffEnergy(Label, *Of); });
    }
    // A name that matches no group adds nothing to the panel, so the name must equal a Box entry
    // exactly, including case.
    return nullptr;
}

void TVarnikTariffPage::PresetTariffEnergy(const TEnergyLabel *Label, const TVarnikTariffGroup &Group)
{
    TTariff Tariff = tfSharp;
    int Quantity = 0;
    if (!FForm || !Label || !TTariffEnergyTable::CellOfOffset(Label->Tag, Tariff, Quantity))
        return;
    // Some quantities are unsigned on every meter; the others follow the meter's own signed or
    // unsigned setting. The range chosen here decides whether a negative entry is accepted.
    const bool Unsigned = TTariffEnergyTable::Quantities()[Quantity].AlwaysUnsigned || !FForm->EnergyIsSigned();
    // In the group based at 0x7232, a label with Tag 4 presets the pair starting at 0x7236.
    PresetVarnikEnergy(FForm, Label, quint16(Group.Base + Label->Tag),
                       Unsigned ? ValueRules::U32Range : ValueRules::S32Range,
                       QLatin1String(Group.ReadBack));
}

void TVarnikTariffPage::ButtonClearClick(TTariff Tariff)
{
    RunConfirmedCommand(FForm, TariffClearQuestion(Tariff),
                        TariffClearRequests(VarnikTariffClearRegister(Tariff), VarnikTariffClearReadBack()));
}
