#pragma once

#include <QColor>
#include <QString>

// The cell colours of the record and log lists of the device views, by column (0 is the row's
// caption) and text (TCellColourRule). Values are blue; the alarm status is red when out of
// limits, else lime; a digital input of the SOE log is red when "ON", else lime. Captions keep
// the list's colour. The texts are tested by containment, case-sensitive.
QColor AlarmCellColour(int Column, const QString &Text);
QColor SOECellColour(int Column, const QString &Text);
QColor ValueCellColour(int Column, const QString &Text);   // max and min, event logs
