#pragma once

#include "shell/charts/PhasorDiagram.h"

#include <array>
#include <span>

class TPageDisplay;

// The twelve sequence-component values of a meter as signed numbers: voltage positive, negative
// and zero sequence (two parts each, tenths of a volt), then the currents likewise (thousandths
// of an ampere).
using TSequenceComponents = std::array<int, 12>;

// One tab of a Sequence Component page: the ending of its labels, its paint box, the indexes of
// its voltage and current parts (first, second: the second gives the angle) and the angles of
// phases B and C.
struct TSequenceTab
{
    const char *Suffix;
    const char *Box;
    int VolX, VolY;
    int CurX, CurY;
    double OffsetB, OffsetC;
};

// The diagram input of a tab from the components and the rated secondary values.
TSequenceInput SequenceInputOf(const TSequenceTab &Tab, const TSequenceComponents &Components,
                               double RatedVoltage, double RatedCurrent);

// How a family states the angle between V A and I A: how far the currents turn clockwise from
// their voltages (TSequenceValues::Phi), or the current's angle less the voltage's
// (SequenceCurrentAngle).
enum class TSequencePhi { Lag, CurrentAngle };

// The magnitude and phase-difference labels of the tabs ("LabelPS_UaM_pos", "LabelPS_IaM_pos",
// "LabelPS_UIa_pos" and the others).
void PutSequenceTexts(std::span<const TSequenceTab> Tabs, const TSequenceComponents &Components,
                      TPageDisplay &Page, TSequencePhi Phi = TSequencePhi::Lag);

// The complex values of V A and I A of the three sequences ("LabelPS_Ua_pos" .. "LabelPS_Ia_zero")
// from the parts in register order (real, imaginary): each part "%6.1f" of volts or "%6.3f" of
// amperes, joined by " + " and followed by "j".
void PutSequenceComplexTexts(const TSequenceComponents &Components, TPageDisplay &Page);
