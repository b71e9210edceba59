#pragma once

// A left click delivered to a widget itself, wherever it is on the screen.
#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

inline void ClickWidget(QWidget *Widget)
{
    const QPointF At(2, 2);
    QMouseEvent Press(QEvent::MouseButtonPress, At, Widget->mapToGlobal(At), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent Release(QEvent::MouseButtonRelease, At, Widget->mapToGlobal(At), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Widget, &Press);
    QCoreApplication::sendEvent(Widget, &Release);
}
