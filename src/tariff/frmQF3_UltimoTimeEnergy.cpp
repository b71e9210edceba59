/*
 * Gives the quantity-major base page its two group captions and its object name, then finishes the
 * creation.
 */
#include "tariff/frmQF3_UltimoTimeEnergy.h"

TFrameQF3_UltimoTimeEnergy::TFrameQF3_UltimoTimeEnergy(TFormDeviceUI *AView)
    : TTariffQuantityMajorPage(AView, {QStringLiteral("Prior Month TOU (Accumulated)"),
                                       QStringLiteral("Prior Month TOU (Incremental)"), {}, {}})
{
    setObjectName(QStringLiteral("FrameQF3_UltimoTimeEnergy"));
    FinishCreate({"Panel4", "Panel1"});
}
