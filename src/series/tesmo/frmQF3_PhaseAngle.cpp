/*
 * Draws the phasors from the words kept in the device form.
 */
#include "series/tesmo/frmQF3_PhaseAngle.h"

#include "series/tesmo/frmTesmoForm.h"

TFrameQF3_PhaseAngle::TFrameQF3_PhaseAngle(TFormDeviceUI *AView)
    : TPhaseAnglePage(AView), FForm(qobject_cast<TFormTesmoForm *>(Device()))
{
    setObjectName(QStringLiteral("FrameQF3_PhaseAngle"));
}

std::optional<QVector<TDiagramPhasor>> TFrameQF3_PhaseAngle::DiagramPhasors() const
{
    // Until TFormTesmo::ShowDisplay has set the flag there are no phasors, so unset words are not
    // drawn as angles.
    if (!FForm || !FForm->PhaseAnglesValid)
        return std::nullopt;
    return PhaseAnglePhasors(FForm->PhaseAngleWords, FForm->LLWiring);
}
