#pragma once

// Meters whose logs the retrieval tests read over a real link: the Varnik waveform and event
// logs, the Pyrel trending and waveform logs, the Kelvon data log.
#include "KelvonImages.h"
#include "PyrelLogImages.h"
#include "VarnikLinkFixture.h"

#include <QString>
#include <QVector>

// The simulator's made-up raw sample k of capture r (SimState.h).
inline qint16 SimWaveSample(int Record, int Index)
{
    return qint16((Index * 37 + Record * 101) % 4001 - 2000);
}

// A Varnik C ("CM 4HW10" + firmware) with the registers of its first pages, PT 100/100 and
// CT 5/5, and a waveform log on the map of its firmware. Capture r was taken at 10:30:r.(100 + r)
// on 2026-12-14; the first by hand, the second by a sag on phases A and B (or a legacy sag flag),
// the others by digital input 112 going on.
inline QString VarnikWaveMeterImage(bool Paged, int Captures)
{
    QString Image = QStringLiteral(
        "unit 5\n"
        "hr 0xF000 = 0x434D 0x2034 0x4857 0x3130 %1 0x3233 0x3034 0x3135\n"
        "hr 0xF112 = 3\n"
        "hr 0xF1F0 = 100 0\n"
        "hr 0x0FFD = 0*3\n"
        "hr 0x1000 = 0 0 0 0 0 0 1000 1000 5 5 0*22\n"
        "hr 0x1038 = 0\n"
        "hr 0x102E = 0*10\n"
        "hr 0x109E = 0*40\n"
        "wave %2\n")
        .arg(Paged ? QStringLiteral("0x332E 0x3031") : QStringLiteral("0x322E 0x3530"),
             Paged ? QStringLiteral("paged") : QStringLiteral("legacy"))
        + VarnikRealTimePageBlocks;
    for (int R = 1; R <= Captures; ++R) {
        const int Manual = R == 1 ? 1 : 0;
        const int Sag = R == 2 ? (Paged ? 3 : 1) : 0;
        const int DI = R > 2 ? 0x4 : 0;   // input 112 from OFF to ON
        Image += QStringLiteral("wave = 2026 12 14 10 30 %1 %2 %3 %4 0 0 %5 0 0\n")
                     .arg(R).arg(100 + R).arg(Manual).arg(DI).arg(Sag);
    }
    return Image;
}

// "CM 4HW103.01230415": a Varnik C at firmware 3.01, with the registers of its first pages and
// an event log of 105 records; record r has the milliseconds r.
inline QString VarnikEventMeterImage()
{
    QString Image = QStringLiteral(
        "unit 5\n"
        "hr 0xF000 = 0x434D 0x2034 0x4857 0x3130 0x332E 0x3031 0x3233 0x3034 0x3135\n"
        "hr 0xF112 = 3\n"
        "hr 0xF1F0 = 100 0\n"
        "hr 0x0FFD = 0*3\n"
        "hr 0x1000 = 0*32\n"
        "hr 0x1038 = 0\n"
        "hr 0x102E = 0*10\n"
        "hr 0x109E = 0*40\n") + VarnikRealTimePageBlocks;
    for (int R = 1; R <= 105; ++R)
        Image += QStringLiteral("event = 0x1A03 0x0405 0x0607 %1 0x0B 230 90 12\n").arg(R);
    return Image;
}

inline QString PyrelWordsLine(int Start, const QVector<quint16> &Words)
{
    QString Line = QStringLiteral("hr 0x%1 =").arg(Start, 4, 16, QLatin1Char('0'));
    for (quint16 Word : Words)
        Line += QLatin1Char(' ') + QString::number(Word);
    return Line + QLatin1Char('\n');
}

// The trending log (interval 15 minutes, newest record 17 at 2024-05-06 12:30:00) and waveform
// record 0 (2024-05-06 12:00:00.005, by hand) of the log tests; the other records' headers
// empty.
inline QString PyrelLogBlocks()
{
    return PyrelWordsLine(0x1027, {15, 0}) + PyrelWordsLine(0x107B, {17})
        + PyrelWordsLine(0x2972, {2024, 5, 6, 12, 30, 0})
        + PyrelWordsLine(0x2978, PyrelLogImage::Ring())
        + PyrelWordsLine(0x1680, {2024, 5, 6, 12, 0, 0, 5, 0, 0, 1})
        + PyrelWordsLine(0x168A, PyrelLogImage::WaveSamples())
        + QStringLiteral("hr 0x1A4A = 0*11\nhr 0x1E14 = 0*10\nhr 0x21DE = 0*11\nhr 0x25A8 = 0*12\n");
}

constexpr int KelvonLogFirst = 11;
constexpr int KelvonLogLast = 30;
constexpr int KelvonLogSkipped = 19;

// A Kelvon B whose data log holds records 11..30 of the three channels the image logs
// (voltage, current, E_imp), taken at 2024-05-06 07:r:00; the status block says so, 8 records a
// read; a window at 19 is skipped.
inline QString KelvonLogImage()
{
    QString Image = KelvonMeterImage(KelvonB201);
    Image += QStringLiteral("hr 0x0700 = 0 60000 0 20 8 0 %1 0 %2 0x1805 0x0607 0x%3 0x1805 0x0607 0x%4 0\n")
                 .arg(KelvonLogLast)
                 .arg(KelvonLogFirst)
                 .arg(KelvonLogLast << 8, 4, 16, QLatin1Char('0'))
                 .arg(KelvonLogFirst << 8, 4, 16, QLatin1Char('0'));
    Image += QStringLiteral("unit 5\nnumbered log 0x0600 first %1\n").arg(KelvonLogFirst);
    for (int R = KelvonLogFirst; R <= KelvonLogLast; ++R)
        Image += QStringLiteral("numbered = 0x1805 0x0607 0x%1 float:%2.5 float:4.5 long:%3\n")
                     .arg(R << 8, 4, 16, QLatin1Char('0'))
                     .arg(200 + R)
                     .arg(100000 + R);
    Image += QStringLiteral("numbered skip %1\n").arg(KelvonLogSkipped);
    return Image;
}
