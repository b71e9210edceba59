#pragma once

#include <QString>

// "CB 2HW103.02230415": a Varnik A at firmware 3.02 at unit 5 with password 7391, PT 400.0 V /
// 100.0 V and CT 50 / 5 (ratios 4 and 10), secondary real-time readings, energies of 0.1
// resolution, and a real-time area whose every logged float differs; the neutral current is not
// a number.
inline const QString VarnikAMeterImage = QStringLiteral(
    "unit 5\n"
    "hr 0xF000 = 0x4342 0x2032 0x4857 0x3130 0x332E 0x3032 0x3233 0x3034 0x3135\n"
    "hr 0xF112 = 3\n"
    "hr 0xF1F0 = 0 0\n"
    "hr 0x1000 = 7391 5 0 0 0 0 4000 1000 50 5 0*22\n"
    "hr 0x102E = 0*10\n"
    "hr 0x109E = 0*40\n"
    "hr 0x4000 = float:49.987 float:57.614 float:57.5 float:58.1 float:57.738 float:100\n"
    "hr 0x400C = float:250.05 float:2600.3 float:99.99\n"
    "hr 0x4012 = float:0.45678 float:1.23456 float:12.3456 float:123.456 float:nan\n"
    "hr 0x401C = float:1234.5 float:150 float:-300 float:30000\n"
    "hr 0x4024 = float:100 float:-250 float:2600000 float:123.456\n"
    "hr 0x402C = float:1300 float:25000.75 float:0.5 float:26302.25\n"
    "hr 0x4034 = float:0.98765 float:-0.5 float:1 float:0.9 float:0.0123 float:1 76 0*7\n"
    "hr 0x4048 = long:1234567 long:2345 long:98765 long:10 long:1236912 long:-12345\n"
    "hr 0x4054 = long:98775 long:98755 long:543210\n"
    "hr 0x4620 = long:101 long:102 long:103 long:104 long:105 long:106 long:107 long:108\n"
    "hr 0x4630 = long:109 long:110 long:111 long:112 long:113 long:114 long:115\n"
    "hr 0x4600 = 0*6\n"
    "hr 0x4381 = 0*24\n");
