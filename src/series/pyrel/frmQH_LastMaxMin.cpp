/*
 * Leaves all building to the shared base, passing two names and a flag.
 */
#include "series/pyrel/frmQH_LastMaxMin.h"

TFrameQH_LastMaxMin::TFrameQH_LastMaxMin(TFormDeviceUI *AView)
    : TPyrelMaxMinPage(AView, "FrameQH_LastMaxMin", "ListViewLastMaxMin", false)
{
}
