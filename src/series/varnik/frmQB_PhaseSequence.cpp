/*
 * Hands the shared sequence page its tabs and, on request, components computed from the kept
 * words.
 */
#include "series/varnik/frmQB_PhaseSequence.h"

#include "series/varnik/VarnikPhasorDiagrams.h"
#include "series/varnik/frmVarnikForm.h"

TFrameQB_PhaseSequence::TFrameQB_PhaseSequence(TFormDeviceUI *AView)
    : TPhaseSequencePage(AView, VarnikSequenceTabs()), FForm(qobject_cast<TFormVarnikForm *>(Device()))
{
    setObjectName(QStringLiteral("FrameQB_PhaseSequence"));
    // Runs in the constructor body, where FForm is set and virtual calls already reach this
    // class's SequenceState.
    ShowKeptValues();
}

std::optional<TPhaseSequencePage::TSequenceState> TFrameQB_PhaseSequence::SequenceState() const
{
    if (!FForm || !FForm->SequenceWordsPresent)
        return std::nullopt;
    return TSequenceState{VarnikSequenceComponents(FForm->SequenceWords), FForm->PT2Value,
                          FForm->CT2Divisor};
}
