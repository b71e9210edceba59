#pragma once

#include <QColor>
#include <QString>

// The cell colours of the Varnik record and log lists, by column (0 is the row's caption) and
// text. Values are blue; the alarm status is red when out of limits, else lime; a digital input
// of the SOE log is red when "ON", else lime. Captions keep the list's colour.
QColor VarnikAlarmCellColour(int Column, const QString &Text);
QColor VarnikSOECellColour(int Column, const QString &Text);
QColor VarnikValueCellColour(int Column, const QString &Text);   // max and min, event log
