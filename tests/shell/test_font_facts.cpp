// A font's kept facts lay a line out as the font's own glyphs and advances place it, the first
// time and every time after from what was kept.
#include "shell/FontFacts.h"

#include <QFontMetricsF>
#include <QRawFont>
#include <QString>
#include <gtest/gtest.h>

namespace {

QFont ReadingFont()
{
    QFont Font;
    Font.setPointSize(9);
    // Without shaping, characters map to glyphs one by one with no ligatures or kerning, which is
    // what makes summing single advances a valid expectation below.
    Font.setStyleStrategy(QFont::PreferNoShaping);
    return Font;
}

}  // namespace

TEST(FontFacts, ALineLaidOutFromKeptFactsIsPlacedAsTheFontPlacesItsGlyphs)
{
    const QFont Font = ReadingFont();
    const std::shared_ptr<TFontFacts> Facts = TFontFacts::For(Font);
    const QRawFont Raw = QRawFont::fromFont(Font);
    const QFontMetricsF Metrics(Font);
    ASSERT_TRUE(Raw.isValid());
    // Comparing shared pointers compares addresses, so this asks for the very same object, not
    // merely equal facts.
    EXPECT_EQ(TFontFacts::For(Font), Facts);   // one set of facts a font
    EXPECT_EQ(Facts->Ascent(), Metrics.ascent());
    EXPECT_EQ(Facts->Descent(), Metrics.descent());
    EXPECT_EQ(Facts->Height(), Metrics.height());
    const QString Texts[] = {QStringLiteral("230.15 V"), QStringLiteral("-0.9871"),
                             QStringLiteral("0x1F AB|CDEF"), QStringLiteral("12 \u00B0C \u00B1 5 \u00B5A")};
    for (const QString &Text : Texts) {
        const QList<quint32> Expected = Raw.glyphIndexesForString(Text);
        const QList<QPointF> Advances = Raw.advancesForGlyphIndexes(Expected);
        // The second pass repeats the same text on the same facts, so an answer taken from what
        // was kept must equal the first one.
        for (int Pass = 0; Pass < 2; ++Pass) {
            QList<quint32> Glyphs;
            QList<QPointF> Positions;
            // Starts at a value no line can have, so a width left unset shows up in the
            // comparison.
            qreal Width = -1;
            const bool Laid = Facts->LayOut(Text, Glyphs, Positions, Width);
            // Glyph index 0 is the font's missing glyph. Which characters exist depends on the
            // font of the machine, so a refusal is expected exactly when the raw font reports a 0,
            // and the text is then skipped.
            ASSERT_EQ(Laid, !Expected.contains(0u)) << qPrintable(Text);
            if (!Laid)
                continue;
            EXPECT_EQ(Glyphs, Expected) << qPrintable(Text);
            // X is the running sum of advances: with advances 6, 6 and 3 the glyphs stand at 0, 6
            // and 12, and the width is 15.
            qreal X = 0;
            for (qsizetype I = 0; I < Glyphs.size(); ++I) {
                EXPECT_EQ(Positions.at(I), QPointF(X, 0)) << qPrintable(Text) << " " << I;
                X += Advances.at(I).x();
            }
            EXPECT_EQ(Width, X) << qPrintable(Text);
            EXPECT_EQ(Facts->RightBearing(Text.back()), Metrics.rightBearing(Text.back()));
        }
    }
}

TEST(FontFacts, ALineOfAPairOfCodeUnitsOrOfACharacterTheFontLacksIsNotLaidOut)
{
    const std::shared_ptr<TFontFacts> Facts = TFontFacts::For(ReadingFont());
    QList<quint32> Glyphs;
    QList<QPointF> Positions;
    qreal Width = 0;
    // U+1D400 lies above U+FFFF, so a QString holds it as two code units.
    EXPECT_FALSE(Facts->LayOut(QString::fromUcs4(U"5 \U0001D400"), Glyphs, Positions, Width));
    EXPECT_FALSE(Facts->LayOut(QStringLiteral("5 \uFFFF"), Glyphs, Positions, Width));
    // The same facts and lists are used after two refusals, so a refused line must not spoil the
    // next good one.
    EXPECT_TRUE(Facts->LayOut(QStringLiteral("5 A"), Glyphs, Positions, Width));
}
