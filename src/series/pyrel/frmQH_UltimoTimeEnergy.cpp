/*
 * Gives the shared tariff page this frame's name and nothing else.
 */
#include "series/pyrel/frmQH_UltimoTimeEnergy.h"

TFrameQH_UltimoTimeEnergy::TFrameQH_UltimoTimeEnergy(TFormDeviceUI *AView)
    : TPyrelTOUPage(AView, "TFrameQH_UltimoTimeEnergy")
{
}
