#pragma once

#include <QString>
#include <QVector>

// The identification block of a Pyrel meter (10 registers at 0x0400), read as 20 characters,
// high byte first, a zero byte counting as a character: the model code in characters 1-2, the
// current input in 4, the hardware version in 5-7 and the software version in 8-10. A meter
// with the code "BD" serves as any model; "BA", "BB" and "BC" only as their own.
class TPyrelIdentification
{
public:
    static constexpr quint16 StartRegister = 0x0400;
    static constexpr int RegisterCount = 10;

    static QString FromRegisters(const QVector<quint16> &Values);
    static QString ModelCode(const QString &Text) { return Text.left(2); }
    static QString HardwareVersion(const QString &Text) { return Text.mid(4, 3); }
    static QString SoftwareVersion(const QString &Text) { return Text.mid(7, 3); }
    // Whether a window configured as Model (xmA .. xmD) takes a meter that answers Text.
    static bool Accepts(int Model, const QString &Text);
    // The CT secondary in amperes: 1.0 for a meter of a known code with a 1 A input (character
    // 4 is "2" or "4"), 5.0 otherwise.
    static double Ct2Nominal(const QString &Text);
};
