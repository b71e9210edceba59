#pragma once

// Register images of simulated Pyrel meters for the wire tests (the image language of
// metersim/main.cpp): per meter the identification block, the General settings blocks and the
// real-time block of the first reading page.
//
//   MeterSimulator Sim(PyrelMeterImage(PyrelD));
//
// Later tests add the blocks of their pages to these images (MeterSimulator::control, or by
// appending lines).

#include <QString>

struct TPyrelSimMeter
{
    const char *IdentText;   // the 20 characters of 0x0400
    int Model;               // the TPyrelModel configured for it in the tests
    const char *Blocks;      // "hr" lines of the unit after its identification
};

// "Pyrel D" (code "BD", 5 A input, hardware 1.0, software 2.5), password 1234, PT 400.0 / 100.0 V,
// CT 500 A, line-to-neutral wiring; real-time block all 0.
extern const TPyrelSimMeter PyrelD;

// The image of Meter at Unit (the address its General block holds is Unit as well).
QString PyrelMeterImage(const TPyrelSimMeter &Meter, int Unit = 10);
