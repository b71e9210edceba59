#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QList>
#include <QPointF>
#include <QRawFont>

#include <array>
#include <memory>

// What laying out a line of a font's glyphs asks of the font, kept: its glyphs, their advances
// and its metrics, asked of the font at every paint of a reading, cost more than the rest of
// the paint. Each character is looked up once.
class TFontFacts
{
public:
    // Those of Font, shared by everything drawn in it.
    static std::shared_ptr<TFontFacts> For(const QFont &Font);

    const QFont &Font() const { return FFont; }
    const QRawFont &Raw() const { return FRaw; }
    qreal Ascent() const { return FAscent; }
    qreal Descent() const { return FDescent; }
    qreal Height() const { return FHeight; }
    // How far the character's ink reaches left of its advance's end (negative: beyond it).
    qreal RightBearing(QChar Char);

    // The glyphs of Text one after the other by their advances (as the font's glyphs are
    // placed without shaping), where each starts, and the advance of them all; false where
    // the font lacks a glyph or the text holds a pair of code units.
    bool LayOut(const QString &Text, QList<quint32> &Glyphs, QList<QPointF> &Positions,
                qreal &Width);

private:
    explicit TFontFacts(const QFont &Font);

    struct TChar
    {
        bool Known = false;
        quint32 Glyph = 0;   // 0: the font lacks it
        qreal Advance = 0;
        qreal RightBearing = 0;
    };
    const TChar &CharOf(QChar Char);
    TChar LookUp(QChar Char) const;

    QFont FFont;
    QRawFont FRaw;
    QFontMetricsF FMetrics;
    qreal FAscent = 0;
    qreal FDescent = 0;
    qreal FHeight = 0;
    std::array<TChar, 128> FAscii{};   // the characters of readings
    QHash<char16_t, TChar> FOthers;
};
