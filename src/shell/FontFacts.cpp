/*
 * Keeps glyph numbers, advances and metrics per font so that repeated painting need not ask the
 * font again. For finds or makes the shared entry of a font, and LayOut places a text from
 * characters that CharOf looks up on first use.
 */
#include "shell/FontFacts.h"

#include <vector>

namespace {

constexpr std::size_t kMaxFonts = 32;   // fonts kept (a label keeps the facts it uses)

}  // namespace

TFontFacts::TFontFacts(const QFont &Font)
    : FFont(Font), FRaw(QRawFont::fromFont(Font)), FMetrics(Font), FAscent(FMetrics.ascent()),
      FDescent(FMetrics.descent()), FHeight(FMetrics.height())
{
}

std::shared_ptr<TFontFacts> TFontFacts::For(const QFont &Font)
{
    // Never freed: labels may be painted while statics go.
    static auto *Known = new std::vector<std::shared_ptr<TFontFacts>>;
    for (const std::shared_ptr<TFontFacts> &Facts : *Known) {
        if (Facts->FFont == Font)
            return Facts;
    }
    // The oldest entry makes room for the new one; its facts live on while a caller still holds
    // the shared pointer.
    if (Known->size() >= kMaxFonts)
        Known->erase(Known->begin());
    Known->push_back(std::shared_ptr<TFontFacts>(new TFontFacts(Font)));
    return Known->back();
}

qreal TFontFacts::RightBearing(QChar Char) { return CharOf(Char).RightBearing; }

bool TFontFacts::LayOut(const QString &Text, QList<quint32> &Glyphs, QList<QPointF> &Positions,
                        qreal &Width)
{
    Glyphs.resize(Text.size());
    Positions.resize(Text.size());
    Width = 0;
    for (qsizetype Index = 0; Index < Text.size(); ++Index) {
        const QChar Char = Text.at(Index);
        // On false the lists and Width are only partly filled, so the caller must not draw from
        // them.
        if (Char.isSurrogate())
            return false;
        const TChar &Facts = CharOf(Char);
        if (Facts.Glyph == 0)
            return false;
        Glyphs[Index] = Facts.Glyph;
        // Advances of 7 and 7.5 place the glyphs at 0 and 7 and leave Width at 14.5.
        Positions[Index] = QPointF(Width, 0);
        Width += Facts.Advance;
    }
    return true;
}

const TFontFacts::TChar &TFontFacts::CharOf(QChar Char)
{
    TChar &Facts = Char.unicode() < FAscii.size() ? FAscii[Char.unicode()]
                                                   : FOthers[Char.unicode()];
    if (!Facts.Known)
        Facts = LookUp(Char);
    return Facts;
}

TFontFacts::TChar TFontFacts::LookUp(QChar Char) const
{
    TChar Facts;
    // Set even when the lookup below fails, so a character the font lacks is remembered with glyph
    // 0 and not asked for again.
    Facts.Known = true;
    quint32 Glyph = 0;
    int Count = 1;
    QPointF Advance;
    if (FRaw.isValid() && FRaw.glyphIndexesForChars(&Char, 1, &Glyph, &Count) && Count == 1
        && Glyph != 0 && FRaw.advancesForGlyphIndexes(&Glyph, &Advance, 1)) {
        Facts.Glyph = Glyph;
        Facts.Advance = Advance.x();
        Facts.RightBearing = FMetrics.rightBearing(Char);
    }
    return Facts;
}
