/*
 * Works out how many pages a picture needs and maps its columns to page positions and back, all
 * measured from the newest end.
 */
#include "shell/charts/TrendPrintLayout.h"

TTrendPrintLayout::TTrendPrintLayout(int pictureWidth, int pageWidth, int pageHeight)
    : PictureWidth(pictureWidth), PageWidth(pageWidth), PageHeight(pageHeight)
{
    PrintedWidth = Length(pictureWidth);
    RightOffset = Length(ScaleColumn) + MarginRight;
    Total = PrintedWidth + RightOffset;
    if (pageWidth <= 0) {
        PageCount = 0;
        return;
    }
    PageCount = Total / pageWidth + (Total % pageWidth ? 1 : 0);
    // A picture that fits one page stands beside the side buttons' room when there is space.
    const int spare = pageWidth - SingleLeft - PrintedWidth - RightOffset;
    if (PageCount == 1 && spare >= 0)
        RightOffset += spare;
}

int TTrendPrintLayout::ToPageX(int page, int pictureX) const
{
    // Each further page shifts the picture right by one page width. Picture 1000 on page width
    // 5000 has RightOffset 380: its newest end is at 4620 on page 1 and 9620 on page 2, its oldest
    // at 3620 there.
    const int newest = PageWidth - RightOffset + (page - 1) * PageWidth;
    return newest - Length(PictureWidth - pictureX);
}

void TTrendPrintLayout::PictureWindow(int page, double &first, double &last) const
{
    const int origin = ToPageX(page, 0);
    first = double(-origin) / Scale;
    last = double(PageWidth - origin) / Scale;
}

QString TTrendPrintLayout::PageCaption(int page, int count)
{
    return QStringLiteral("Page %1 of %2").arg(page).arg(count);
}
