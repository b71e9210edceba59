/*
 * Stores the network module's registers and its MAC address in the settings of the Tesmo form.
 */
#include "series/tesmo/TesmoNetModuleCapture.h"

#include "series/tesmo/TesmoNetModuleFields.h"
#include "series/tesmo/frmTesmoForm.h"
#include "shell/settingsfile/MeterIdentification.h"

TFormTesmoForm &TTesmoNetModuleCapture::Form()
{
    // Valid only while this object is the base part of a TFormTesmoForm.
    return static_cast<TFormTesmoForm &>(*this);
}

void TTesmoNetModuleCapture::CaptureNetModule(quint16 StartAddr, const QVector<quint16> &Values)
{
    TFormTesmoForm &F = Form();
    F.StoreRows(TesmoNetModuleRows(), StartAddr, Values, true);
    F.StoreRows(TesmoNetModuleRows(), StartAddr, Values, false);
}

void TTesmoNetModuleCapture::CaptureNetModuleMAC(quint16, const QVector<quint16> &Values)
{
    TTesmoSettings &S = Form().Settings;
    S.SetStr(u"MNet_MACAddr", TMeterIdentification::MacText(Values));
    // The connection rules of the Net Module page read these two flags to show the MAC labels.
    S.SetBool(u"MNet_ShowMACLabel", true);
    S.SetBool(u"MNet_ShowMACValue", true);
}
