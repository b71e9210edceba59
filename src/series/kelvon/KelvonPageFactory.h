#pragma once

#include "shell/device/PageClasses.h"

#include <span>

class TFormDeviceUI;

// The page factory of the Kelvon view: every page index names a page class by line. A page is
// made only for a class in KelvonPageClasses(), the classes built so far; the others give no
// page.

// The page class of a page index (TKelvonPage) for the line (TKelvonModel); nullptr for any
// other index or line.
const char *KelvonPageClassName(int Page, int Model);

// The page classes the factory builds.
std::span<const TPageClassRow> KelvonPageClasses();

// The page of the index, with the view as owner; nullptr when its class is not built.
QWidget *CreateKelvonPage(TFormDeviceUI *View, int Page, int Model);
