/*
 * Lays out the live readings of a Kelvon A in three panels and lets a click on the energy total
 * preset it. The input labels get only their names here; TFormKelvon finds them by those names
 * when an answer arrives.
 */
#include "series/kelvon/frmQKA_RTMetering.h"

#include "series/kelvon/KelvonPageCommands.h"
#include "shell/controls/EnergyLabel.h"
#include "shell/controls/PageLayout.h"

#include <QFrame>

namespace {

// Start of the two-word energy block, which TFormKelvonForm also captures at this address.
constexpr quint16 KelvonEnergyRegisterA = 0x0115;

}  // namespace

TFrameQKA_RTMetering::TFrameQKA_RTMetering(TFormDeviceUI *AView) : TKelvonRTMeteringPage(AView)
{
    setObjectName(QStringLiteral("FrameQKA_RTMetering"));
    AddReadingsPanel("Panel147");
    QFrame *Energy = PageLayout::AddPanel(this, "Panel4");
    TEnergyLabel *Total = AddPresetLabel(Energy, 0, 0, "kWh", "LabelEp_total");
    PageLayout::AddButton(Energy, 0, 2, "ButtonClearEnergy", QStringLiteral("Reset Energy"));
    connect(Total, &TEnergyLabel::Clicked, this, &TFrameQKA_RTMetering::LabelEp_totalClick);
    QFrame *IO = PageLayout::AddPanel(this, "Panel2");
    AddRelayRows(IO, 0);
    // The inputs in the columns right of the relays and their buttons; the analog output below
    // the relays.
    for (int Input = 1; Input <= 4; ++Input) {
        // Gives LabelDI1 to LabelDI4, the names TFormKelvon::ShowInputs looks for; the local keeps
        // the bytes alive while constData is in use.
        const QByteArray Name = "LabelDI" + QByteArray::number(Input);
        PageLayout::AddReading(IO, Input - 1, 2, QStringLiteral("DI %1:").arg(Input), Name.constData());
    }
    PageLayout::AddReading(IO, 2, 0, QStringLiteral("Analog Output:"), "LabelAO");
    FinishPage({"Panel147", "Panel4", "Panel2"});
}

void TFrameQKA_RTMetering::LabelEp_totalClick()
{
    PresetKelvonEnergy(Form(), findChild<QLabel *>(QStringLiteral("LabelEp_total")), KelvonEnergyRegisterA);
}
