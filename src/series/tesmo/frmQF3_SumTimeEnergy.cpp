/*
 * Fills the shared tariff table page with two titles and a click handler for the incremental
 * values. A click passes the label's cell number on to EnergyPreset::Run, which is given a
 * function that turns the entered text into one write request.
 */
#include "series/tesmo/frmQF3_SumTimeEnergy.h"

#include "series/tesmo/TesmoEnergyPreset.h"
#include "series/tesmo/frmTesmoForm.h"
#include "shell/controls/EnergyLabel.h"
#include "shell/device/EnergyPreset.h"
#include "shell/device/frmDeviceUI.h"
#include "tariff/TariffQuantityMajorTable.h"

// The base gets the lambda before FForm is initialised, so it must not be run before this
// constructor has ended.
TFrameQF3_SumTimeEnergy::TFrameQF3_SumTimeEnergy(TFormDeviceUI *AView)
    : TTariffQuantityMajorPage(AView, {QStringLiteral("Current Month TOU (Accumulated)"),
                                       QStringLiteral("Current Month TOU (Incremental)"),
                                       {},
                                       [this](TEnergyLabel *Label) { LabelEp_imp2_t1Click(Label); }}),
      FForm(qobject_cast<TFormTesmoForm *>(AView->Owner()))
{
    setObjectName(QStringLiteral("FrameQF3_SumTimeEnergy"));
    FinishCreate({"Panel4", "Panel1"});
}

// The meter counts these cells signed, as every pair from "3.01".
QString TFrameQF3_SumTimeEnergy::PresetRequest(const TFormTesmoForm &Device, int Cell, const QString &Text)
{
    return TesmoEnergyPresetRequest(Device, TTariffQuantityMajorTable::CellRegister(IncrementalBase, Cell),
                                    Text);
}

void TFrameQF3_SumTimeEnergy::LabelEp_imp2_t1Click(TEnergyLabel *Label)
{
    // Tag is the cell index from 0 to CellCount - 1; outside that range no register belongs to the
    // label.
    if (!FForm || !Label || Label->Tag < 0 || Label->Tag >= TTariffQuantityMajorTable::CellCount)
        return;
    // Copied by value, so the request function does not need the label again.
    const int Cell = Label->Tag;
    EnergyPreset::Run(FForm, Label, [this, Cell](const QString &Text) {
        return QStringList{PresetRequest(*FForm, Cell, Text)};
    });
}
