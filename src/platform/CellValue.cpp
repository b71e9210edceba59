#include "platform/CellValue.h"

#include "platform/TextConvert.h"

TCellValue::TCellValue(const QString &text)
    : m_kind(text.isEmpty() ? Kind::Empty : Kind::Text), m_text(text)
{
}

TCellValue TCellValue::Typed(const QString &text)
{
    double number = 0;
    if (TextConvert::TryStrToFloat(text.trimmed(), number))
        return TCellValue(number);
    return TCellValue(text);
}

QString TCellValue::text() const
{
    switch (m_kind) {
    case Kind::Text:
        return m_text;
    case Kind::Number:
        return QString::number(m_number, 'g', 15);
    case Kind::Empty:
        break;
    }
    return QString();
}

bool TCellValue::operator==(const TCellValue &other) const
{
    if (m_kind != other.m_kind)
        return false;
    switch (m_kind) {
    case Kind::Number:
        return m_number == other.m_number;
    case Kind::Text:
        return m_text == other.m_text;
    case Kind::Empty:
        break;
    }
    return true;
}
