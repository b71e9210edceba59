/*
 * Shows the energy counters as clickable labels and builds the write that presets one of them. One
 * table drives the layout and gives each label its register; a click reads that register back from
 * the label and passes EnergyPreset::Run a function that makes the request from the typed text.
 */
#include "series/pyrel/frmQH_RTEnergy.h"

#include "series/pyrel/frmPyrelForm.h"
#include "shell/controls/EnergyLabel.h"
#include "shell/device/EnergyPreset.h"
#include "shell/controls/PageLayout.h"

// Registers step by 2 because each counter takes a pair. The frozen page uses this table too, for
// its captions, order and label names.
const TPyrelEnergyRow PyrelEnergyRows[9] = {
    {"Ep_imp", "LabelEp_pos", 0x11B2},   {"Ep_exp", "LabelEp_neg", 0x11B4},
    {"Eq_imp", "LabelEq_L", 0x11B6},     {"Eq_exp", "LabelEq_C", 0x11B8},
    {"Ep_total", "LabelEp_total", 0x11BA}, {"Ep_net", "LabelEp_net", 0x11BC},
    {"Eq_total", "LabelEq_total", 0x11BE}, {"Eq_net", "LabelEq_net", 0x11C0},
    {"Es", "LabelEs", 0x11C2},
};

QString PyrelEnergyPresetRequest(const TFormPyrelForm &Device, int Register, const QString &Text)
{
    return EnergyPreset::PairWrite(quint16(Register), Device.ParseEnergyText(Text));
}

TFrameQH_RTEnergy::TFrameQH_RTEnergy(TFormDeviceUI *AView)
    : TPageFrame(AView), FForm(qobject_cast<TFormPyrelForm *>(Device()))
{
    setObjectName(QStringLiteral("FrameQH_RTEnergy"));
    QFrame *Panel = PageLayout::AddPanel(this, "Panel1");
    const int First = PageLayout::FirstRow(Panel);
    for (int I = 0; I < 9; ++I) {
        const TPyrelEnergyRow &Row = PyrelEnergyRows[I];
        auto *Label = new TEnergyLabel(Panel, QLatin1String(Row.Name), Row.Register);
        // Five rows fill column 0 before column 1 starts: I = 6 lands in row First + 1, column 1.
        PageLayout::AddReading(Panel, First + I % 5, I / 5, QLatin1String(Row.Caption), Label);
        connect(Label, &TEnergyLabel::Clicked, this, &TFrameQH_RTEnergy::LabelEp_posClick);
    }
    PageLayout::AddPanelButtom(this);
    FinishCreate({"Panel1"});
}

void TFrameQH_RTEnergy::LabelEp_posClick(const TEnergyLabel *Label)
{
    if (!Label || !FForm)
        return;
    // Form and register are captured by value, so the function uses neither this page nor the
    // label.
    TFormPyrelForm *Form = FForm;
    const int Register = Label->Tag;
    EnergyPreset::Run(Form, Label, [Form, Register](const QString &Typed) {
        return QStringList{PyrelEnergyPresetRequest(*Form, Register, Typed)};
    });
}
