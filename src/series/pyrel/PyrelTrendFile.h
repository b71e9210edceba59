#pragma once

#include "platform/DateTime.h"

#include <QList>
#include <QString>
#include <QStringList>

// The saved trending log: a header of five lines (the program, a dash line, the time of the
// newest record, the interval sentence, the dash line), the column titles, then one row per
// record from the oldest (row 0) to the newest (row 335): its number, then frequency, Volts A,
// B, C and I A, B, C as the retrieval's text holds them. The rows go to the shared capture
// writer (text, CSV or an all-text workbook).
class TPyrelTrendFile
{
public:
    static QList<QStringList> Rows(const QString &TrendData, int Interval, TDateTime NewestTime);
    // "Logging data interval is 15 minutes"
    static QString IntervalText(int Interval);
};
