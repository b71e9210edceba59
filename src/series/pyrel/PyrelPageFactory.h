#pragma once

#include "shell/device/PageClasses.h"

#include <span>

class TFormDeviceUI;

// The page factory of the Pyrel view: every page index names one page class, the same for all
// models. A page is made only for a class in PyrelPageClasses(), the classes built so far; the
// others give no page.

// The page class of a page index (TPyrelPage); nullptr outside 0..50.
const char *PyrelPageClassName(int Page);

// The page classes the factory builds. A page unit adds its row here
// ({"TFrameQH_RTEnergy", &NewPage<TFrameQH_RTEnergy>}).
std::span<const TPageClassRow> PyrelPageClasses();

// The page of the index, with the view as owner; nullptr when its class is not built.
QWidget *CreatePyrelPage(TFormDeviceUI *View, int Page);
