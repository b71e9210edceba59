#pragma once

#include "shell/pages/PhaseAnglePage.h"

#include <array>

class TFormPyrelForm;

// Readings > Phase Angles: the angles of the voltages and currents against V AN (line-to-neutral
// wiring) or of V BC and the currents against V AB (line-to-line), one panel shown by the
// wiring, and the phasor diagram drawn from the angles the device logic keeps once the meter
// has sent them.
class TFrameQH_PhaseAngle : public TPhaseAnglePage
{
    Q_OBJECT
public:
    explicit TFrameQH_PhaseAngle(TFormDeviceUI *AView);

    // The phasors of the nine angles of the block at 0x44B4 (tenths of a degree): "V A", "V B",
    // "V C", "I A", "I B", "I C" from the first five, or "V AB", "V BC", "I A", "I B", "I C" from
    // the last four. These meters count their angles counter-clockwise, as the diagram draws.
    static QVector<TDiagramPhasor> PyrelPhasors(const std::array<qint16, 9> &Angles, bool LineToLine);

protected:
    std::optional<QVector<TDiagramPhasor>> DiagramPhasors() const override;

private:
    TFormPyrelForm *FForm;
};
