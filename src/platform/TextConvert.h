#pragma once

#include "platform/DateTime.h"

#include <QString>

// Numbers, dates and times as texts in the user's regional forms (the current default QLocale),
// with the reading rules the settings files were written under: readers are strict about
// numbers (no group separators, nothing after the number) and lenient about dates and times
// (one or two digit fields, any separator between the fields).
namespace TextConvert {

// Decimal, or hexadecimal after "$", "0x", "0X", "x" or "X"; an optional sign comes first.
// Decimal values must fit a 32-bit integer; hexadecimal ones up to 8 digits are taken as the
// bit pattern ("$FFFFFFFF" is -1).
bool TryStrToInt(const QString &text, int &out);

// Shortest general form with 15 significant digits and the regional decimal separator:
// fixed-point from 0.00001 up to 15 digits before the point, else scientific ("1.5E-7", "1E20").
QString FloatToStr(double value);
// Optional sign, digits with the regional decimal separator, optional exponent; nothing else.
bool TryStrToFloat(const QString &text, double &out);
// A decimal number written on a computer with the other decimal separator ("400,0" here where
// the point is ".", "400.0" where it is ","), given this computer's separator; any other text
// comes back as it is.
QString WithLocalDecimalPoint(const QString &text);

// Dates in the regional short date form, always with a four-digit year; times in the regional
// long time form (with seconds, without a time zone).
QString DateToStr(TDateTime value);
QString TimeToStr(TDateTime value);
QString DateTimeToStr(TDateTime value);   // the time is left out at midnight
// The formats these write with (QDate and QTime format strings).
QString ShortDateFormat();
QString LongTimeFormat();

// Day, month and year in the regional order; a one or two digit year falls in the 100 years
// that end 50 years from now. Hours, minutes, optional seconds and milliseconds, and an
// optional AM/PM marker.
bool TryStrToDate(const QString &text, TDateTime &out);
bool TryStrToTime(const QString &text, TDateTime &out);
bool TryStrToDateTime(const QString &text, TDateTime &out);

}  // namespace TextConvert
