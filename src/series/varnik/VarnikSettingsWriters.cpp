// The I/O module, alarm and waveform writers of TVarnikSettingsWriters; the General writer is in
// VarnikGeneralWriter.cpp.
#include "series/varnik/VarnikSettingsWriters.h"

#include "series/varnik/VarnikRegisterEncoder.h"
#include "series/varnik/VarnikSettingsFields.h"
#include "series/varnik/frmVarnikForm.h"

namespace {

using E = TVarnikEncoding;
using S = TVarnikWriteStep;

// One I/O module set, numbered for set 1 ("%1" is the set). Set 2 lies 0x12 registers higher,
// except for the two analog-output sources, which lie 2 higher.
const TVarnikRegisterRow ModuleRows[] = {
    {0x109E, "M1%1_DI%2Type", E::Bits, 6},
    {0x109F, "M1%1_DIPulseConst", E::Number},
    {0x10A0, "M1%1_ROType", E::Integer},
    {0x10A1, "M1%1_ROOutput", E::Integer},
    {0x10A2, "M1%1_ROMomentaryOnTime", E::Number},
    {0x10A3, "M2%1_DI%2Type", E::Bits, 4},
    {0x10A4, "M2%1_DIPulseConst", E::Number},
    {0x10A5, "M2%1_DOType", E::Integer},
    {0x10A6, "M2%1_DOPulseWidth", E::Number},
    {0x10A7, "M2%1_DO1Output", E::Integer},
    {0x10A8, "M2%1_DO2Output", E::Integer},
    {0x10A9, "M2%1_AOType", E::Integer},
    {0x10AA, "M3%1_DI%2Type", E::Bits, 4},
    {0x10AB, "M3%1_DIPulseConst", E::Number},
    {0x10AC, "M3%1_ROType", E::Integer},
    {0x10AD, "M3%1_ROOutput", E::Integer},
    {0x10AE, "M3%1_ROMomentaryOnTime", E::Number},
    {0x10AF, "M3%1_AIType", E::Integer},
    {0x10D0, "M2%1_AO1Slope", E::Integer, 1},
    {0x10D1, "M2%1_AO1InputPoint%2", E::AlarmItem, 4, "M2%1_AO1Object"},
    {0x10D5, "M2%1_AO1OutputPoint%2", E::Analog, 4, "M2%1_AOType"},
    {0x10D9, "M2%1_AO2Slope", E::Integer, 1},
    {0x10DA, "M2%1_AO2InputPoint%2", E::AlarmItem, 4, "M2%1_AO2Object"},
    {0x10DE, "M2%1_AO2OutputPoint%2", E::Analog, 4, "M2%1_AOType"},
};
const TVarnikRegisterRow OutputSourceRows[] = {
    {0x10C2, "M2%1_AO1Object", E::Integer},
    {0x10C3, "M2%1_AO2Object", E::Integer},
};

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

int SetOffset(quint16 Register, int Set)
{
    if (Set == 1)
        return 0;
    return Register == 0x10C2 || Register == 0x10C3 ? 2 : 0x12;
}

const QVector<S> AlarmSteps = {{S::Write, 0x104E, 80}, {S::Write, 0x1046, 8}, {S::Read, 0x1046, 88}};

const TVarnikRegisterRow WaveRows[] = {
    {0x8001, "DI11%2Wave", E::Pairs, 6},
    {0x8002, "DI21%2Wave", E::Pairs, 4},
    {0x8003, "DI31%2Wave", E::Pairs, 4},
    {0x8004, "RatedUWave", E::Number},
    {0x8005, "VSagEnabled", E::Flag},
    {0x8006, "VSagLevel", E::Number},
    {0x8007, "VSagHalfcycle", E::Number},
    {0x8008, "VSwellEnabled", E::Flag},
    {0x8009, "VSwellValue", E::Number},
    {0x800A, nullptr, E::Zero},
    {0x800B, "RatedIWave", E::Scaled, 1000},
    {0x800C, "OverCurrentEnabled", E::Flag},
    {0x800D, "OverCurrentValue", E::Number},
};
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
        Steps.append({S::Write, quint16(Run.Start + SetOffset(Run.Start, Set)), Run.Count});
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
    const QString Prefix = QString::number(Set);
    Encoder.Encode(ModuleRows, Prefix, SetOffset(0x109E, Set));
    Encoder.Encode(OutputSourceRows, Prefix, SetOffset(0x10C2, Set));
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
    Encoder.Encode(WaveRows);
}
