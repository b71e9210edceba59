#pragma once

#include <QString>
#include <type_traits>

// The error values a cell can hold, by the codes a workbook file stores them with.
namespace CellError {
constexpr quint8 Null = 0x00;     // #NULL!
constexpr quint8 Div0 = 0x07;     // #DIV/0!
constexpr quint8 Value = 0x0F;    // #VALUE!
constexpr quint8 Ref = 0x17;      // #REF!
constexpr quint8 Name = 0x1D;     // #NAME?
constexpr quint8 Num = 0x24;      // #NUM!
constexpr quint8 NA = 0x2A;       // #N/A
}  // namespace CellError

// What one worksheet cell holds: nothing, a number, a text, a Boolean (TRUE or FALSE) or an
// error value (#NUM!, #DIV/0! ...). An empty text is an empty cell, as writing "" into a cell
// empties it.
class TCellValue
{
public:
    enum class Kind : quint8 { Empty, Number, Text, Boolean, Error };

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
    // Spreadsheet values that are neither numbers nor texts, as files of other programs hold them.
    static TCellValue Boolean(bool value);
    static TCellValue Error(quint8 code);      // a code of CellError

    Kind kind() const { return m_kind; }
    bool isEmpty() const { return m_kind == Kind::Empty; }
    bool isNumber() const { return m_kind == Kind::Number; }
    bool isText() const { return m_kind == Kind::Text; }
    bool isBoolean() const { return m_kind == Kind::Boolean; }
    bool isError() const { return m_kind == Kind::Error; }

    double number() const { return m_number; }     // 0 unless a number
    bool boolean() const { return isBoolean() && m_code != 0; }
    quint8 errorCode() const { return isError() ? m_code : 0; }
    // The text of a text cell; a number in general form with up to 15 significant digits
    // ("230.5", "1e-300"); "TRUE" or "FALSE"; an error's name ("#NUM!"); empty for an empty cell.
    QString text() const;

    bool operator==(const TCellValue &other) const;

private:
    Kind m_kind = Kind::Empty;
    double m_number = 0;
    quint8 m_code = 0;               // a Boolean's 1 or 0, an error's code
    QString m_text;
};
