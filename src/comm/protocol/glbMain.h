#pragma once

#include "platform/DateTime.h"

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <QStringList>

// Small helpers every part of the program uses, and two program-wide values.

// The program's folder with a trailing "/", and the folders of the running instances by slot
// (index i is slot i + 1). Filled at start-up.
extern QString AppPath;
extern QStringList InstanceSlots;

// Request-text pieces: each byte as "," and two upper-case hex digits, ready to be appended to
// the slave address and function code of a request text.
QString FormatHexWord(quint16 Value);           // ",12,34"
QString FormatHexDWord(quint32 Value);          // high register first
QString FormatHexSingle(float Value);           // the IEEE 754 bits, high word first
QString FormatHexTime(TDateTime Value);         // hour, minute, second as words
QString FormatHexDate(TDateTime Value);         // full year, month, day as words
QString FormatHexText(const QString &Text, int RegCount);   // 2 * RegCount bytes, zero padded

// Return the text before the first comma (semicolon) and delete it and the separator from
// Value; without a separator, all of Value, which is left empty.
QString CutCommaField(QString &Value);
QString CutSemicolonField(QString &Value);
// A request text after its leading address ("01,03,..." gives "03,..."), so that one request
// is known whichever address form it was queued with; without a comma, the whole text.
QStringView RequestBody(QStringView Request);

// Fixed-point text of Value with Decimals digits after the decimal separator of QLocale().
// An exact decimal tie rounds away from zero (10.125 -> "10.13"); anything else rounds to the
// nearest, judged on the double's exact binary value (1.005 is 1.00499... -> "1.00").
// No group separators; a result of zero carries no minus sign. The text has room for a unit
// to be appended in place (WithUnit).
QString FormatFixed(double Value, int Decimals);
// FormatFixed followed by Unit, both written into one text of the exact size: the same text
// as WithUnit(FormatFixed(Value, Decimals), Unit), for the readings shown at every poll.
QString FormatFixed(double Value, int Decimals, QLatin1StringView Unit);
// Text followed by Unit, appended in place where Text has room for it: a reading and its unit
// made with one allocation.
QString WithUnit(QString Text, QLatin1StringView Unit);
// A number with the group separator of QLocale() every three integer digits, rounded as
// FormatFixed to MaxDecimals and written with at least MinDecimals of them: trailing zeros
// beyond MinDecimals are dropped, and the decimal separator with them when none is left.
// The picture "#,##0.0" is (1, 1), "#,##0.###" is (0, 3).
QString FormatGrouped(double Value, int MinDecimals, int MaxDecimals);
// Reads a number written in QLocale()'s decimal separator, without group separators.
bool TryTextToFloat(const QString &Text, double &Value);

// Displayed numbers with a unit or a percent sign after them: "230.5 V", "12 %".
// Raise EConvertError when what is left is not a number.
double ValueTextToFloat(const QString &Text);
int ValueTextToInt(const QString &Text);

// Time stamps "yyyy-mm-dd hh:nn:ss". An invalid date reads as 0001-01-01 and an invalid time
// as 00:00:00; these never raise.
QString FormatTimeStamp(quint16 Year, quint16 Month, quint16 Day, quint16 Hour, quint16 Minute,
                        quint16 Second);
// Three registers, one byte per field: (year - 2000, month), (day, hour), (minute, second).
QString FormatPackedTimeStamp(quint16 W1, quint16 W2, quint16 W3);
QString FormatDateTimeStamp(TDateTime Value);
TDateTime ParseTimeStamp(const QString &Text);

// Each byte as two upper-case hex digits and a blank: "01 03 ".
QString HexDumpText(QByteArrayView Data);
// The same appended to Text.
void AppendHexDump(QString &Text, QByteArrayView Data);

// Spreadsheet column of a 1-based number: 1 "A", 27 "AA", 703 "AAA"; 0 or less: empty.
QString ColumnLetters(int Column);

// Name cleaners: trim blanks and control characters at both ends, then delete every
// character of the cleaner's set; an item name is trimmed again after.
QString CleanDeviceMemo(const QString &Text);
QString CleanFileName(const QString &Text);
QString CleanConnectionName(const QString &Text);
QString CleanHostName(const QString &Text);
QString CleanItemName(const QString &Text);

// Degree signs for the system's language: a Chinese (China) system gets the forms its fonts
// draw as one sign each ("°", "℃", "℉"), others "°", "°C", "°F".
QString DegreeSignText();
QString DegreeCelsiusText();
QString DegreeFahrenheitText();
QString DegreeSignText(const QLocale &SystemLocale);
QString DegreeCelsiusText(const QLocale &SystemLocale);
QString DegreeFahrenheitText(const QLocale &SystemLocale);

// A modal input box with a prompt, an edit of at most 255 characters holding Value, OK and
// Cancel. OK: true and Value is the edited text; otherwise false and Value is unchanged.
bool InputQueryWithFont(const QString &Caption, const QString &Prompt, QString &Value);
