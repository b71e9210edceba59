#include "TesmoImages.h"
#include "IdentWords.h"

#include <QStringList>

// Password 1234, address 5, 9600 or 19200 baud, 3LN and 3CT, PT 400.0 / 100.0 V (pair 0 4000,
// 1000), CT 500 / 5 A, backlight 5 minutes, demand window 15 minutes.
const TTesmoSimMeter TesmoA200 = {
    "FC 3HW102.00230415", 0, "2.00",
    "hr 0x0100 = 1234 5 9600 0 0 0 4000 1000 500 5 0 5 15\n"};

const TTesmoSimMeter TesmoB250 = {
    "FD 4HW102.50230415", 1, "2.50",
    "hr 0xF080 = 0 0 0 0 0 200\n"
    "hr 0x0100 = 1234 5 19200 1 0 0 4000 1000 500 5 0 5 15 0 0 0 0 0 3 1\n"
    "hr 0x03D0 = 3 1000\n"};

// The new map: General 45 registers (parity 3, CT41 500 / 5, demand 15 and sub-cycle 1,
// address 6 and 9600 baud on channel 2, wiring check on for R at 0.500), power-quality settings,
// digital inputs 1 and 3 counting.
const TTesmoSimMeter TesmoC301 = {
    "FE 5HW103.01230415", 2, "3.01",
    "hr 0xF0C0 = 0 0 0 0 0 333\n"
    "hr 0x1000 = 1234 5 19200 3 0 0 0 4000 1000 500 5 500 5 0 0 0 0 0 0 0 0 15 1 0 0*13 5 0 6 "
    "9600 3 10 82 500\n"
    "hr 0x1080 = 220 90 80 5000 120 10\n"
    "hr 0x1900 = 5 1000 0*15\n"};

const TTesmoSimMeter TesmoD150 = {
    "FL 6HW101.50230415", 3, "1.50",
    "hr 0x0100 = 1234 5 9600 0 0 0 4000 1000 500 5 0 5 15 0 0 0 0 0 3\n"};

QString TesmoMeterImage(const TTesmoSimMeter &Meter, int Unit)
{
    return QStringLiteral("unit %1\nhr 0xF000 = %2\n").arg(Unit).arg(IdentWordsText(Meter.IdentText))
        + QString::fromLatin1(Meter.Blocks)
        + QStringLiteral("unit 254\nhr 0xF060 = 0x00AB 0xCDEF 0x0123\n");
}
