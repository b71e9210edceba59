#pragma once

#include <QString>

// How a trend picture is spread over landscape pages, in printer pixels. Every screen length is
// printed six times as long. The picture runs from right to left: page 1 carries its newest end
// and each further page continues towards older times.
class TTrendPrintLayout
{
public:
    static constexpr int MarginLeft = 300;
    static constexpr int MarginTop = 300;
    static constexpr int MarginRight = 200;
    static constexpr int MarginBottom = 300;
    static constexpr int Scale = 6;              // 600 / 100
    static constexpr int ScaleColumn = 30;       // screen pixels for the scale labels
    static constexpr int SingleLeft = 300 + 6 * 28;

    TTrendPrintLayout(int pictureWidth, int pageWidth, int pageHeight);

    int PictureWidth;    // screen pixels
    int PageWidth;
    int PageHeight;
    int PrintedWidth;    // W
    int RightOffset;     // R: from the newest end to the page's right edge on page 1
    int Total;           // W + R
    int PageCount;       // 0 when the page has no width

    static int Length(int screenLength) { return screenLength * 600 / 100; }
    // Page x of a picture column (0 .. PictureWidth) on a page (1 .. PageCount).
    int ToPageX(int page, int pictureX) const;
    int NewestX(int page) const { return ToPageX(page, PictureWidth); }
    int OldestX(int page) const { return ToPageX(page, 0); }
    // Page y of a row of the scroll box (the picture starts 2 rows down).
    static int ToPageY(int scrollBoxY) { return MarginTop + Length(scrollBoxY); }
    static int PictureToPageY(int pictureY) { return ToPageY(pictureY + 2); }
    // The picture columns that fall on a page.
    void PictureWindow(int page, double &first, double &last) const;
    int FooterTop() const { return PageHeight - MarginBottom; }
    static QString PageCaption(int page, int count);
};
