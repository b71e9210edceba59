#pragma once

#include <QImage>
#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QRect>
#include <QRgb>

#include <array>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class QPainter;

// A line of glyphs on a plain ground, written into the window's image from cells: each glyph
// blended onto the ground once, by Qt, at its place within a pixel, and kept. Copying a kept
// cell costs a fraction of blending the glyph again, for the same pixels: the first line drawn
// in a font and a pair of colours is drawn by Qt and compared with what the cells give, and the
// cells serve that font and those colours only where the two were alike.
class TGlyphCells
{
public:
    // The glyphs, where each starts (the pen on the baseline) and the rectangle they are clipped
    // to, in the widget's coordinates.
    struct TLine
    {
        QList<quint32> Glyphs;
        QList<QPointF> Pens;
        QRect Clip;
    };

    // Fills Rect (the widget's, in its coordinates) with Ground and draws the line on it in Pen:
    // from cells where the painter paints the widget straight into an image of 32 bits a pixel
    // (a glyph sharing pixels with one before it is blended there by the painter), and by QtDraw
    // (the same fill and glyphs by the painter) anywhere else.
    static void Draw(QPainter &Painter, const QRect &Rect, const QRawFont &Raw, const TLine &Line,
                     QRgb Pen, QRgb Ground, const std::function<void()> &QtDraw);
    // How many lines were copied from cells so far.
    static qint64 LinesCopied();

private:
    struct TSpan
    {
        int First = 0;   // the first and last column of a row that differ from the ground
        int Last = -1;   // (none where Last < First)
    };
    struct TCell
    {
        QImage Image;    // the glyph's pixels that differ from the ground; null: none do
        QPoint Offset;   // the image's top left from the pixel the pen starts in
        std::vector<TSpan> Spans;   // a row of the image each
        bool Usable = true;
    };
    enum class TCheck { Unchecked, Alike, Unlike };
    struct TSet
    {
        QRawFont Raw;
        QRgb Pen = 0;
        QRgb Ground = 0;
        QImage::Format Format = QImage::Format_Invalid;
        TCheck Check = TCheck::Unchecked;
        quint32 GroundPixel = 0;
        std::vector<quint32> GroundRow;   // a row of the ground, to copy
        // Each 64th of a pixel a pen may start at, across and down, as the first 64th that
        // draws the same: the painter places glyphs at only a few places within a pixel.
        std::array<quint8, 64> XPlace{};
        std::array<quint8, 64> YPlace{};
        std::unordered_map<quint64, TCell> Cells;   // by glyph and place within a pixel
    };
    struct TPlaced
    {
        const TCell *Cell;
        QPoint At;       // the cell image's top left in the device
        qsizetype Index; // the glyph's in the line
        bool Blended;    // shares pixels with a glyph before it: blended by the painter
    };
    struct TTarget
    {
        uchar *Bits;
        qsizetype Stride;
        QPoint Origin;   // the device pixel of the target's top left
    };

    static TGlyphCells &Shared();
    TSet &SetFor(const QRawFont &Raw, QRgb Pen, QRgb Ground, QImage::Format Format);
    static TSet MakeSet(const QRawFont &Raw, QRgb Pen, QRgb Ground, QImage::Format Format);
    static TCell MakeCell(const TSet &Set, quint32 Glyph, int X64, int Y64);
    static QImage Render(const TSet &Set, quint32 Glyph, int X64, int Y64, QRect &Canvas);
    static std::array<quint8, 64> Places(const TSet &Set, bool Across);
    static std::vector<TSpan> Spans(const QImage &Image, quint32 Ground);
    static QRect Ink(const std::vector<TSpan> &Rows);
    bool Place(TSet &Set, const TLine &Line, QPoint Offset, const QRect &Clip);
    static void Write(TSet &Set, const QRect &Area, const QRect &Clip,
                      const std::vector<TPlaced> &Placed, const TTarget &Target);
    static void Blend(QPainter &Painter, const TSet &Set, const TLine &Line,
                      const std::vector<TPlaced> &Placed);
    static bool SameAsDevice(const QImage &Scratch, const QImage &Device, const QRect &Rect);

    std::vector<std::unique_ptr<TSet>> FSets;
    // Kept between lines to spare allocations: the cells of the line, and how far right the
    // ink placed so far reaches in each row.
    std::vector<TPlaced> FPlaced;
    std::vector<int> FReached;
    qint64 FLinesCopied = 0;
};
