#include "series/tesmo/TesmoNetModuleFields.h"

#include <initializer_list>
#include <string_view>

namespace TesmoNetModule {

namespace {

using K = TNetFieldKind;

const TMap Maps[] = {{0x2002, 0x2100, 0x0119}, {0x1C03, 0x1D00, 0x1C02}};

const TNetField IPFieldTable[] = {
    {"MNet_AutoIP", 0, 1, K::Flag},         {"MNet_IPAddr", 1, 2, K::Address},
    {"MNet_SubnetMask", 3, 2, K::Address},  {"MNet_Gateway", 5, 2, K::Address},
    {"MNet_DNS1", 7, 2, K::Address},        {"MNet_DNS2", 9, 2, K::Address},
    {"MNet_ModbusPort", 11, 1, K::Decimal}, {"MNet_WebPort", 12, 1, K::Decimal},
};

const TNetField DescriptionTable[] = {{"MNet_DeviceDescription", 0, 15, K::Text}};
const TNetField LanguageTable[] = {{"MNet_Language", 0, 1, K::Integer},
                                   {"MNet_Password", 1, 6, K::Text}};
const TNetField MailTable[] = {
    {"MNet_MailFrom", 0, 15, K::Text},  {"MNet_MailTo1", 15, 20, K::Text},
    {"MNet_MailTo2", 35, 20, K::Text},  {"MNet_MailTo3", 55, 20, K::Text},
};
const TNetField ServerTable[] = {
    {"MNet_MailSubject", 0, 15, K::Text},
    {"MNet_MailServer", 15, 20, K::Text},
    {"MNet_SMTPUserName", 35, 20, K::Text},
};

const TServerLayout ServerLayouts[] = {{63, 6, 61, 62}, {73, 16, 71, 72}};

const TNetMailBit OldMailBits[] = {
    {15, "MNet_Mail_RealTimeMetering"}, {14, "MNet_Mail_Energy"},
    {13, "MNet_Mail_Harmonics"},        {12, "MNet_Mail_MaxandMin"},
    {11, "MNet_Mail_SOERecord"},        {0, "MNet_Mail_SOEEvent"},
};

const TNetMailBit NewMailBits[] = {
    {15, "MNet_Mail_RealTimeMetering"}, {14, "MNet_Mail_Energy"},
    {13, "MNet_Mail_Harmonics"},        {12, "MNet_Mail_Sequence"},
    {11, "MNet_Mail_MaxandMin"},        {10, "MNet_Mail_AlarmRecord"},
    {9, "MNet_Mail_SOERecord"},         {8, "MNet_Mail_PQRecord"},
    {2, "MNet_Mail_AlarmEvent"},        {1, "MNet_Mail_SOEEvent"},
    {0, "MNet_Mail_PQEvent"},
};

}  // namespace

const std::span<const TNetField> IPFields = IPFieldTable;
const std::span<const TNetField> DescriptionFields = DescriptionTable;
const std::span<const TNetField> LanguageFields = LanguageTable;
const std::span<const TNetField> MailFields = MailTable;
const std::span<const TNetField> ServerFields = ServerTable;

const TMap &MapOf(bool From301)
{
    return Maps[From301 ? 1 : 0];
}

const TServerLayout &ServerLayoutOf(bool From301)
{
    return ServerLayouts[From301 ? 1 : 0];
}

int TextChars(const char *Key, bool From301)
{
    const std::string_view Wanted(Key);
    if (Wanted == "MNet_SMTPUserPassword")
        return 2 * ServerLayoutOf(From301).PasswordWords;
    for (std::span<const TNetField> Fields : {DescriptionFields, LanguageFields, MailFields, ServerFields}) {
        for (const TNetField &F : Fields) {
            if (F.Kind == TNetFieldKind::Text && Wanted == F.Key)
                return 2 * F.Count;
        }
    }
    return 0;
}

std::span<const TNetMailBit> MailBitsOf(bool From301)
{
    if (From301)
        return NewMailBits;
    return OldMailBits;
}

}  // namespace TesmoNetModule
