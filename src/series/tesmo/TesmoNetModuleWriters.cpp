#include "series/tesmo/TesmoNetModuleWriters.h"

#include "platform/Prompt.h"
#include "series/tesmo/TesmoNetModuleFields.h"
#include "series/tesmo/frmTesmoForm.h"
#include "shell/RegisterEncoder.h"

using namespace TesmoNetModule;

using S = TRegisterStep;

TFormTesmoForm &TTesmoNetModuleWriters::Form()
{
    return static_cast<TFormTesmoForm &>(*this);
}

// With automatic IP only its switch is written; the address texts are then not converted.
void TTesmoNetModuleWriters::WriteNetModuleSettings()
{
    TFormTesmoForm &F = Form();
    const quint16 Base = MapOf(F.FirmwareGen() == fgFrom301).IPSettings;
    const bool AutoIP = F.Settings.Bool(u"MNet_AutoIP");
    const QVector<S> Steps = {{S::Write, Base, AutoIP ? 1 : IPWords},
                              {S::Write, quint16(Base + PortsWord), 2},
                              {S::Read, Base, IPReadWords}};
    TRegisterEncoder Encoder(F.Settings, F);
    Encoder.Wanted = RegisterStepsWritten(Steps);
    EncodeNetFields(Encoder, IPFields, Base);
    F.WriteQueue() << RegisterStepRequests(Steps, Encoder);
    AskRestart();
}

void TTesmoNetModuleWriters::WriteNetModuleSettings2()
{
    TFormTesmoForm &F = Form();
    const bool New = F.FirmwareGen() == fgFrom301;
    const quint16 Base = MapOf(New).Module2;
    const TServerLayout &Server = ServerLayoutOf(New);
    const quint16 ServerBase = quint16(Base + ServerOffset);
    const struct
    {
        int Offset;
        int Words;
    } Blocks[] = {{DescriptionOffset, DescriptionWords},
                  {LanguageOffset, LanguageWords},
                  {MailOffset, MailWords},
                  {ServerOffset, Server.Words}};
    QVector<S> Steps;
    for (const auto &B : Blocks)
        Steps.append({S::Write, quint16(Base + B.Offset), B.Words});
    for (const auto &B : Blocks)
        Steps.append({S::Read, quint16(Base + B.Offset), B.Words});

    TRegisterEncoder Encoder(F.Settings, F);
    EncodeNetFields(Encoder, DescriptionFields, Base + DescriptionOffset);
    EncodeNetFields(Encoder, LanguageFields, Base + LanguageOffset);
    EncodeNetFields(Encoder, MailFields, Base + MailOffset);
    EncodeNetFields(Encoder, ServerFields, ServerBase);
    Encoder.Put(quint16(ServerBase + PasswordFirst),
                Encoder.Text(QStringLiteral("MNet_SMTPUserPassword"), Server.PasswordWords));
    Encoder.Put(quint16(ServerBase + Server.IntervalWord),
                {Encoder.Number(QStringLiteral("MNet_MailInterval"))});
    Encoder.Put(quint16(ServerBase + Server.ContentsWord),
                {NetMailWord(F.Settings, MailBitsOf(New))});
    F.WriteQueue() << RegisterStepRequests(Steps, Encoder);
    AskRestart();
}

// After the read-backs, so that they still reach the module before it restarts.
void TTesmoNetModuleWriters::AskRestart()
{
    TFormTesmoForm &F = Form();
    if (!Prompt::confirm(QStringLiteral("Are you sure you want to restart Pluvex-Net module?")))
        return;
    F.WriteQueue() << RegisterWriteRequest("10", MapOf(F.FirmwareGen() == fgFrom301).Restart, {1});
}
