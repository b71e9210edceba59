/*
 * Writes each message as time-stamped lines to the error output, then to the end of a text file
 * whose name is asked afresh every time. Keep leads: it gets the name, moves an overgrown file
 * aside and marks the run once, has Lines lay out the text and hands everything to Append. Append
 * opens the file for one message and lets it close again.
 */
#include "platform/PromptLog.h"

#include "platform/Clock.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

TPromptLog::TPromptLog(std::function<QString()> FileName) : FFileName(std::move(FileName)) {}

// "2026-12-14 10:30:05 Error: <the first line>", the further lines of the text indented below.
QStringList TPromptLog::Lines(const PromptRequest &Request) const
{
    const QString Time = Clock::current().now().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    // CR LF stands first in the pattern, or one such line end would split twice and leave an empty
    // line.
    QStringList Text = Request.text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    QStringList Out{Time + QLatin1Char(' ') + Request.caption + QStringLiteral(": ") + Text.takeFirst()};
    for (const QString &Line : std::as_const(Text))
        Out << QStringLiteral("    ") + Line;
    return Out;
}

void TPromptLog::Keep(const PromptRequest &Request)
{
    const QString Name = FFileName ? FFileName() : QString();
    QStringList Out;
    // With an empty name the flag stays unset, so the mark waits for the first message that has a
    // file.
    if (!FRunMarked && !Name.isEmpty()) {
        FRunMarked = true;
        if (QFileInfo(Name).size() > MaxBytes) {
            // QFile::rename does not overwrite, so an earlier .old file has to go first.
            QFile::remove(Name + QStringLiteral(".old"));
            QFile::rename(Name, Name + QStringLiteral(".old"));
        }
        Out << QStringLiteral("---- ")
                   + Clock::current().now().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))
                   + QStringLiteral(" start: the messages of this run were shown without waiting "
                                    "for an answer");
    }
    Out << Lines(Request);
    for (const QString &Line : std::as_const(Out))
        qWarning().noquote() << Line;
    Append(Name, Out);
}

// A file that cannot be written costs only the file: the lines went to the error output.
void TPromptLog::Append(const QString &Name, const QStringList &Lines)
{
    if (Name.isEmpty())
        return;
    QFile File(Name);
    if (!File.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return;
    File.write((Lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
}
