#include "KelvonImages.h"
#include "IdentWords.h"

#include "TesmoImages.h"

// Kelvon A: password 1234, address 5, 9600 baud, Imax 500 A, Umax 75 (divider code 1: mV),
// relay 1 momentary 500 ms, relay 2 alarm, analog output from the current, backlight 10 min,
// alarm on the voltage above 250.5 V after 5 s on both relays, limits 4 .. 20 A; sensor 600 V
// to 5 V. Readings: 230.25 V, 4.5 A, 1.0625 kW, 1234.56 kWh.
const TKelvonSimMeter KelvonA110 = {
    "GA 0HW101.10230415", 0, "1.10",
    "hr 0xF200 = 0 0 0 0 0 1\n"
    "hr 0x0100 = 1234 5 9600 500 75 1 500 2 1000 1 10 1 1 5 2 float:250.5 float:4 float:20\n"
    "hr 0x0115 = long:123456 600 5\n"
    "hr 0x0200 = float:230.25 float:4.5 float:12 float:1.0625\n"
    "coil 0x0000 = 1 0\n"
    "di 0x0000 = 1 0 0 1\n",
    "230.3|4.5|1.0625", "1234.56|0|0|0|0|0|0|0"};

// Kelvon B below "2.01": password 1234, address 5, 19200 baud, parity "None 1", 500 A input
// with a 75 mV divider, 600 V; outputs from the voltage (0..100 %) and current (20..80 %);
// relay 1 alarm on the voltage above 250.5 V after 5 s, relay 2 on the current below 12.5 A
// after 10 s; backlight 3. Readings 230.25 V, 4.5 A, 1.0625 kW; energies and charges.
#define KELVON_B_GENERAL                                                                        \
    "hr 0x0100 = 1234 5 19200 3 500 75 0 600 0 0 0 0 0 100 1 0 20 0 80 2 500 1 1 5 "            \
    "float:250.5 0 1000 2 0 10 float:12.5 3\n"
#define KELVON_B_READINGS                                                                       \
    "hr 0x0200 = float:230.25 float:4.5 float:1.0625 float:12 float:0 long:1000 long:7\n"       \
    "hr 0x0280 = long:3600 long:7200\n"                                                         \
    "hr 0x0300 = long:123456 long:250 long:123706 long:-2500 long:50 long:1 long:51 long:49\n"  \
    "coil 0x0000 = 1 0\n"                                                                       \
    "di 0x0000 = 0 1\n"

const TKelvonSimMeter KelvonB200 = {
    "HF 1HW102.00230415", 1, "2.00",
    "hr 0xF200 = 1 0 0 0 0 0 0 0 0\n"
    KELVON_B_GENERAL
    KELVON_B_READINGS
    "hr 0x0500 = 0 0 15 0x1801 0x0100 0 0x180C 0x1F17 0x3B00 0 0 0xFFFF*26\n",
    "230.3|4.5|1.0625", "1234.56|2.5|1237.06|-25|0|0|0|0"};

// Kelvon B from "2.01": input 1 counting; a data log of voltage, current and E_imp every 15
// minutes from 2024-01-01 00:00 to 2024-12-31 23:59, switched on; clock 2024-05-06 07:08:09;
// maxima and minima.
const TKelvonSimMeter KelvonB201 = {
    "HF 2HW102.01240301", 1, "2.01",
    "hr 0xF200 = 1 0 0 0 0 0 0 0 0 1\n"
    "hr 0x0125 = 1\n"
    KELVON_B_GENERAL
    KELVON_B_READINGS
    "hr 0x0284 = 2024 5 6 7 8 9\n"
    "hr 0x0400 = float:240 float:5 float:1.2 0*9\n"
    "hr 0x0460 = float:220 float:0 float:0 0*9\n"
    "hr 0x0500 = 1 1 15 0x1801 0x0100 0 0x180C 0x1F17 0x3B00 0 6 0x0200 0x0201 0x0202 0x0203 "
    "0x0300 0x0301 0xFFFF*20\n"
    "hr 0x0700 = 0*16\n",
    "230.3|4.5|1.0625", "1234.56|2.5|1237.06|-25|0.5|0.01|0.51|0.49"};

QString KelvonMeterImage(const TKelvonSimMeter &Meter, int Unit)
{
    return QStringLiteral("unit %1\nhr 0xF000 = %2\n")
               .arg(Unit)
               .arg(IdentWordsText(Meter.IdentText))
        + QString::fromLatin1(Meter.Blocks);
}
