#pragma once

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

// A left click as the user makes it on a label that reacts to the mouse (press, then release),
// sent straight to the widget so that it needs no window on screen.
inline void Click(QWidget *Widget)
{
    const QPointF At(2, 2);
    QMouseEvent Press(QEvent::MouseButtonPress, At, Widget->mapToGlobal(At), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent Release(QEvent::MouseButtonRelease, At, Widget->mapToGlobal(At), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Widget, &Press);
    QCoreApplication::sendEvent(Widget, &Release);
}
