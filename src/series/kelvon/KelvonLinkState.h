#pragma once

#include "shell/device/PageControlRules.h"

#include <span>

class QWidget;
class TFormKelvonForm;

// Which controls of the Kelvon pages are enabled or shown, as tables of page class, control
// names and rule (shell/device/PageControlRules.h). The view applies the link-state table after every
// page creation and link change, and the connection table when a page is created on a
// connection.

enum TKelvonControlRule : int {
    krPolling = crPolling,
    krTcp = crTcp,
    krSerial = crSerial,
};

// UpdateLinkState: the command and preset controls by polling.
std::span<const TPageControlRule> KelvonLinkStateRules();
// PageCreated on a connection: the password controls of the General pages.
std::span<const TPageControlRule> KelvonConnectionRules();

bool KelvonControlRuleValue(const TFormKelvonForm &Device, bool Polling, int Rule);

void ApplyKelvonRules(QWidget *Page, std::span<const TPageControlRule> Rules,
                      const TFormKelvonForm &Device, bool Polling);
