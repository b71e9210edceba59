/*
 * Turns every kind of box into one request and passes it through a single function, which
 * completes it, records it if need be and hands it to the installed responder. The convenience
 * calls only fill in a request and interpret the reply. Responder, recorder, hook and current
 * source are globals without a lock, shared by all callers. Posted work carries the source of the
 * moment it was posted, because the scope that set it may have ended by the time it runs.
 */
#include "platform/Prompt.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMetaObject>
#include <QPointer>

namespace {
// Whoever installs a responder must reset this before destroying it, as ask() calls through the
// bare pointer.
PromptResponder *g_responder = nullptr;
// Being non-empty is also what marks the run as unattended.
std::function<void(const PromptRequest &)> g_keep;
std::function<void()> g_beforeBox;
QString g_source;   // of the innermost TSourceScope

bool isMessage(const PromptRequest &request)
{
    return request.kind == PromptRequest::Kind::Message;
}

}  // namespace

// The order matters: the source is filled in and the modeless flag settled before the request is
// kept, so what is kept equals what is shown. Keeping it also comes before the responder is looked
// up, so a message is recorded even if nobody answers.
PromptReply Prompt::ask(const PromptRequest &asked)
{
    PromptRequest request = asked;
    if (request.source.isEmpty())
        request.source = g_source;
    // Compares the whole set of buttons, not one flag: a message offering OK and Cancel is a
    // question and still waits.
    if (g_keep && isMessage(request) && request.buttons == PromptOK)
        request.modeless = true;
    // Also takes messages that were modeless from the start, such as those from show().
    if (g_keep && isMessage(request) && request.modeless)
        g_keep(request);
    // A copy: the hook may end itself.
    if (const std::function<void()> hook = g_beforeBox)
        hook();
    // The default reply is Cancel, so confirm() gives false and the input and file calls leave
    // their arguments untouched.
    if (!g_responder) {
        qWarning().noquote() << "unanswered prompt:" << request.caption << "-" << request.text;
        return {};
    }
    return g_responder->respond(request);
}

int Prompt::message(const QString &caption, const QString &text, PromptIcon icon, int buttons,
                    int defaultButton)
{
    PromptRequest r;
    r.caption = caption;
    r.text = text;
    r.icon = icon;
    r.buttons = buttons;
    r.defaultButton = defaultButton;
    return ask(r).button;
}

void Prompt::error(const QString &text)
{
    message(QStringLiteral("Error"), text, PromptIcon::Error);
}

void Prompt::warning(const QString &text)
{
    message(QStringLiteral("Warning"), text, PromptIcon::Warning);
}

void Prompt::info(const QString &caption, const QString &text)
{
    message(caption, text, PromptIcon::Information);
}

// Builds its own request because message() has no way to set modeless. The reply is dropped, as it
// carries no choice.
void Prompt::show(const QString &caption, const QString &text, PromptIcon icon)
{
    PromptRequest r;
    r.caption = caption;
    r.text = text;
    r.icon = icon;
    r.modeless = true;
    ask(r);
}

// Anything but Yes is false, including the Cancel of an unanswered prompt.
bool Prompt::confirm(const QString &text, int defaultButton)
{
    return message(QStringLiteral("Confirm"), text, PromptIcon::Question, PromptYes | PromptNo,
                   defaultButton) == PromptYes;
}

// value is both the initial text and the result; it is changed only on OK, so a cancelled box
// keeps the caller's text.
static bool askText(PromptRequest::Kind kind, const QString &caption, const QString &label,
                    QString &value, int maxLength, const QString &hint)
{
    PromptRequest r;
    r.kind = kind;
    r.caption = caption;
    r.text = label;
    r.buttons = PromptOK | PromptCancel;
    r.value = value;
    r.maxLength = maxLength;
    r.hint = hint;
    const PromptReply reply = Prompt::ask(r);
    if (reply.button != PromptOK)
        return false;
    value = reply.value;
    return true;
}

bool Prompt::input(const QString &caption, const QString &label, QString &value, int maxLength,
                   const QString &hint)
{
    return askText(PromptRequest::Kind::Input, caption, label, value, maxLength, hint);
}

bool Prompt::password(const QString &caption, const QString &label, QString &value, int maxLength,
                      const QString &hint)
{
    return askText(PromptRequest::Kind::Password, caption, label, value, maxLength, hint);
}

namespace {

bool fileDialog(PromptRequest::Kind kind, const QString &caption, const QString &filter,
                QString &fileName, int &filterIndex)
{
    PromptRequest r;
    r.kind = kind;
    r.caption = caption;
    r.buttons = PromptOK | PromptCancel;
    r.value = fileName;
    r.filter = filter;
    r.filterIndex = filterIndex;
    const PromptReply reply = Prompt::ask(r);
    // OK without a name counts as cancelled, so true guarantees a file name. Name and file type
    // are changed together or not at all.
    if (reply.button != PromptOK || reply.value.isEmpty())
        return false;
    fileName = reply.value;
    filterIndex = reply.filterIndex;
    return true;
}

}  // namespace

bool Prompt::saveFile(const QString &caption, const QString &filter, QString &fileName,
                      int &filterIndex)
{
    return fileDialog(PromptRequest::Kind::SaveFile, caption, filter, fileName, filterIndex);
}

bool Prompt::openFile(const QString &caption, const QString &filter, QString &fileName,
                      int &filterIndex)
{
    return fileDialog(PromptRequest::Kind::OpenFile, caption, filter, fileName, filterIndex);
}

// Remembers the source it replaces, so scopes must end in the reverse order of their making, as
// local variables do.
Prompt::TSourceScope::TSourceScope(const QString &Source) : FOuter(g_source)
{
    g_source = Source;
}

Prompt::TSourceScope::~TSourceScope()
{
    g_source = FOuter;
}

// Caption "Error" with source "Port 1" gives "Error - Port 1".
QString Prompt::title(const PromptRequest &request)
{
    return request.source.isEmpty() ? request.caption
                                    : request.caption + QStringLiteral(" - ") + request.source;
}

// What runs later names the source that was in force when it was posted.
void Prompt::post(QObject *context, std::function<void()> fn)
{
    // With a context, Qt drops the queued call if that object is destroyed first; without one, the
    // application object receives it.
    QObject *target = context ? context : QCoreApplication::instance();
    QMetaObject::invokeMethod(
        target,
        [Source = g_source, fn = std::move(fn)] {
            // Puts the captured source in force for fn alone and restores the present one
            // afterwards, even if fn raises.
            TSourceScope Scope(Source);
            fn();
        },
        Qt::QueuedConnection);
}

void Prompt::postMessage(const QString &caption, const QString &text, PromptIcon icon)
{
    // The texts are captured by value, since the caller's strings may be gone when the box
    // appears.
    post(nullptr, [caption, text, icon] { message(caption, text, icon); });
}

void Prompt::setResponder(PromptResponder *responder)
{
    g_responder = responder;
}

PromptResponder *Prompt::responder()
{
    return g_responder;
}

void Prompt::setUnattended(std::function<void(const PromptRequest &)> keep)
{
    g_keep = std::move(keep);
}

bool Prompt::unattended()
{
    return bool(g_keep);
}

void Prompt::setBeforeBox(std::function<void()> hook)
{
    g_beforeBox = std::move(hook);
}
