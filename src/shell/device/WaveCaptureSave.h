#pragma once

#include "shell/device/SaveRule.h"

#include <QList>
#include <QStringList>

// A log retrieved from a meter (a waveform capture, a trending log) saved as its rows in the
// format the save rule chose: text with TAB between fields, CSV with "," (a field holding the
// separator, as a comma decimal does, is quoted), or a workbook whose cells are all text, as
// the rows hold them. The file is written whole or not at all; a file that
// cannot be written is reported and false returned.
bool SaveWaveCapture(const TExportFile &File, const QList<QStringList> &Rows);
