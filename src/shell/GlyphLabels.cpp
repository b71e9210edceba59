#include "shell/GlyphLabels.h"

#include "shell/FontFacts.h"
#include "shell/GlyphCells.h"

#include <QApplication>
#include <QEvent>
#include <QGlyphRun>
#include <QLabel>
#include <QPainter>
#include <QRawFont>
#include <QStyle>

#include <algorithm>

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
        && !Text.isEmpty() && SimpleCharacters(Text) && !Text.isRightToLeft()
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

// The glyphs of a text one after the other by their advances, from the pen's start.
struct TGlyphLine
{
    QList<quint32> Glyphs;
    QList<QPointF> Positions;
    qreal Width = 0;   // the advance of them all
};

// The top left of the line where the label aligns it in its text rectangle.
QPointF LineStart(Qt::Alignment Align, const QRect &Rect, const QSizeF &Line)
{
    QPointF Start = Rect.topLeft();
    if (Align & Qt::AlignRight)
        Start.rx() += Rect.width() - Line.width();
    else if (Align & Qt::AlignHCenter)
        Start.rx() += (Rect.width() - Line.width()) / 2;
    if (Align & Qt::AlignBottom)
        Start.ry() += Rect.height() - Line.height();
    else if (Align & Qt::AlignVCenter)
        Start.ry() += (Rect.height() - Line.height()) / 2;
    return Start;
}

// The width of the line as the label bounds it: its advance, and as far as its last glyph
// reaches beyond it.
qreal BoundingWidth(const QString &Text, qreal Advance, TFontFacts &Facts)
{
    const QChar Last = Text.back();
    return Last.isSpace() ? Advance : Advance + std::max<qreal>(0, -Facts.RightBearing(Last));
}

// Only the glyphs that start before Right (from the line's start) and a glyph's overhang.
void DropGlyphsBeyond(TGlyphLine &Line, qreal Right, qreal Overhang)
{
    qsizetype Kept = 0;
    while (Kept < Line.Positions.size() && Line.Positions.at(Kept).x() < Right + Overhang)
        ++Kept;
    Line.Glyphs.resize(Kept);
    Line.Positions.resize(Kept);
}

// Draws the label's text into it, and is true; false (nothing drawn) where it would not look
// as the label's own paint. A text that the label's text rectangle does not hold is clipped to
// it as the label clips it, without the glyphs wholly beyond its right edge. Where the label
// fills its ground itself (OwnFill), the ground is painted here too. A line copied from kept
// glyphs needs no painter of its own: one is opened only for what the painter draws.
bool Draw(QLabel *Label, TFontFacts &Facts, bool OwnFill)
{
    const QString Text = Label->text();
    const QRawFont &Raw = Facts.Raw();
    // Kept from paint to paint (they come one at a time), to spare their allocations.
    static TGlyphLine Line;
    static QList<QPointF> Pens;
    if (!Raw.isValid() || !PlainLabel(Label, Text)
        || !Facts.LayOut(Text, Line.Glyphs, Line.Positions, Line.Width))
        return false;
    const QRect Rect = TextRect(Label);
    const qreal Height = Facts.Ascent() + Facts.Descent();
    const QPointF Start = LineStart(Label->alignment(), Rect, QSizeF(Line.Width, Height));
    const QSizeF Bounds(BoundingWidth(Text, Line.Width, Facts), Height);
    const bool Fits = QRectF(Rect).contains(QRectF(Start, Bounds));
    if (!Fits)
        DropGlyphsBeyond(Line, Rect.x() + Rect.width() - Start.x(), Facts.Height());
    const QPointF Baseline = Start + QPointF(0, Facts.Ascent());
    const QPalette &Palette = Label->palette();
    const QBrush &Ground = Palette.brush(Label->backgroundRole());
    const QBrush &Pen = Palette.brush(Label->foregroundRole());
    const auto QtDraw = [&](QPainter &Painter) {
        if (OwnFill)
            Painter.fillRect(Label->rect(), Ground);
        if (!Fits)
            Painter.setClipRect(Rect, Qt::IntersectClip);
        QGlyphRun Run;
        Run.setRawFont(Raw);
        Run.setGlyphIndexes(Line.Glyphs);
        Run.setPositions(Line.Positions);
        Painter.setPen(QPen(Pen, 1));
        Painter.drawGlyphRun(Baseline, Run);
    };
    if (!OwnFill || Pen.style() != Qt::SolidPattern || Ground.style() != Qt::SolidPattern) {
        QPainter Painter(Label);
        QtDraw(Painter);
        return true;
    }
    Pens.resize(Line.Positions.size());
    for (qsizetype Index = 0; Index < Pens.size(); ++Index)
        Pens[Index] = Baseline + Line.Positions.at(Index);
    const TGlyphCells::TLine Cells{Line.Glyphs, Pens, Fits ? Label->rect() : Rect};
    TGlyphCells::Draw(Label, Label->rect(), Raw, Cells, Pen.color().rgba(),
                      Ground.color().rgba(), QtDraw);
    return true;
}

// A ground the label's paint fills as Qt would before it: the label's background brush, plain.
bool FillsPlainGround(const QLabel *Label)
{
    return Label->autoFillBackground()
        && Label->palette().brush(Label->backgroundRole()).style() == Qt::SolidPattern;
}

}  // namespace

TGlyphLabels &TGlyphLabels::Shared()
{
    // Lives as long as the program: labels may outlive the statics.
    static auto *Labels = new TGlyphLabels;
    return *Labels;
}

void TGlyphLabels::Take(QLabel *Label)
{
    TGlyphLabels &Labels = Shared();
    if (Labels.FGlyphs.contains(Label))
        return;
    Labels.FGlyphs.insert(Label, {});
    connect(Label, &QObject::destroyed, &Labels,
            [](QObject *Gone) { Shared().FGlyphs.remove(Gone); });
    Label->installEventFilter(&Labels);
    SetFilled(Label, Label->autoFillBackground());
}

// Qt fills a label's ground with a painter of its own before the label's paint, unless the
// label has no system background; a label taken here then fills it in its own paint, with the
// same brush. A ground that is not one plain colour stays Qt's to fill.
void TGlyphLabels::SetFilled(QLabel *Label, bool Filled)
{
    if (Label->autoFillBackground() != Filled)
        Label->setAutoFillBackground(Filled);
    const bool OwnFill = Filled && Shared().FGlyphs.contains(Label) && FillsPlainGround(Label);
    if (Label->testAttribute(Qt::WA_NoSystemBackground) != OwnFill)
        Label->setAttribute(Qt::WA_NoSystemBackground, OwnFill);
}

// The facts of the label's font, looked up again when its font changed.
TFontFacts &TGlyphLabels::FactsOf(const QLabel *Label)
{
    TGlyphs &Known = FGlyphs[Label];
    const QFont &Font = Label->font();
    if (!Known.Facts || Known.Font != Font) {
        Known.Font = Font;
        Known.Facts = TFontFacts::For(Font);
    }
    return *Known.Facts;
}

// The ground first, where the label fills it itself; then its text, or the label's own paint
// where the glyphs would not look the same.
bool TGlyphLabels::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Event->type() != QEvent::Paint)
        return QObject::eventFilter(Watched, Event);
    auto *Label = qobject_cast<QLabel *>(Watched);
    if (!Label)
        return false;
    const bool OwnFill =
        Label->testAttribute(Qt::WA_NoSystemBackground) && Label->autoFillBackground();
    if (Draw(Label, FactsOf(Label), OwnFill))
        return true;
    if (OwnFill) {
        QPainter Painter(Label);   // closed before the label's own paint opens its painter
        Painter.fillRect(Label->rect(), Label->palette().brush(Label->backgroundRole()));
    }
    return false;
}
