#pragma once

#include "shell/device/PageControlRules.h"

#include <span>

class QWidget;
class TFormTesmoForm;

// Which controls of the Tesmo pages are enabled or shown, as tables of page class, control
// names and rule (shell/device/PageControlRules.h). The view applies the link-state table after every
// page creation and link change, the connection table when a page is created on a connection,
// and the wiring table when a page is created and after every General settings block.

enum TTesmoControlRule : int {
    trPolling = crPolling,             // P: the device's connection polls
    trLineToNeutral = crLineToNeutral,
    trLineToLine = crLineToLine,
    trTcp = crTcp,
    trSerial = crSerial,
    trPollingNotLL = crFamily,         // P and not a line-to-line wiring
    trMACLabelFlag,     // the Net Module's MAC visibility flags of the settings image
    trMACTextFlag,
};

// UpdateLinkState: the command controls by polling. The Save buttons of list and table pages
// are in no row: saving needs no link.
std::span<const TPageControlRule> TesmoLinkStateRules();
// The module labels of the Device Information pages below "3.01" that show "--" when polling
// starts (the next module read refills them).
std::span<const TPageControlRule> TesmoModuleDashRules();
// PageCreated on a connection: the password controls of the General pages, the MAC address of
// the Net Module page (after the flags are set to the link).
std::span<const TPageControlRule> TesmoConnectionRules();
// ShowWiringPanels: the per-phase values greyed and the phase-angle panels by the wiring.
std::span<const TPageControlRule> TesmoWiringRules();

// The value of a rule for the device, with P given.
bool TesmoControlRuleValue(const TFormTesmoForm &Device, bool Polling, int Rule);

// Applies the rows to the page on show.
void ApplyTesmoRules(QWidget *Page, std::span<const TPageControlRule> Rules,
                     const TFormTesmoForm &Device, bool Polling);
