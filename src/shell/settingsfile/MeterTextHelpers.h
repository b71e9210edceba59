#pragma once

#include "platform/DateTime.h"

#include <QString>
#include <QVector>

#include <array>

class QAbstractButton;

// Small text, date and request-byte helpers shared by the captures, writers, pages and
// time-of-use editors of every meter family. Part of the device-logic forms; they keep no state.
//
// Packed time stamps are three registers of two bytes each, high byte first:
// (year - 2000, month), (day, hour), (minute, second).
class TMeterTextHelpers
{
public:
    // Texts of registers and numbers.
    static QString FormatTwoDigits(int Value);                  // 5 -> "05", -5 -> "-5"
    static QString FormatMonthDayId(int Month, int Day, int Id);       // "03-08 05"
    static QString FormatHourMinuteId(int Hour, int Minute, int Id);   // "07:30 02"
    static QString FormatPackedDateMDY(quint16 R1, quint16 R2);   // (month, day), (year - 2000, _)
    static QString FormatStampDate(quint16 R1, quint16 R2);       // "2023-01-15"
    static QString FormatStampTime(quint16 R2, quint16 R3);       // "10:30:05"
    static QString FormatLogTimeStamp(quint16 R1, quint16 R2, quint16 R3);
    // Text held two characters per register, high byte first, cut before the first byte 0.
    static QString RegisterText(const QVector<quint16> &Values, int First, int Count);
    // An IPv4 address held in two registers, each octet right-aligned in three characters:
    // "192.168.  1.  5".
    static QString IPAddressText(quint16 High, quint16 Low);

    // Dates and times as values.
    static TDateTime DecodeLogDate(quint16 R1, quint16 R2);   // 2000-01-01 when invalid
    static TDateTime DecodeLogTime(quint16 R2, quint16 R3);   // EConvertError when invalid
    static TDateTime ParseDateMDY(const QString &Text);       // "MM/DD/YYYY"; EConvertError
    static QString FormatDateMDY(TDateTime Date);             // "03/09/2024"

    // Request-text pieces. Each raises EConvertError for a field that is not a number or does
    // not fit its byte or register, so a request never carries a wrapped or oversized value.
    static QString FormatHexByte(int Value);                    // 10 -> ",0A"; 0..255 only
    static QString HexWordTextToBytes(const QString &Text);     // "4062" -> ",40,62"
    static QString ThreePairsToHexBytes(const QString &Text);   // characters 1-2, 3-4, 7-8
    static QString PackTwoDigitGroups(const QString &Text);     // "3-5 7" -> "030507"
    // An entry text ("MM-DD ID", "HH:MM ID", "DD HH:MM:SS", "MM/DD/YYYY") packed for the pair
    // readers: trimmed, then packed as above. A field left empty (two separators in a row, or an
    // empty text) is refused, since its "0" would shift every later field into the wrong
    // register: "03--05 07" raises instead of giving 03, 00, 50.
    static QString PackEntryText(const QString &Text);
    // An entry text of Count fields ("MM-DD ID" 3, "DD HH:MM:SS" 4) as its numbers: packed as
    // PackEntryText does, the digits must be exactly Count pairs. A field of more than two digits,
    // a field too many or too few, or a character that is no digit is refused, since a fixed cut
    // would read another valid-looking value ("12-31 140" as 12, 31, 14).
    static QVector<int> EntryFields(const QString &Text, int Count);
    // An IPv4 text of four dotted octets, blanks around each allowed ("192.168.  1. 10"), as its
    // octets. An octet above 255 is refused, never carried into its neighbour.
    static std::array<int, 4> IPTextToOctets(const QString &Text);

    // A two-valued register edited as two radio buttons.
    static void SetRadioPair(int Value, QAbstractButton *First, QAbstractButton *Second);
    static int GetRadioPair(const QAbstractButton *First, const QAbstractButton *Second);
    // What a pair stores for a field that holds Held: Held while the pair still shows it (a code
    // of 2 or more shows as the second button), so a page stored unchanged keeps the meter's
    // own code; else the pair's choice.
    static int StoredRadioPair(int Held, const QAbstractButton *First, const QAbstractButton *Second);
    // The same rule for Count buttons that show codes 0 .. Count - 1 (a code past them as the
    // last, none for a code below 0): Held while Shown is what Held shows, else Shown.
    static int StoredChoice(int Held, int Count, int Shown);
};
