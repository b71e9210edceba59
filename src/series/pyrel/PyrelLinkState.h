#pragma once

#include "shell/device/PageControlRules.h"

#include <span>

class QWidget;
class TFormPyrelForm;

// Which controls of the Pyrel pages are enabled or shown, as tables of page class, control
// names and rule (shell/device/PageControlRules.h). The view applies the link-state table after every
// page creation and link change, and the wiring table then and after every General settings
// block.

enum TPyrelControlRule : int {
    prPolling = crPolling,             // P: the device's connection polls
    prLineToNeutral = crLineToNeutral,
    prLineToLine = crLineToLine,
    prPollingNoWaveReads = crFamily,   // P and no waveform log read outstanding
    prPollingNoTrendReads,             // P and no trending log read outstanding
};

// UpdateLinkState: the command controls and clickable values by polling.
std::span<const TPageControlRule> PyrelLinkStateRules();
// ShowWiringPanels: the phase-angle panel of the wiring, the values a line-to-line wiring has
// no use for disabled.
std::span<const TPageControlRule> PyrelWiringRules();

// The value of a rule for the device, with P given and LL the line-to-line wiring.
bool PyrelControlRuleValue(const TFormPyrelForm &Device, bool Polling, bool LineToLine, int Rule);

// Applies the rows to the page on show.
void ApplyPyrelRules(QWidget *Page, std::span<const TPageControlRule> Rules,
                     const TFormPyrelForm &Device, bool Polling, bool LineToLine);
