/*
 * Scales raw waveform samples and builds the texts kept or saved for a capture. A block of
 * registers is split by segment, the segment decides between voltage and current, and Factor picks
 * the multiplier from the register map, ratios, input type and firmware. The values are appended
 * as ";v", so a caller can add block after block and must drop the first ";" at the end.
 * SegmentSamplesOf, CaptureValues and SaveRows then work on that finished text, finding a sample
 * by its position alone.
 */
#include "series/varnik/VarnikWaveSamples.h"

#include "comm/protocol/glbMain.h"
#include "platform/TextConvert.h"
#include "series/varnik/VarnikFirmware.h"

#include <cmath>

namespace VarnikWaveSamples {

namespace {

using VarnikFirmware::AtLeast;

// One row of the current scaling on the paged map: input type and CT2 setting (0: any), a
// firmware range [From, Below) (empty: open) and the divisor.
struct TCurrentDivisor
{
    int InputType;
    int CT2Setting;
    const char *From;
    const char *Below;
    double Divisor;
};

// The first matching row wins, so the row for input type 200 with any CT2 setting must stay behind
// those for 100 and 80. A CT2 setting of 80 gives 7414.289, one of 50 falls through to 18514.68.
const TCurrentDivisor CurrentDivisors[] = {
    {333, 0, "3.21", "", 14427.15},
    {333, 0, "", "3.21", 15869.87},
    {100, 0, "3.21", "", 20291.1},
    {100, 0, "3.20", "3.21", 22068.6},
    {100, 0, "", "3.20", 15869.87},
    {200, 100, "", "", 9267.44},
    {200, 80, "", "", 7414.289},
    {200, 0, "", "", 18514.68},
};
constexpr double OtherCurrentDivisor = 1683.153;

bool InRange(const QString &Firmware, const char *From, const char *Below)
{
    // From is included and Below is not, so firmware "3.20" with input type 100 takes 22068.6 and
    // "3.21" takes 20291.1.
    return (!*From || AtLeast(Firmware, From)) && (!*Below || !AtLeast(Firmware, Below));
}

double PagedCurrentDivisor(const TScaling &S)
{
    for (const TCurrentDivisor &Row : CurrentDivisors) {
        if (Row.InputType == S.CurrentInputType
            && (Row.CT2Setting == 0 || Row.CT2Setting == S.CT2Setting)
            && InRange(S.Firmware, Row.From, Row.Below))
            return Row.Divisor;
    }
    return OtherCurrentDivisor;
}

double Factor(const TScaling &S, bool Current)
{
    // The legacy map has fixed multipliers; firmware, input type and CT2 setting matter on the
    // paged map alone.
    if (!S.Paged)
        return Current ? S.CTRatio * 0.01463866 : S.PTRatio * 0.420675;
    if (Current)
        return S.CTRatio / PagedCurrentDivisor(S);
    // The voltage scale depends on the current input type as well: type 100 has its own divisor
    // from "3.20" on.
    const bool Fine = S.CurrentInputType == 100 && AtLeast(S.Firmware, "3.20");
    return S.PTRatio / (Fine ? 36.2511 : 37.59105);
}

// ";v" for one raw sample of segment Segment; a segment outside 0..11 gives 0.
void AppendSample(QString &Text, const TScaling &Scaling, int Segment, quint16 Raw)
{
    const bool Known = Segment >= 0 && Segment < Segments;
    // A value is written even for an unknown segment. Leaving it out would shift the samples
    // behind it and spoil the count that SegmentSamplesOf tests.
    const double Value = Known ? SampleValue(Scaling, SegmentIsCurrent(Segment), Raw) : 0.0;
    Text += QLatin1Char(';') + TextConvert::FloatToStr(Value);
}

// "Trigger by DI 112 from OFF to ON" for each input of the word whose two bits read 1 or 2.
void AddInputTriggers(QStringList &Parts, quint16 Bits, int FirstInput, int Inputs)
{
    for (int I = 0; I < Inputs; ++I) {
        const int Edge = (Bits >> (2 * I)) & 3;
        if (Edge == 1)
            Parts << QStringLiteral("Trigger by DI %1 from OFF to ON").arg(FirstInput + I);
        else if (Edge == 2)
            Parts << QStringLiteral("Trigger by DI %1 from ON to OFF").arg(FirstInput + I);
    }
}

void AddLimitTrigger(QStringList &Parts, const char *Text, quint16 Word, bool PhaseMasks)
{
    // Without masks the word is a flag and counts when it is exactly 1. With masks bits 0 to 2
    // stand for A to C, so 5 adds " (A/C)".
    if (!PhaseMasks) {
        if (Word == 1)
            Parts << QLatin1String(Text);
        return;
    }
    static const char *const Phases[] = {"A", "B", "C"};
    QStringList Letters;
    for (int Phase = 0; Phase < 3; ++Phase)
        if (Word >> Phase & 1)
            Letters << QLatin1String(Phases[Phase]);
    if (!Letters.isEmpty())
        Parts << QLatin1String(Text) + QStringLiteral(" (") + Letters.join(QLatin1Char('/'))
                + QLatin1Char(')');
}

}  // namespace

double RoundHalfEven(double Value, int Decimals)
{
    const double Scale = std::pow(10.0, Decimals);
    // The default rounding mode takes a tie to the even neighbour.
    return std::nearbyint(Value * Scale) / Scale;
}

double SampleValue(const TScaling &Scaling, bool Current, quint16 Raw)
{
    // The cast must come before the scaling: 0xFFFF is -1, not 65535.
    const double Value = qint16(Raw) * Factor(Scaling, Current);
    return RoundHalfEven(Value, Current ? 3 : 1) + 0.0;   // + 0.0: no "-0"
}

bool SegmentIsCurrent(int Segment)
{
    return Segment % Channels >= 3;
}

QString LegacyBlockText(const TScaling &Scaling, int Index, std::span<const quint16> Raw)
{
    QString Text;
    for (int J = 0; J < int(Raw.size()); ++J)
        // Samples before 0x8030 count as segment 0, as an integer division gives them.
        AppendSample(Text, Scaling, (Index + J) / LegacySegmentSamples, Raw[J]);
    return Text;
}

QString PagedPacketText(const TScaling &Scaling, int Packet, std::span<const quint16> Raw)
{
    QString Text;
    // Ten packets of 64 samples fill a segment of 640: packets 2..11 give segment 0 and packet 121
    // gives (121 - 2) / 10 = 11.
    for (quint16 Word : Raw)
        AppendSample(Text, Scaling, (Packet - 2) / 10, Word);
    return Text;
}

QString ReasonText(std::span<const quint16> W, bool PhaseMasks)
{
    QStringList Parts;
    if (W.size() < 7)
        return QString();
    if (W[0] == 1)
        Parts << QStringLiteral("Manual trigger");
    AddInputTriggers(Parts, W[1], 111, 6);
    AddInputTriggers(Parts, W[2], 211, 4);
    AddInputTriggers(Parts, W[3], 311, 4);
    AddLimitTrigger(Parts, "Trigger by Voltage Sag", W[4], PhaseMasks);
    AddLimitTrigger(Parts, "Trigger by Voltage Swell", W[5], PhaseMasks);
    AddLimitTrigger(Parts, "Trigger by Over-Current", W[6], PhaseMasks);
    return Parts.join(QStringLiteral("; "));
}

int SegmentSamplesOf(const QString &Text)
{
    // N values have N - 1 separators, hence the + 1. This holds once the leading ";" is gone: a
    // full legacy capture counts 12 * 256 = 3072.
    const qsizetype Values = Text.isEmpty() ? 0 : Text.count(QLatin1Char(';')) + 1;
    for (int N : {LegacySegmentSamples, PagedSegmentSamples})
        if (Values == qsizetype(Segments) * N)
            return N;
    return 0;
}

QVector<double> CaptureValues(const QString &Text)
{
    QVector<double> Values;
    QString Rest = Text;
    while (!Rest.isEmpty()) {
        double Value = 0;
        // A bad field still takes its place as 0, so the values after it keep their sample
        // positions.
        if (!TextConvert::TryStrToFloat(CutSemicolonField(Rest), Value))
            Value = 0;
        Values << Value;
    }
    return Values;
}

QList<QStringList> SaveRows(const QString &TimeStamp, const QString &Ms, const QString &Reason,
                            const QString &Text, int N)
{
    QList<QStringList> Rows;
    Rows << QStringList{QStringLiteral("Time of capturing waveform: ") + TimeStamp + QLatin1Char('.') + Ms}
         << QStringList{QStringLiteral("Reason of capturing waveform: ") + Reason}
         << QStringList{QLatin1Char('\'') + QString(72, QLatin1Char('-'))}
         << QStringList{QStringLiteral("No."), QStringLiteral("Volts A"), QStringLiteral("Volts B"),
                        QStringLiteral("Volts C"), QStringLiteral("I A"), QStringLiteral("I B"),
                        QStringLiteral("I C")};
    const QStringList Fields = Text.split(QLatin1Char(';'));
    // A text shorter than the capture gives blank cells instead of an index past the end.
    auto FieldAt = [&](int At) { return At < Fields.size() ? Fields.at(At) : QString(); };
    for (int I = 0; I < 2 * N; ++I) {
        // Numbers run from -N to N - 1 with the trigger at 0. With N = 256, I = 300 is number 44,
        // and channel 1 reads field (1 * 6 + 1) * 256 + 44 = 1836.
        QStringList Row{QString::number(I - N)};
        // Sample I of channel C lies in segment (I / N) * 6 + C at offset I mod N.
        for (int C = 0; C < Channels; ++C)
            Row << FieldAt(((I / N) * Channels + C) * N + I % N);
        Rows << Row;
    }
    return Rows;
}

}  // namespace VarnikWaveSamples
