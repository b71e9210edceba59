#pragma once

// Register images of simulated Kelvon meters for the wire tests (the image language of
// metersim/main.cpp): per meter the identification block, the model options and General
// settings its identification reads, the blocks its Real-Time and Device Information pages
// rotate through and the reads of its logging cycle, and for a Kelvon B its data-log settings.
//
//   MeterSimulator Sim(KelvonMeterImage(KelvonB201));
//
// The readings are chosen so that their display texts are exact: KelvonReadings gives them.

#include <QString>
#include <QStringList>

struct TKelvonSimMeter
{
    const char *IdentText;   // the 18 characters of 0xF000
    int Model;               // the TKelvonModel the code stands for
    const char *Firmware;    // characters 9-12
    const char *Blocks;      // "hr", "coil", "di" lines of the unit after its identification
    // What the logging cycle logs of the image, as the log files write the numbers.
    const char *RealTimeRow;   // voltage, current, power
    const char *EnergyRow;     // E_imp, E_exp, E_total, E_net, Q_imp, Q_exp, Q_total, Q_net
};

extern const TKelvonSimMeter KelvonA110;   // "Kelvon A" ("GA"), firmware "1.10"
extern const TKelvonSimMeter KelvonB200;   // "Kelvon B" ("HF", variant 1), "2.00"
extern const TKelvonSimMeter KelvonB201;   // "Kelvon B" ("HF", variant 2), "2.01", data log

// The image of Meter at Unit.
QString KelvonMeterImage(const TKelvonSimMeter &Meter, int Unit = 5);

