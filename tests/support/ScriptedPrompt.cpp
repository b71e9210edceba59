/*
 * Stands in for the user when code under test raises prompts. ScriptedPrompt takes over as
 * responder and hands out queued replies, while UnattendedPrompts only collects what its hook is
 * given. Both act through Prompt's shared state, so their lifetimes decide who hears a prompt.
 */
#include "ScriptedPrompt.h"

#include <gtest/gtest.h>

ScriptedPrompt::ScriptedPrompt() : m_previous(Prompt::responder())
{
    Prompt::setResponder(this);
}

ScriptedPrompt::~ScriptedPrompt()
{
    // Nested scripts must end in reverse order, or a responder already gone could be put back.
    Prompt::setResponder(m_previous);
}

ScriptedPrompt &ScriptedPrompt::reply(int button, const QString &value)
{
    m_script.append({button, value});
    return *this;
}

ScriptedPrompt &ScriptedPrompt::replyFile(const QString &fileName, int filterIndex)
{
    PromptReply r{PromptOK, fileName};
    r.filterIndex = filterIndex;
    m_script.append(r);
    return *this;
}

void ScriptedPrompt::setDefault(int button, const QString &value)
{
    m_hasDefault = true;
    m_default = {button, value};
}

PromptReply ScriptedPrompt::respond(const PromptRequest &request)
{
    // Recorded before an answer is chosen, so unexpected prompts are listed too.
    m_asked.append(request);
    if (request.modeless)
        return PromptReply{PromptOK, QString(), 0};   // shown; nobody answers it
    if (!m_script.isEmpty())
        return m_script.takeFirst();
    // The default serves only once the queue is empty.
    if (m_hasDefault)
        return m_default;
    ADD_FAILURE() << "unexpected prompt \"" << request.caption.toStdString() << "\": "
                  << request.text.toStdString();
    return {};
}

QStringList ScriptedPrompt::texts() const
{
    QStringList out;
    for (const PromptRequest &r : m_asked)
        out << r.text;
    return out;
}

UnattendedPrompts::UnattendedPrompts()
{
    Prompt::setUnattended([this](const PromptRequest &request) { m_kept.append(request); });
}

UnattendedPrompts::~UnattendedPrompts()
{
    // The hook captures this, so it must not outlive the object.
    Prompt::setUnattended({});
}

QStringList UnattendedPrompts::texts() const
{
    QStringList out;
    for (const PromptRequest &r : m_kept)
        out << r.text;
    return out;
}
