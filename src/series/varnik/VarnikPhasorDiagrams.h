#pragma once

#include "shell/PhasorDiagram.h"

#include <QtGlobal>

#include <array>
#include <span>

class TPageDisplay;

// What the Varnik phasor pages draw, from the values the device keeps (the nine phase angles
// and the twelve sequence-component words), as pure functions over the shell's diagrams.

// The phasors of the Phase Angles diagram from the angles a0..a8 (signed tenths of a degree),
// each drawn at minus its angle. Line-to-neutral: "V A" at 0, "V B", "V C", "I A", "I B", "I C"
// at a0..a4. Line-to-line from firmware "3.01": "V AB" at 0, "V BC", "V CA" and the currents at
// a0..a4; below it "V AB" at 0, "V BC" at a5 and the currents at a6..a8.
QVector<TDiagramPhasor> VarnikPhaseAnglePhasors(const std::array<qint16, 9> &Angles,
                                                bool LineToLine, bool Below301);

// One tab of the Sequence Component page: the ending of its labels, its box, the words of its
// voltage and current pairs (first, second: the second gives the angle) and the angles of
// phases B and C.
struct TVarnikSequenceTab
{
    const char *Suffix;
    const char *Box;
    int VolX, VolY;
    int CurX, CurY;
    double OffsetB, OffsetC;
};
// Positive, negative and zero sequence.
std::span<const TVarnikSequenceTab> VarnikSequenceTabs();

// The diagram input of a tab from the words (signed) and the rated secondary values.
TSequenceInput VarnikSequenceInput(const TVarnikSequenceTab &Tab,
                                   const std::array<quint16, 12> &Words, double RatedVoltage,
                                   double RatedCurrent);

// The magnitude and phase-difference labels of the three tabs ("LabelPS_UaM_pos",
// "LabelPS_IaM_pos", "LabelPS_UIa_pos" and the others).
void PutSequenceTexts(const std::array<quint16, 12> &Words, TPageDisplay &Page);
