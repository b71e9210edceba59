#include "series/tesmo/TesmoSettingsWriters.h"

#include "comm/poller/frmPModbus.h"
#include "platform/EConvertError.h"
#include "platform/Prompt.h"
#include "series/tesmo/frmTesmoForm.h"
#include "shell/device/DeviceWriteChecks.h"
#include "shell/settingsfile/RegisterEncoder.h"

#include <optional>

namespace {

using E = TRegisterEncoding;
using S = TRegisterStep;
using K = TTesmoWordKind;

// Words of the General blocks no page stores: always written 0.
const TRegisterRow OldZeroRows[] = {
    {0x010D, nullptr, E::Zero}, {0x010E, nullptr, E::Zero}, {0x010F, nullptr, E::Zero},
    {0x0110, nullptr, E::Zero}, {0x0111, nullptr, E::Zero},
};
const TRegisterRow NewZeroRows[] = {{0x1026, nullptr, E::Zero}};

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

// The encoder's row of Row at Register of the map from "3.01" (New) or below, where its coding
// has one; the others follow rules of their own.
std::optional<TRegisterRow> RegisterRowOf(const TTesmoKeyRow &Row, quint16 Register, bool New)
{
    switch (Row.Coding) {
    case K::OnAsOne: return TRegisterRow{Register, Row.Key, E::Flag};
    case K::IPAddress: return TRegisterRow{Register, Row.Key, E::Address};
    case K::Text: return TRegisterRow{Register, Row.Key, E::Text, Row.WordsIn(New)};
    case K::Code:
    case K::EnergyType: return TRegisterRow{Register, Row.Key, E::Integer};
    case K::Number: return TRegisterRow{Register, Row.Key, E::Number};
    case K::Tenths: return TRegisterRow{Register, Row.Key, E::Scaled, 10};
    case K::TenthsPair: return TRegisterRow{Register, Row.Key, E::Scaled32, 10};
    case K::PowerFactor:
    case K::Thousandths: return TRegisterRow{Register, Row.Key, E::SignedScaled, 1000};
    case K::AlarmDelay: return TRegisterRow{Register, Row.Key, E::AlarmDelay};
    case K::Setpoint: return TRegisterRow{Register, Row.Key, E::AlarmItem, 1, Row.Selector};
    default: return std::nullopt;
    }
}

// A field at Register. A bit goes with the others of its word; the password and the address
// are the writer's own.
void TesmoEncodeField(TRegisterEncoder &Encoder, const TTesmoKeyRow &Row, quint16 Register,
                      bool New)
{
    if (const std::optional<TRegisterRow> One = RegisterRowOf(Row, Register, New)) {
        Encoder.Encode(&*One, 1);
        return;
    }
    const QString Key = QString::fromLatin1(Row.Key);
    const TSettingsImage &Image = Encoder.Settings();
    switch (Row.Coding) {
    case K::PulseWidth: Encoder.Put(Register, {Encoder.Steps(Key, TesmoPulseWidthStepMs)}); break;
    case K::OnAsTen: Encoder.Put(Register, {quint16(Image.Bool(Key) ? 10 : 0)}); break;
    case K::LoadLetter:
        Encoder.Put(Register, Encoder.Shown(Key, 0, [&]() -> QVector<quint16> {
            return {LoadTypeLetter(Image.Int(Key))};
        }));
        break;
    default: break;
    }
}

}  // namespace

// A word of bits is put after the other fields; its bits no row names are 0.
void TTesmoSettingsWriters::EncodeRows(TRegisterEncoder &Encoder, std::span<const TTesmoKeyRow> Rows,
                                       bool New)
{
    QMap<quint16, QVector<const TTesmoKeyRow *>> Bits;
    for (const TTesmoKeyRow &Row : Rows) {
        const quint16 Register = Row.RegisterIn(New);
        if (Register == 0 || (!Encoder.Wanted.isEmpty() && !Encoder.Wanted.contains(Register)))
            continue;
        if (Row.Coding == K::Bit || Row.Coding == K::Flag)
            Bits[Register] << &Row;
        else
            TesmoEncodeField(Encoder, Row, Register, New);
    }
    for (auto It = Bits.cbegin(); It != Bits.cend(); ++It) {
        quint16 Word = 0;
        for (const TTesmoKeyRow *Row : It.value())
            Word |= quint16(Encoder.Bits({QString::fromLatin1(Row->Key)}) << Row->PartIn(New));
        Encoder.Put(It.key(), {Word});
    }
}

namespace {

// The same with the registers of Steps wanted.
void TesmoEncodeRows(TRegisterEncoder &Encoder, std::span<const TTesmoKeyRow> Rows, bool New,
                     const QVector<S> &Steps)
{
    const QSet<quint16> Was = Encoder.Wanted;
    Encoder.Wanted = RegisterStepsWritten(Steps);
    TTesmoSettingsWriters::EncodeRows(Encoder, Rows, New);
    Encoder.Wanted = Was;
}

// The General fields of the map from "3.01" (New) or of the maps below, with the words no page
// stores.
void TesmoEncodeGeneral(TRegisterEncoder &Encoder, bool New)
{
    TTesmoSettingsWriters::EncodeRows(Encoder, TesmoGeneralRows(), New);
    if (New)
        Encoder.Encode(NewZeroRows);
    else
        Encoder.Encode(OldZeroRows);
}

// The register of the map from "3.01" that holds the General field of Coding.
quint16 TesmoRegisterOf(TTesmoWordKind Coding)
{
    for (const TTesmoKeyRow &Row : TesmoGeneralRows())
        if (Row.Coding == Coding)
            return Row.Register;
    return 0;
}

// The password and the address, which the writer checks itself, at their rows' registers.
void TesmoPutOwnWords(TRegisterEncoder &Encoder, const TFormTesmoForm &F, int Address, bool New)
{
    for (const TTesmoKeyRow &Row : TesmoGeneralRows()) {
        const quint16 Register = New ? Row.Register : Row.Earlier;
        if (Row.Coding == K::Password)
            Encoder.Put(Register, {DeviceWriteChecks::PasswordWord(F, F.Settings.Str(u"Password"))});
        else if (Row.Coding == K::Address)
            Encoder.Put(Register, {quint16(Address)});
    }
}

}  // namespace

TFormTesmoForm &TTesmoSettingsWriters::Form()
{
    return static_cast<TFormTesmoForm &>(*this);
}

void TTesmoSettingsWriters::EncodeTesmoFileFields(TRegisterEncoder &Encoder, bool OldMap,
                                                  bool From301)
{
    TesmoEncodeGeneral(Encoder, From301);
    TesmoEncodeRows(Encoder, TesmoDigitalIORows(), false,
                    OldMap ? DigitalIOStepsBefore201 : DigitalIOStepsFrom201);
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
    TesmoEncodeGeneral(Encoder, false);
    TesmoPutOwnWords(Encoder, F, Address, false);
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
    TesmoEncodeGeneral(Encoder, true);
    EncodeRows(Encoder, TesmoDigitalIORows(), true);
    TesmoPutOwnWords(Encoder, F, Address, true);
    const QString TypeKey = QStringLiteral("EnergyReadingType");
    const quint16 ImageType = Encoder.Integer(TypeKey);

    if (ImageType != F.DeviceEnergyReadingType
        && Prompt::confirm(QStringLiteral("Are you sure you want to reset energy?")))
        F.DeviceEnergyReadingType = ImageType;
    Encoder.Put(TesmoRegisterOf(K::EnergyType), {TRegisterEncoder::Word(F.DeviceEnergyReadingType, TypeKey)});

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
    TesmoEncodeGeneral(Encoder, false);
    TesmoPutOwnWords(Encoder, F, Address, false);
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
    TesmoEncodeRows(Encoder, TesmoDigitalIORows(), Gen == fgFrom301, Steps);
    F.WriteQueue() << RegisterStepRequests(Steps, Encoder);
    if (Gen != fgFrom301)
        F.PendingAddress = F.DevAddr;
}
