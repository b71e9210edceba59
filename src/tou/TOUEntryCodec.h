#pragma once

#include <QString>
#include <QVector>

// The entry texts of the time-of-use records and their registers, one codec for every series and
// for the page's own requests: seasons and holidays "MM-DD ID", day-schedule segments "HH:MM ID"
// (three registers each) and the billing time "DD HH:MM:SS" (four).
enum class TTOUEntryForm { Season, Holiday, Segment, BillingTime };

namespace TOUEntryCodec {

int FieldCount(TTOUEntryForm Form);   // 3, or 4 for the billing time

// A text as its registers. Separators are blanks, "-", "/" and ":"; each field is one or two
// digits. Anything else (a field missing or too many, three digits, a letter, nothing) raises
// EConvertError naming Field: a fixed cut would send another valid-looking value.
QVector<quint16> Words(TTOUEntryForm Form, const QString &Text, const QString &Field);

// The registers as the meter's text: every number with a "0" in front of a single digit
// (3, 15, 2 as a season: "03-15 02").
QString Text(TTOUEntryForm Form, const QVector<quint16> &Words);

}  // namespace TOUEntryCodec
