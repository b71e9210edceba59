#pragma once

#include <QHash>
#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QVector>

class QHeaderView;
class QLayout;
class QWidget;

// Text sizes 1..6 of the page frames: "Normal" 8 points, "Large 1" 10, "Large 2" 12,
// "Extra Large 1" 16, "Extra Large 2" 20, "Extra Large 3" 24.
constexpr int TextSizeCount = 6;
// The point size of a text size; 0 outside 1..6.
int TextSizePoints(int Size);
// The caption of a text size ("Normal", ...); empty outside 1..6.
const char *TextSizeCaption(int Size);

// Gives a page frame a text size (TPageSizing::Apply).
void ApplyTextSizeTo(QWidget *Frame, int Size);
// A widget with this property set true has its font set by its parent whenever the parent's
// changes: scaling leaves it to the parent.
inline constexpr char FontSetByParentProperty[] = "TextSizeFontSetByParent";
// A widget with this property set true places its parts itself, from its own size and font (a
// chart): the sizing leaves its parts to it, as it leaves the insides of Qt's composite controls.
inline constexpr char PlacesItsPartsProperty[] = "TextSizePlacesItsParts";
// The text size a frame took last through ApplyTextSizeTo; 0 for none.
int AppliedTextSize(const QWidget *Frame);

// The sizing of one page frame at a text size. It keeps what the page designed (at 8 points)
// when it first takes a size, and gives the page any size from those designed values, whatever
// sizes it took before: a page that takes sizes where it is shown looks as the same page built
// at the last of them. Then the page's fitters (edits, value labels, lined-up columns, capped
// panels) measure the page anew. With the ratio R = points / 8:
// - every explicitly set point size in the frame (a control with a font of its own) is R times
//   the designed one;
// - every explicit size limit (minimum, maximum, fixed sizes) is R times the designed one;
// - margins and spacing of the frame's layouts are R times the designed ones;
// - a control that no layout places keeps its place relative to the others: its position and
//   size are R times the designed ones;
// - the column widths a page gave its lists and tables are R times the designed ones (a list
//   then widens them for its texts);
// - the frame's own font is set to the point size, which every control without a point size
//   of its own takes over.
// Composite controls (lists, tables, edits, combo boxes, and widgets that place their parts
// themselves) are treated as one control: what is built inside them is left to them. The content of a scroll box is sized as the rest of the
// frame. Controls the page makes after it first took a size are left as the page makes them.
class TPageSizing : public QObject
{
    Q_OBJECT
public:
    // The sizing of the page; null before the page first took a size.
    static TPageSizing *Of(const QWidget *Page);
    // Gives the page the text size (1..6); a size outside 1..6 leaves it unchanged.
    static void Apply(QWidget *Page, int Size);

    int Size() const { return FSize; }
    // The limits the page gives the widget at its size, when the widget is one it designed.
    bool Limits(const QWidget *Widget, QSize &Minimum, QSize &Maximum) const;
    // The least size the page designed the widget with (at the designed text size); invalid
    // for a widget it did not design.
    QSize DesignedMinimum(const QWidget *Widget) const;

signals:
    // The page, having had a size, took another one where it is shown: its fonts are set and
    // its designed sizes not yet given back.
    void FontsApplied();
    // ... and now its sizes are given back and its fitters have measured it anew.
    void SizeApplied();

private:
    explicit TPageSizing(QWidget *Page);

    struct TWidgetDesign
    {
        QPointer<QWidget> Widget;
        qreal Points = 0;   // a point size of its own; 0 none
        int Pixels = 0;     // a pixel size of its own; 0 none
        QSize Minimum;
        QSize Maximum;
        bool Placed = false;   // by its own geometry, not by a layout
        QRect Geometry;
    };
    struct TLayoutDesign
    {
        QPointer<QLayout> Layout;
        QMargins Margins;
        int Spacing = -1;
        int Horizontal = -1;
        int Vertical = -1;
    };
    struct THeaderDesign
    {
        QPointer<QHeaderView> Header;
        QVector<int> Sections;
    };

    void Record(QWidget *Widget);
    void RecordLayout(QLayout *Layout);
    void SetFonts(double Ratio, int Points);
    void SetSizes(double Ratio);
    void Refit();
    void WidenCombosToItems();

    QWidget *FPage;
    int FSize = 0;
    QVector<TWidgetDesign> FWidgets;
    QHash<const QWidget *, int> FIndex;   // into FWidgets
    QVector<TLayoutDesign> FLayouts;
    QVector<THeaderDesign> FHeaders;
};
