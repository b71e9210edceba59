/*
 * Converts raw angle and sequence registers into the input of the shared diagram code. Only a
 * line-to-line wiring on older firmware needs its own phasor table; other cases go to the common
 * routine with the first five angles.
 */
#include "series/varnik/VarnikPhasorDiagrams.h"

namespace {

// Older meters measure a line-to-line wiring against V AB in registers of their own: V BC at
// a5, the currents at a6..a8.
struct TAnglePhasor
{
    const char *Text;
    // Index into the angle array; -1 marks the reference voltage, drawn at 0.
    int Register;
    int Phase;   // -1: a voltage
};

const TAnglePhasor LineToLineBelow301Phasors[] = {
    {"V AB", -1, -1}, {"V BC", 5, -1}, {"I A", 6, 0}, {"I B", 7, 1}, {"I C", 8, 2}};

const TVarnikSequenceTab SequenceTabs[] = {
    {"_pos", "PaintBoxPos", 1, 0, 7, 6, 120, 240},
    {"_neg", "PaintBoxNeg", 3, 2, 9, 8, 240, 120},
    {"_zero", "PaintBoxZero", 5, 4, 11, 10, 0, 0},
};

}  // namespace

QVector<TDiagramPhasor> VarnikPhaseAnglePhasors(const std::array<qint16, 9> &Angles,
                                                bool LineToLine, bool Below301)
{
    if (!LineToLine || !Below301)
        return PhaseAnglePhasors({Angles[0], Angles[1], Angles[2], Angles[3], Angles[4]}, LineToLine);
    QVector<TDiagramPhasor> Phasors;
    for (const TAnglePhasor &Row : LineToLineBelow301Phasors) {
        // Registers hold tenths and the diagram takes the opposite sign: a raw 1200 becomes
        // -120.0.
        const double Angle = Row.Register < 0 ? 0.0 : -Angles.at(std::size_t(Row.Register)) / 10.0;
        const QString Text = QLatin1String(Row.Text);
        Phasors.append(Row.Phase < 0 ? VoltagePhasor(Text, Angle) : CurrentPhasor(Row.Phase, Text, Angle));
    }
    return Phasors;
}

std::span<const TVarnikSequenceTab> VarnikSequenceTabs()
{
    return SequenceTabs;
}

TSequenceComponents VarnikSequenceComponents(const std::array<quint16, 12> &Words)
{
    TSequenceComponents Components{};
    // The words arrive unsigned but hold signed values: 0xFFFF must become -1, not 65535.
    for (std::size_t I = 0; I < Words.size(); ++I)
        Components[I] = qint16(Words[I]);
    return Components;
}

// The tab selects which of the twelve components are used, so all are converted first.
TSequenceInput VarnikSequenceInput(const TVarnikSequenceTab &Tab,
                                   const std::array<quint16, 12> &Words, double RatedVoltage,
                                   double RatedCurrent)
{
    return SequenceInputOf(Tab, VarnikSequenceComponents(Words), RatedVoltage, RatedCurrent);
}
