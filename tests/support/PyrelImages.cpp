#include "PyrelImages.h"
#include "IdentWords.h"

#include "TesmoImages.h"

// General 0x1000: password, address (%1), baud rate, voltage and current wiring, PT1 (pair, in
// tenths), PT2 (tenths), CT1, then the rest of the 19 registers; 0x101A: the three current
// directions. Real-time 0x4000: 66 registers.
const TPyrelSimMeter PyrelD = {
    "BD 51.02.5          ", 4,
    "hr 0x1000 = 1234 %1 9600 0 0 0 4000 1000 500 0*10\n"
    "hr 0x101A = 0 0 0\n"
    "hr 0x4000 = 0*66\n"};

// The identification words are written as those of any meter that packs two characters a word.
QString PyrelMeterImage(const TPyrelSimMeter &Meter, int Unit)
{
    return QStringLiteral("unit %1\nhr 0x0400 = %2\n").arg(Unit).arg(IdentWordsText(Meter.IdentText))
        + QString::fromLatin1(Meter.Blocks).arg(Unit);
}
