/*
 * Starts the shared tariff page under the name of this frame.
 */
#include "series/pyrel/frmQH_UltimoTimeEnergy_C.h"

TFrameQH_UltimoTimeEnergy_C::TFrameQH_UltimoTimeEnergy_C(TFormDeviceUI *AView)
    : TPyrelTOUPage(AView, "TFrameQH_UltimoTimeEnergy_C")
{
}
