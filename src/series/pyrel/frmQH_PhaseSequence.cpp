#include "series/pyrel/frmQH_PhaseSequence.h"

#include "series/pyrel/frmPyrelForm.h"

namespace {

// Phases B and C of the positive sequence trail A by 120 and 240 degrees, of the negative
// sequence lead it; the zero sequence has all three at A.
const TSequenceTab PyrelSequenceTabTable[] = {
    {"_pos", "PaintBoxPos", 0, 1, 6, 7, 120, 240},
    {"_neg", "PaintBoxNeg", 2, 3, 8, 9, 240, 120},
    {"_zero", "PaintBoxZero", 4, 5, 10, 11, 0, 0},
};

}  // namespace

std::span<const TSequenceTab> PyrelSequenceTabs()
{
    return PyrelSequenceTabTable;
}

TFrameQH_PhaseSequence::TFrameQH_PhaseSequence(TFormDeviceUI *AView)
    : TPhaseSequencePage(AView, PyrelSequenceTabs(), PyrelSequencePhi),
      FForm(qobject_cast<TFormPyrelForm *>(Device()))
{
    setObjectName(QStringLiteral("FrameQH_PhaseSequence"));
    ShowKeptValues();
}

std::optional<TPhaseSequencePage::TSequenceState> TFrameQH_PhaseSequence::SequenceState() const
{
    if (!FForm || !FForm->SequenceValid)
        return std::nullopt;
    TSequenceComponents Components{};
    for (std::size_t I = 0; I < Components.size(); ++I)
        Components[I] = FForm->SequenceComponents[I];
    return TSequenceState{Components, FForm->Pt2Nominal, FForm->Ct2Nominal};
}
