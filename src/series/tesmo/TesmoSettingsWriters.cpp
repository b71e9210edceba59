#include "series/tesmo/TesmoSettingsWriters.h"

#include "comm/poller/frmPModbus.h"
#include "platform/EConvertError.h"
#include "platform/Prompt.h"
#include "series/tesmo/frmTesmoForm.h"
#include "shell/device/DeviceWriteChecks.h"
#include "shell/settingsfile/RegisterEncoder.h"

namespace {

using E = TRegisterEncoding;
using S = TRegisterStep;
using K = TTesmoWordKind;

// The General block of the maps below "3.01" (0x0100 .. 0x0113); the password and the address
// (0x0100, 0x0101) follow rules of their own. A Tesmo D below "2.01" keeps its parity at 0x0112
// as well.
const TRegisterRow OldGeneralRows[] = {
    {0x0102, "Baudrate", E::Number},
    {0x0103, "VoltageWiring", E::Integer},
    {0x0104, "CurrentWiring", E::Integer},
    {0x0105, "PT1", E::Scaled32, 10},
    {0x0107, "PT2", E::Scaled, 10},
    {0x0108, "CT1", E::Number},
    {0x0109, "CT2", E::Number},
    {0x010A, "PowerQCalculationMethod", E::Integer},
    {0x010B, "BacklightTime", E::Number},
    {0x010C, "DemandWndInterval", E::Number},
    {0x010D, nullptr, E::Zero},
    {0x010E, nullptr, E::Zero},
    {0x010F, nullptr, E::Zero},
    {0x0110, nullptr, E::Zero},
    {0x0111, nullptr, E::Zero},
    {0x0112, "Parity", E::Integer},
    {0x0113, "VARPF", E::Integer},
};

// The General registers of the map from "3.01". The password, the address, the energy reading
// type (0x1013) and the wiring check (0x102A, 0x102B) follow rules of their own.
const TRegisterRow NewGeneralRows[] = {
    {0x1002, "Baudrate", E::Number},
    {0x1003, "Parity", E::Integer},
    {0x1004, "VoltageWiring", E::Integer},
    {0x1005, "CurrentWiring", E::Integer},
    {0x1006, "PT1", E::Scaled32, 10},
    {0x1008, "PT2", E::Scaled, 10},
    {0x1009, "CT1", E::Number},
    {0x100A, "CT2", E::Number},
    {0x100B, "CT41", E::Number},
    {0x100C, "CT42", E::Number},
    {0x100D, "INValueType", E::Integer},
    {0x100E, "PowerQCalculationMethod", E::Integer},
    {0x1010, "IaDirection", E::Integer},
    {0x1011, "IbDirection", E::Integer},
    {0x1012, "IcDirection", E::Integer},
    {0x1014, "DemandType", E::Integer},
    {0x1015, "DemandWndInterval", E::Number},
    {0x1016, "DemandSubCycle", E::Number},
    {0x1017, "VARPF", E::Integer},
    {0x1025, "BacklightTime", E::Number},
    {0x1026, nullptr, E::Zero},
    {0x1027, "Address2", E::Number},
    {0x102C, "WiringCheckPF", E::SignedScaled, 1000},
    {0x1080, "RatedU", E::Number},
    {0x1081, "SAGLevel", E::Number},
    {0x1082, "VFailLevel", E::Number},
    {0x1083, "RatedI", E::SignedScaled, 1000},
    {0x1084, "OverILevel", E::Number},
    {0x1085, "SAGHalfcycle", E::Number},
};

const TRegisterRow SealRow = {0x100F, "Seals%2", E::Bits, 5};
const QStringList SealKeys = {
    QStringLiteral("SealsCommCh1"), QStringLiteral("SealsCommCh2"),
    QStringLiteral("SealsDeviceRunTime"), QStringLiteral("SealsDICounters"),
    QStringLiteral("SealsClockandTOU")};

const QVector<S> GeneralSteps20 = {{S::Write, 0x0100, 20}, {S::Read, 0x0100, 20}};
const QVector<S> GeneralSteps13 = {{S::Write, 0x0100, 13}, {S::Read, 0x0100, 13}};
const QVector<S> GeneralStepsLD = {
    {S::Write, 0x0100, 12}, {S::Write, 0x0112, 1}, {S::Read, 0x0100, 19}};

// From "3.01": the blocks of every model, the demand, second port and wiring check blocks of
// all but the Tesmo D, and the power-quality block of the Tesmo B and C.
const QVector<S> GeneralStepsCommon = {
    {S::Write, 0x1000, 4}, {S::Write, 0x1004, 16}, {S::Write, 0x1025, 1}};
const QVector<S> GeneralStepsNotD = {
    {S::Write, 0x1014, 4}, {S::Write, 0x1026, 4}, {S::Write, 0x102A, 3}};
const QVector<S> GeneralStepsBC = {{S::Write, 0x1080, 6}};
const QVector<S> GeneralReadsNewMap = {{S::Read, 0x1000, 45}, {S::Read, 0x1080, 6}};

const QVector<S> DigitalIOStepsNewMap = {
    {S::Write, 0x1900, 2}, {S::Write, 0x1903, 6}, {S::Write, 0x1909, 8}, {S::Read, 0x1900, 17}};
const QVector<S> DigitalIOStepsFrom201 = {
    {S::Write, 0x03C0, 13}, {S::Write, 0x03CD, 3}, {S::Write, 0x03D0, 2},
    {S::Read, 0x03D0, 2},   {S::Read, 0x03C0, 13}, {S::Read, 0x03CD, 3}, {S::Read, 0x0100, 20}};
const QVector<S> DigitalIOStepsBefore201 = {
    {S::Write, 0x03C0, 13}, {S::Write, 0x03CD, 1}, {S::Read, 0x03C0, 14}};

// The load-type letter of the wiring check: "L" inductive, "C" capacitive, "R" otherwise.
quint16 LoadTypeLetter(int LoadType)
{
    return LoadType == 1 ? 'L' : LoadType == 2 ? 'C' : 'R';
}

// A Digital I/O field at Register; a bit field is put with the others of its word.
void TesmoEncodeField(TRegisterEncoder &Encoder, const TTesmoKeyRow &Row, quint16 Register)
{
    const QString Key = QString::fromLatin1(Row.Key);
    switch (Row.Coding) {
    case K::Code: Encoder.Put(Register, {Encoder.Integer(Key)}); break;
    case K::Number: Encoder.Put(Register, {Encoder.Number(Key)}); break;
    case K::PulseWidth:
        Encoder.Put(Register, {Encoder.Steps(Key, TesmoPulseWidthStepMs)});
        break;
    case K::AlarmDelay:
    case K::Setpoint: {
        const TRegisterRow One = Row.Coding == K::Setpoint
                                     ? TRegisterRow{Register, Row.Key, E::AlarmItem, 1, Row.Selector}
                                     : TRegisterRow{Register, Row.Key, E::AlarmDelay};
        Encoder.Encode(&One, 1);
        break;
    }
    case K::Bit: break;
    }
}

// The Digital I/O fields of the map from "3.01" (New) or of the maps below, those of registers
// the encoder wants where it names any.
void TesmoEncodeDigitalIO(TRegisterEncoder &Encoder, bool New)
{
    QStringList Bits;
    quint16 BitsRegister = 0;
    for (const TTesmoKeyRow &Row : TesmoDigitalIORows()) {
        const quint16 Register = New ? Row.Register : Row.Earlier;
        if (!Encoder.Wanted.isEmpty() && !Encoder.Wanted.contains(Register))
            continue;
        if (Row.Coding == K::Bit) {
            Bits << QString::fromLatin1(Row.Key);
            BitsRegister = Register;
        }
        TesmoEncodeField(Encoder, Row, Register);
    }
    if (!Bits.isEmpty())
        Encoder.Put(BitsRegister, {Encoder.Bits(Bits)});
}

// The same with the registers of Steps wanted.
void TesmoEncodeDigitalIO(TRegisterEncoder &Encoder, bool New, const QVector<S> &Steps)
{
    const QSet<quint16> Was = Encoder.Wanted;
    Encoder.Wanted = RegisterStepsWritten(Steps);
    TesmoEncodeDigitalIO(Encoder, New);
    Encoder.Wanted = Was;
}

}  // namespace

TFormTesmoForm &TTesmoSettingsWriters::Form()
{
    return static_cast<TFormTesmoForm &>(*this);
}

void TTesmoSettingsWriters::EncodeTesmoFileFields(TRegisterEncoder &Encoder, bool OldMap,
                                                  bool From301)
{
    if (From301) {
        Encoder.Encode(NewGeneralRows);
        Encoder.Put(SealRow.Register, {Encoder.Bits(SealKeys)});
        Encoder.Integer(QStringLiteral("EnergyReadingType"));
    } else {
        Encoder.Encode(OldGeneralRows);
    }
    TesmoEncodeDigitalIO(Encoder, false, OldMap ? DigitalIOStepsBefore201 : DigitalIOStepsFrom201);
}

bool TTesmoSettingsWriters::WriteGeneralSettings()
{
    TFormTesmoForm &F = Form();
    const int Address = DeviceWriteChecks::CheckedAddress(F.Settings.Str(u"Address"));
    if (Address < 0)
        return false;
    const TTesmoFirmwareGen Gen = F.FirmwareGen();
    if (Gen == fgFrom301) {
        WriteGeneralNewMap(Address);
        return true;
    }
    const QVector<S> &Steps = Gen == fgFrom201 || F.SubType == lmC ? GeneralSteps20 : GeneralSteps13;
    TRegisterEncoder Encoder(F.Settings, F);
    Encoder.Wanted = RegisterStepsWritten(Steps);
    Encoder.Encode(OldGeneralRows);
    Encoder.Put(0x0100, {DeviceWriteChecks::PasswordWord(F, F.Settings.Str(u"Password"))});
    Encoder.Put(0x0101, {quint16(Address)});
    F.WriteQueue() << RegisterStepRequests(Steps, Encoder);
    F.PendingAddress = quint8(Address);
    return true;
}

// The energy reading type changes only when the user agrees to reset the energies; on No the
// meter is sent the type it has, and the rest of the write goes on.
void TTesmoSettingsWriters::WriteGeneralNewMap(int Address)
{
    TFormTesmoForm &F = Form();
    QVector<S> Steps = GeneralStepsCommon;
    if (F.SubType != lmD)
        Steps += GeneralStepsNotD;
    if (F.SubType == lmB || F.SubType == lmC)
        Steps += GeneralStepsBC;
    Steps += GeneralReadsNewMap;

    TRegisterEncoder Encoder(F.Settings, F);
    Encoder.Wanted = RegisterStepsWritten(Steps);
    Encoder.Encode(NewGeneralRows);
    TesmoEncodeDigitalIO(Encoder, true);
    Encoder.Put(0x1000, {DeviceWriteChecks::PasswordWord(F, F.Settings.Str(u"Password"))});
    Encoder.Put(0x1001, {quint16(Address)});
    Encoder.Put(SealRow.Register, {Encoder.Bits(SealKeys)});
    const QString TypeKey = QStringLiteral("EnergyReadingType");
    const quint16 ImageType = Encoder.Integer(TypeKey);
    if (Encoder.Wanted.contains(0x102A)) {
        Encoder.Put(0x102A, {quint16(F.Settings.Bool(u"WiringCheckEnabled") ? 10 : 0)});
        const QString LoadTypeKey = QStringLiteral("WiringCheckLoadType");
        Encoder.Put(0x102B, Encoder.Shown(LoadTypeKey, 0, [&]() -> QVector<quint16> {
            return {LoadTypeLetter(F.Settings.Int(LoadTypeKey))};
        }));
    }

    if (ImageType != F.DeviceEnergyReadingType
        && Prompt::confirm(QStringLiteral("Are you sure you want to reset energy?")))
        F.DeviceEnergyReadingType = ImageType;
    Encoder.Put(0x1013, {TRegisterEncoder::Word(F.DeviceEnergyReadingType, TypeKey)});

    F.WriteQueue() << RegisterStepRequests(Steps, Encoder);
    F.PendingAddress = quint8(Address);
}

bool TTesmoSettingsWriters::WriteGeneralSettingsLD()
{
    TFormTesmoForm &F = Form();
    const int Address = DeviceWriteChecks::CheckedAddress(F.Settings.Str(u"Address"));
    if (Address < 0)
        return false;
    TRegisterEncoder Encoder(F.Settings, F);
    Encoder.Wanted = RegisterStepsWritten(GeneralStepsLD);
    Encoder.Encode(OldGeneralRows);
    Encoder.Put(0x0100, {DeviceWriteChecks::PasswordWord(F, F.Settings.Str(u"Password"))});
    Encoder.Put(0x0101, {quint16(Address)});
    F.WriteQueue() << RegisterStepRequests(GeneralStepsLD, Encoder);
    F.PendingAddress = quint8(Address);
    return true;
}

// The old maps acknowledge the write at 0x03CD as an address write; the window keeps the
// address it talks to, since that write changes none.
void TTesmoSettingsWriters::WriteDigitalIOSettings()
{
    TFormTesmoForm &F = Form();
    const TTesmoFirmwareGen Gen = F.FirmwareGen();
    const QVector<S> &Steps = Gen == fgFrom301                       ? DigitalIOStepsNewMap
                              : Gen == fgFrom201 || F.SubType == lmC ? DigitalIOStepsFrom201
                                                                     : DigitalIOStepsBefore201;
    TRegisterEncoder Encoder(F.Settings, F);
    TesmoEncodeDigitalIO(Encoder, Gen == fgFrom301, Steps);
    F.WriteQueue() << RegisterStepRequests(Steps, Encoder);
    if (Gen != fgFrom301)
        F.PendingAddress = F.DevAddr;
}
