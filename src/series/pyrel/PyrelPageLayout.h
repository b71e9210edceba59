#pragma once

#include "shell/controls/PageLayout.h"

#include <QVector>

class QLabel;

// What the Pyrel reading pages share in their layout: value labels in blue (until the decoder
// gives a state its own colour).
void PyrelBlueValue(QLabel *Value);
void PyrelBlueValues(const QVector<PageLayout::TReading> &Readings);
