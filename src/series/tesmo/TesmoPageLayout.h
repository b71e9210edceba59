#pragma once

#include "shell/controls/PageLayout.h"

// The panels the Tesmo Real-Time Metering and Digital I/O pages have in common, each filled
// from the panel's first free row.

// "Volts AN" .. "I C": the voltages to neutral, between lines and the currents, one column each.
QVector<PageLayout::TReading> AddTesmoVoltagesAndCurrents(QWidget *Panel);
// The row below them: "Volts LN Average", "Volts LL Average", "I Average", "I Total".
QVector<PageLayout::TReading> AddTesmoAverages(QWidget *Panel);
// "Watt A" .. "VA Total".
QVector<PageLayout::TReading> AddTesmoPowers(QWidget *Panel);
// Power factors, frequency, load type, unbalances, "I N" and, WithI4, "I 4" last.
QVector<PageLayout::TReading> AddTesmoOthers(QWidget *Panel, bool WithI4);
// The demands of the three powers and the currents, labels named Prefix + "Psum" and so on;
// WithI4: "Dmd I 4" last.
QVector<PageLayout::TReading> AddTesmoDemands(QWidget *Panel, const char *Prefix, bool WithI4);
// "DI 1:" .. "DI 4:" in the first column.
QVector<PageLayout::TReading> AddTesmoInputStates(QWidget *Panel);
