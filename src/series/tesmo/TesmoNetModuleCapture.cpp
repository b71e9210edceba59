#include "series/tesmo/TesmoNetModuleCapture.h"

#include "series/tesmo/frmTesmoForm.h"
#include "shell/MeterIdentification.h"
#include "shell/NetFieldCapture.h"

namespace {

using K = TNetFieldKind;

const TNetField NetModuleFields[] = {
    {"MNet_AutoIP", 0, 1, K::Flag},         {"MNet_IPAddr", 1, 2, K::Address},
    {"MNet_SubnetMask", 3, 2, K::Address},  {"MNet_Gateway", 5, 2, K::Address},
    {"MNet_DNS1", 7, 2, K::Address},        {"MNet_DNS2", 9, 2, K::Address},
    {"MNet_ModbusPort", 11, 1, K::Decimal}, {"MNet_WebPort", 12, 1, K::Decimal},
};

const TNetField DescriptionFields[] = {{"MNet_DeviceDescription", 0, 15, K::Text}};
const TNetField LanguageFields[] = {{"MNet_Language", 0, 1, K::Integer},
                                    {"MNet_Password", 1, 6, K::Text}};
const TNetField MailFields[] = {
    {"MNet_MailFrom", 0, 15, K::Text},  {"MNet_MailTo1", 15, 20, K::Text},
    {"MNet_MailTo2", 35, 20, K::Text},  {"MNet_MailTo3", 55, 20, K::Text},
};
const TNetField ServerFields[] = {
    {"MNet_MailSubject", 0, 15, K::Text},
    {"MNet_MailServer", 15, 20, K::Text},
    {"MNet_SMTPUserName", 35, 20, K::Text},
};

// One mail-content switch: its bit in the contents word and its key.
struct TMailBit
{
    int Bit;
    const char *Key;
};

// Below "3.01" the contents word holds six switches; the others keep their values.
const TMailBit OldMailBits[] = {
    {15, "MNet_Mail_RealTimeMetering"}, {14, "MNet_Mail_Energy"},
    {13, "MNet_Mail_Harmonics"},        {12, "MNet_Mail_MaxandMin"},
    {11, "MNet_Mail_SOERecord"},        {0, "MNet_Mail_SOEEvent"},
};

const TMailBit NewMailBits[] = {
    {15, "MNet_Mail_RealTimeMetering"}, {14, "MNet_Mail_Energy"},
    {13, "MNet_Mail_Harmonics"},        {12, "MNet_Mail_Sequence"},
    {11, "MNet_Mail_MaxandMin"},        {10, "MNet_Mail_AlarmRecord"},
    {9, "MNet_Mail_SOERecord"},         {8, "MNet_Mail_PQRecord"},
    {2, "MNet_Mail_AlarmEvent"},        {1, "MNet_Mail_SOEEvent"},
    {0, "MNet_Mail_PQEvent"},
};

// The server block: below "3.01" the password takes 6 words and the interval and contents
// follow; from "3.01" 16 words.
struct TServerLayout
{
    int Words;
    int PasswordWords;
    int IntervalWord;
    int ContentsWord;
};

const TServerLayout OldServer = {63, 6, 61, 62};
const TServerLayout NewServer = {73, 16, 71, 72};
const int PasswordFirst = 55;

template <std::size_t N>
void StoreMailBits(TTesmoSettings &S, const TMailBit (&Bits)[N], quint16 Contents)
{
    for (const TMailBit &B : Bits)
        S.SetBool(QString::fromLatin1(B.Key), (Contents >> B.Bit) & 1);
}

}  // namespace

TFormTesmoForm &TTesmoNetModuleCapture::Form()
{
    return static_cast<TFormTesmoForm &>(*this);
}

void TTesmoNetModuleCapture::CaptureNetModule(quint16, const QVector<quint16> &Values)
{
    StoreNetFields(Form().Settings, NetModuleFields, Values);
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
    const bool New = Values.size() == NewServer.Words;
    const TServerLayout &L = New ? NewServer : OldServer;
    StoreNetFields(S, ServerFields, Values);
    S.SetStr(u"MNet_SMTPUserPassword",
             TMeterTextHelpers::RegisterText(Values, PasswordFirst, L.PasswordWords));
    S.SetStr(u"MNet_MailInterval", QString::number(Values.at(L.IntervalWord)));
    if (New)
        StoreMailBits(S, NewMailBits, Values.at(L.ContentsWord));
    else
        StoreMailBits(S, OldMailBits, Values.at(L.ContentsWord));
}
