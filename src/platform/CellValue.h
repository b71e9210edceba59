#pragma once

#include <QString>
#include <type_traits>

// What one worksheet cell holds: nothing, a number or a text. An empty text is an empty cell,
// as writing "" into a cell empties it.
class TCellValue
{
public:
    enum class Kind : quint8 { Empty, Number, Text };

    TCellValue() = default;
    TCellValue(double number) : m_kind(Kind::Number), m_number(number) {}
    template <typename T, std::enable_if_t<std::is_integral_v<T>, int> = 0>
    TCellValue(T number) : m_kind(Kind::Number), m_number(double(number)) {}
    TCellValue(bool) = delete;        // states are written as texts or numbers, never as flags
    TCellValue(const QString &text);
    TCellValue(const char *text) : TCellValue(QString::fromUtf8(text)) {}
    // A text as a spreadsheet takes it when typed: one that reads as a number in the user's
    // locale becomes that number, anything else stays text.
    static TCellValue Typed(const QString &text);

    Kind kind() const { return m_kind; }
    bool isEmpty() const { return m_kind == Kind::Empty; }
    bool isNumber() const { return m_kind == Kind::Number; }
    bool isText() const { return m_kind == Kind::Text; }

    double number() const { return m_number; }     // 0 unless a number
    // The text of a text cell; a number in general form with up to 15 significant digits
    // ("230.5", "1e-300"); empty for an empty cell.
    QString text() const;

    bool operator==(const TCellValue &other) const;

private:
    Kind m_kind = Kind::Empty;
    double m_number = 0;
    QString m_text;
};
