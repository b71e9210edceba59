/*
 * Depends on the shared tariff page, given just this frame's name.
 */
#include "series/pyrel/frmQH_UltimoTimeEnergy_B.h"

TFrameQH_UltimoTimeEnergy_B::TFrameQH_UltimoTimeEnergy_B(TFormDeviceUI *AView)
    : TPyrelTOUPage(AView, "TFrameQH_UltimoTimeEnergy_B")
{
}
