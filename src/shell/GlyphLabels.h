#pragma once

#include <QFont>
#include <QHash>
#include <QObject>

#include <memory>

class TFontFacts;

class QLabel;

// Labels of readings and frames whose one line of text is drawn from their font's glyphs, placed
// by their advances where the label would put its line, instead of by the label's text layout:
// a large part of such a label's paint is the layout of a text that is only digits, signs, hex
// and a unit. A paint is taken only where it looks exactly as the label's own; the label draws
// itself where it is disabled, framed, wrapped or selectable, drawn by a style sheet or a style
// other than Fusion and Windows, where its font shapes or decorates text, and where its text
// runs right to left, holds a tab, a control or a mark, or a character its font lacks. A label
// that fills a plain ground itself has its glyphs copied from those kept blended onto that
// ground (GlyphCells.h) where its line fits it.
class TGlyphLabels : public QObject
{
    Q_OBJECT
public:
    // From now on the label's text is drawn from its font's glyphs where it can be.
    static void Take(QLabel *Label);
    // The label fills its ground (its background colour) or leaves it to what lies behind. A
    // label taken here fills a plain ground in the paint that draws its text, instead of in a
    // paint of its own before it.
    static void SetFilled(QLabel *Label, bool Filled);

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    TGlyphLabels() = default;
    static TGlyphLabels &Shared();
    TFontFacts &FactsOf(const QLabel *Label);

    struct TGlyphs
    {
        QFont Font;
        std::shared_ptr<TFontFacts> Facts;
    };
    QHash<const QObject *, TGlyphs> FGlyphs;   // by label: the facts of its font
};
