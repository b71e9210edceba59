/*
 * Gives the base view its device logic and a fixed object name.
 */
#include "series/classic/frmOstrelin.h"

TFormOstrelin::TFormOstrelin(TFormDeviceLogic *AOwner) : TFormDeviceUI(AOwner)
{
    setObjectName(QStringLiteral("FormOstrelin"));
}
