// The General writer of TVarnikSettingsWriters.
#include "series/varnik/VarnikSettingsWriters.h"

#include "comm/poller/frmPModbus.h"
#include "platform/EConvertError.h"
#include "platform/Prompt.h"
#include "series/varnik/VarnikRegisterEncoder.h"
#include "series/varnik/VarnikSettingsFields.h"
#include "series/varnik/frmVarnikForm.h"

#include <algorithm>

namespace {

using S = TVarnikWriteStep;

// The words of the General block that hold no setting: the writers send them as 0.
const quint16 ReservedWords[] = {0x100F, 0x1010, 0x1011, 0x1016, 0x101A, 0x101C};

// The plain fields of the General settings and the reserved words, by register. The password
// (0x1000), the addresses (0x1001, 0x1031), the voltage wiring (0x1003), the energy reading
// type (0x1019) and the seals (0x101E) follow rules of their own.
QVector<TVarnikRegisterRow> GeneralRegisterRows()
{
    QVector<TVarnikRegisterRow> Rows =
        SettingsKeyRows::RegisterRows(VarnikGeneralRows(), &VarnikEncodingOf);
    for (const quint16 Register : ReservedWords)
        Rows.push_back({Register, nullptr, TRegisterEncoding::Zero});
    std::stable_sort(Rows.begin(), Rows.end(), [](const TVarnikRegisterRow &A, const TVarnikRegisterRow &B) {
        return A.Register < B.Register;
    });
    return Rows;
}

bool From201(const TFormVarnikForm &F) { return F.FirmwareAtLeast("2.01"); }
bool WithParities(const TFormVarnikForm &F) { return !F.FirmwareBelow210 && F.SubType != imBase; }

// Below 2.21: the block at 0x1000 and single registers; from 2.21: the block at 0x0FFF; from
// 3.01: the runs of the two-channel register map.
const QVector<S> GeneralLayouts[3] = {
    {{S::Write, 0x1000, 29}, {S::Read, 0x1000, 29}, {S::Write, 0x101D, 1}, {S::Read, 0x101D, 1},
     {S::Write, 0x102F, 1, From201}, {S::Read, 0x102F, 1, From201},
     {S::Write, 0x0FFF, 1, WithParities}, {S::Read, 0x0FFF, 1, WithParities},
     {S::Write, 0x1030, 1, WithParities}, {S::Read, 0x1030, 1, WithParities}},
    {{S::Write, 0x0FFF, 30}, {S::Read, 0x0FFF, 1}, {S::Read, 0x1000, 29}, {S::Write, 0x101D, 1},
     {S::Read, 0x101D, 1}, {S::Write, 0x102F, 2}, {S::Read, 0x102F, 1}, {S::Read, 0x1030, 1}},
    {{S::Write, 0x0FFE, 5}, {S::Write, 0x1003, 9}, {S::Write, 0x100C, 1}, {S::Write, 0x100D, 2},
     {S::Write, 0x1012, 8}, {S::Write, 0x101B, 1}, {S::Write, 0x101D, 2}, {S::Write, 0x102F, 3},
     {S::Write, 0x1038, 1}, {S::Read, 0x0FFD, 3}, {S::Read, 0x1000, 29}, {S::Read, 0x101D, 3},
     {S::Read, 0x102F, 4}, {S::Read, 0x1038, 1}},
};

const QString Channel1WarningText = QStringLiteral(
    "Warning: If you are using the communication channel 1, it will lose the communication "
    "connection. Are you sure you want to continue?");

// Over the network the meter takes the password the gate read from it; on a serial link the one
// of the page. Never quoted in a message.
quint16 PasswordWord(const TFormVarnikForm &F)
{
    const bool OnTcp = F.Connection && F.Connection->IsTcp;
    const QString Field = QStringLiteral("Password");
    const qint64 Value = TVarnikRegisterEncoder::IntegerText(
        OnTcp ? F.DevicePassword : F.Settings.Str(Field), Field);
    if (Value < 0 || Value > 9999)
        throw EConvertError(QStringLiteral("Password: the meter password is out of range "
                                           "(0000~9999)"));
    return quint16(Value);
}

bool InRange(qint64 Value, qint64 Min, qint64 Max)
{
    return Value >= Min && Value <= Max;
}

}  // namespace

// The plain fields and the seals; the voltage wiring and the energy reading type as the image
// holds them, which the writer then replaces by what it sends.
void TVarnikSettingsWriters::EncodeGeneralFields(TVarnikRegisterEncoder &Encoder)
{
    static const QVector<TVarnikRegisterRow> Rows = GeneralRegisterRows();
    Encoder.Encode(Rows.data(), int(Rows.size()));
    Encoder.Put(0x1003, {Encoder.Integer(QStringLiteral("VoltageWiring"))});
    Encoder.Put(0x1019, {Encoder.Integer(QStringLiteral("EnergyReadingType"))});
    Encoder.Put(VarnikSealsRegister,
                {Encoder.Bits(SettingsKeyRows::BitKeys(VarnikGeneralRows(), VarnikSealsRegister,
                                                       TVarnikCoding::Bit))});
}

bool TVarnikSettingsWriters::WriteGeneralSettings()
{
    TFormVarnikForm &F = Form();
    const TVarnikSettings &Image = F.Settings;
    const int Layout = F.FirmwareBelow("2.21") ? 1 : F.FirmwareBelow("3.01") ? 2 : 3;
    const QVector<S> &Steps = GeneralLayouts[Layout - 1];

    // Every field first; a layout that does not write a register does not convert its field.
    TVarnikRegisterEncoder Encoder(Image, F);
    Encoder.Wanted = VarnikWrittenRegisters(Steps, F);
    EncodeGeneralFields(Encoder);
    Encoder.Put(0x1000, {PasswordWord(F)});
    const qint64 Address = Encoder.IntegerText(Image.Str(u"Address"), QStringLiteral("Address"));
    const qint64 Address2 =
        Layout == 3 ? Encoder.IntegerText(Image.Str(u"Address2"), QStringLiteral("Address2")) : 1;
    qint32 Wiring = Image.Int(u"VoltageWiring");
    if (Layout == 3 && Wiring == 3 && F.FirmwareAtLeast("5.01"))
        Wiring = 4;
    Encoder.Put(0x1003, {Encoder.Word(Wiring, QStringLiteral("VoltageWiring"))});
    const quint16 ImageReadingType = Encoder.Words.value(0x1019);

    // Then the checks and questions; any of them may end the writer with nothing queued.
    const bool Dnp3 = Layout == 3 && Image.Int(u"Protocol") == 1;
    if (!(Dnp3 ? InRange(Address, 0, 65534) : InRange(Address, 1, 247))
        || !InRange(Address2, 1, 247)) {
        Prompt::message(QStringLiteral("Prompt"), QStringLiteral("Invalid device address"),
                        PromptIcon::Information);
        return false;
    }
    if (Dnp3 && !Prompt::confirm(Channel1WarningText))
        return false;
    Encoder.Put(0x1001, {quint16(Address)});
    Encoder.Put(0x1031, {quint16(Address2)});
    // The energy reading type changes only when the user agrees to reset the energies.
    if (ImageReadingType != F.EnergyReadingKind
        && Prompt::confirm(QStringLiteral("Are you sure you want to reset energy?")))
        F.EnergyReadingKind = ImageReadingType;
    Encoder.Put(0x1019, {Encoder.Word(F.EnergyReadingKind, QStringLiteral("EnergyReadingType"))});

    F.WriteQueue() << VarnikStepRequests(Steps, F, Encoder);
    // From 3.01 the address of channel 1 may belong to another protocol: the window keeps its own.
    F.PendingDeviceAddress = Layout == 3 ? F.DevAddr : quint8(Address);
    return true;
}
