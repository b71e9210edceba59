#include "series/ostrelin/OstrelinSettingsWriters.h"

#include "comm/poller/frmPModbus.h"
#include "platform/EConvertError.h"
#include "platform/Prompt.h"
#include "series/ostrelin/frmOstrelinForm.h"
#include "shell/device/DeviceWriteChecks.h"
#include "shell/settingsfile/RegisterEncoder.h"

namespace {

using K = TOstrelinCoding;
using OstrelinEnc = TRegisterEncoding;
using OstrelinStep = TRegisterStep;

// The encoder's conversion of each coding, by TOstrelinCoding; the password, the address, the
// bits and the pulse width follow rules of their own.
struct TOstrelinEncoding
{
    OstrelinEnc Encoding;
    int Arg = 0;
};

const TOstrelinEncoding OstrelinEncodings[] = {
    {OstrelinEnc::Zero},          // Password
    {OstrelinEnc::Zero},          // Address
    {OstrelinEnc::Number},        // Number
    {OstrelinEnc::Integer},       // Code
    {OstrelinEnc::IntegerOrNone}, // Relay
    {OstrelinEnc::IntegerOrNone}, // Item: an item the list has no entry for goes back as it came
    {OstrelinEnc::Scaled, 1},     // Scaled
    {OstrelinEnc::Scaled32, 1},   // Signed32
    {OstrelinEnc::Zero},          // PulseWidth
    {OstrelinEnc::Zero},          // Bit
    {OstrelinEnc::AlarmItem, 1},  // Setpoint
};
static_assert(std::size(OstrelinEncodings) == int(K::Setpoint) + 1);

const QVector<OstrelinStep> OstrelinGeneralSteps = {{OstrelinStep::Write, 0x0100, 19}, {OstrelinStep::Read, 0x0100, 19}};
const QVector<OstrelinStep> OstrelinDemandSteps = {{OstrelinStep::Write, 0x0113, 1}, {OstrelinStep::Read, 0x0113, 1}};
const QVector<OstrelinStep> OstrelinAlarmSteps = {
    {OstrelinStep::Write, 0x0330, 16}, {OstrelinStep::Write, 0x0340, 15}, {OstrelinStep::Read, 0x0330, 31}};

// Puts Row's field into the encoder's words; the caller gives the password and the address.
void OstrelinEncodeRow(TRegisterEncoder &Encoder, const TOstrelinKeyRow &Row)
{
    const QString Key = QLatin1String(Row.Key);
    switch (Row.Coding) {
    case K::Password:
    case K::Address: return;
    case K::PulseWidth:
        Encoder.Put(Row.Register, {Encoder.Steps(Key, OstrelinPulseWidthStepMs)});
        return;
    case K::Bit: {
        const quint16 Held = Encoder.Words.value(Row.Register);
        Encoder.Put(Row.Register, {quint16(Held | Encoder.Flag(Key) << Row.Part)});
        return;
    }
    default: {
        const TOstrelinEncoding &Encoding = OstrelinEncodings[int(Row.Coding)];
        const TRegisterRow Register = {Row.Register, Row.Key, Encoding.Encoding, Encoding.Arg, Row.Selector};
        Encoder.Encode(&Register, 1);
        return;
    }
    }
}

// The rows of Block, their bit words started from 0.
void OstrelinEncodeBlock(TRegisterEncoder &Encoder, const TSettingsBlock &Block)
{
    const auto Rows = SettingsKeyRows::InBlock(OstrelinKeyRows(), Block);
    for (const TOstrelinKeyRow &Row : Rows)
        if (Row.Coding == K::Bit)
            Encoder.Put(Row.Register, {0});
    for (const TOstrelinKeyRow &Row : Rows)
        OstrelinEncodeRow(Encoder, Row);
}

}  // namespace

TFormOstrelinForm &TOstrelinSettingsWriters::Form()
{
    return static_cast<TFormOstrelinForm &>(*this);
}

void TOstrelinSettingsWriters::EncodeOstrelinFileFields(TRegisterEncoder &Encoder)
{
    for (const TSettingsBlock &Block : {OstrelinGeneralBlock, OstrelinDemandBlock, OstrelinAlarmBlock})
        OstrelinEncodeBlock(Encoder, Block);
}

bool TOstrelinSettingsWriters::WriteGeneralSettings()
{
    TFormOstrelinForm &F = Form();
    const int Address = DeviceWriteChecks::CheckedAddress(F.Settings.Str(u"Address"));
    if (Address < 0)
        return false;
    QVector<OstrelinStep> Steps = OstrelinGeneralSteps;
    TRegisterEncoder Encoder(F.Settings, F);
    OstrelinEncodeBlock(Encoder, OstrelinGeneralBlock);
    if (F.SubType == omS) {
        Steps += OstrelinDemandSteps;
        OstrelinEncodeBlock(Encoder, OstrelinDemandBlock);
    }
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
    OstrelinEncodeBlock(Encoder, OstrelinAlarmBlock);
    F.WriteQueue() << RegisterStepRequests(OstrelinAlarmSteps, Encoder);
    return true;
}
