/*
 * Fits the shared phase angle page to these meters: it hides one reading and turns the angles kept
 * by the device form into phasors. DiagramPhasors checks that angles are there, then PyrelPhasors
 * picks those that suit the wiring.
 */
#include "series/pyrel/frmQH_PhaseAngle.h"

#include "series/pyrel/frmPyrelForm.h"

namespace {

// The line-to-line panel of the shared page has V CA, which these meters do not send.
const int PyrelMissingLLReading = 2;

}  // namespace

TFrameQH_PhaseAngle::TFrameQH_PhaseAngle(TFormDeviceUI *AView)
    : TPhaseAnglePage(AView), FForm(qobject_cast<TFormPyrelForm *>(Device()))
{
    setObjectName(QStringLiteral("FrameQH_PhaseAngle"));
    LineToLineReadings.at(PyrelMissingLLReading).SetVisible(false);
}

QVector<TDiagramPhasor> TFrameQH_PhaseAngle::PyrelPhasors(const std::array<qint16, 9> &Angles,
                                                         bool LineToLine)
{
    // An angle of 1200 becomes 120.0 degrees; at() throws on an index outside 0 to 8.
    const auto Degrees = [&Angles](int Index) { return Angles.at(std::size_t(Index)) / 10.0; };
    // V AB is the reference and has no entry of its own, so it is fixed at 0.0 and the block's
    // entries start with V BC at index 5.
    if (LineToLine)
        return {VoltagePhasor(QStringLiteral("V AB"), 0.0), VoltagePhasor(QStringLiteral("V BC"), Degrees(5)),
                CurrentPhasor(0, QStringLiteral("I A"), Degrees(6)),
                CurrentPhasor(1, QStringLiteral("I B"), Degrees(7)),
                CurrentPhasor(2, QStringLiteral("I C"), Degrees(8))};
    return {VoltagePhasor(QStringLiteral("V A"), 0.0), VoltagePhasor(QStringLiteral("V B"), Degrees(0)),
            VoltagePhasor(QStringLiteral("V C"), Degrees(1)),
            CurrentPhasor(0, QStringLiteral("I A"), Degrees(2)),
            CurrentPhasor(1, QStringLiteral("I B"), Degrees(3)),
            CurrentPhasor(2, QStringLiteral("I C"), Degrees(4))};
}

std::optional<QVector<TDiagramPhasor>> TFrameQH_PhaseAngle::DiagramPhasors() const
{
    // No value, rather than phasors at zero, says that there are no angles to draw.
    if (!FForm || !FForm->PhaseAnglesValid)
        return std::nullopt;
    return PyrelPhasors(FForm->PhaseAngles, FForm->LineToLineWiring);
}
