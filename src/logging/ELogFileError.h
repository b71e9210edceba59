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

// Runs several steps and keeps the first log file error among them, so that one file's failure
// does not keep the others from being written; Raise() raises it afterwards.
class TFirstLogError
{
public:
    template <class TStep>
    void Try(TStep Step)
    {
        try {
            Step();
        } catch (const ELogFileError &Error) {
            if (Message.isEmpty())
                Message = Error.Message;
        }
    }
    void Raise() const
    {
        if (!Message.isEmpty())
            throw ELogFileError(Message);
    }

private:
    QString Message;
};
