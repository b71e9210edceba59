/*
 * Puts together the text images that stand for simulated meters, and the rows a log of them should
 * show. OstrelinMeterImage joins identification, settings and alarm words with the fixed reading
 * blocks. The expected rows are written by hand from those blocks, not computed, so a changed
 * reading or ratio needs its row changed too.
 */
#include "OstrelinImages.h"

const TOstrelinSimMeter OstrelinS140 = {"1.40AA01", 1, "1.40"};
const TOstrelinSimMeter OstrelinBasic120 = {"1.20AB02", 0, "1.20"};
const TOstrelinSimMeter OstrelinUnknown = {"1.40XY01", -1, "1.40"};

const char *const OstrelinGeneralWords = "1234 5 9600 0 0 0 400 100 500 0 1 2 5 10 0 500 1 1000 5";

// Rules 1 and 9 enabled, delay 3, rule 1 on DO1, rule 9 on DO2; rule 1: Volts AN > 240.0 V
// (600 at PT ratio 4), rule 9: Pwr Factor Total < 0.900; rules 2..8 without an item.
const char *const OstrelinAlarmWords =
    "0x0101 3 0x0001 0x0100 1 1 600 0xFFFF 0 0 0xFFFF 0 0 0xFFFF 0 0 0xFFFF 0 0 0xFFFF 0 0 "
    "0xFFFF 0 0 0xFFFF 0 0 29 0 900";

QVector<quint16> OstrelinIdentWords(const char *IdentText)
{
    QVector<quint16> Words;
    for (const char *C = IdentText; *C; ++C)
        Words << quint16(quint8(*C));
    // The ninth word is the temperature, which the text form writes as 0x0019.
    Words << 25;
    return Words;
}

QString OstrelinIdentWordsText(const char *IdentText)
{
    QStringList Words;
    for (quint16 Word : OstrelinIdentWords(IdentText))
        Words << QStringLiteral("0x%1").arg(Word, 4, 16, QLatin1Char('0'));
    return Words.join(QLatin1Char(' '));
}

// The blocks from 0x0168 on adjoin: 8 words reach 0x0170, and 3 x 34 more reach 0x01D6, so an
// added word would run into the next block.
QString OstrelinReadingBlocks()
{
    return QStringLiteral(
        "hr 0x0130 = 5002 2301 2302 2303 2302 3999 4000 4001 4000 1234 500 1 12 100 1000 1 2 -100 "
        "3 4 10 20 1500 30 0 65535 1000 -500 999 0 1000 12 76 100 200 300\n"
        "hr 0x0156 = long:1234567 long:2345 long:98765 long:10 long:4294967295 long:0 long:7 "
        "long:8\n"
        "hr 0x0168 = 250 300 10000 9999 123 0 5 777\n"
        "hr 0x0170 = 1*30 110 120 1414 130 2*30 210 220 1500 230 3*30 310 320 1732 330\n"
        "hr 0x01D6 = 4*30 410 420 15 5*30 510 520 25 6*30 610 620 99\n");
}

// Voltages scale by 4, powers by 4 x 100: 2301 gives 920.4, and 1000 gives 400. The words 3999 and
// 4001 both give 1600, rounded from 1599.6 and 1600.4. The word 65535 counts as unsigned, giving
// 26214.
QStringList OstrelinLoggedRealTime()
{
    return {"920.4", "920.8", "921.2", "920.8", "1600", "1600", "1600", "1600",   // volts
            "123.4", "50", "0.1", "1.2",                                          // amps
            "400", "0.4", "0.8", "-40", "1.2", "1.6", "4", "8",                   // kW, kvar
            "600", "12", "0", "26214", "1", "-0.5", "0.999", "0",                 // kVA, PF
            "50.02", "10", "100", "1.2"};                                         // Hz, I N, unbalances
}

// Each voltage group logs its last word before its third: 110 120 1414 130 becomes 1.1, 1.2, 1.3,
// 1.414.
QStringList OstrelinLoggedTHD()
{
    return {"2.5", "3", "100", "99.99", "1.23", "0", "0.05", "7.77",
            "1.1", "1.2", "1.3", "1.414", "2.1", "2.2", "2.3", "1.5", "3.1", "3.2", "3.3", "1.732",
            "4.1", "4.2", "1.5", "5.1", "5.2", "2.5", "6.1", "6.2", "9.9"};
}

// Unit changes the "unit" line only; the address in the General words stays 5.
QString OstrelinMeterImage(const TOstrelinSimMeter &Meter, int Unit)
{
    return QStringLiteral("unit %1\nhr 0x0510 = %2\nhr 0x0100 = %3\nhr 0x0113 = 15\n"
                          "hr 0x0330 = %4\n")
               .arg(Unit)
               .arg(OstrelinIdentWordsText(Meter.IdentText), QLatin1String(OstrelinGeneralWords),
                    QLatin1String(OstrelinAlarmWords))
        + OstrelinReadingBlocks();
}
