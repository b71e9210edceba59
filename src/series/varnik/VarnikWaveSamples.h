#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

#include <span>

// The samples of a Varnik waveform capture: their scaling from raw registers, the sample text
// that holds a whole capture (12 segments of N values joined by ";"), the reason of a capture,
// and the rows a saved capture is made of. Pure functions of the values given.
//
// Two register maps: the legacy map (firmware below "3.01") with 256 samples per segment and
// the paged map (from "3.01") with 640. A channel has two segments, 2N samples, the trigger
// being sample N. Segment s holds channel s mod 6: voltages A, B, C, then currents A, B, C.

namespace VarnikWaveSamples {

constexpr int Channels = 6;
constexpr int Segments = 12;
constexpr int LegacySegmentSamples = 256;
constexpr int PagedSegmentSamples = 640;
constexpr int BlockSamples = 64;   // values a legacy block or a paged packet carries

// What the scaling of a sample depends on.
struct TScaling
{
    bool Paged = false;
    QString Firmware;
    int CurrentInputType = 0;   // the device's CurrentInputKind
    int CT2Setting = 0;         // CT2 as the meter holds it (the device's CT2Raw)
    double PTRatio = 1.0;
    double CTRatio = 1.0;
};

// Value rounded to Decimals decimal places, a value halfway between two steps to the even step.
double RoundHalfEven(double Value, int Decimals);

// The engineering value of a raw register (read as signed 16 bit) of a voltage or current.
double SampleValue(const TScaling &Scaling, bool Current, quint16 Raw);

// Whether segment Segment (0..11) holds a current.
bool SegmentIsCurrent(int Segment);

// ";v;v;..." for a block of raw registers whose first sample lies at Index of the legacy
// capture (Index counts from 0x8030; a segment outside 0..11 gives 0).
QString LegacyBlockText(const TScaling &Scaling, int Index, std::span<const quint16> Raw);
// ";v;v;..." for the 64 samples of paged packet Packet (2..121).
QString PagedPacketText(const TScaling &Scaling, int Packet, std::span<const quint16> Raw);

// The reason of a capture from its seven trigger words: manual flag, the digital-input bits of
// inputs 111..116, 211..214 and 311..314, then sag, swell and over-current (flags equal to 1 on
// the legacy map, phase masks on the paged map).
QString ReasonText(std::span<const quint16> Words, bool PhaseMasks);

// The samples per segment of a capture text (12 x N values); 0 when it is neither size.
int SegmentSamplesOf(const QString &Text);

// The values of a capture text, field by field; an empty or bad field reads 0.
QVector<double> CaptureValues(const QString &Text);

// A saved capture: time, reason, a separator line, the titles, then one row per sample
// i = 0 .. 2N - 1 with i - N and the six channel values as the text holds them.
QList<QStringList> SaveRows(const QString &TimeStamp, const QString &Ms, const QString &Reason,
                            const QString &Text, int SegmentSamples);

}  // namespace VarnikWaveSamples
