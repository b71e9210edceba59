#pragma once

#include "platform/Prompt.h"

#include <QList>
#include <QString>

// Answers prompts from a script and records every prompt raised. Installed for its lifetime;
// a prompt the script did not expect fails the running test and is answered Cancel. A modeless
// message is recorded and takes no answer from the script.
class ScriptedPrompt : public PromptResponder
{
public:
    ScriptedPrompt();
    ~ScriptedPrompt() override;

    // Queue answers in the order the prompts will come.
    ScriptedPrompt &reply(int button, const QString &value = QString());
    ScriptedPrompt &replyText(const QString &value) { return reply(PromptOK, value); }
    // A save dialog: the file chosen and the type (1-based).
    ScriptedPrompt &replyFile(const QString &fileName, int filterIndex);
    // Answer every prompt with the same button (no failure for unexpected prompts).
    void setDefault(int button, const QString &value = QString());

    PromptReply respond(const PromptRequest &request) override;

    const QList<PromptRequest> &asked() const { return m_asked; }
    QStringList texts() const;        // the text of every prompt raised, in order
    int pending() const { return int(m_script.size()); }

private:
    QList<PromptReply> m_script;
    QList<PromptRequest> m_asked;
    PromptResponder *m_previous = nullptr;
    bool m_hasDefault = false;
    PromptReply m_default;
};

// While one lives, prompts run as in a run started with a command-line parameter: a message
// with only OK is shown without waiting, and every message shown so is kept here.
class UnattendedPrompts
{
public:
    UnattendedPrompts();
    ~UnattendedPrompts();
    UnattendedPrompts(const UnattendedPrompts &) = delete;
    UnattendedPrompts &operator=(const UnattendedPrompts &) = delete;

    const QList<PromptRequest> &kept() const { return m_kept; }
    QStringList texts() const;

private:
    QList<PromptRequest> m_kept;
};
