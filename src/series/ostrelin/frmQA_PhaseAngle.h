#pragma once

#include "shell/pages/PhaseAnglePage.h"

#include <array>

class TFormOstrelinForm;

// Phase Angles: the angles of the voltages and currents against V AN (line-to-neutral wiring)
// or of V BC, I A and I C against V AB (line-to-line), one panel shown by the wiring, and the
// phasor diagram drawn from the angles the device logic keeps once the meter has sent them.
class TFrameQA_PhaseAngle : public TPhaseAnglePage
{
    Q_OBJECT
public:
    explicit TFrameQA_PhaseAngle(TFormDeviceUI *AView);

    // The phasors of the eight angles of the block at 0x039D: "V A", "V B", "V C", "I A", "I B",
    // "I C" from the first five, or "V AB", "V BC", "I A", "I C" from the last three.
    static QVector<TDiagramPhasor> OstrelinPhasors(const std::array<qint32, 8> &Angles, bool LineToLine);

protected:
    std::optional<QVector<TDiagramPhasor>> DiagramPhasors() const override;

private:
    TFormOstrelinForm *FForm;
};
