#include "shell/GlyphCells.h"

#include <QColor>
#include <QGlyphRun>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <QWidget>

#include <algorithm>
#include <climits>
#include <cstring>
#include <utility>

namespace {

constexpr std::size_t kMaxSets = 16;     // fonts and pairs of colours kept
constexpr std::size_t kMaxCells = 4096;  // cells kept a set

// A position as the painter places glyphs: in 64ths of a pixel, the rest cut off.
int Fixed(qreal Value) { return int(Value * 64); }

// Never 0 (no glyph 0 is drawn from cells): 0 marks a free slot.
quint64 CellKey(quint32 Glyph, int X64, int Y64)
{
    return (quint64(Glyph) << 12) | quint64((X64 & 63) << 6) | quint64(Y64 & 63);
}

// The slot of Key in Keys (open addressing): the one holding it, or the free one it would take.
std::size_t SlotOf(const std::vector<quint64> &Keys, quint64 Key)
{
    std::size_t Slot = std::size_t((Key * 0x9E3779B97F4A7C15ULL) >> 32) % Keys.size();
    while (Keys[Slot] != 0 && Keys[Slot] != Key)
        Slot = (Slot + 1) % Keys.size();
    return Slot;
}

// The paint device a paint event sends a widget's painting to (the window's backing store, or
// the image a render paints), which Qt tells only the painter it opens on the widget.
class TRedirection : public QWidget
{
public:
    static QPaintDevice *Of(const QWidget *Widget, QPoint *Offset)
    {
        return (Widget->*&TRedirection::redirected)(Offset);
    }
};

// Where a paint of a widget goes now, straight into an image.
struct TInImage
{
    QImage *Image = nullptr;   // null: not into an image of 32 bits a pixel and one pixel a point
    QRect Widget;              // the widget's rectangle, in the image's pixels
    QRect Area;                // the part of it the paint may change
};

// Into an image with no painter open on it (one open would bring its own clip and transform),
// clipped to one rectangle at most.
TInImage PaintTarget(const QWidget *Widget, const QRect &Rect)
{
    QPoint Redirect;
    QPaintDevice *Device = TRedirection::Of(Widget, &Redirect);
    if (!Device || Device->devType() != QInternal::Image || Device->paintingActive())
        return {};
    auto *Image = static_cast<QImage *>(Device);
    if (Image->depth() != 32 || Image->devicePixelRatio() != 1.0)
        return {};
    const QPaintEngine *Engine = Image->paintEngine();
    const QRegion Clip = Engine ? Engine->systemClip() : QRegion();
    if (Clip.rectCount() > 1)
        return {};
    TInImage Target{Image, Rect.translated(-Redirect), {}};
    Target.Area = Target.Widget & Image->rect();
    if (!Clip.isEmpty())
        Target.Area &= Clip.boundingRect();
    return Target;
}

quint32 *PixelAt(uchar *Bits, qsizetype Stride, int X, int Y)
{
    return reinterpret_cast<quint32 *>(Bits + Y * Stride) + X;
}

void FillGround(QPainter &Painter, const QRect &Rect, QRgb Ground)
{
    Painter.fillRect(Rect, QColor::fromRgba(Ground));
}

}  // namespace

TGlyphCells &TGlyphCells::Shared()
{
    // Lives as long as the program: labels may be painted while statics go.
    static auto *Cells = new TGlyphCells;
    return *Cells;
}

qint64 TGlyphCells::LinesCopied() { return Shared().FLinesCopied; }

void TGlyphCells::Draw(QWidget *Widget, const QRect &Rect, const QRawFont &Raw,
                       const TLine &Line, QRgb Pen, QRgb Ground,
                       const std::function<void(QPainter &)> &QtDraw)
{
    const auto DrawByQt = [&] {
        QPainter Painter(Widget);
        QtDraw(Painter);
    };
    const TInImage Target = qAlpha(Ground) == 255 ? PaintTarget(Widget, Rect) : TInImage();
    if (!Target.Image || Target.Area.isEmpty()) {
        DrawByQt();
        return;
    }
    TGlyphCells &Cells = Shared();
    QImage &Device = *Target.Image;
    TSet &Set = Cells.SetFor(Raw, Pen, Ground, Device.format());
    const QPoint Offset = Target.Widget.topLeft() - Rect.topLeft();
    const QRect Clip = Line.Clip.translated(Offset) & Target.Area;
    if (Set.Check == TCheck::Unlike || !Cells.Place(Set, Line, Offset, Clip)) {
        DrawByQt();
        return;
    }
    const bool Blends = std::any_of(Cells.FPlaced.begin(), Cells.FPlaced.end(),
                                    [](const TPlaced &Placed) { return Placed.Blended; });
    if (Set.Check == TCheck::Unchecked) {
        // Qt draws it; the cells are used from now on if they give the same.
        DrawByQt();
        if (Blends)
            return;
        QImage Scratch(Target.Area.size(), Device.format());
        Write(Set, Target.Area, Clip, Cells.FPlaced,
              {Scratch.bits(), Scratch.bytesPerLine(), Target.Area.topLeft()});
        Set.Check = SameAsDevice(Scratch, Device, Target.Area) ? TCheck::Alike : TCheck::Unlike;
        return;
    }
    Write(Set, Target.Area, Clip, Cells.FPlaced, {Device.bits(), Device.bytesPerLine(), QPoint()});
    if (Blends) {
        QPainter Painter(Widget);
        Blend(Painter, Set, Line, Cells.FPlaced);
    }
    ++Cells.FLinesCopied;
}

TGlyphCells::TSet &TGlyphCells::SetFor(const QRawFont &Raw, QRgb Pen, QRgb Ground,
                                       QImage::Format Format)
{
    for (const std::unique_ptr<TSet> &Set : FSets)
        if (Set->Pen == Pen && Set->Ground == Ground && Set->Format == Format && Set->Raw == Raw)
            return *Set;
    if (FSets.size() >= kMaxSets)
        FSets.erase(FSets.begin());
    FSets.push_back(std::make_unique<TSet>(MakeSet(Raw, Pen, Ground, Format)));
    return *FSets.back();
}

TGlyphCells::TSet TGlyphCells::MakeSet(const QRawFont &Raw, QRgb Pen, QRgb Ground,
                                       QImage::Format Format)
{
    TSet Set;
    Set.Raw = Raw;
    Set.Pen = Pen;
    Set.Ground = Ground;
    Set.Format = Format;
    QImage Pixel(1, 1, Format);
    QPainter Painter(&Pixel);
    FillGround(Painter, Pixel.rect(), Ground);
    Painter.end();
    Set.GroundPixel = *reinterpret_cast<const quint32 *>(Pixel.constScanLine(0));
    Set.XPlace = Places(Set, true);
    Set.YPlace = Places(Set, false);
    return Set;
}

// The glyph blended by Qt onto the ground, its pen X64 and Y64 64ths of a pixel into a pixel,
// on a canvas around the glyph's bounds with a margin its blending does not reach (Canvas: the
// canvas from the pixel the pen starts in).
QImage TGlyphCells::Render(const TSet &Set, quint32 Glyph, int X64, int Y64, QRect &Canvas)
{
    const int Margin = 4 + int(Set.Raw.pixelSize() / 4);
    Canvas = Set.Raw.boundingRect(Glyph).toAlignedRect().adjusted(-Margin, -Margin, Margin, Margin);
    QImage Image(Canvas.size(), Set.Format);
    QPainter Painter(&Image);
    FillGround(Painter, Image.rect(), Set.Ground);
    QGlyphRun Run;
    Run.setRawFont(Set.Raw);
    Run.setGlyphIndexes({Glyph});
    Run.setPositions({QPointF()});
    Painter.setPen(QPen(QBrush(QColor::fromRgba(Set.Pen)), 1));
    Painter.drawGlyphRun(QPointF(X64 / 64.0 - Canvas.left(), Y64 / 64.0 - Canvas.top()), Run);
    Painter.end();
    return Image;
}

// Where two 64ths of a pixel draw the probes alike, they draw every glyph alike: the painter
// chooses the place by the position alone.
std::array<quint8, 64> TGlyphCells::Places(const TSet &Set, bool Across)
{
    const QList<quint32> Probes = Set.Raw.glyphIndexesForString(QStringLiteral("08"));
    std::array<quint8, 64> Place{};
    std::vector<QImage> Before;
    for (int Fraction = 0; Fraction < 64; ++Fraction) {
        std::vector<QImage> Drawn;
        for (const quint32 Glyph : Probes) {
            QRect Canvas;
            Drawn.push_back(Render(Set, Glyph, Across ? Fraction : 0, Across ? 0 : Fraction, Canvas));
        }
        Place[std::size_t(Fraction)] =
            Fraction > 0 && Drawn == Before ? Place[std::size_t(Fraction - 1)] : quint8(Fraction);
        Before = std::move(Drawn);
    }
    return Place;
}

// The cell of the glyph at the place within a pixel, made the first time it is asked for.
quint32 TGlyphCells::CellFor(TSet &Set, quint32 Glyph, int X64, int Y64)
{
    if (Set.Keys.size() < 2 * (Set.Cells.size() + 1)) {
        // Grown to keep most keys in their first slot: every key placed again.
        const std::size_t Size = std::max<std::size_t>(256, 4 * (Set.Cells.size() + 1));
        std::vector<quint64> Keys(Size, 0);
        std::vector<quint32> Found(Size, 0);
        for (std::size_t Old = 0; Old < Set.Keys.size(); ++Old) {
            if (Set.Keys[Old] == 0)
                continue;
            const std::size_t Slot = SlotOf(Keys, Set.Keys[Old]);
            Keys[Slot] = Set.Keys[Old];
            Found[Slot] = Set.Found[Old];
        }
        Set.Keys = std::move(Keys);
        Set.Found = std::move(Found);
    }
    const quint64 Key = CellKey(Glyph, X64, Y64);
    const std::size_t Slot = SlotOf(Set.Keys, Key);
    if (Set.Keys[Slot] == 0) {
        Set.Cells.push_back(MakeCell(Set, Glyph, X64, Y64));
        Set.Keys[Slot] = Key;
        Set.Found[Slot] = quint32(Set.Cells.size() - 1);
    }
    return Set.Found[Slot];
}

void TGlyphCells::Forget(TSet &Set)
{
    Set.Cells.clear();
    Set.Pixels.clear();
    Set.Rows.clear();
    Set.Keys.clear();
    Set.Found.clear();
}

TGlyphCells::TCell TGlyphCells::MakeCell(TSet &Set, quint32 Glyph, int X64, int Y64)
{
    QRect Canvas;
    const QImage Image = Render(Set, Glyph, X64, Y64, Canvas);
    TCell Cell;
    const std::vector<TSpan> Rows = Spans(Image, Set.GroundPixel);
    const QRect Drawn = Ink(Rows);
    if (Drawn.isNull())
        return Cell;
    if (!Image.rect().adjusted(1, 1, -1, -1).contains(Drawn)) {
        Cell.Usable = false;   // it may reach beyond the canvas
        return Cell;
    }
    Cell.Offset = Drawn.topLeft() + Canvas.topLeft();
    Cell.Size = Drawn.size();
    Cell.Pixel = quint32(Set.Pixels.size());
    Cell.Row = quint32(Set.Rows.size());
    for (int Y = Drawn.top(); Y <= Drawn.bottom(); ++Y) {
        const auto *Row = reinterpret_cast<const quint32 *>(Image.constScanLine(Y));
        Set.Pixels.insert(Set.Pixels.end(), Row + Drawn.left(), Row + Drawn.right() + 1);
        TSpan Span = Rows[std::size_t(Y)];
        Span.First -= Drawn.left();
        Span.Last -= Drawn.left();
        Set.Rows.push_back(Span);
    }
    return Cell;
}

// The smallest rectangle holding every row's span; null where no row has one.
QRect TGlyphCells::Ink(const std::vector<TSpan> &Rows)
{
    int Left = INT_MAX, Right = -1, Top = -1, Bottom = -1;
    for (int Y = 0; Y < int(Rows.size()); ++Y) {
        const TSpan &Span = Rows[std::size_t(Y)];
        if (Span.Last < Span.First)
            continue;
        Top = Top < 0 ? Y : Top;
        Bottom = Y;
        Left = std::min(Left, Span.First);
        Right = std::max(Right, Span.Last);
    }
    return Right < 0 ? QRect() : QRect(QPoint(Left, Top), QPoint(Right, Bottom));
}

// Where each row of Image differs from Ground.
std::vector<TGlyphCells::TSpan> TGlyphCells::Spans(const QImage &Image, quint32 Ground)
{
    std::vector<TSpan> Rows(std::size_t(Image.height()));
    const int Width = Image.width();
    for (int Y = 0; Y < Image.height(); ++Y) {
        const auto *Row = reinterpret_cast<const quint32 *>(Image.constScanLine(Y));
        TSpan &Span = Rows[std::size_t(Y)];
        for (int X = 0; X < Width; ++X) {
            if (Row[X] != Ground) {
                Span.First = Span.Last < Span.First ? X : Span.First;
                Span.Last = X;
            }
        }
    }
    return Rows;
}

// The cells of the glyphs with pixels in Clip (device pixels) and where they go, in order;
// false where a glyph has no usable cell. A glyph whose pixels meet those of one before it in
// a row is to be blended.
bool TGlyphCells::Place(TSet &Set, const TLine &Line, QPoint Offset, const QRect &Clip)
{
    if (Set.Cells.size() + std::size_t(Line.Glyphs.size()) > kMaxCells)
        Forget(Set);
    FPlaced.clear();
    // A reading's glyphs mostly stand apart: their rows are looked at only from the first glyph
    // whose box reaches back over the ink before it.
    bool RowsKept = false;
    int InkRight = INT_MIN;
    for (qsizetype Index = 0; Index < Line.Glyphs.size(); ++Index) {
        const QPointF Pen = Line.Pens.at(Index) + QPointF(Offset);
        const int X64 = Fixed(Pen.x()), Y64 = Fixed(Pen.y());
        const quint32 Found = CellFor(Set, Line.Glyphs.at(Index), Set.XPlace[std::size_t(X64 & 63)],
                                      Set.YPlace[std::size_t(Y64 & 63)]);
        const TCell &Cell = Set.Cells[Found];
        if (!Cell.Usable)
            return false;
        const QRect Box(QPoint(X64 >> 6, Y64 >> 6) + Cell.Offset, Cell.Size);
        if (Cell.Size.isEmpty() || !Box.intersects(Clip))
            continue;
        if (!RowsKept && Box.left() < InkRight) {
            KeepRows(Set, Clip);
            RowsKept = true;
        }
        const bool Meets = RowsKept && Reach(Set, Cell, Box, Clip);
        InkRight = std::max(InkRight, Box.right() + 1);
        FPlaced.push_back({Found, Box.topLeft(), Index, Meets});
    }
    return true;
}

// Where the glyphs placed so far reach in each row of the clip.
void TGlyphCells::KeepRows(const TSet &Set, const QRect &Clip)
{
    FReached.assign(std::size_t(std::max(Clip.height(), 0)), INT_MIN);
    for (const TPlaced &Placed : FPlaced) {
        const TCell &Cell = Set.Cells[Placed.Cell];
        Reach(Set, Cell, QRect(Placed.At, Cell.Size), Clip);
    }
}

// Takes the cell's ink at Box into the rows reached; whether it meets ink before it.
bool TGlyphCells::Reach(const TSet &Set, const TCell &Cell, const QRect &Box, const QRect &Clip)
{
    bool Meets = false;
    const int Last = std::min(Box.bottom(), Clip.bottom());
    for (int Y = std::max(Box.top(), Clip.top()); Y <= Last; ++Y) {
        const TSpan &Span = Set.Rows[Cell.Row + std::size_t(Y - Box.top())];
        int &Reached = FReached[std::size_t(Y - Clip.top())];
        if (Span.Last < Span.First)
            continue;
        Meets = Meets || Box.left() + Span.First < Reached;
        Reached = std::max(Reached, Box.left() + Span.Last + 1);
    }
    return Meets;
}

// The ground over Area and the placed cells' pixels in Clip (device pixels), into Target; not
// the glyphs to be blended.
void TGlyphCells::Write(TSet &Set, const QRect &Area, const QRect &Clip,
                        const std::vector<TPlaced> &Placed, const TTarget &Target)
{
    const auto At = [&Target](int X, int Y) {
        return PixelAt(Target.Bits, Target.Stride, X - Target.Origin.x(), Y - Target.Origin.y());
    };
    if (Set.GroundRow.size() < std::size_t(Area.width()))
        Set.GroundRow.assign(std::size_t(Area.width()), Set.GroundPixel);
    const std::size_t RowBytes = std::size_t(Area.width()) * sizeof(quint32);
    for (int Y = Area.top(); Y <= Area.bottom(); ++Y)
        std::memcpy(At(Area.left(), Y), Set.GroundRow.data(), RowBytes);
    for (const TPlaced &Place : Placed) {
        if (Place.Blended)
            continue;
        const TCell &Cell = Set.Cells[Place.Cell];
        const int Last = std::min(Place.At.y() + Cell.Size.height() - 1, Clip.bottom());
        for (int Y = std::max(Place.At.y(), Clip.top()); Y <= Last; ++Y) {
            const int Row = Y - Place.At.y();
            const TSpan &Span = Set.Rows[Cell.Row + std::size_t(Row)];
            const int Left = std::max(Place.At.x() + Span.First, Clip.left());
            const int Right = std::min(Place.At.x() + Span.Last, Clip.right());
            if (Right < Left)
                continue;
            const quint32 *From = Set.Pixels.data() + Cell.Pixel
                + std::size_t(Row) * std::size_t(Cell.Size.width()) + (Left - Place.At.x());
            std::memcpy(At(Left, Y), From, std::size_t(Right - Left + 1) * sizeof(quint32));
        }
    }
}

// The glyphs that share pixels with one before them, blended by the painter over what is
// written, as it blends every glyph of a line over those before it.
void TGlyphCells::Blend(QPainter &Painter, const TSet &Set, const TLine &Line,
                        const std::vector<TPlaced> &Placed)
{
    QList<quint32> Glyphs;
    QList<QPointF> Pens;
    for (const TPlaced &Place : Placed) {
        if (Place.Blended) {
            Glyphs.append(Line.Glyphs.at(Place.Index));
            Pens.append(Line.Pens.at(Place.Index));
        }
    }
    QGlyphRun Run;
    Run.setRawFont(Set.Raw);
    Run.setGlyphIndexes(Glyphs);
    Run.setPositions(Pens);
    Painter.save();
    Painter.setClipRect(Line.Clip, Qt::IntersectClip);
    Painter.setPen(QPen(QBrush(QColor::fromRgba(Set.Pen)), 1));
    Painter.drawGlyphRun(QPointF(), Run);
    Painter.restore();
}

bool TGlyphCells::SameAsDevice(const QImage &Scratch, const QImage &Device, const QRect &Rect)
{
    const std::size_t Bytes = std::size_t(Rect.width()) * sizeof(quint32);
    for (int Y = 0; Y < Rect.height(); ++Y) {
        const uchar *Shown = Device.constScanLine(Rect.top() + Y) + Rect.left() * 4;
        if (std::memcmp(Scratch.constScanLine(Y), Shown, Bytes) != 0)
            return false;
    }
    return true;
}
