#pragma once

#include "shell/charts/TrendGeometry.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <array>

struct TTrendColors
{
    QColor ButtonFace;
    QColor Band;
    QColor Grid;
    std::array<QColor, TTrendGeometry::ChannelCount> Channels;
};

// Draws the screen picture of a trend view from its geometry: background with bands and grid,
// the curves, the tags, and the inverting cursor line (drawn twice it restores the picture).
class TTrendPainter
{
public:
    TTrendPainter(const TTrendGeometry &geometry, const TTrendColors &colors, const QFont &font);

    QImage Background() const;   // null when the picture has no width
    void DrawCurves(QImage &picture) const;
    void DrawTags(QImage &picture) const;
    void InvertColumn(QImage &picture, int x) const;
    // Where a text centred on x in the time-label row of the picture goes.
    int TimeLabelRow() const { return m_geometry.TimeLabelTop - TTrendGeometry::PictureTop; }

private:
    void DrawBand(QImage &picture, int top) const;

    const TTrendGeometry &m_geometry;
    TTrendColors m_colors;
    QFont m_font;
};
