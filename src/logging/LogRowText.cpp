/*
 * Turns one item's row data into text fields, the time stamp first and then one per value, and
 * joins fields into a line. LogCellIsValue decides for each value whether its field shows the
 * number or an input's state.
 */
#include "logging/LogRowText.h"

#include "platform/Csv.h"
#include "platform/TextConvert.h"

#include <cmath>

QString LogTimeStamp(TDateTime RowTime)
{
    return TextConvert::DateTimeToStr(RowTime);
}

QString LogValueText(double Value)
{
    if (!std::isfinite(Value))
        return QString();   // LogNoValue: the reading had no number
    return TextConvert::FloatToStr(Value);
}

QString LogCounterCell(double Value, bool IsCounter, bool State, bool Words)
{
    // For a counting input State and Words have no effect; for the others Value has none.
    if (IsCounter)
        return LogValueText(Value);
    if (Words)
        return State ? QStringLiteral("ON") : QStringLiteral("OFF");
    return State ? QStringLiteral("-1") : QStringLiteral("0");
}

QString LogChannelTitle(const QString &Name, const QString &Unit, int ColumnName)
{
    if (Name.isEmpty())
        return QStringLiteral("Unused");
    // Any ColumnName other than 1 gives the bare name.
    if (ColumnName == 1 && !Unit.isEmpty())
        return Name + QLatin1Char('(') + Unit + QLatin1Char(')');
    return Name;
}

QString LogLine(const QStringList &Fields, QChar Separator)
{
    return Separator == QLatin1Char(',') ? CsvLine(Fields, Separator) : Fields.join(Separator);
}

bool LogCellIsValue(const TLogRowData &Row, int Index)
{
    // An input without a flag of its own counts.
    return !Row.CounterIsCounter || Index >= Row.CounterIsCounter->size()
        || Row.CounterIsCounter->at(Index);
}

QStringList LogRowFields(const TLogRowData &Row)
{
    QStringList Fields{LogTimeStamp(Row.RowTime)};
    // Without a value list the row is the time stamp alone.
    const int Count = Row.Values ? int(Row.Values->size()) : 0;
    for (int i = 0; i < Count; ++i) {
        // An empty field still takes its place, so the row keeps its number of columns.
        if (!Row.Valid) {
            Fields << QString();
            continue;
        }
        const double Value = Row.Values->at(i);
        if (LogCellIsValue(Row, i)) {
            Fields << LogValueText(Value);
            continue;
        }
        // An input beyond the state list, or without one, reads as off. With words on, values 5
        // and 7, counter flags true and false, and states false and true give "5" and "ON".
        const bool State = Row.CounterInputState && i < Row.CounterInputState->size()
            && Row.CounterInputState->at(i);
        Fields << LogCounterCell(Value, false, State, Row.CounterWords);
    }
    return Fields;
}
