#pragma once

#include <QVector>

// The words of the Kelvon General settings blocks and how each holds its field of the settings
// image. One table per block serves the capture of a read and the writer, so that both agree
// word by word.
enum class TKelvonWordKind {
    Integer,    // an Integer field (a list index) as the word
    Number,     // a decimal text as the word
    Password,   // the meter password: four digits when read, the gate's password over a network
    Address,    // the Modbus address, checked 1..247 when written
    UnitNumber, // a number shown with a unit; written as its integer part
    Umax,       // Kelvon A's divider output: shown with the unit its divider code selects
    Setpoint,   // a float pair, as the alarm channel in Selector reads it
    Limit,      // a float pair, as the analog-output source in Selector reads it
};

struct TKelvonWordRow
{
    int Word;
    const char *Key;
    TKelvonWordKind Kind;
    const char *Selector = nullptr;
};

struct TKelvonBlockLayout
{
    quint16 Start;
    int Count;
    QVector<TKelvonWordRow> Rows;
};

extern const TKelvonBlockLayout KelvonGeneralALayout;   // 0x0100, 21 words
extern const TKelvonBlockLayout KelvonGeneralBLayout;   // 0x0100, 34 words
extern const TKelvonBlockLayout KelvonVSensorLayout;    // 0x0117, 2 words (Kelvon A)

// Words a float pair takes.
constexpr int KelvonPairWords = 2;
inline bool KelvonIsPair(TKelvonWordKind Kind)
{
    return Kind == TKelvonWordKind::Setpoint || Kind == TKelvonWordKind::Limit;
}
