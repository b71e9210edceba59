#include "series/varnik/VarnikNetModuleCapture.h"

#include "series/varnik/VarnikIdentification.h"
#include "series/varnik/frmVarnikForm.h"
#include "shell/device/MeterTextHelpers.h"
#include "shell/settingsfile/NetFieldCapture.h"

#include <iterator>

// Mail contents by bit of word 62 of the 0x0261 block.
const TVarnikMailBit VarnikMailBits[11] = {
    {15, "MNet2_Mail_RealTimeMetering"}, {14, "MNet2_Mail_Energy"},
    {13, "MNet2_Mail_Harmonics"},        {12, "MNet2_Mail_Sequence"},
    {11, "MNet2_Mail_MaxandMin"},        {10, "MNet2_Mail_AlarmRecord"},
    {9, "MNet2_Mail_SOERecord"},         {8, "MNet2_Mail_TOUCurrMonth"},
    {2, "MNet2_Mail_AlarmEvent"},        {1, "MNet2_Mail_SOEEvent"},
    {0, "MNet2_Mail_TOUBillEvent"},
};

const char *const VarnikBACnetBaudRates[4] = {"9600", "19200", "38400", "76800"};

namespace {

using K = TNetFieldKind;

const TNetField NetModuleFields[] = {
    {"MNet_AutoIP", 0, 1, K::Flag},       {"MNet_IPAddr", 1, 2, K::Address},
    {"MNet_SubnetMask", 3, 2, K::Address}, {"MNet_Gateway", 5, 2, K::Address},
    {"MNet_DNS1", 7, 2, K::Address},      {"MNet_DNS2", 9, 2, K::Address},
    {"MNet_ModbusPort", 11, 1, K::Decimal}, {"MNet_WebPort", 12, 1, K::Decimal},
};

const TNetField DescriptionFields[] = {{"MNet2_DeviceDescription", 0, 15, K::Text}};
const TNetField LanguageFields[] = {{"MNet2_Language", 0, 1, K::Integer},
                                    {"MNet2_Password", 1, 6, K::Text}};
const TNetField MailFields[] = {
    {"MNet2_MailFrom", 0, 15, K::Text},  {"MNet2_MailTo1", 15, 20, K::Text},
    {"MNet2_MailTo2", 35, 20, K::Text},  {"MNet2_MailTo3", 55, 20, K::Text},
};
const TNetField ServerFields[] = {
    {"MNet2_MailSubject", 0, 15, K::Text},  {"MNet2_MailServer", 15, 20, K::Text},
    {"MNet2_SMTPUserName", 35, 20, K::Text}, {"MNet2_MailInterval", 61, 1, K::Decimal},
};

const TNetField BACnetFields[] = {
    {"MBACnet_AutoIP", 0, 1, K::Flag},        {"MBACnet_IPAddr", 1, 2, K::Address},
    {"MBACnet_SubnetMask", 3, 2, K::Address},  {"MBACnet_Gateway", 5, 2, K::Address},
    {"MBACnet_DNS1", 7, 2, K::Address},       {"MBACnet_DNS2", 9, 2, K::Address},
    {"MBACnet_BACnetPort", 11, 1, K::Decimal}, {"MBACnet_NodeAddr", 12, 1, K::Decimal},
    {"MBACnet_MaxInfoFrames", 14, 1, K::Decimal},
};


// The short SMTP password block ends after the password's first six registers; the long one
// holds ten more after the interval and content words.
const int ShortServerWords = 63;
const int PasswordFirst = 55;
const int PasswordTail = 63;
const int ContentsWord = 62;

}  // namespace

const std::span<const TNetField> VarnikNetModuleFields = NetModuleFields;
const std::span<const TNetField> VarnikNetDescriptionFields = DescriptionFields;
const std::span<const TNetField> VarnikNetLanguageFields = LanguageFields;
const std::span<const TNetField> VarnikNetMailFields = MailFields;
const std::span<const TNetField> VarnikNetServerFields = ServerFields;
const std::span<const TNetField> VarnikBACnetFields = BACnetFields;

QString TVarnikNetModuleCapture::RegisterText(const QVector<quint16> &Values, int First, int Count)
{
    return TMeterTextHelpers::RegisterText(Values, First, Count);
}

QString TVarnikNetModuleCapture::AddressText(quint16 High, quint16 Low)
{
    return TMeterTextHelpers::IPAddressText(High, Low);
}

void TVarnikNetModuleCapture::CaptureNetModule(quint16, const QVector<quint16> &Values)
{
    StoreNetFields(Form().Settings, NetModuleFields, Values);
}

void TVarnikNetModuleCapture::CaptureNetModule2(quint16 StartAddr,
                                                const QVector<quint16> &Values)
{
    TVarnikSettings &S = Form().Settings;
    switch (StartAddr) {
    case 0x0200: StoreNetFields(S, DescriptionFields, Values); return;
    case 0x020F: StoreNetFields(S, LanguageFields, Values); return;
    case 0x0216: StoreNetFields(S, MailFields, Values); return;
    default: break;
    }
    StoreNetFields(S, ServerFields, Values);
    QVector<quint16> Password = Values.mid(PasswordFirst, 6);
    if (Values.size() > ShortServerWords)
        Password += Values.mid(PasswordTail, 10);
    S.SetStr(u"MNet2_SMTPUserPassword", RegisterText(Password, 0, int(Password.size())));
    const quint16 Contents = Values.at(ContentsWord);
    StoreNetMailBits(S, VarnikMailBits, Contents);
}

void TVarnikNetModuleCapture::CaptureBACnetModule(quint16, const QVector<quint16> &Values)
{
    TVarnikSettings &S = Form().Settings;
    StoreNetFields(S, BACnetFields, Values);
    const quint16 Baud = Values.at(13);
    const QString Rate =
        Baud < std::size(VarnikBACnetBaudRates) ? QString::fromLatin1(VarnikBACnetBaudRates[Baud]) : QString();
    S.SetStr(u"MBACnet_Baudrate", Rate);
    S.SetStr(u"BACnetModuleMACText", VarnikMacText(Values.mid(17, 3)));
}

TFormVarnikForm &TVarnikNetModuleCapture::Form()
{
    return static_cast<TFormVarnikForm &>(*this);
}
