#pragma once

#include "series/pyrel/PyrelSettings.h"

#include <QString>
#include <QVector>

class TPyrelValueConversion;
class TRatioValueConversion;

// Decoders of the Pyrel settings blocks into a settings image, by start register and the exact
// count each block is read with. A block is decoded whole into a copy of the image and only then
// committed: a time or date in it that does not encode raises EConvertError ("Invalid argument to
// time encode", "... date encode") and leaves the image as it was, so the image never mixes two
// reads of one block. A voltage eligibility date the meter never set (year, month and day all 0) is
// no such error: it takes the settings file's zero-date rule (1 January 2000). The alarm targets
// and the voltage eligibility limits are formatted by Conversion with the ratios it holds at the
// time of the answer.
class TPyrelSettingsCapture
{
public:
    // Tcp: the meter answers over Modbus TCP, where the General page shows no password.
    TPyrelSettingsCapture(TPyrelSettings &Image, const TPyrelValueConversion &Conversion,
                          bool Tcp);

    // The block at StartAddr when it is a settings block read with Words' count: true once
    // decoded and committed; false, touching nothing, for any other start or count.
    bool Capture(quint16 StartAddr, const QVector<quint16> &Words);
    // Whether Capture takes a block of Count words at StartAddr.
    static bool IsSettingsBlock(quint16 StartAddr, int Count);
    // Whether Words, a settings block at StartAddr, holds a date the meter never set.
    static bool HoldsUnsetDate(quint16 StartAddr, const QVector<quint16> &Words);

    // What the General block (0x1000, 19 words) sets outside the image.
    // The password word as four digits with leading zeros ("0042").
    static QString PasswordText(quint16 Word);
    // Line-to-line wiring: the voltage wiring word is 2.
    static bool LineToLineWiring(const QVector<quint16> &General);
    // Pt2Nominal := PT2 / 10; PTRatio := PT1 (a signed 32-bit count of tenths) / 10 /
    // Pt2Nominal, and CTRatio := CT1 / Ct2Nominal, each unless its divisor is 0. A ratio of 0 or
    // below is kept as read: the converters then show and parse nothing that it scales. Returns
    // Pt2Nominal.
    static double TakeRatios(const QVector<quint16> &General, double Ct2Nominal,
                             TRatioValueConversion &Ratios);

private:
    struct TBlock;
    static const TBlock *FindBlock(quint16 StartAddr, int Count);

    void DecodeRow(const TPyrelKeyRow &Row, const QVector<quint16> &W, int At,
                   TPyrelSettings &Next) const;
    static void DecodeDate(const QString &Key, const QVector<quint16> &W, int At,
                           TPyrelSettings &Next);
    void DecodeRows(const TBlock &Block, const QVector<quint16> &W, TPyrelSettings &Next) const;

    TPyrelSettings &FImage;
    const TPyrelValueConversion &FConversion;
    bool FTcp;
};
