#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QUrl;

// The "About" box: a picture, the web link, the owner line, the versions of the program and
// of its meter series, and OK. Created for each use and shown modally.
class TFormAbout : public QDialog
{
    Q_OBJECT
public:
    explicit TFormAbout(QWidget *parent = nullptr);

    QLabel *ImageLogo;
    QLabel *LabelWWW;
    QLabel *LabelOwner;
    QPlainTextEdit *MemoVersion;
    QPushButton *ButtonOK;

    // Opens the link label's text in the desktop's browser.
    void LabelWWWClick();

    // The program's version as its main window shows it: "3.5.0".
    static QString ProgramVersion();
    // One line per component: name, tabs, version; a line of dashes after the program's own.
    static QString VersionText();

    // How a web address is opened: QDesktopServices::openUrl unless replaced (tests).
    using TUrlOpener = std::function<bool(const QUrl &)>;
    static TUrlOpener UrlOpener;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;
};
