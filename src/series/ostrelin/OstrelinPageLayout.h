#pragma once

#include "shell/controls/PageLayout.h"

#include <QVector>

class QLabel;

// What the Ostrelin reading pages share in their layout: value labels in blue, written only by
// the view's decoder.
void OstrelinBlueValues(const QVector<PageLayout::TReading> &Readings);
void OstrelinBlueValue(QLabel *Value);
