#pragma once

#include <QString>
#include <functional>

class QObject;

enum class PromptIcon { None, Information, Warning, Error, Question };

// Buttons of a message box, combined as flags; a reply names the one pressed.
enum PromptButton : int {
    PromptOK = 0x1,
    PromptCancel = 0x2,
    PromptYes = 0x4,
    PromptNo = 0x8,
};

struct PromptRequest
{
    enum class Kind { Message, Input, Password, SaveFile, OpenFile };
    Kind kind = Kind::Message;
    QString caption;
    QString text;             // the message, or the label above an input
    PromptIcon icon = PromptIcon::None;
    int buttons = PromptOK;
    int defaultButton = 0;    // 0: the first button offered
    QString value;            // initial text of an input
    int maxLength = 0;        // 0: unlimited
    QString hint;             // tool tip of the input
    // A save or open dialog: its file types as "Text file (*.txt)|*.txt|CSV file (*.csv)|*.csv"
    // (description and pattern by turns) and the type chosen at first (1-based); the value is
    // the name proposed.
    QString filter;
    int filterIndex = 1;
    // A message shown without waiting for anybody: the box stays open beside the program, which
    // goes on at once; the reply is OK.
    bool modeless = false;
    // What raised the box (a device window's caption), named in its title after the caption, so
    // that a box over another window says whose it is; empty for the program itself.
    QString source;
};

struct PromptReply
{
    int button = PromptCancel;
    QString value;            // the text typed into an input, the file chosen in a file dialog
    int filterIndex = 0;      // the file type chosen in a file dialog (1-based)
};

// Whoever answers prompts: the widget boxes in the program, a script in tests.
class PromptResponder
{
public:
    virtual ~PromptResponder() = default;
    virtual PromptReply respond(const PromptRequest &request) = 0;
};

// Every message box, input box and password box of the program goes through here.
class Prompt
{
public:
    static PromptReply ask(const PromptRequest &request);

    // Returns the button pressed.
    static int message(const QString &caption, const QString &text, PromptIcon icon,
                       int buttons = PromptOK, int defaultButton = 0);
    static void error(const QString &text);                        // caption "Error"
    static void warning(const QString &text);                      // caption "Warning"
    static void info(const QString &caption, const QString &text);
    // A message with an OK button that does not wait for the click (nobody may be there).
    static void show(const QString &caption, const QString &text, PromptIcon icon);
    static bool confirm(const QString &text, int defaultButton = PromptYes);  // "Confirm", Yes/No

    // Input and password boxes: true on OK, value holds the text typed.
    static bool input(const QString &caption, const QString &label, QString &value,
                      int maxLength = 0, const QString &hint = QString());
    static bool password(const QString &caption, const QString &label, QString &value,
                         int maxLength = 0, const QString &hint = QString());

    // A save dialog: true when a file was chosen (OK), fileName holding it as given (no extension
    // added) and filterIndex the type chosen (1-based). The dialog asks before it lets a typed
    // name of an existing file be chosen.
    static bool saveFile(const QString &caption, const QString &filter, QString &fileName,
                         int &filterIndex);
    // An open dialog, alike: it lets only an existing file be chosen.
    static bool openFile(const QString &caption, const QString &filter, QString &fileName,
                         int &filterIndex);

    // While one lives, every box asked for (or posted, when it is shown later) names Source
    // unless it names one of its own. Scopes nest; the innermost holds.
    class TSourceScope
    {
    public:
        explicit TSourceScope(const QString &Source);
        ~TSourceScope();
        TSourceScope(const TSourceScope &) = delete;
        TSourceScope &operator=(const TSourceScope &) = delete;

    private:
        QString FOuter;
    };
    // The title of a box: the caption, and " - " and the source when there is one.
    static QString title(const PromptRequest &request);

    // Runs fn once the current event handler has returned (a queued call in the GUI thread), so a
    // box raised while a response is handled never runs a nested event loop inside the poller.
    static void post(QObject *context, std::function<void()> fn);
    static void postMessage(const QString &caption, const QString &text, PromptIcon icon);

    // Not owned; nullptr leaves prompts unanswered (Cancel) with a warning on the console.
    static void setResponder(PromptResponder *responder);
    static PromptResponder *responder();

    // A run that nobody may be watching (the program started with a command-line parameter): a
    // message that offers only OK is shown without waiting for the click, and every message
    // shown so is handed to keep, so that it can be read later. Questions, inputs and file
    // dialogs still wait for their answer: only the user's own commands raise them. An empty
    // keep ends it.
    static void setUnattended(std::function<void(const PromptRequest &)> keep);
    static bool unattended();

    // Runs before any box is shown, waiting or not, so that a window kept on top (the splash)
    // can make way. Empty: nothing runs.
    static void setBeforeBox(std::function<void()> hook);
};
