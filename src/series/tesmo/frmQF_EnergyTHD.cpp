/*
 * Builds the energy and distortion page from two panels. Each energy label carries its register,
 * so a single click handler serves all five values and passes the register on to the preset.
 */
#include "series/tesmo/frmQF_EnergyTHD.h"

#include "series/tesmo/TesmoEnergyPreset.h"
#include "series/tesmo/TesmoPageCommands.h"
#include "series/tesmo/frmTesmoForm.h"
#include "shell/controls/EnergyLabel.h"
#include "shell/controls/PageLayout.h"

#include <QFrame>

using namespace PageLayout;

namespace {

struct TEnergyValue
{
    const char *Caption;
    const char *Name;
    int Register;
};

// The registers lie two apart, as each value takes a pair: the fifth is at 0x0156 + 4 * 2 =
// 0x015E.
const TEnergyValue Energies[] = {
    {"Ep_imp", "LabelEp_pos", 0x0156}, {"Ep_exp", "LabelEp_neg", 0x0158},
    {"Eq_imp", "LabelEq_L", 0x015A},   {"Eq_exp", "LabelEq_C", 0x015C},
    {"Es", "LabelEs", 0x015E},
};

}  // namespace

TFrameQF_EnergyTHD::TFrameQF_EnergyTHD(TFormDeviceUI *AView)
    : TPageFrame(AView), FForm(qobject_cast<TFormTesmoForm *>(Device()))
{
    setObjectName(QStringLiteral("FrameQF_EnergyTHD"));
    AddEnergies();
    AddTHD();
    AddPanelButtom(this);
    FinishCreate({"Panel10", "Panel25"});
    // Comes after AddEnergies, so that the reset button already exists.
    ConnectTesmoCommands(this, FForm);
}

void TFrameQF_EnergyTHD::AddEnergies()
{
    QFrame *Panel25 = AddPanel(this, "Panel25");
    const int First = FirstRow(Panel25);
    int Row = First;
    for (const TEnergyValue &Value : Energies) {
        // The register given here comes back as Label->Tag in the click handler.
        auto *Label = new TEnergyLabel(Panel25, QLatin1String(Value.Name), Value.Register);
        AddReading(Panel25, Row++, 0, QLatin1String(Value.Caption), Label);
        connect(Label, &TEnergyLabel::Clicked, this, &TFrameQF_EnergyTHD::LabelEp_posClick);
    }
    // Row has moved on by one for each energy, so the button gets the row below the fifth value.
    AddButton(Panel25, Row, 0, "ButtonClearEnergy", QStringLiteral("Reset Energy"));
}

void TFrameQF_EnergyTHD::AddTHD()
{
    AddReadings(AddPanel(this, "Panel10"),
                {{"THD Volts AN/AB", "LabelTHD_Va"}, {"THD Volts BN/CA", "LabelTHD_Vb"},
                 {"THD Volts CN/BC", "LabelTHD_Vc"}, {"THD I A", "LabelTHD_Ia"},
                 {"THD I B", "LabelTHD_Ib"}, {"THD I C", "LabelTHD_Ic"}},
                3);
}

void TFrameQF_EnergyTHD::LabelEp_posClick(const TEnergyLabel *Label)
{
    // The tag is passed as the register without a range check, since the labels get their tags
    // from the table above.
    if (Label)
        PresetTesmoEnergy(FForm, Label, Label->Tag);
}
