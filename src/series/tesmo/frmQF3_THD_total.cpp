#include "series/tesmo/frmQF3_THD_total.h"

// With the fourth current; a phase's THFF above its crest factor.
TFrameQF3_THD_total::TFrameQF3_THD_total(TFormDeviceUI *AView)
    : TTHDTotalPage(AView, "FrameQF3_THD_total", {true, true})
{
}
