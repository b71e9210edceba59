/*
 * Gives the shared sequence page its three tabs and the components and ratings kept in the device
 * form.
 */
#include "series/tesmo/frmQF3_PhaseSequence.h"

#include "series/tesmo/frmTesmoForm.h"

namespace {

// The indexes 0 to 11 occur once each: the negative sequence, for example, takes the pairs 2,3 and
// 8,9.
const TSequenceTab SequenceTabs[] = {
    {"_pos", "PaintBoxPos", 0, 1, 6, 7, 120, 240},
    {"_neg", "PaintBoxNeg", 2, 3, 8, 9, 240, 120},
    {"_zero", "PaintBoxZero", 4, 5, 10, 11, 0, 0},
};

}  // namespace

std::span<const TSequenceTab> TesmoSequenceTabs()
{
    return SequenceTabs;
}

TFrameQF3_PhaseSequence::TFrameQF3_PhaseSequence(TFormDeviceUI *AView)
    : TPhaseSequencePage(AView, TesmoSequenceTabs()), FForm(qobject_cast<TFormTesmoForm *>(Device()))
{
    setObjectName(QStringLiteral("FrameQF3_PhaseSequence"));
    // SequenceState is overridden here and reads FForm, so a call that reaches it cannot come from
    // the base constructor.
    ShowKeptValues();
}

std::optional<TPhaseSequencePage::TSequenceState> TFrameQF3_PhaseSequence::SequenceState() const
{
    if (!FForm || !FForm->SequenceValid)
        return std::nullopt;
    return TSequenceState{FForm->SequenceComponents, FForm->PT2Value, FForm->CT2Value};
}
