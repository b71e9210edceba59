#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The saved waveform capture of one list row: a header of five lines (the program, a dash
// line, the trigger time with its milliseconds, the reason, the dash line), the column titles,
// then one row per sample numbered -80 (the first) to 79 (0 is the trigger), with Volts A, B, C
// and I A, B, C as the row's samples hold them. The rows go to the shared capture writer (text,
// CSV or an all-text workbook).
class TPyrelWaveformFile
{
public:
    static QList<QStringList> Rows(const QString &Time, const QString &Ms, const QString &Reason,
                                   const QString &Data);
    // The trigger instant as the file and the graph caption write it: the time stamp, "." and
    // the milliseconds in three digits ("2024-05-06 12:00:00.005"). A row whose milliseconds are
    // not a number of 0..999 (its header not read yet) shows the time stamp alone.
    static QString TriggerText(const QString &Time, const QString &Ms);
};
