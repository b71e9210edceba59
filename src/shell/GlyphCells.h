#pragma once

#include <QImage>
#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QRect>
#include <QRgb>
#include <QSize>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QPainter;
class QWidget;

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

    // Fills Rect (Widget's, in its coordinates) with Ground and draws the line on it in Pen, in
    // the widget's paint: from cells where the paint goes straight into an image of 32 bits a
    // pixel with no painter open on it (a glyph sharing pixels with one before it is blended
    // there by a painter), and by QtDraw (the same fill and glyphs, by a painter of the widget)
    // anywhere else.
    static void Draw(QWidget *Widget, const QRect &Rect, const QRawFont &Raw, const TLine &Line,
                     QRgb Pen, QRgb Ground, const std::function<void(QPainter &)> &QtDraw);
    // How many lines were copied from cells so far.
    static qint64 LinesCopied();

private:
    struct TSpan
    {
        int First = 0;   // the first and last column of a row that differ from the ground
        int Last = -1;   // (none where Last < First)
    };
    // A glyph's pixels that differ from the ground, a row after the other in its set's Pixels,
    // with each row's span in its set's Rows: a set's cells lie together in memory, as a
    // reading's paint reads a few of them each.
    struct TCell
    {
        QPoint Offset;        // the pixels' top left from the pixel the pen starts in
        QSize Size;           // empty: no pixel differs from the ground
        quint32 Pixel = 0;    // the first pixel's index in Pixels
        quint32 Row = 0;      // the first row's index in Rows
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
        std::vector<TCell> Cells;
        std::vector<quint32> Pixels;
        std::vector<TSpan> Rows;
        // The cells by glyph and place within a pixel: open addressing, a key of 0 free.
        std::vector<quint64> Keys;
        std::vector<quint32> Found;   // the cell of each key
    };
    struct TPlaced
    {
        quint32 Cell;    // in its set's Cells
        QPoint At;       // the cell's top left in the device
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
    static quint32 CellFor(TSet &Set, quint32 Glyph, int X64, int Y64);
    static void Forget(TSet &Set);
    static TCell MakeCell(TSet &Set, quint32 Glyph, int X64, int Y64);
    static QImage Render(const TSet &Set, quint32 Glyph, int X64, int Y64, QRect &Canvas);
    static std::array<quint8, 64> Places(const TSet &Set, bool Across);
    static std::vector<TSpan> Spans(const QImage &Image, quint32 Ground);
    static QRect Ink(const std::vector<TSpan> &Rows);
    bool Place(TSet &Set, const TLine &Line, QPoint Offset, const QRect &Clip);
    void KeepRows(const TSet &Set, const QRect &Clip);
    bool Reach(const TSet &Set, const TCell &Cell, const QRect &Box, const QRect &Clip);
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
