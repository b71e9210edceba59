#include "series/tesmo/TesmoNetModuleCapture.h"

#include "series/tesmo/TesmoNetModuleFields.h"
#include "series/tesmo/frmTesmoForm.h"
#include "shell/device/MeterIdentification.h"

using namespace TesmoNetModule;

TFormTesmoForm &TTesmoNetModuleCapture::Form()
{
    return static_cast<TFormTesmoForm &>(*this);
}

void TTesmoNetModuleCapture::CaptureNetModule(quint16, const QVector<quint16> &Values)
{
    StoreNetFields(Form().Settings, IPFields, Values);
}

void TTesmoNetModuleCapture::CaptureNetModuleMAC(quint16, const QVector<quint16> &Values)
{
    TTesmoSettings &S = Form().Settings;
    S.SetStr(u"MNet_MACAddr", TMeterIdentification::MacText(Values));
    S.SetBool(u"MNet_ShowMACLabel", true);
    S.SetBool(u"MNet_ShowMACValue", true);
}

void TTesmoNetModuleCapture::CaptureDescription(quint16, const QVector<quint16> &Values)
{
    StoreNetFields(Form().Settings, DescriptionFields, Values);
}

void TTesmoNetModuleCapture::CaptureLanguage(quint16, const QVector<quint16> &Values)
{
    StoreNetFields(Form().Settings, LanguageFields, Values);
}

void TTesmoNetModuleCapture::CaptureMailAddresses(quint16, const QVector<quint16> &Values)
{
    StoreNetFields(Form().Settings, MailFields, Values);
}

void TTesmoNetModuleCapture::CaptureMailServer(quint16, const QVector<quint16> &Values)
{
    TTesmoSettings &S = Form().Settings;
    const bool New = Values.size() == ServerLayoutOf(true).Words;
    const TServerLayout &L = ServerLayoutOf(New);
    StoreNetFields(S, ServerFields, Values);
    S.SetStr(u"MNet_SMTPUserPassword",
             TMeterTextHelpers::RegisterText(Values, PasswordFirst, L.PasswordWords));
    S.SetStr(u"MNet_MailInterval", QString::number(Values.at(L.IntervalWord)));
    StoreNetMailBits(S, MailBitsOf(New), Values.at(L.ContentsWord));
}
