/*
 * Turns a prompt request into a Qt dialog and the user's answer back into a reply. respond() picks
 * the box by the request's kind: a message box, a file dialog, the installed password box or a
 * plain line input. Except for the modeless message and whatever an installed password box does,
 * each box blocks in exec() until it is closed. A reply starts out default-built and is filled in
 * only when the user accepts or a known button is pressed.
 */
#include "platform/WidgetPrompt.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QVBoxLayout>

namespace {

QMessageBox::Icon boxIcon(PromptIcon icon)
{
    switch (icon) {
    case PromptIcon::Information: return QMessageBox::Information;
    case PromptIcon::Warning: return QMessageBox::Warning;
    case PromptIcon::Error: return QMessageBox::Critical;
    case PromptIcon::Question: return QMessageBox::Question;
    case PromptIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

struct ButtonMap
{
    int flag;
    QMessageBox::StandardButton button;
};

// Read in both directions: from the request's flags to the buttons shown, and from the button
// pressed back to the reply's flag. A new prompt button needs a row here to be shown and reported.
const ButtonMap kButtons[] = {
    {PromptYes, QMessageBox::Yes},
    {PromptNo, QMessageBox::No},
    {PromptOK, QMessageBox::Ok},
    {PromptCancel, QMessageBox::Cancel},
};

// Shown and left open; it deletes itself when closed.
PromptReply modelessBox(const PromptRequest &r)
{
    auto *box = new QMessageBox(boxIcon(r.icon), Prompt::title(r), r.text, QMessageBox::Ok,
                                QApplication::activeWindow());
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->show();
    // The answer is given at once, while the box is still open, so it says nothing about what the
    // user did.
    return PromptReply{PromptOK, QString(), 0};
}

PromptReply messageBox(const PromptRequest &r)
{
    QMessageBox box(boxIcon(r.icon), Prompt::title(r), r.text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    for (const ButtonMap &b : kButtons)
        if (r.buttons & b.flag)
            box.addButton(b.button);
    // A second pass, because a standard button can be made the default only once it has been added
    // to the box.
    for (const ButtonMap &b : kButtons)
        if (r.defaultButton == b.flag)
            box.setDefaultButton(b.button);
    const int pressed = box.exec();
    PromptReply reply;
    for (const ButtonMap &b : kButtons)
        if (pressed == b.button)
            reply.button = b.flag;
    return reply;
}

PromptReply textBox(const PromptRequest &r)
{
    QDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(Prompt::title(r));
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(r.text, &dialog));
    auto *edit = new QLineEdit(r.value, &dialog);
    // Zero or less means no limit from the request; the edit keeps its own.
    if (r.maxLength > 0)
        edit->setMaxLength(r.maxLength);
    if (r.kind == PromptRequest::Kind::Password)
        edit->setEchoMode(QLineEdit::Password);
    edit->setToolTip(r.hint);
    layout->addWidget(edit);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    // Stays as built when the dialog is cancelled, so text typed before a cancel is not handed
    // back.
    PromptReply reply;
    if (dialog.exec() == QDialog::Accepted) {
        reply.button = PromptOK;
        reply.value = edit->text();
    }
    return reply;
}

// "Text file (*.txt)|*.txt|..." gives one name filter per type: its description with the
// type's own patterns in brackets ("Device Settings file (*.txt *.pmt)" for "*.txt; *.pmt"), the
// form the file dialog reads its patterns from.
QStringList nameFilters(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    // Takes the parts in pairs, description then patterns. A last part without a partner, such as
    // the empty one after a closing "|", is left out.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts.at(i);
        // Cuts at the last bracket only, so "Log (old) (*.log)" becomes "Log (old)". A description
        // that begins with its only bracket is kept whole, as cutting it would leave nothing.
        if (const qsizetype open = description.lastIndexOf(QLatin1Char('(')); open > 0)
            description = description.left(open).trimmed();
        QStringList patterns = parts.at(i + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString &pattern : patterns)
            pattern = pattern.trimmed();
        out << description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return out;
}

// The file is taken as typed: the caller decides what its extension means. A save dialog asks
// before a typed name of an existing file is chosen; an open dialog takes only existing files.
PromptReply fileDialog(const PromptRequest &r)
{
    QFileDialog dialog(QApplication::activeWindow(), r.caption);
    const bool save = r.kind == PromptRequest::Kind::SaveFile;
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    const QStringList filters = nameFilters(r.filter);
    dialog.setNameFilters(filters);
    // The request counts filters from 1. Zero or a number past the end leaves the dialog's own
    // first choice.
    if (r.filterIndex >= 1 && r.filterIndex <= filters.size())
        dialog.selectNameFilter(filters.at(r.filterIndex - 1));
    if (!r.value.isEmpty())
        dialog.selectFile(r.value);
    PromptReply reply;
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        reply.button = PromptOK;
        reply.value = dialog.selectedFiles().first();
        // Back to counting from 1: the first filter gives 1, and a name that is not in the list
        // gives 0, as indexOf() returns -1 then.
        reply.filterIndex = int(filters.indexOf(dialog.selectedNameFilter())) + 1;
    }
    return reply;
}

}  // namespace

PromptReply WidgetPrompt::respond(const PromptRequest &request)
{
    if (request.kind == PromptRequest::Kind::Message)
        return request.modeless ? modelessBox(request) : messageBox(request);
    if (request.kind == PromptRequest::Kind::SaveFile || request.kind == PromptRequest::Kind::OpenFile)
        return fileDialog(request);
    if (request.kind == PromptRequest::Kind::Password && m_passwordBox)
        return m_passwordBox(request);
    // Takes every kind not handled above, including a password when no box is installed; textBox()
    // masks the input in that case.
    return textBox(request);
}
