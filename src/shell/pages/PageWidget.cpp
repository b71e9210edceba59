/*
 * A page that doesn't override ShowBarValues ignores the bar values it gets.
 */
#include "shell/pages/PageWidget.h"

void TPageWidget::ShowBarValues(const QString &, const QVector<double> &) {}
