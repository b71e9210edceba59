#pragma once

#include <QString>
#include <stdexcept>

// Failures of the communication transports.
class EQvCommError : public std::runtime_error
{
public:
    explicit EQvCommError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

// The TCP transport was handed a client it cannot connect (not a TCP socket).
class EQvCommTcpError : public EQvCommError
{
public:
    using EQvCommError::EQvCommError;
};
