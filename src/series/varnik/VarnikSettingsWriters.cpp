// The I/O module, alarm and waveform writers of TVarnikSettingsWriters; the General writer is in
// VarnikGeneralWriter.cpp.
#include "series/varnik/VarnikSettingsWriters.h"

#include "series/varnik/VarnikIOKeyRows.h"
#include "series/varnik/VarnikRegisterEncoder.h"
#include "series/varnik/VarnikSettingsFields.h"
#include "series/varnik/frmVarnikForm.h"

#include <algorithm>

namespace {

using E = TVarnikEncoding;
using S = TVarnikWriteStep;

// The bits the rows of Rows hold in Register, as one word, where the writer wants Register.
void PutBits(TVarnikRegisterEncoder &Encoder, std::span<const TVarnikKeyRow> Rows, quint16 Register)
{
    if (!Encoder.Wanted.isEmpty() && !Encoder.Wanted.contains(Register))
        return;
    const TVarnikBits Bits = VarnikBitsAt(Rows, Register);
    Encoder.Put(Register, {Encoder.Bits(Bits.Keys, Bits.Width)});
}

// The writer rows of the rows of Rows that hold whole words, and of the words Reserved, which
// hold no setting, by register.
QVector<TVarnikRegisterRow> WordRows(std::span<const TVarnikKeyRow> Rows,
                                     std::initializer_list<quint16> Reserved)
{
    QVector<TVarnikRegisterRow> List = SettingsKeyRows::RegisterRows(Rows, &VarnikEncodingOf);
    for (const quint16 Register : Reserved)
        List.push_back({Register, nullptr, E::Zero});
    std::stable_sort(List.begin(), List.end(), [](const TVarnikRegisterRow &A, const TVarnikRegisterRow &B) {
        return A.Register < B.Register;
    });
    return List;
}

// Encodes the rows of Rows register by register: the bits a register holds as one word of them,
// the words Reserved as 0.
void EncodeKeyRows(TVarnikRegisterEncoder &Encoder, std::span<const TVarnikKeyRow> Rows,
                   std::initializer_list<quint16> Reserved = {})
{
    const QVector<quint16> BitRegisters = VarnikBitRegisters(Rows);
    auto Next = BitRegisters.begin();
    for (const TVarnikRegisterRow &Row : WordRows(Rows, Reserved)) {
        for (; Next != BitRegisters.end() && *Next < Row.Register; ++Next)
            PutBits(Encoder, Rows, *Next);
        Encoder.Encode(&Row, 1);
    }
    for (; Next != BitRegisters.end(); ++Next)
        PutBits(Encoder, Rows, *Next);
}

// Writes of set 1 by firmware; the analog type registers only from 1.40, and from 3.01 in
// runs that leave out the registers the meter reserves.
struct TRun
{
    quint16 Start;
    int Count;
};
const QVector<TRun> ModuleRunsBelow140 = {{0x109E, 11}, {0x10AA, 5}, {0x10C2, 2}};
const QVector<TRun> ModuleRunsBelow301 = {{0x109E, 18}, {0x10C2, 2}};
const QVector<TRun> ModuleRunsFrom301 = {{0x109E, 2}, {0x10A0, 3}, {0x10A3, 2},
                                         {0x10A5, 4}, {0x10A9, 1}, {0x10AA, 2},
                                         {0x10AC, 4}, {0x10C2, 2}, {0x10D0, 18}};

const QVector<S> AlarmSteps = {{S::Write, 0x104E, 80}, {S::Write, 0x1046, 8}, {S::Read, 0x1046, 88}};

const QVector<S> WaveSteps = {{S::Write, 0x8001, 13}, {S::Read, 0x8001, 13}};

}  // namespace

TFormVarnikForm &TVarnikSettingsWriters::Form()
{
    return static_cast<TFormVarnikForm &>(*this);
}

void TVarnikSettingsWriters::WriteIOModules1Settings() { WriteIOModulesSettings(1); }
void TVarnikSettingsWriters::WriteIOModules2Settings() { WriteIOModulesSettings(2); }

// The read-backs cover both sets.
void TVarnikSettingsWriters::WriteIOModulesSettings(int Set)
{
    TFormVarnikForm &F = Form();
    const QVector<TRun> &Runs = F.FirmwareBelow("1.40")   ? ModuleRunsBelow140
                                : F.FirmwareBelow("3.01") ? ModuleRunsBelow301
                                                          : ModuleRunsFrom301;
    QVector<S> Steps;
    for (const TRun &Run : Runs)
        Steps.append({S::Write, VarnikModuleRegister(Run.Start, Set), Run.Count});
    Steps.append({S::Read, 0x109E, 40});
    if (F.FirmwareAtLeast("3.01"))
        Steps.append({S::Read, 0x10D0, 36});

    TVarnikRegisterEncoder Encoder(F.Settings, F);
    Encoder.Wanted = VarnikWrittenRegisters(Steps, F);
    EncodeIOModules(Encoder, Set);
    F.WriteQueue() << VarnikStepRequests(Steps, F, Encoder);
}

void TVarnikSettingsWriters::EncodeIOModules(TVarnikRegisterEncoder &Encoder, int Set)
{
    EncodeKeyRows(Encoder, VarnikModuleRows(Set));
}

void TVarnikSettingsWriters::WriteAlarmSettings()
{
    TFormVarnikForm &F = Form();
    TVarnikRegisterEncoder Encoder(F.Settings, F);
    EncodeAlarms(Encoder);
    F.WriteQueue() << VarnikStepRequests(AlarmSteps, F, Encoder);
}

void TVarnikSettingsWriters::EncodeAlarms(TVarnikRegisterEncoder &Encoder)
{
    static const QVector<TVarnikRegisterRow> Rows =
        SettingsKeyRows::RegisterRows(VarnikAlarmRows(), &VarnikEncodingOf);
    // The switch words of the rules and of their pairs, a bit each.
    for (const quint16 Register : SettingsKeyRows::RegistersOf(VarnikAlarmRows(), TVarnikCoding::Bit))
        Encoder.Put(Register, {Encoder.Bits(SettingsKeyRows::BitKeys(VarnikAlarmRows(), Register,
                                                                     TVarnikCoding::Bit))});
    Encoder.Encode(Rows.data(), int(Rows.size()));
}

void TVarnikSettingsWriters::WriteWaveSettings()
{
    TFormVarnikForm &F = Form();
    TVarnikRegisterEncoder Encoder(F.Settings, F);
    EncodeWave(Encoder);
    F.WriteQueue() << VarnikStepRequests(WaveSteps, F, Encoder);
}

void TVarnikSettingsWriters::EncodeWave(TVarnikRegisterEncoder &Encoder)
{
    EncodeKeyRows(Encoder, VarnikWaveformRows(), {0x800A});
}
