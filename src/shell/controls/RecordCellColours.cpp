/*
 * Picks a cell's colour from its column and text; the alarm and SOE rules decide their own columns
 * and leave the others to ValueCellColour.
 */
#include "shell/controls/RecordCellColours.h"

namespace {

const QColor Red(Qt::red);
const QColor Lime(0, 255, 0);
const QColor Blue(Qt::blue);

const int AlarmStatusColumn = 5;
const int SOEFirstInputColumn = 3;

}  // namespace

QColor AlarmCellColour(int Column, const QString &Text)
{
    if (Column == AlarmStatusColumn)
        return Text.contains(QLatin1String("Out")) ? Red : Lime;
    return ValueCellColour(Column, Text);
}

QColor SOECellColour(int Column, const QString &Text)
{
    if (Column >= SOEFirstInputColumn)
        return Text.contains(QLatin1String("ON")) ? Red : Lime;
    return ValueCellColour(Column, Text);
}

QColor ValueCellColour(int Column, const QString &)
{
    // The invalid QColor means that the caption has no colour of its own.
    return Column > 0 ? Blue : QColor();
}
