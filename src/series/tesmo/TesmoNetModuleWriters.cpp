#include "series/tesmo/TesmoNetModuleWriters.h"

#include "platform/Prompt.h"
#include "series/tesmo/TesmoNetModuleFields.h"
#include "series/tesmo/frmTesmoForm.h"
#include "shell/settingsfile/RegisterEncoder.h"

using namespace TesmoNetModule;

using S = TRegisterStep;

namespace {

// With automatic IP only its switch is written; the address texts are then not converted.
QVector<S> TesmoIPSteps(quint16 Base, bool AutoIP)
{
    return {{S::Write, Base, AutoIP ? 1 : IPWords},
            {S::Write, quint16(Base + PortsWord), 2},
            {S::Read, Base, IPReadWords}};
}

void TesmoEncodeIPFields(TRegisterEncoder &Encoder, quint16 Base, const QVector<S> &Steps)
{
    Encoder.Wanted = RegisterStepsWritten(Steps);
    EncodeNetFields(Encoder, IPFields, Base);
    Encoder.Wanted.clear();
}

}  // namespace

TFormTesmoForm &TTesmoNetModuleWriters::Form()
{
    return static_cast<TFormTesmoForm &>(*this);
}

void TTesmoNetModuleWriters::WriteNetModuleSettings()
{
    TFormTesmoForm &F = Form();
    const quint16 Base = MapOf(F.FirmwareGen() == fgFrom301).IPSettings;
    const QVector<S> Steps = TesmoIPSteps(Base, F.Settings.Bool(u"MNet_AutoIP"));
    TRegisterEncoder Encoder(F.Settings, F);
    TesmoEncodeIPFields(Encoder, Base, Steps);
    F.WriteQueue() << RegisterStepRequests(Steps, Encoder);
    AskRestart();
}

void TTesmoNetModuleWriters::EncodeNetModule2(TRegisterEncoder &Encoder, bool From301)
{
    const quint16 Base = MapOf(From301).Module2;
    const TServerLayout &Server = ServerLayoutOf(From301);
    const quint16 ServerBase = quint16(Base + ServerOffset);
    EncodeNetFields(Encoder, DescriptionFields, Base + DescriptionOffset);
    EncodeNetFields(Encoder, LanguageFields, Base + LanguageOffset);
    EncodeNetFields(Encoder, MailFields, Base + MailOffset);
    EncodeNetFields(Encoder, ServerFields, ServerBase);
    Encoder.Put(quint16(ServerBase + PasswordFirst),
                Encoder.Text(QStringLiteral("MNet_SMTPUserPassword"), Server.PasswordWords));
    Encoder.Put(quint16(ServerBase + Server.IntervalWord),
                {Encoder.Number(QStringLiteral("MNet_MailInterval"))});
    Encoder.Put(quint16(ServerBase + Server.ContentsWord),
                {NetMailWord(Encoder.Settings(), MailBitsOf(From301))});
}

void TTesmoNetModuleWriters::EncodeNetModuleFileFields(TRegisterEncoder &Encoder, bool From301)
{
    const quint16 Base = MapOf(From301).IPSettings;
    TesmoEncodeIPFields(Encoder, Base, TesmoIPSteps(Base, Encoder.Settings().Bool(u"MNet_AutoIP")));
    EncodeNetModule2(Encoder, From301);
}

void TTesmoNetModuleWriters::WriteNetModuleSettings2()
{
    TFormTesmoForm &F = Form();
    const bool New = F.FirmwareGen() == fgFrom301;
    const quint16 Base = MapOf(New).Module2;
    const TServerLayout &Server = ServerLayoutOf(New);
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
    EncodeNetModule2(Encoder, New);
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
