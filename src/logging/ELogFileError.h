#pragma once

#include <QString>

#include <stdexcept>

// A log file or template that cannot be read or written; the message names the file and the
// reason, ready to be shown.
class ELogFileError : public std::runtime_error
{
public:
    explicit ELogFileError(const QString &AMessage)
        : std::runtime_error(AMessage.toStdString()), Message(AMessage)
    {
    }
    QString Message;
};
