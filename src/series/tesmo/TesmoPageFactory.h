#pragma once

#include "series/tesmo/TesmoTypes.h"
#include "shell/device/PageClasses.h"

#include <span>

class TFormDeviceUI;

// The page factory of the Tesmo view: every page index names a page class by register map and
// model. A page is made only for a class in TesmoPageClasses(), the classes built so far; the
// others give no page.

// The classes of one page in one register map: for Tesmo A and B, for Tesmo C, and for every
// other model (Tesmo D).
struct TTesmoModelClasses
{
    const char *AB;
    const char *C;
    const char *Other;
};

// One page: its classes from "3.01", from "2.01" and below "2.01".
struct TTesmoPageClassRow
{
    TTesmoModelClasses From301;
    TTesmoModelClasses From201;
    TTesmoModelClasses Before201;
};
std::span<const TTesmoPageClassRow> TesmoPageClassRows();   // by page index 0..23

// The page class of a page index for that register map and model; nullptr outside 0..23.
const char *TesmoPageClassName(int Page, TTesmoFirmwareGen Gen, int Model);

// The page classes the factory builds. A page unit adds its row here
// ({"TFrameQC_RTEnergy", &NewPage<TFrameQC_RTEnergy>}).
std::span<const TPageClassRow> TesmoPageClasses();

// The page of the index, with the view as owner; nullptr when its class is not built.
QWidget *CreateTesmoPage(TFormDeviceUI *View, int Page, TTesmoFirmwareGen Gen, int Model);
