#pragma once

#include "shell/charts/PhasorDiagram.h"
#include "shell/controls/SequenceTabs.h"

#include <QtGlobal>

#include <array>
#include <span>

// What the Varnik phasor pages draw, from the values the device keeps (the nine phase angles
// and the twelve sequence-component words), over the shell's diagrams.

// The phasors of the Phase Angles diagram from the angles a0..a8 (signed tenths of a degree),
// each drawn at minus its angle. Line-to-neutral: "V A" at 0, "V B", "V C", "I A", "I B", "I C"
// at a0..a4. Line-to-line from firmware "3.01": "V AB" at 0, "V BC", "V CA" and the currents at
// a0..a4; below it "V AB" at 0, "V BC" at a5 and the currents at a6..a8.
QVector<TDiagramPhasor> VarnikPhaseAnglePhasors(const std::array<qint16, 9> &Angles,
                                                bool LineToLine, bool Below301);

// The tabs of the Sequence Component page (positive, negative and zero sequence): the meter
// gives each pair with the part that gives the angle second.
using TVarnikSequenceTab = TSequenceTab;
std::span<const TVarnikSequenceTab> VarnikSequenceTabs();

// The words as signed components.
TSequenceComponents VarnikSequenceComponents(const std::array<quint16, 12> &Words);

// The diagram input of a tab from the words (signed) and the rated secondary values.
TSequenceInput VarnikSequenceInput(const TVarnikSequenceTab &Tab,
                                   const std::array<quint16, 12> &Words, double RatedVoltage,
                                   double RatedCurrent);
