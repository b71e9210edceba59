/*
 * Turns value labels blue by changing only WindowText in a copy of each label's palette, which
 * keeps its other colours.
 */
#include "series/pyrel/PyrelPageLayout.h"

#include <QLabel>

void PyrelBlueValue(QLabel *Value)
{
    QPalette Blue = Value->palette();
    Blue.setColor(QPalette::WindowText, Qt::blue);
    Value->setPalette(Blue);
}

void PyrelBlueValues(const QVector<PageLayout::TReading> &Readings)
{
    for (const PageLayout::TReading &Reading : Readings)
        PyrelBlueValue(Reading.Value);
}
