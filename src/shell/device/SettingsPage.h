#pragma once

#include "shell/device/PageFrame.h"

#include <QString>

#include <functional>
#include <type_traits>

class QDialog;

// The base of every settings page, of every series and of the time-of-use pages: the device's
// settings image into the page's controls (LoadSettings) and back (StoreSettings), and the
// "Update Device" command that writes the page to the meter.
//
// StoreSettings reads what the widgets hold at that moment (an edit's text as typed), so that
// nothing depends on an edit having lost the focus: a window that is not active gets no focus
// change. The view calls LoadSettings when a block the page shows arrives and after a settings
// file was imported, and StoreSettings before an interactive export; a page calls LoadSettings
// at the end of its construction.
class TSettingsPage : public TPageFrame
{
    Q_OBJECT
public:
    explicit TSettingsPage(TFormDeviceUI *AView);

    virtual void LoadSettings() = 0;
    virtual void StoreSettings() = 0;
    // StoreSettings before an export: false when the page refused what its controls hold (and
    // said why), so that no file is written with the values the image held before.
    virtual bool StoreSettingsForExport();

    // The settings page that Page is; nullptr for another page or none.
    static TSettingsPage *Of(QWidget *Page);

    // "Are you sure you want to send these parameters to the device?"
    static QString UpdateQuestion();
    // What "Update Device" says instead of naming an empty field of a page that shows nothing
    // read from the meter (nor from a settings file) yet.
    static QString NotReadText();

    // "Update Device": the device's password gate, the question in a "Confirm" box (Yes/No),
    // then, when given, the page's own further consent (Agreed; false ends the command),
    // StoreSettings, then Writer, which queues the writes and their read-backs (and may ask
    // questions of its own); a writer that answers false refused the page and said why. A
    // refused gate or No stores and sends nothing. An error the writer raises (a text that is
    // no number) is shown in an "Error" box naming the field by its caption on the page, or,
    // on a page whose field edits are all empty, as NotReadText in a "Prompt" box. A
    // refused page leaves the settings image as it was before the click (the controls keep what
    // was typed, to be put right). Returns whether the writer took the page.
    template <class TWriter>
    bool UpdateDevice(TWriter Writer, const QString &Question = UpdateQuestion(),
                      const std::function<bool()> &Agreed = {})
    {
        return RunUpdate(
            [Writer]() mutable {
                if constexpr (std::is_void_v<std::invoke_result_t<TWriter &>>) {
                    Writer();
                    return true;
                } else {
                    return bool(Writer());
                }
            },
            Question, Agreed);
    }

    // How the page shows a dialog of its own modally: through the main window's ExecDialog
    // (which tests script), or by the dialog's own loop when there is no main window.
    std::function<int(QDialog &Dialog)> ExecDialog;

private:
    bool RunUpdate(const std::function<bool()> &Writer, const QString &Question,
                   const std::function<bool()> &Agreed);
};
