#pragma once

#include <QString>
#include <stdexcept>

// A text that should hold a number (or a date) does not. Raised by the number and date readers;
// callers that read user input catch it and report the field.
class EConvertError : public std::runtime_error
{
public:
    explicit EConvertError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString &message() const { return m_message; }

private:
    QString m_message;
};
