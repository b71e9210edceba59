#include "series/classic/OstrelinSettingsWriters.h"

#include "comm/poller/frmPModbus.h"
#include "platform/EConvertError.h"
#include "platform/Prompt.h"
#include "series/classic/frmOstrelinForm.h"
#include "shell/device/DeviceWriteChecks.h"
#include "shell/settingsfile/RegisterEncoder.h"

namespace {

using OstrelinEnc = TRegisterEncoding;
using OstrelinStep = TRegisterStep;

// The General block after the password and the address, which follow rules of their own; the
// pulse width (0x010C) is kept in milliseconds and written in 20 ms steps, up to 1000 ms.
const TRegisterRow OstrelinGeneralRegisters[] = {
    {0x0102, "Baudrate", OstrelinEnc::Number},
    {0x0103, "VoltageWiring", OstrelinEnc::Integer},
    {0x0104, "CurrentWiring", OstrelinEnc::Integer},
    {0x0105, "PT1", OstrelinEnc::Scaled32, 1},
    {0x0107, "PT2", OstrelinEnc::Scaled, 1},
    {0x0108, "CT1", OstrelinEnc::Number},
    {0x0109, "DOWorking", OstrelinEnc::Integer},
    {0x010A, "DO1Output", OstrelinEnc::Integer},
    {0x010B, "DO2Output", OstrelinEnc::Integer},
    {0x010D, "PulseConst", OstrelinEnc::Number},
    {0x010E, "RO1Output", OstrelinEnc::IntegerOrNone},
    {0x010F, "RO1OnTime", OstrelinEnc::Number},
    {0x0110, "RO2Output", OstrelinEnc::IntegerOrNone},
    {0x0111, "RO2OnTime", OstrelinEnc::Number},
    {0x0112, "BacklightTime", OstrelinEnc::Number},
    {0x0113, "DemandWndInterval", OstrelinEnc::Number},
};
const quint16 OstrelinPulseWidthRegister = 0x010C;
const int OstrelinPulseWidthStep = 20;

const QVector<OstrelinStep> OstrelinGeneralSteps = {{OstrelinStep::Write, 0x0100, 19}, {OstrelinStep::Read, 0x0100, 19}};
const QVector<OstrelinStep> OstrelinDemandSteps = {{OstrelinStep::Write, 0x0113, 1}, {OstrelinStep::Read, 0x0113, 1}};

// The alarm header: enable, DO1 and DO2 bits of rules 1..9 and the delay index.
const TRegisterRow OstrelinAlarmHeaderRows[] = {
    {0x0330, "AlarmRule%2Enabled", OstrelinEnc::Bits, 9},
    {0x0331, "AlarmDelay", OstrelinEnc::Integer},
    {0x0332, "AlarmRule%2ToDO1", OstrelinEnc::Bits, 9},
    {0x0333, "AlarmRule%2ToDO2", OstrelinEnc::Bits, 9},
};
// One rule after its item, "%1" the rule's key prefix, moved by 3 per rule.
const TRegisterRow OstrelinRuleRegisters[] = {
    {0x0335, "%1Operator", OstrelinEnc::Integer},
    {0x0336, "%1TargetValue", OstrelinEnc::AlarmItem, 1, "%1Items"},
};
const quint16 OstrelinFirstRuleItem = 0x0334;

const QVector<OstrelinStep> OstrelinAlarmSteps = {
    {OstrelinStep::Write, 0x0330, 16}, {OstrelinStep::Write, 0x0340, 15}, {OstrelinStep::Read, 0x0330, 31}};

void OstrelinEncodeGeneral(TRegisterEncoder &Encoder)
{
    Encoder.Encode(OstrelinGeneralRegisters);
    const QString WidthKey = QStringLiteral("PulseWidth");
    Encoder.Put(OstrelinPulseWidthRegister,
                {Encoder.Steps(WidthKey, OstrelinPulseWidthStep)});
}

// The item list offers -1 (none) and 0..34; none goes out as 0xFFFF. An item the list has no
// entry for is the meter's own and goes back as it came.
void OstrelinPutRuleItem(TRegisterEncoder &Encoder, int Rule)
{
    const QString Key = OstrelinRuleKey(Rule, "Items");
    const int Item = Encoder.Settings().Int(Key);
    Encoder.Put(quint16(OstrelinFirstRuleItem + 3 * (Rule - 1)),
                {Item == -1 ? quint16(0xFFFF) : TRegisterEncoder::Word(Item, Key)});
}

void OstrelinEncodeAlarm(TRegisterEncoder &Encoder)
{
    Encoder.Encode(OstrelinAlarmHeaderRows);
    for (int Rule = 1; Rule <= OstrelinAlarmRuleCount; ++Rule) {
        OstrelinPutRuleItem(Encoder, Rule);
        Encoder.Encode(OstrelinRuleRegisters, QStringLiteral("AlarmRule%1").arg(Rule), 3 * (Rule - 1));
    }
}

}  // namespace

TFormOstrelinForm &TOstrelinSettingsWriters::Form()
{
    return static_cast<TFormOstrelinForm &>(*this);
}

void TOstrelinSettingsWriters::EncodeOstrelinFileFields(TRegisterEncoder &Encoder)
{
    OstrelinEncodeGeneral(Encoder);
    OstrelinEncodeAlarm(Encoder);
}

bool TOstrelinSettingsWriters::WriteGeneralSettings()
{
    TFormOstrelinForm &F = Form();
    const int Address = DeviceWriteChecks::CheckedAddress(F.Settings.Str(u"Address"));
    if (Address < 0)
        return false;
    QVector<OstrelinStep> Steps = OstrelinGeneralSteps;
    if (F.SubType == omS)
        Steps += OstrelinDemandSteps;
    TRegisterEncoder Encoder(F.Settings, F);
    Encoder.Wanted = RegisterStepsWritten(Steps);
    OstrelinEncodeGeneral(Encoder);
    Encoder.Put(0x0100, {DeviceWriteChecks::PasswordWord(F, F.Settings.Str(u"Password"))});
    Encoder.Put(0x0101, {quint16(Address)});
    F.WriteQueue() << RegisterStepRequests(Steps, Encoder);
    F.PendingAddress = quint8(Address);
    return true;
}

bool TOstrelinSettingsWriters::WriteAlarmSettings()
{
    TFormOstrelinForm &F = Form();
    // A delay typed into the list that is none of its steps holds no index.
    if (F.Settings.Int(u"AlarmDelay") < 0)
        throw EConvertError::OfField(QStringLiteral("AlarmDelay"), QString(),
                                     QStringLiteral("is none of the delays the meter offers"));
    TRegisterEncoder Encoder(F.Settings, F);
    OstrelinEncodeAlarm(Encoder);
    F.WriteQueue() << RegisterStepRequests(OstrelinAlarmSteps, Encoder);
    return true;
}
