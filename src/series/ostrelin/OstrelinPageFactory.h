#pragma once

#include "shell/device/PageClasses.h"

#include <span>

class TFormDeviceUI;

// The page factory of the Ostrelin view: the page class of every page index (TOstrelinPage) and
// how each class is made.

// The class of the page index; nullptr outside the table.
const char *OstrelinPageClassName(int Page);
std::span<const char *const> OstrelinPageClassNames();   // by page index

// The classes the factory builds.
std::span<const TPageClassRow> OstrelinPageClasses();

// The page of the index with the view as owner; nullptr for an index outside the table.
QWidget *CreateOstrelinPage(TFormDeviceUI *View, int Page);
