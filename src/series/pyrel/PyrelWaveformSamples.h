#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include <array>

// The samples of a Pyrel waveform capture. Five records of 970 words from 5760 (a header of
// ten words, then 960 signed samples in six blocks of 160: Volts A, I A, Volts B, I B,
// Volts C, I C), read in twelve reads of 80 words. Sample 80 of a block is the trigger
// instant; samples lie 1.25 ms apart. A retrieved capture is one text of 960 ";"-separated
// values in register order (the locale's general number form).
class TPyrelWaveformSamples
{
public:
    static constexpr int Records = 5;
    static constexpr int BlockSamples = 160;
    static constexpr int Blocks = 6;
    static constexpr int ReadWords = 80;
    static constexpr int Reads = Blocks * BlockSamples / ReadWords;   // 12
    static constexpr int TriggerSample = 80;
    static constexpr double SampleMilliseconds = 1.25;

    // The base register of record Slot (0..4) and its twelve sample reads.
    static int RecordBase(int Slot);
    static QStringList Requests(int Slot);

    // Engineering values of a signed sample: volts to 0.1 V, amperes to 0.001 A, a value
    // halfway between two steps going to the even one.
    static double Volts(quint16 Sample, double PtRatio);
    static double Amperes(quint16 Sample, double CtRatio);
    // ";v" for each sample of an 80-word answer at Start, in register order.
    static QString ChunkText(quint16 Start, const QVector<quint16> &Words, double PtRatio,
                             double CtRatio);

    // The six blocks of a capture text as the graph draws them, in the text's block order;
    // a field missing or not a number reads 0.
    static std::array<QVector<double>, Blocks> BlockValues(const QString &Data);
    // The text of sample N of every block, in the block order.
    static QVector<QStringList> SampleRows(const QString &Data);
};
