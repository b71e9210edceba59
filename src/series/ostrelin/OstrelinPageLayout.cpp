/*
 * Colours the text of value labels blue through a copy of each label's palette, leaving its other
 * colours unchanged.
 */
#include "series/ostrelin/OstrelinPageLayout.h"

#include <QLabel>

void OstrelinBlueValue(QLabel *Value)
{
    QPalette Blue = Value->palette();
    Blue.setColor(QPalette::WindowText, Qt::blue);
    Value->setPalette(Blue);
}

void OstrelinBlueValues(const QVector<PageLayout::TReading> &Readings)
{
    for (const PageLayout::TReading &Reading : Readings)
        OstrelinBlueValue(Reading.Value);
}
