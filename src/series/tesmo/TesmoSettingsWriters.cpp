#include "series/tesmo/TesmoSettingsWriters.h"

#include "comm/frmPModbus.h"
#include "platform/EConvertError.h"
#include "platform/Prompt.h"
#include "series/tesmo/frmTesmoForm.h"
#include "shell/DeviceWriteChecks.h"
#include "shell/RegisterEncoder.h"

namespace {

using E = TRegisterEncoding;
using S = TRegisterStep;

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
    {0x1028, "Baudrate2", E::Number},
    {0x1029, "Parity2", E::Integer},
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

// The 13 words of the digital outputs, from register 0; the pulse width follows its own rule.
const TRegisterRow OutputRows[] = {
    {0, "DO1Type", E::Integer},
    {1, "DO2Type", E::Integer},
    {2, "DOPulseConst", E::Number},
    {4, "DO1Output", E::Integer},
    {5, "DO2Output", E::Integer},
    {6, "DOAlarmDelay", E::AlarmDelay},
    {7, "DO1AlarmItems", E::Integer},
    {8, "DO1AlarmOperator", E::Integer},
    {9, "DO1AlarmSetpoint", E::AlarmItem, 1, "DO1AlarmItems"},
    {10, "DO2AlarmItems", E::Integer},
    {11, "DO2AlarmOperator", E::Integer},
    {12, "DO2AlarmSetpoint", E::AlarmItem, 1, "DO2AlarmItems"},
};
const int PulseWidthWord = 3;
const int PulseWidthStepMs = 20;

// The four input types as one word and their pulse constant, from register 0.
const TRegisterRow InputRows[] = {
    {0, "DI%2Type", E::Bits, 4},
    {1, "DIPulseConst", E::Number},
};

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

void TesmoEncodeOutputs(TRegisterEncoder &Encoder, quint16 Outputs)
{
    Encoder.Encode(OutputRows, QString(), Outputs);
    Encoder.Put(quint16(Outputs + PulseWidthWord),
                {Encoder.Steps(QStringLiteral("DOPulseWidth"), PulseWidthStepMs)});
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
    TesmoEncodeOutputs(Encoder, 0x03C0);
    Encoder.Number(QStringLiteral("Baudrate2"));
    if (OldMap)
        return;
    Encoder.Integer(QStringLiteral("Parity2"));
    Encoder.Integer(QStringLiteral("AlarmBacklight"));
    Encoder.Encode(InputRows, QString(), 0x03D0);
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
    TRegisterEncoder Encoder(F.Settings, F);
    quint16 Outputs = 0x03C0;
    const QVector<S> *Steps = &DigitalIOStepsBefore201;
    if (Gen == fgFrom301) {
        Steps = &DigitalIOStepsNewMap;
        Outputs = 0x1903;
        Encoder.Encode(InputRows, QString(), 0x1900);
        Encoder.Put(0x1910, {Encoder.Integer(QStringLiteral("AlarmBacklight"))});
    } else {
        Encoder.Put(0x03CD, {Encoder.Number(QStringLiteral("Baudrate2"))});
        if (Gen == fgFrom201 || F.SubType == lmC) {
            Steps = &DigitalIOStepsFrom201;
            Encoder.Put(0x03CE, {Encoder.Integer(QStringLiteral("Parity2"))});
            Encoder.Put(0x03CF, {Encoder.Integer(QStringLiteral("AlarmBacklight"))});
            Encoder.Encode(InputRows, QString(), 0x03D0);
        }
    }
    TesmoEncodeOutputs(Encoder, Outputs);

    F.WriteQueue() << RegisterStepRequests(*Steps, Encoder);
    if (Gen != fgFrom301)
        F.PendingAddress = F.DevAddr;
}
