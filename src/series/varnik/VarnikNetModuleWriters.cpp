/*
 * Turns the edited settings of the communication modules into queued write requests. For each page
 * a list of steps names the register ranges to write and then read back, an encoder is filled from
 * the settings image, and the step requests are built from both. The encoder must therefore be
 * complete before the requests are made. Afterwards the user is asked about restarting the module,
 * whose command goes into the queue behind the settings.
 */
#include "series/varnik/VarnikNetModuleWriters.h"

#include "platform/Prompt.h"
#include "series/varnik/VarnikFirmware.h"
#include "series/varnik/VarnikNetModuleCapture.h"
#include "series/varnik/VarnikRegisterEncoder.h"
#include "series/varnik/frmVarnikForm.h"

#include <iterator>

namespace {

using S = TVarnikWriteStep;

// The module fields at their own registers.
const TSettingsBlock WholeMap = {0, 0x10000};

// With automatic IP only the switch is written; the address texts are then not converted.
bool NetAutoIP(const TFormVarnikForm &F) { return F.Settings.Bool(u"MNet_AutoIP"); }
bool NetFixedIP(const TFormVarnikForm &F) { return !NetAutoIP(F); }
// The first two conditions are opposites, so just one of those writes applies. The fixed form
// covers 0x0102 to 0x010C and the next write continues at 0x010D; the read takes all 13 registers
// back.
const QVector<S> NetModuleSteps = {{S::Write, 0x0102, 1, NetAutoIP},
                                   {S::Write, 0x0102, 11, NetFixedIP},
                                   {S::Write, 0x010D, 2},
                                   {S::Read, 0x0102, 13}};

bool BACnetAutoIP(const TFormVarnikForm &F) { return F.Settings.Bool(u"MBACnet_AutoIP"); }
bool BACnetFixedIP(const TFormVarnikForm &F) { return !BACnetAutoIP(F); }
// The third write, 0x040B to 0x040E, includes the baud code at 0x040D. The read goes on to 0x0413
// because the MAC address sits in its last three words.
const QVector<S> BACnetSteps = {{S::Write, 0x0400, 1, BACnetAutoIP},
                                {S::Write, 0x0400, 11, BACnetFixedIP},
                                {S::Write, 0x040B, 4},
                                {S::Read, 0x0400, 20}};
// A baud-rate text that is no MS/TP rate is sent as 255.
const quint16 UnknownBaudCode = 255;

// The SMTP password: 12 characters at 0x0298, in the long form 20 more at 0x02A0.
const quint16 SmtpPasswordHead = 0x0298;
const quint16 SmtpPasswordTail = 0x02A0;
const int SmtpHeadRegisters = 6;
const int SmtpTailRegisters = 10;

// The four blocks adjoin: 0x0200 + 15 = 0x020F, + 7 = 0x0216, + 75 = 0x0261. The server block ends
// at 0x029F in the short form and at 0x02A9 in the long one. Its read must have the same length,
// as the capture recognises the long form by the word count.
QVector<S> NetModule2Steps(bool LongForm)
{
    const int ServerWords = LongForm ? 73 : 63;
    return {{S::Write, 0x0200, 15}, {S::Write, 0x020F, 7}, {S::Write, 0x0216, 75},
            {S::Write, 0x0261, ServerWords}, {S::Read, 0x0200, 15}, {S::Read, 0x020F, 7},
            {S::Read, 0x0216, 75}, {S::Read, 0x0261, ServerWords}};
}

void AskRestart(TFormVarnikForm &F, const char *Module, const char *Command)
{
    // Declining only leaves out the restart; the settings requests are already queued by then.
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
    // Set before encoding, so that the encoder knows which registers the chosen steps will write.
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
    const qsizetype Code = VarnikBACnetBaudRates().indexOf(F.Settings.Str(u"MBACnet_Baudrate"));
    // The rate row has no network-field kind, so the field encoding above leaves this register out
    // and it is placed here. The second rate in the list is sent as 1.
    Encoder.Put(0x040D, {Code < 0 ? UnknownBaudCode : quint16(Code)});
    F.WriteQueue() << VarnikStepRequests(BACnetSteps, F, Encoder);
    AskRestart(F, "Pluvex-BACnet", "01,10,04,0F,00,01,02,00,01");
}

void TVarnikNetModuleWriters::EncodeNetModule(TVarnikRegisterEncoder &Encoder)
{
    // Offsets in the whole map are already register addresses, hence the base 0.
    EncodeNetFields(Encoder, VarnikNetFields(VarnikNetModuleRows(), WholeMap), 0);
}

void TVarnikNetModuleWriters::EncodeBACnetModule(TVarnikRegisterEncoder &Encoder)
{
    EncodeNetFields(Encoder, VarnikNetFields(VarnikBACnetRows(), WholeMap), 0);
}

// Page 2 up to the interval; the SMTP password and the mail contents are placed here.
void TVarnikNetModuleWriters::EncodeNetModule2(TVarnikRegisterEncoder &Encoder, bool LongForm)
{
    EncodeNetFields(Encoder, VarnikNetFields(VarnikNetModule2Rows(), WholeMap), 0);
    const QString Key = QStringLiteral("MNet2_SMTPUserPassword");
    const QVector<quint16> Password = TVarnikRegisterEncoder::TextWords(
        Encoder.Settings().Str(Key), SmtpHeadRegisters + (LongForm ? SmtpTailRegisters : 0), Key);
    Encoder.Put(SmtpPasswordHead, Password.mid(0, SmtpHeadRegisters));
    // The short form asks for six registers only, which leaves nothing for the tail.
    Encoder.Put(SmtpPasswordTail, Password.mid(SmtpHeadRegisters));
}

// Below 2.10 the meter takes this page only through its own function 0xB0, in the short form.
void TVarnikNetModuleWriters::WriteNetModuleSettings2()
{
    TFormVarnikForm &F = Form();
    // Both conditions are needed, since the function used below 2.10 takes only the short form.
    const bool LongForm = !F.FirmwareBelow210 && VarnikFirmware::LongSmtpPassword(F.FirmwareText);
    TVarnikRegisterEncoder Encoder(F.Settings, F);
    EncodeNetModule2(Encoder, LongForm);
    // This word lies between the two password parts and is the last register of the short form, so
    // both forms write it.
    Encoder.Put(0x029F, {NetMailWord(F.Settings, VarnikMailBits())});
    F.WriteQueue() << VarnikStepRequests(NetModule2Steps(LongForm), F, Encoder,
                                         F.FirmwareBelow210 ? "B0" : "10");
    AskRestart(F, "Pluvex-Net", "01,10,10,1A,00,01,02,00,01");
}
