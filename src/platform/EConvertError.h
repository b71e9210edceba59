#pragma once

#include <QString>
#include <stdexcept>

// A text that should hold a number (or a date) does not. Raised by the number and date readers;
// callers that read user input catch it and report the field.
//
// A reader that knows the text it refused gives it and the problem apart ("'abc' is not a valid
// integer value" from "abc" and "is not a valid integer value"), and a writer names the field
// the text came from, so that a page can tell the user which of its fields it was in its own
// words. A field whose value is secret never has its text kept.
class EConvertError : public std::runtime_error
{
public:
    explicit EConvertError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message), m_problem(message) {}

    // "'Text' Problem".
    static EConvertError OfText(const QString &Text, const QString &Problem)
    {
        EConvertError Error(QStringLiteral("'%1' %2").arg(Text, Problem));
        Error.m_text = Text;
        Error.m_problem = Problem;
        Error.m_quoted = true;
        return Error;
    }
    // "Field: 'Text' Problem", or "Field: the value Problem" for a secret one.
    static EConvertError OfField(const QString &Field, const QString &Text, const QString &Problem,
                                 bool Secret = false)
    {
        EConvertError Error(Secret ? QStringLiteral("%1: the value %2").arg(Field, Problem)
                                   : QStringLiteral("%1: '%2' %3").arg(Field, Text, Problem));
        Error.m_field = Field;
        Error.m_text = Secret ? QString() : Text;
        Error.m_problem = Secret ? QStringLiteral("the value ") + Problem : Problem;
        Error.m_quoted = !Secret;
        return Error;
    }
    // "'Text' is out of range", with the range a reader takes when it knows it ("0..6553.5"),
    // kept apart for a caller that names it.
    static EConvertError OutOfRange(const QString &Text, const QString &Range)
    {
        EConvertError Error = OfText(Text, QStringLiteral("is out of range"));
        Error.m_range = Range;
        return Error;
    }
    // "Field: Problem", for a problem that quotes no text of its own.
    static EConvertError OfFieldMessage(const QString &Field, const QString &Problem)
    {
        EConvertError Error(QStringLiteral("%1: %2").arg(Field, Problem));
        Error.m_field = Field;
        Error.m_problem = Problem;
        return Error;
    }

    const QString &message() const { return m_message; }
    const QString &field() const { return m_field; }       // empty when no field was named
    const QString &text() const { return m_text; }         // the refused text, when quoted
    const QString &problem() const { return m_problem; }   // what is wrong with it
    bool quotesText() const { return m_quoted; }
    const QString &range() const { return m_range; }   // of OutOfRange; else empty

private:
    QString m_message;
    QString m_field;
    QString m_text;
    QString m_problem;
    QString m_range;
    bool m_quoted = false;
};
