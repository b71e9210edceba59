#pragma once

#include "platform/DateTime.h"

#include <QString>

// The texts of the trend view's time labels. A format code holds three bits: 4 date, 2 hours,
// minutes and seconds, 1 milliseconds. Patterns use the date-time letters yy, m, d, h, nn, ss,
// zzz, z, dddddd (the locale's long date) and tt (its long time); an empty pattern is the
// locale's short date and long time.
class TTrendTimeFormat
{
public:
    static QString RightPattern(int code);    // right label
    static QString LeftPattern(int code);     // left label
    static QString CursorPattern(int code);   // cursor and tag labels
    static int Code(bool date, bool time, bool milliseconds);

    static QString Format(const QString &pattern, TDateTime value);
    // "<long date> <long time> (<ms> Millisecond)" of the information box and the printout.
    static QString InfoTimeText(TDateTime value);
};
