/*
 * Adapts the shared phase angle page to these meters by hiding two line-to-line readings and
 * supplying the phasors for its diagram. The phasors are built from eight stored angles, of which
 * the wiring selects the first five or the last three.
 */
#include "series/ostrelin/frmQA_PhaseAngle.h"

#include "series/ostrelin/frmOstrelinForm.h"

#include <QLabel>

namespace {

// The line-to-line panel of the shared page has V CA and I B, which these meters do not send.
const int OstrelinMissingLLReadings[] = {2, 4};

}  // namespace

TFrameQA_PhaseAngle::TFrameQA_PhaseAngle(TFormDeviceUI *AView)
    : TPhaseAnglePage(AView), FForm(qobject_cast<TFormOstrelinForm *>(Device()))
{
    setObjectName(QStringLiteral("FrameQA_PhaseAngle"));
    for (int Reading : OstrelinMissingLLReadings)
        LineToLineReadings.at(Reading).SetVisible(false);
}

QVector<TDiagramPhasor> TFrameQA_PhaseAngle::OstrelinPhasors(const std::array<qint32, 8> &Angles,
                                                            bool LineToLine)
{
    if (!LineToLine)
        return PhaseAnglePhasors({Angles[0], Angles[1], Angles[2], Angles[3], Angles[4]}, false);
    // V AB is the reference at 0. The other raw values are tenths with the sign turned: 1200 is
    // drawn at -120.0.
    return {VoltagePhasor(QStringLiteral("V AB"), 0.0), VoltagePhasor(QStringLiteral("V BC"), -Angles[5] / 10.0),
            CurrentPhasor(0, QStringLiteral("I A"), -Angles[6] / 10.0),
            CurrentPhasor(2, QStringLiteral("I C"), -Angles[7] / 10.0)};
}

std::optional<QVector<TDiagramPhasor>> TFrameQA_PhaseAngle::DiagramPhasors() const
{
    // No value means there is nothing to draw yet.
    if (!FForm || !FForm->PhaseAnglesReceived)
        return std::nullopt;
    return OstrelinPhasors(FForm->PhaseAngleValues, FForm->LineToLineWiring);
}
