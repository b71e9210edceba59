#pragma once

#include "platform/Prompt.h"

#include <QString>

#include <functional>

// The messages of a run that nobody may be watching, kept so that they can be read after their
// boxes were closed, or never seen: appended to a text file, each with its time and caption,
// and written to the error output. The first message of a run starts with a line that marks
// the run; a file grown past MaxBytes is moved to its name + ".old" first, so it stays small.
class TPromptLog
{
public:
    // FileName is asked at every message: the folder may become known only after the start.
    explicit TPromptLog(std::function<QString()> FileName);

    void Keep(const PromptRequest &Request);

    static constexpr qint64 MaxBytes = 256 * 1024;

private:
    QStringList Lines(const PromptRequest &Request) const;
    static void Append(const QString &Name, const QStringList &Lines);

    std::function<QString()> FFileName;
    bool FRunMarked = false;
};
