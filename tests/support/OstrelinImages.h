#pragma once

// Register images of simulated classic meters for the wire tests (the image language of
// metersim/main.cpp): per meter the identification block at 0x0510 (one character in the low
// byte of each of 8 registers, then the temperature), the General block with the demand window
// that its identification reads, and the reading blocks the logging reads.
//
//   MeterSimulator Sim(OstrelinMeterImage(OstrelinS140));
//
// The General block: password 1234, address 5, 9600 baud, 3LN and 3CT, PT1 400 V over PT2
// 100 V, CT1 500 A (ratios 4 and, with a 5 A input, 100), pulses of 100 ms, backlight 5
// minutes, demand window 15 minutes.

#include <QString>
#include <QStringList>
#include <QVector>

struct TOstrelinSimMeter
{
    const char *IdentText;   // the 8 characters of 0x0510: firmware, code, input
    int Model;               // the TOstrelinModel the code stands for (-1: none)
    const char *Firmware;    // characters 1-4
};

extern const TOstrelinSimMeter OstrelinS140;      // "1.40AA01": "Ostrelin S", 5 A input
extern const TOstrelinSimMeter OstrelinBasic120;  // "1.20AB02": "Ostrelin", 1 A input
extern const TOstrelinSimMeter OstrelinUnknown;   // "1.40XY01": a code of no model

// The nine identification words of an 8-character text and a temperature of 25, as "0x0031
// 0x002E ..." for an "hr" line.
QString OstrelinIdentWordsText(const char *IdentText);
QVector<quint16> OstrelinIdentWords(const char *IdentText);

// The General block (19 words) and the alarm block (31 words) as "hr" value lists.
extern const char *const OstrelinGeneralWords;
extern const char *const OstrelinAlarmWords;

// The reading blocks: Real-Time (0x0130, 36), Energy (0x0156, 16), THD (0x0168, 8) and the
// voltage and current harmonic blocks (0x0170, 102; 0x01D6, 99), as "hr" lines.
QString OstrelinReadingBlocks();

// What a meter with the blocks above logs with the ratios 4 and 100, in logged order, as the
// log files write the numbers.
QStringList OstrelinLoggedRealTime();
QStringList OstrelinLoggedTHD();

// The image of Meter at Unit.
QString OstrelinMeterImage(const TOstrelinSimMeter &Meter, int Unit = 5);
