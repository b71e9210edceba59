// The text of one logged value, chosen by the address of its register-list entry.
#include "series/varnik/VarnikDataLogReader.h"

#include "comm/protocol/glbMain.h"
#include "series/varnik/frmVarnikForm.h"

namespace {

// Each kind is a way of writing a value, mapped to its formatter in FormatDataLogValue. Percent,
// CrestFactor, KFactor, Sequence, Angle and AnalogRaw use only the first register; the other kinds
// take both.
enum class TValueKind {
    Frequency, Voltage, Current, ActivePower, ReactivePower, ApparentPower, PowerFactor,
    Unbalance, LoadType, ActiveEnergy, ReactiveEnergy, ApparentEnergy, Percent, CrestFactor,
    KFactor, Sequence, Angle, Counter, AnalogRaw, Analog,
};

// Both ends belong to the range, so a single register is a row with From equal to To.
struct TValueRange
{
    quint16 From;
    quint16 To;
    TValueKind Kind;
};

using K = TValueKind;

// The first range holding the address decides; the crest and K factors come before the
// percent ranges they lie in.
const TValueRange ValueRanges[] = {
    {0x4000, 0x4001, K::Frequency},      {0x4002, 0x4011, K::Voltage},
    {0x4012, 0x401B, K::Current},        {0x4600, 0x4604, K::Current},
    {0x401C, 0x4023, K::ActivePower},    {0x4042, 0x4043, K::ActivePower},
    {0x4024, 0x402B, K::ReactivePower},  {0x4044, 0x4045, K::ReactivePower},
    {0x402C, 0x4033, K::ApparentPower},  {0x4046, 0x4046, K::ApparentPower},
    {0x4034, 0x403B, K::PowerFactor},    {0x403C, 0x403F, K::Unbalance},
    {0x4040, 0x4041, K::LoadType},
    {0x4048, 0x404B, K::ActiveEnergy},   {0x4050, 0x4053, K::ActiveEnergy},
    {0x404C, 0x404F, K::ReactiveEnergy}, {0x4054, 0x4057, K::ReactiveEnergy},
    {0x4058, 0x4058, K::ApparentEnergy},
    {0x4620, 0x462B, K::ActiveEnergy},   {0x462C, 0x4637, K::ReactiveEnergy},
    {0x4638, 0x463D, K::ApparentEnergy},
    {0x4082, 0x4082, K::CrestFactor},    {0x40A4, 0x40A4, K::CrestFactor},
    {0x40C6, 0x40C6, K::CrestFactor},    {0x40E8, 0x40E8, K::KFactor},
    {0x4109, 0x4109, K::KFactor},        {0x412A, 0x412A, K::KFactor},
    {0x405A, 0x412A, K::Percent},        {0x4500, 0x45BF, K::Percent},
    {0x4294, 0x429F, K::Sequence},       {0x42A0, 0x42A8, K::Angle},
    {0x4349, 0x4380, K::Counter},        {0x4381, 0x4388, K::AnalogRaw},
    {0x4389, 0x4397, K::Analog},
};

// Both registers of a float pair select the pair's converter.
quint16 FloatPairStart(quint16 Address)
{
    // 0x4047 and 0x4605 are the second halves of the last pairs, and no row of the table holds
    // them under their own address.
    const bool Float = (Address >= 0x4000 && Address <= 0x4047)
        || (Address >= 0x4600 && Address <= 0x4605);
    // The integer division drops the odd bit: 0x4605 gives 0x605 / 2 = 0x302, and 0x4000 + 0x604 =
    // 0x4604, the last address of a Current row. Addresses outside the float blocks come back
    // unchanged.
    return Float ? quint16(0x4000 + 2 * ((Address - 0x4000) / 2)) : Address;
}

const TValueRange *RangeOf(quint16 Address)
{
    // Table order settles overlaps: 0x4082 meets its CrestFactor row before 0x405A..0x412A, which
    // would make it a Percent.
    for (const TValueRange &Range : ValueRanges)
        if (Address >= Range.From && Address <= Range.To)
            return &Range;
    return nullptr;
}

}  // namespace

// The address only picks the formatter; First and Second go to it in the order given.
QString TVarnikDataLogReader::FormatDataLogValue(quint16 Address, quint16 First,
                                                 quint16 Second) const
{
    const TValueRange *Range = RangeOf(FloatPairStart(Address));
    // An address in no row, such as 0x4398 just past the last one, gives an empty text.
    if (!Range)
        return QString();
    const TFormVarnikForm &F = Form();
    // Matters to the three energy kinds alone: 1 selects the Secondary formatters, and any other
    // value the plain ones.
    const bool Secondary = F.EnergyReadingKind == 1;
    const quint16 H = First, L = Second;
    switch (Range->Kind) {
    case K::Frequency: return F.FormatFrequencyFloat(H, L);
    case K::Voltage: return F.FormatVoltageFloat(H, L);
    case K::Current: return F.FormatCurrentFloat(H, L);
    case K::ActivePower: return F.FormatActivePowerFloat(H, L);
    case K::ReactivePower: return F.FormatReactivePowerFloat(H, L);
    case K::ApparentPower: return F.FormatApparentPowerFloat(H, L);
    case K::PowerFactor: return F.FormatPowerFactorFloat(H, L);
    case K::Unbalance: return F.FormatUnbalanceFloat(H, L);
    case K::LoadType: return F.FormatLoadTypeFloat(H, L);
    case K::ActiveEnergy:
        return Secondary ? F.FormatActiveEnergySecondary(H, L) : F.FormatActiveEnergy(H, L);
    case K::ReactiveEnergy:
        return Secondary ? F.FormatReactiveEnergySecondary(H, L) : F.FormatReactiveEnergy(H, L);
    case K::ApparentEnergy:
        return Secondary ? F.FormatApparentEnergySecondary(H, L) : F.FormatApparentEnergy(H, L);
    case K::Percent: return F.FormatPercent(First);
    case K::CrestFactor: return F.FormatCrestFactor(First);
    case K::KFactor: return F.FormatKFactor(First);
    // The register is signed and in thousandths: 0xFC18 reads as -1000 and becomes -1.0. Without
    // the cast it would come out as 64536 / 1000.
    case K::Sequence: return FormatFixed(qint16(First) / 1000.0, 1);
    case K::Angle: return F.FormatAngle(qint16(First));
    case K::Counter: return F.FormatCounter(H, L);
    case K::AnalogRaw: return QString::number(First);
    case K::Analog: {
        // The first module set's analog outputs decide between milliamperes and volts.
        const int OutputType = F.IOModulesState[0].AOType;
        // Types 0 and 1 pass true and every other type false, for the whole range 0x4389..0x4397.
        return F.FormatAnalogFloat(H, L, OutputType == 0 || OutputType == 1);
    }
    }
    // Each kind returns inside the switch; this return only gives the function a result on the
    // path after it.
    return QString();
}
