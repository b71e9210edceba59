#include "series/varnik/frmQB_THD_total.h"

// Three currents; a phase's crest factor above its THFF.
TFrameQB_THD_total::TFrameQB_THD_total(TFormDeviceUI *AView)
    : TTHDTotalPage(AView, "FrameQB_THD_total", {false, false})
{
}
