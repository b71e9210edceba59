#include "series/tesmo/TesmoNetModuleWriters.h"

#include "platform/Prompt.h"
#include "series/tesmo/TesmoNetModuleFields.h"
#include "series/tesmo/TesmoSettingsWriters.h"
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

// The rows of Group in the map from "3.01" (New) or below, those of the registers Steps write.
void TesmoEncodeNetRows(TRegisterEncoder &Encoder, TTesmoGroup Group, bool New,
                        const QVector<S> &Steps)
{
    QVector<TTesmoKeyRow> Rows;
    for (const TTesmoKeyRow &Row : TesmoNetModuleRows())
        if (Row.Group == Group)
            Rows.push_back(Row);
    Encoder.Wanted = RegisterStepsWritten(Steps);
    TTesmoSettingsWriters::EncodeRows(Encoder, Rows, New);
    Encoder.Wanted.clear();
}

QVector<S> TesmoModule2Steps(bool New)
{
    const TMap &Map = MapOf(New);
    const struct
    {
        int Offset;
        int Words;
    } Blocks[] = {{DescriptionOffset, DescriptionWords},
                  {LanguageOffset, LanguageWords},
                  {MailOffset, MailWords},
                  {ServerOffset, Map.ServerWords}};
    QVector<S> Steps;
    for (const auto &B : Blocks)
        Steps.append({S::Write, quint16(Map.Module2 + B.Offset), B.Words});
    for (const auto &B : Blocks)
        Steps.append({S::Read, quint16(Map.Module2 + B.Offset), B.Words});
    return Steps;
}

}  // namespace

TFormTesmoForm &TTesmoNetModuleWriters::Form()
{
    return static_cast<TFormTesmoForm &>(*this);
}

void TTesmoNetModuleWriters::WriteNetModuleSettings()
{
    TFormTesmoForm &F = Form();
    const bool New = F.FirmwareGen() == fgFrom301;
    const QVector<S> Steps = TesmoIPSteps(MapOf(New).IPSettings, F.Settings.Bool(u"MNet_AutoIP"));
    TRegisterEncoder Encoder(F.Settings, F);
    TesmoEncodeNetRows(Encoder, TTesmoGroup::NetModule, New, Steps);
    F.WriteQueue() << RegisterStepRequests(Steps, Encoder);
    AskRestart();
}

// The address texts are checked with automatic IP on as well: the user may turn it off on the
// page and send them.
void TTesmoNetModuleWriters::EncodeNetModuleFileFields(TRegisterEncoder &Encoder, bool From301)
{
    TesmoEncodeNetRows(Encoder, TTesmoGroup::NetModule, From301,
                       TesmoIPSteps(MapOf(From301).IPSettings, false));
    TesmoEncodeNetRows(Encoder, TTesmoGroup::NetModule2, From301, TesmoModule2Steps(From301));
}

void TTesmoNetModuleWriters::WriteNetModuleSettings2()
{
    TFormTesmoForm &F = Form();
    const bool New = F.FirmwareGen() == fgFrom301;
    const QVector<S> Steps = TesmoModule2Steps(New);
    TRegisterEncoder Encoder(F.Settings, F);
    TesmoEncodeNetRows(Encoder, TTesmoGroup::NetModule2, New, Steps);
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
