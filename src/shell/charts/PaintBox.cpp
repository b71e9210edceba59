/*
 * Gives a page a widget of fixed size whose painting is handed to its OnPaint callback.
 */
#include "shell/charts/PaintBox.h"

#include <QPainter>

TPaintBox::TPaintBox(QWidget *Parent, const char *Name, int Width, int Height) : QWidget(Parent)
{
    setObjectName(QLatin1String(Name));
    setFixedSize(Width, Height);
}

void TPaintBox::paintEvent(QPaintEvent *)
{
    if (!OnPaint)
        return;
    QPainter Canvas(this);
    OnPaint(Canvas);
}
