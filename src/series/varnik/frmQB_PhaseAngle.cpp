/*
 * Feeds the shared phase angle page with phasors computed from the angles kept in the Varnik form,
 * and hides the third line-to-line reading when the firmware is older or no such form is found.
 */
#include "series/varnik/frmQB_PhaseAngle.h"

#include "series/varnik/VarnikPhasorDiagrams.h"
#include "series/varnik/frmVarnikForm.h"

TFrameQB_PhaseAngle::TFrameQB_PhaseAngle(TFormDeviceUI *AView)
    : TPhaseAnglePage(AView), FForm(qobject_cast<TFormVarnikForm *>(Device()))
{
    setObjectName(QStringLiteral("FrameQB_PhaseAngle"));
    // Meters below "3.01" give no angle of V CA.
    LineToLineReadings.at(2).SetVisible(FForm && FForm->FirmwareAtLeast("3.01"));
}

std::optional<QVector<TDiagramPhasor>> TFrameQB_PhaseAngle::DiagramPhasors() const
{
    // Gives nullopt rather than an empty vector, so the caller can tell missing angles from a
    // diagram.
    if (!FForm || !FForm->PhaseAnglesPresent)
        return std::nullopt;
    return VarnikPhaseAnglePhasors(FForm->PhaseAngles, FForm->LineToLineWiring,
                                   FForm->FirmwareBelow("3.01"));
}
