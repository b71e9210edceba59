/*
 * Builds cell values from texts, flags and error codes, turns them back into display text and
 * compares them. The kind decides which field counts, so text() and the comparison both switch on
 * it and ignore the others.
 */
#include "platform/CellValue.h"

#include "platform/TextConvert.h"

namespace {

struct TErrorName
{
    quint8 code;
    const char *name;
};

const TErrorName ErrorNames[] = {
    {CellError::Null, "#NULL!"}, {CellError::Div0, "#DIV/0!"}, {CellError::Value, "#VALUE!"},
    {CellError::Ref, "#REF!"},   {CellError::Name, "#NAME?"},  {CellError::Num, "#NUM!"},
    {CellError::NA, "#N/A"},
};

// An unlisted code still gets a readable name: 66 gives "#ERROR 66".
QString errorName(quint8 code)
{
    for (const TErrorName &e : ErrorNames)
        if (e.code == code)
            return QLatin1String(e.name);
    return QStringLiteral("#ERROR %1").arg(code);   // a code no spreadsheet program names
}

}  // namespace

TCellValue::TCellValue(const QString &text)
    : m_kind(text.isEmpty() ? Kind::Empty : Kind::Text), m_text(text)
{
}

// Trimming serves the number test only; a text that is no number keeps its surrounding blanks.
TCellValue TCellValue::Typed(const QString &text)
{
    double number = 0;
    if (TextConvert::TryStrToFloat(text.trimmed(), number))
        return TCellValue(number);
    return TCellValue(text);
}

TCellValue TCellValue::Boolean(bool value)
{
    TCellValue v;
    v.m_kind = Kind::Boolean;
    v.m_code = value ? 1 : 0;
    return v;
}

TCellValue TCellValue::Error(quint8 code)
{
    TCellValue v;
    v.m_kind = Kind::Error;
    v.m_code = code;
    return v;
}

QString TCellValue::text() const
{
    switch (m_kind) {
    case Kind::Text:
        return m_text;
    case Kind::Number:
        // Fifteen digits hide binary rounding: 0.1 + 0.2 shows as 0.3.
        return QString::number(m_number, 'g', 15);
    case Kind::Boolean:
        return m_code ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case Kind::Error:
        return errorName(m_code);
    case Kind::Empty:
        break;
    }
    return QString();
}

// The number 1 and the text "1" differ, as kinds are compared first.
bool TCellValue::operator==(const TCellValue &other) const
{
    if (m_kind != other.m_kind)
        return false;
    switch (m_kind) {
    case Kind::Number:
        return m_number == other.m_number;
    case Kind::Text:
        return m_text == other.m_text;
    case Kind::Boolean:
    case Kind::Error:
        return m_code == other.m_code;
    case Kind::Empty:
        break;
    }
    return true;
}
