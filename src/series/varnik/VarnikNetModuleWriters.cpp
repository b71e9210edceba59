#include "series/varnik/VarnikNetModuleWriters.h"

#include "platform/Prompt.h"
#include "series/varnik/VarnikFirmware.h"
#include "series/varnik/VarnikNetModuleCapture.h"
#include "series/varnik/VarnikRegisterEncoder.h"
#include "series/varnik/frmVarnikForm.h"

#include <iterator>

namespace {

using E = TVarnikEncoding;
using S = TVarnikWriteStep;

// With automatic IP only the switch is written; the address texts are then not converted.
const TVarnikRegisterRow NetModuleRows[] = {
    {0x0102, "MNet_AutoIP", E::Flag},
    {0x0103, "MNet_IPAddr", E::Address},
    {0x0105, "MNet_SubnetMask", E::Address},
    {0x0107, "MNet_Gateway", E::Address},
    {0x0109, "MNet_DNS1", E::Address},
    {0x010B, "MNet_DNS2", E::Address},
    {0x010D, "MNet_ModbusPort", E::Number},
    {0x010E, "MNet_WebPort", E::Number},
};
bool NetAutoIP(const TFormVarnikForm &F) { return F.Settings.Bool(u"MNet_AutoIP"); }
bool NetFixedIP(const TFormVarnikForm &F) { return !NetAutoIP(F); }
const QVector<S> NetModuleSteps = {{S::Write, 0x0102, 1, NetAutoIP},
                                   {S::Write, 0x0102, 11, NetFixedIP},
                                   {S::Write, 0x010D, 2},
                                   {S::Read, 0x0102, 13}};

const TVarnikRegisterRow BACnetRows[] = {
    {0x0400, "MBACnet_AutoIP", E::Flag},
    {0x0401, "MBACnet_IPAddr", E::Address},
    {0x0403, "MBACnet_SubnetMask", E::Address},
    {0x0405, "MBACnet_Gateway", E::Address},
    {0x0407, "MBACnet_DNS1", E::Address},
    {0x0409, "MBACnet_DNS2", E::Address},
    {0x040B, "MBACnet_BACnetPort", E::Number},
    {0x040C, "MBACnet_NodeAddr", E::Number},
    {0x040E, "MBACnet_MaxInfoFrames", E::Number},
};
bool BACnetAutoIP(const TFormVarnikForm &F) { return F.Settings.Bool(u"MBACnet_AutoIP"); }
bool BACnetFixedIP(const TFormVarnikForm &F) { return !BACnetAutoIP(F); }
const QVector<S> BACnetSteps = {{S::Write, 0x0400, 1, BACnetAutoIP},
                                {S::Write, 0x0400, 11, BACnetFixedIP},
                                {S::Write, 0x040B, 4},
                                {S::Read, 0x0400, 20}};
// A baud-rate text that is no MS/TP rate is sent as 255.
const quint16 UnknownBaudCode = 255;

// Page 2 up to the interval; the SMTP password and the mail contents are placed below.
const TVarnikRegisterRow NetModule2Rows[] = {
    {0x0200, "MNet2_DeviceDescription", E::Text, 15},
    {0x020F, "MNet2_Language", E::Integer},
    {0x0210, "MNet2_Password", E::Text, 6},
    {0x0216, "MNet2_MailFrom", E::Text, 15},
    {0x0225, "MNet2_MailTo1", E::Text, 20},
    {0x0239, "MNet2_MailTo2", E::Text, 20},
    {0x024D, "MNet2_MailTo3", E::Text, 20},
    {0x0261, "MNet2_MailSubject", E::Text, 15},
    {0x0270, "MNet2_MailServer", E::Text, 20},
    {0x0284, "MNet2_SMTPUserName", E::Text, 20},
    {0x029E, "MNet2_MailInterval", E::Number},
};
// The SMTP password: 12 characters at 0x0298, in the long form 20 more at 0x02A0.
const quint16 SmtpPasswordHead = 0x0298;
const quint16 SmtpPasswordTail = 0x02A0;
const int SmtpHeadRegisters = 6;
const int SmtpTailRegisters = 10;

QVector<S> NetModule2Steps(bool LongForm)
{
    const int ServerWords = LongForm ? 73 : 63;
    return {{S::Write, 0x0200, 15}, {S::Write, 0x020F, 7}, {S::Write, 0x0216, 75},
            {S::Write, 0x0261, ServerWords}, {S::Read, 0x0200, 15}, {S::Read, 0x020F, 7},
            {S::Read, 0x0216, 75}, {S::Read, 0x0261, ServerWords}};
}

void AskRestart(TFormVarnikForm &F, const char *Module, const char *Command)
{
    if (Prompt::confirm(QStringLiteral("Are you sure you want to restart %1 module?")
                            .arg(QLatin1String(Module))))
        F.WriteQueue() << QLatin1String(Command);
}

}  // namespace

TFormVarnikForm &TVarnikNetModuleWriters::Form()
{
    return static_cast<TFormVarnikForm &>(*this);
}

void TVarnikNetModuleWriters::WriteNetModuleSettings()
{
    TFormVarnikForm &F = Form();
    TVarnikRegisterEncoder Encoder(F.Settings, F);
    Encoder.Wanted = VarnikWrittenRegisters(NetModuleSteps, F);
    EncodeNetModule(Encoder);
    F.WriteQueue() << VarnikStepRequests(NetModuleSteps, F, Encoder);
    AskRestart(F, "Pluvex-Net", "01,10,10,1A,00,01,02,00,01");
}

void TVarnikNetModuleWriters::WriteBACnetModuleSettings()
{
    TFormVarnikForm &F = Form();
    TVarnikRegisterEncoder Encoder(F.Settings, F);
    Encoder.Wanted = VarnikWrittenRegisters(BACnetSteps, F);
    EncodeBACnetModule(Encoder);
    const QString Rate = F.Settings.Str(u"MBACnet_Baudrate");
    quint16 Code = UnknownBaudCode;
    for (quint16 I = 0; I < std::size(VarnikBACnetBaudRates); ++I)
        if (Rate == QLatin1String(VarnikBACnetBaudRates[I]))
            Code = I;
    Encoder.Put(0x040D, {Code});
    F.WriteQueue() << VarnikStepRequests(BACnetSteps, F, Encoder);
    AskRestart(F, "Pluvex-BACnet", "01,10,04,0F,00,01,02,00,01");
}

void TVarnikNetModuleWriters::EncodeNetModule(TVarnikRegisterEncoder &Encoder)
{
    Encoder.Encode(NetModuleRows);
}

void TVarnikNetModuleWriters::EncodeBACnetModule(TVarnikRegisterEncoder &Encoder)
{
    Encoder.Encode(BACnetRows);
}

void TVarnikNetModuleWriters::EncodeNetModule2(TVarnikRegisterEncoder &Encoder, bool LongForm)
{
    Encoder.Encode(NetModule2Rows);
    const QString Key = QStringLiteral("MNet2_SMTPUserPassword");
    const QVector<quint16> Password = TVarnikRegisterEncoder::TextWords(
        Encoder.Settings().Str(Key), SmtpHeadRegisters + (LongForm ? SmtpTailRegisters : 0), Key);
    Encoder.Put(SmtpPasswordHead, Password.mid(0, SmtpHeadRegisters));
    Encoder.Put(SmtpPasswordTail, Password.mid(SmtpHeadRegisters));
}

// Below 2.10 the meter takes this page only through its own function 0xB0, in the short form.
void TVarnikNetModuleWriters::WriteNetModuleSettings2()
{
    TFormVarnikForm &F = Form();
    const bool LongForm = !F.FirmwareBelow210 && VarnikFirmware::LongSmtpPassword(F.FirmwareText);
    TVarnikRegisterEncoder Encoder(F.Settings, F);
    EncodeNetModule2(Encoder, LongForm);
    Encoder.Put(0x029F, {NetMailWord(F.Settings, VarnikMailBits)});
    F.WriteQueue() << VarnikStepRequests(NetModule2Steps(LongForm), F, Encoder,
                                         F.FirmwareBelow210 ? "B0" : "10");
    AskRestart(F, "Pluvex-Net", "01,10,10,1A,00,01,02,00,01");
}
