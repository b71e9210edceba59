/*
 * Gives pages without bar charts a ShowBarValues that drops the values.
 */
#include "shell/controls/PageWidget.h"

void TPageWidget::ShowBarValues(const QString &, const QVector<double> &) {}
