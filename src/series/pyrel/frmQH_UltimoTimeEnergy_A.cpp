/*
 * The frame's name is all it passes to the shared tariff page.
 */
#include "series/pyrel/frmQH_UltimoTimeEnergy_A.h"

TFrameQH_UltimoTimeEnergy_A::TFrameQH_UltimoTimeEnergy_A(TFormDeviceUI *AView)
    : TPyrelTOUPage(AView, "TFrameQH_UltimoTimeEnergy_A")
{
}
