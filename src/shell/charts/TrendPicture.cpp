/*
 * Shows one ready-made bitmap unscaled and passes mouse moves and context menu requests on as
 * signals.
 */
#include "shell/charts/TrendPicture.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>

TTrendPicture::TTrendPicture(QWidget *parent) : QWidget(parent)
{
    setMouseTracking(true);
    // Qt no longer clears the background, so paintEvent must fill the whole exposed area itself,
    // also beyond the bitmap's edges.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TTrendPicture::SetBitmap(const QImage &bitmap)
{
    m_bitmap = bitmap;
    update();
}

void TTrendPicture::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().button());
    painter.drawImage(event->rect().topLeft(), m_bitmap, event->rect());
}

void TTrendPicture::mouseMoveEvent(QMouseEvent *event)
{
    emit MouseMoved(event->position().toPoint());
}

void TTrendPicture::contextMenuEvent(QContextMenuEvent *event)
{
    emit ContextMenuAt(event->pos(), event->globalPos());
}
