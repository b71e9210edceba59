#pragma once

#include "shell/device/PageControlRules.h"

#include <span>

class QWidget;
class TFormOstrelinForm;

// Which controls of the Ostrelin pages are enabled or shown, as tables of page class, control
// names and rule (shell/device/PageControlRules.h). The view applies the link-state table after every
// page creation and link change, the connection table when a page is created on a connection,
// and the wiring table when a page is created and after every General settings block.

enum TOstrelinControlRule : int {
    orPolling = crPolling,
    orTcp = crTcp,
    orSerial = crSerial,
    orLineToNeutral = crLineToNeutral,
    orLineToLine = crLineToLine,
};

// UpdateLinkState: the command controls by polling. The Save buttons need no link.
std::span<const TPageControlRule> OstrelinLinkStateRules();
// PageCreated on a connection: the password controls of the General page.
std::span<const TPageControlRule> OstrelinConnectionRules();
// ShowWiringPanels: the per-phase line-to-neutral values greyed, the phase-angle panel shown.
std::span<const TPageControlRule> OstrelinWiringRules();

bool OstrelinControlRuleValue(const TFormOstrelinForm &Device, bool Polling, int Rule);

void ApplyOstrelinRules(QWidget *Page, std::span<const TPageControlRule> Rules,
                        const TFormOstrelinForm &Device, bool Polling);
