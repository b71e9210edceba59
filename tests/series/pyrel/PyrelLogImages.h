#pragma once

// The trending ring and the waveform record of the log tests, as a meter holds them: the
// golden files in data/ hold what the program saves of them.
#include <QString>
#include <QVector>

namespace PyrelLogImage {

// Word W (0..6) of ring record K (0..335): frequency 49.90 .. 50.10 Hz, voltages and currents
// that grow with K.
inline quint16 RingWord(int K, int W)
{
    if (W == 0)
        return quint16(4990 + K % 21);
    if (W % 2 == 1)
        return quint16(2200 + K + W);
    return quint16(1000 + 3 * K + W);
}

// The ring's words from 0x2978 on.
inline QVector<quint16> Ring()
{
    QVector<quint16> Words;
    for (int K = 0; K < 336; ++K)
        for (int W = 0; W < 7; ++W)
            Words << RingWord(K, W);
    return Words;
}

// The golden trending log: newest record 17, PT ratio 2, CT ratio 100, interval 15 minutes,
// newest record at 2024-05-06 12:30:00.
constexpr int GoldenNewest = 17;
constexpr double GoldenPtRatio = 2.0;
constexpr double GoldenCtRatio = 100.0;
constexpr int GoldenInterval = 15;

// Sample N (0..159) of block B (Volts A, I A, Volts B, I B, Volts C, I C), signed.
inline quint16 WaveSample(int B, int N)
{
    return quint16(qint16((N - 80) * (B + 1) * 37));
}

// The 960 samples of a record in register order.
inline QVector<quint16> WaveSamples()
{
    QVector<quint16> Words;
    for (int B = 0; B < 6; ++B)
        for (int N = 0; N < 160; ++N)
            Words << WaveSample(B, N);
    return Words;
}

inline QString GoldenPath(const char *Name)
{
    return QStringLiteral(TOLVEXAN_SOURCE_DIR "/tests/series/pyrel/data/") + QLatin1String(Name);
}

}  // namespace PyrelLogImage
