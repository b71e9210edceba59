#pragma once

// Register images of simulated Tesmo meters for the wire tests (the image language of
// metersim/main.cpp): per meter the identification block, the CT secondary type block of its
// register map, the General block and the digital-input types that its identification reads,
// and unit 254 with the network module's MAC address.
//
//   MeterSimulator Sim(TesmoMeterImage(TesmoC301));
//
// Later tests add the blocks of their pages to these images (MeterSimulator::control, or by
// appending lines).

#include <QString>

struct TTesmoSimMeter
{
    const char *IdentText;   // the 18 characters of 0xF000
    int Model;               // the TTesmoModel the code stands for
    const char *Firmware;    // characters 9-12
    const char *Blocks;      // "hr" lines of the unit after its identification
};

extern const TTesmoSimMeter TesmoA200;   // "Tesmo A", firmware "2.00": General 0x0100 x13
extern const TTesmoSimMeter TesmoB250;   // "Tesmo B", "2.50": CT type 0xF080, General x20, DI types
extern const TTesmoSimMeter TesmoC301;   // "Tesmo C", "3.01": new map 0xF0C0, 0x1000 x45, 0x1900
extern const TTesmoSimMeter TesmoD150;   // "Tesmo D", "1.50": General 0x0100 x19

// The image of Meter at Unit, with unit 254 answering the MAC address 00-AB-CD-EF-01-23.
QString TesmoMeterImage(const TTesmoSimMeter &Meter, int Unit = 5);

