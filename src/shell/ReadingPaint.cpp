#include "shell/ReadingPaint.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QLabel>
#include <QPainter>
#include <QRawFont>
#include <QStyle>

#include <algorithm>
#include <utility>

namespace {

// The styles whose label text is the pen of the label's text role and a plain drawText.
bool PlainTextStyle(const QLabel *Label)
{
    const QStyle *Style = Label->style();
    if (Style != QApplication::style() || !qApp->styleSheet().isEmpty())
        return false;
    const QString Name = Style->name();
    return Name.compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0
        || Name.compare(QLatin1String("windows"), Qt::CaseInsensitive) == 0;
}

// Characters that are drawn as their own glyphs, one after the other: no tabs, controls,
// format characters or marks that a text layout would place.
bool SimpleCharacters(const QString &Text)
{
    return std::all_of(Text.begin(), Text.end(), [](QChar C) {
        const QChar::Category Category = C.category();
        return C.isPrint() && Category != QChar::Mark_NonSpacing
            && Category != QChar::Mark_SpacingCombining && Category != QChar::Mark_Enclosing;
    });
}

bool PlainFont(const QFont &Font)
{
    return (Font.styleStrategy() & QFont::PreferNoShaping) && !Font.underline()
        && !Font.strikeOut() && !Font.overline() && Font.letterSpacing() == 0
        && Font.wordSpacing() == 0 && Font.capitalization() == QFont::MixedCase;
}

// One line of left-to-right plain text in a label that draws nothing else.
bool PlainLabel(const QLabel *Label, const QString &Text)
{
    return Label->isEnabled() && Label->textFormat() == Qt::PlainText && !Label->wordWrap()
        && Label->frameWidth() == 0 && !Label->buddy()
        && !(Label->textInteractionFlags()
             & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard | Qt::TextEditable))
        && Label->layoutDirection() == Qt::LeftToRight && Label->styleSheet().isEmpty()
        && !Text.isEmpty() && !Text.front().isSpace() && !Text.back().isSpace()
        && SimpleCharacters(Text) && !Text.isRightToLeft()
        && PlainFont(Label->font()) && PlainTextStyle(Label);
}

// Where the label lays out its text: its contents less its margin and, on the sides it aligns
// to, its indent.
QRect TextRect(const QLabel *Label)
{
    const int Margin = Label->margin();
    QRect Rect = Label->contentsRect().adjusted(Margin, Margin, -Margin, -Margin);
    const int Indent = Label->indent();
    const Qt::Alignment Align = Label->alignment();
    if (Indent > 0) {
        if (Align & Qt::AlignLeft)
            Rect.setLeft(Rect.left() + Indent);
        if (Align & Qt::AlignRight)
            Rect.setRight(Rect.right() - Indent);
        if (Align & Qt::AlignTop)
            Rect.setTop(Rect.top() + Indent);
        if (Align & Qt::AlignBottom)
            Rect.setBottom(Rect.bottom() - Indent);
    }
    return Rect;
}

}  // namespace

bool ReadingPaint::Draw(QLabel *Label, const QRawFont &Raw)
{
    const QString Text = Label->text();
    if (!Raw.isValid() || !PlainLabel(Label, Text))
        return false;
    const QList<quint32> Glyphs = Raw.glyphIndexesForString(Text);
    if (Glyphs.size() != Text.size() || Glyphs.contains(0u))
        return false;   // a glyph from another font, or a pair of code units
    QList<QPointF> Advances = Raw.advancesForGlyphIndexes(Glyphs);
    qreal Width = 0;
    for (QPointF &Advance : Advances)
        Width += std::exchange(Advance, QPointF(Width, 0)).x();   // advances become positions
    const QRect Rect = TextRect(Label);
    const QFontMetricsF Metrics(Label->font());
    const qreal Height = Metrics.ascent() + Metrics.descent();
    if (Width > Rect.width() || Height > Rect.height())
        return false;   // the label clips it
    const Qt::Alignment Align = Label->alignment();
    qreal X = Rect.x();
    if (Align & Qt::AlignRight)
        X += Rect.width() - Width;
    else if (Align & Qt::AlignHCenter)
        X += (Rect.width() - Width) / 2;
    qreal Y = Rect.y();
    if (Align & Qt::AlignBottom)
        Y += Rect.height() - Height;
    else if (Align & Qt::AlignVCenter)
        Y += (Rect.height() - Height) / 2;
    QGlyphRun Run;
    Run.setRawFont(Raw);
    Run.setGlyphIndexes(Glyphs);
    Run.setPositions(Advances);
    QPainter Painter(Label);
    Painter.setPen(QPen(Label->palette().brush(Label->foregroundRole()), 1));
    Painter.drawGlyphRun(QPointF(X, Y + Metrics.ascent()), Run);
    return true;
}
