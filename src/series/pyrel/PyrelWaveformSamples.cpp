/*
 * Builds the read requests for a stored waveform, scales the answered words to volts and amperes,
 * and splits the collected text again for the graph and the file. ChunkText writes the fields in
 * register order, and BlockValues and SampleRows rely on that same order when they cut them off
 * the front.
 */
#include "series/pyrel/PyrelWaveformSamples.h"

#include "comm/protocol/glbMain.h"
#include "platform/TextConvert.h"

#include <cmath>

namespace {

// Value rounded to the power of ten Digits (-1: tenths), ties to the even step.
double PyrelRoundTo(double Value, int Digits)
{
    // For -1 the step is 0.1: 0.25 becomes 2.5 steps, goes to 2 and returns 0.2.
    const double Factor = std::pow(10.0, Digits);
    // The default rounding mode takes a tie to the even neighbour; + 0.0: no "-0".
    return std::nearbyint(Value / Factor) * Factor + 0.0;
}

}  // namespace

int TPyrelWaveformSamples::RecordBase(int Slot)
{
    return 5760 + 970 * Slot;
}

QStringList TPyrelWaveformSamples::Requests(int Slot)
{
    QStringList List;
    // The ten header words are skipped: slot 0 is read from 5770, 5850 and so on to 6650, whose
    // last word is 6729, just before slot 1 at 6730.
    for (int I = 0; I < Reads; ++I)
        List << QStringLiteral("01,03")
                + FormatHexWord(quint16(RecordBase(Slot) + 10 + ReadWords * I))
                + FormatHexWord(ReadWords);
    return List;
}

double TPyrelWaveformSamples::Volts(quint16 Sample, double PtRatio)
{
    return PyrelRoundTo(qint16(Sample) * PtRatio * 0.3571, -1);
}

double TPyrelWaveformSamples::Amperes(quint16 Sample, double CtRatio)
{
    return PyrelRoundTo(qint16(Sample) * CtRatio * 0.004343, -3);
}

QString TPyrelWaveformSamples::ChunkText(quint16 Start, const QVector<quint16> &Words,
                                         double PtRatio, double CtRatio)
{
    // Removes the record from the address, so 5770 and 6740 both give 0. The second modulo keeps
    // the result non-negative for a start below 5770.
    const int Offset = ((int(Start) - 5770) % 970 + 970) % 970;
    QString Text;
    for (int J = 0; J < int(Words.size()); ++J) {
        // Odd blocks hold currents: a chunk from 5930 has offset 160, block 1, and is scaled as I
        // A.
        const bool Current = ((Offset + J) / BlockSamples) % 2 == 1;
        const double Value = Current ? Amperes(Words.at(J), CtRatio) : Volts(Words.at(J), PtRatio);
        Text += QLatin1Char(';') + TextConvert::FloatToStr(Value);
    }
    return Text;
}

std::array<QVector<double>, TPyrelWaveformSamples::Blocks>
TPyrelWaveformSamples::BlockValues(const QString &Data)
{
    std::array<QVector<double>, Blocks> Values;
    QString Rest = Data;
    for (QVector<double> &Block : Values) {
        Block.resize(BlockSamples);
        for (double &Value : Block)
            if (!TextConvert::TryStrToFloat(CutSemicolonField(Rest), Value))
                Value = 0.0;
    }
    return Values;
}

QVector<QStringList> TPyrelWaveformSamples::SampleRows(const QString &Data)
{
    QVector<QStringList> Rows(BlockSamples);
    QString Rest = Data;
    // Blocks must be the outer loop because the text holds a whole block before the next: field
    // 160, counted from 0, is the first I A sample and lands in row 0.
    for (int B = 0; B < Blocks; ++B)
        for (int N = 0; N < BlockSamples; ++N)
            Rows[N] << CutSemicolonField(Rest);
    return Rows;
}
