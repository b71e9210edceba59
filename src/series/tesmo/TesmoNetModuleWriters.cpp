#include "series/tesmo/TesmoNetModuleWriters.h"

#include "platform/Prompt.h"
#include "series/tesmo/frmTesmoForm.h"
#include "shell/RegisterEncoder.h"

#include <utility>

namespace {

using E = TRegisterEncoding;
using S = TRegisterStep;

// The blocks of each register map: below "3.01", from "3.01".
struct TNetModuleMap
{
    quint16 IPSettings;   // automatic IP or the five addresses, then the two ports
    quint16 Module2;      // description, language, web password, mail
    quint16 Restart;
    int UserPasswordWords;
};
const TNetModuleMap OldNetMap = {0x2002, 0x2100, 0x0119, 6};
const TNetModuleMap NewNetMap = {0x1C03, 0x1D00, 0x1C02, 16};

// From the IP settings block; with automatic IP only its first word is written.
const TRegisterRow IPRows[] = {
    {0, "MNet_AutoIP", E::Flag},
    {1, "MNet_IPAddr", E::Address},
    {3, "MNet_SubnetMask", E::Address},
    {5, "MNet_Gateway", E::Address},
    {7, "MNet_DNS1", E::Address},
    {9, "MNet_DNS2", E::Address},
    {11, "MNet_ModbusPort", E::Number},
    {12, "MNet_WebPort", E::Number},
};
const int IPWords = 11;
const int PortWords = 2;
const int IPReadWords = 13;

// From the description block; the mail password, interval and content word follow the server
// block's user name at a place that moves with the password's length.
const TRegisterRow Module2Rows[] = {
    {0x00, "MNet_DeviceDescription", E::Text, 15},
    {0x0F, "MNet_Language", E::Integer},
    {0x10, "MNet_Password", E::Text, 6},
    {0x16, "MNet_MailFrom", E::Text, 15},
    {0x25, "MNet_MailTo1", E::Text, 20},
    {0x39, "MNet_MailTo2", E::Text, 20},
    {0x4D, "MNet_MailTo3", E::Text, 20},
    {0x61, "MNet_MailSubject", E::Text, 15},
    {0x70, "MNet_MailServer", E::Text, 20},
    {0x84, "MNet_SMTPUserName", E::Text, 20},
};
const quint16 UserPasswordWord = 0x98;
const quint16 Language = 0x0F;
const quint16 MailFrom = 0x16;
const quint16 MailServerBlock = 0x61;

// The mail-content switches by bit (15 the most significant).
using TMailBit = std::pair<int, const char *>;
const TMailBit OldMailBits[] = {
    {15, "MNet_Mail_RealTimeMetering"}, {14, "MNet_Mail_Energy"}, {13, "MNet_Mail_Harmonics"},
    {12, "MNet_Mail_MaxandMin"},        {11, "MNet_Mail_SOERecord"}, {0, "MNet_Mail_SOEEvent"},
};
const TMailBit NewMailBits[] = {
    {15, "MNet_Mail_RealTimeMetering"}, {14, "MNet_Mail_Energy"},     {13, "MNet_Mail_Harmonics"},
    {12, "MNet_Mail_Sequence"},         {11, "MNet_Mail_MaxandMin"},  {10, "MNet_Mail_AlarmRecord"},
    {9, "MNet_Mail_SOERecord"},         {8, "MNet_Mail_PQRecord"},    {2, "MNet_Mail_AlarmEvent"},
    {1, "MNet_Mail_SOEEvent"},          {0, "MNet_Mail_PQEvent"},
};

template <std::size_t N>
quint16 MailWord(const TRegisterEncoder &Encoder, const TMailBit (&Bits)[N])
{
    quint16 Word = 0;
    for (const auto &[Bit, Key] : Bits)
        Word |= quint16(Encoder.Flag(QLatin1String(Key)) << Bit);
    return Word;
}

}  // namespace

TFormTesmoForm &TTesmoNetModuleWriters::Form()
{
    return static_cast<TFormTesmoForm &>(*this);
}

void TTesmoNetModuleWriters::WriteNetModuleSettings()
{
    TFormTesmoForm &F = Form();
    const TNetModuleMap &Map = F.FirmwareGen() == fgFrom301 ? NewNetMap : OldNetMap;
    const bool AutoIP = F.Settings.Bool(u"MNet_AutoIP");
    const quint16 Ports = quint16(Map.IPSettings + IPWords);
    const QVector<S> Steps = {{S::Write, Map.IPSettings, AutoIP ? 1 : IPWords},
                              {S::Write, Ports, PortWords},
                              {S::Read, Map.IPSettings, IPReadWords}};
    TRegisterEncoder Encoder(F.Settings, F);
    Encoder.Wanted = RegisterStepsWritten(Steps);
    Encoder.Encode(IPRows, QString(), Map.IPSettings);
    F.CommandQueue << RegisterStepRequests(Steps, Encoder);
    AskRestart();
}

void TTesmoNetModuleWriters::WriteNetModuleSettings2()
{
    TFormTesmoForm &F = Form();
    const bool NewMap = F.FirmwareGen() == fgFrom301;
    const TNetModuleMap &Map = NewMap ? NewNetMap : OldNetMap;
    const quint16 Base = Map.Module2;
    const quint16 Interval = quint16(Base + UserPasswordWord + Map.UserPasswordWords);
    const int ServerWords = Interval + 2 - (Base + MailServerBlock);
    const QVector<S> Steps = {
        {S::Write, Base, Language},
        {S::Write, quint16(Base + Language), MailFrom - Language},
        {S::Write, quint16(Base + MailFrom), MailServerBlock - MailFrom},
        {S::Write, quint16(Base + MailServerBlock), ServerWords},
        {S::Read, Base, Language},
        {S::Read, quint16(Base + Language), MailFrom - Language},
        {S::Read, quint16(Base + MailFrom), MailServerBlock - MailFrom},
        {S::Read, quint16(Base + MailServerBlock), ServerWords}};

    TRegisterEncoder Encoder(F.Settings, F);
    Encoder.Encode(Module2Rows, QString(), Base);
    Encoder.Put(quint16(Base + UserPasswordWord),
                Encoder.Text(QStringLiteral("MNet_SMTPUserPassword"), Map.UserPasswordWords));
    Encoder.Put(Interval, {Encoder.Number(QStringLiteral("MNet_MailInterval")),
                           NewMap ? MailWord(Encoder, NewMailBits) : MailWord(Encoder, OldMailBits)});
    F.CommandQueue << RegisterStepRequests(Steps, Encoder);
    AskRestart();
}

// After the read-backs, so that they still reach the module before it restarts.
void TTesmoNetModuleWriters::AskRestart()
{
    TFormTesmoForm &F = Form();
    if (!Prompt::confirm(QStringLiteral("Are you sure you want to restart Pluvex-Net module?")))
        return;
    const quint16 Restart = F.FirmwareGen() == fgFrom301 ? NewNetMap.Restart : OldNetMap.Restart;
    F.CommandQueue << RegisterWriteRequest("10", Restart, {1});
}
