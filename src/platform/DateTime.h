#pragma once

#include <QDateTime>

// Points in time as the settings files and the meters' date arithmetic count them: days since
// 1899-12-30 with the time of day as the fraction (a negative value counts days before it, the
// fraction still being the time of day).
using TDateTime = double;

namespace DateTime {

bool TryEncodeDate(int year, int month, int day, TDateTime &out);   // year 1..9999
bool TryEncodeTime(int hour, int minute, int second, int msec, TDateTime &out);
TDateTime EncodeDate(int year, int month, int day);                  // raises EConvertError
TDateTime EncodeTime(int hour, int minute, int second, int msec = 0);
void DecodeDate(TDateTime value, int &year, int &month, int &day);
void DecodeTime(TDateTime value, int &hour, int &minute, int &second, int &msec);
int DayOfWeek(TDateTime value);                                      // 1 Sunday .. 7 Saturday

TDateTime FromQDateTime(const QDateTime &value);
QDateTime ToQDateTime(TDateTime value);
TDateTime FromQDate(const QDate &date);
QDate ToQDate(TDateTime value);

TDateTime Now();      // the current Clock's wall time
TDateTime Date();     // today at midnight
TDateTime TimeOfDay(TDateTime value);   // the fraction only
TDateTime DateOf(TDateTime value);      // midnight of the value's day

}  // namespace DateTime
