#pragma once

#include <QDialog>
#include <QList>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class TUpDown;

// The program-wide options the Options dialog edits. They live in the main window, the
// connections' globals, the logging options and the Connection Settings dialog; the main window
// copies them in before showing the dialog and takes them back after OK.
struct TProgramOptions
{
    bool OnlyIdlePort = false;
    bool PasswordAlways = true;
    bool AutoTime = true;
    int MaxMDIChildCount = 12;          // 1..20
    bool MultiwindowRefresh = true;
    bool DeviceAllSaved = false;
    bool MonSumEnabled = false;
    bool InsertEmptyRow = true;
    bool AppendEOFLine = true;
    bool OnlyLogTHD = false;
    bool NoWindowRefresh = false;

    bool operator==(const TProgramOptions &) const = default;
};

// The "Options" dialog. Set Values, LoggingActive and TemplatesMissing, show it modally; after
// OK (Accepted) Values holds the edited options, after Cancel it is unchanged.
class TFormOptions : public QDialog
{
    Q_OBJECT
public:
    explicit TFormOptions(QWidget *parent = nullptr);

    TProgramOptions Values;
    bool LoggingActive = false;      // greys the logging options
    bool TemplatesMissing = false;   // hides the logging options

    static constexpr int MinWindowCount = 1;
    static constexpr int MaxWindowCount = 20;

    QLineEdit *EditMaxMDIChildCount;
    TUpDown *UpDownMaxMDIChildCount;
    QFrame *BevelLogging;
    QLabel *LabelNotePellix;
    QPushButton *ButtonOk;
    QPushButton *ButtonCancel;

    void FormShow();
    void ButtonOkClick();

protected:
    void showEvent(QShowEvent *Event) override;

private:
    void BuildControls();
    QWidget *BuildWindowCount();
    bool ReadWindowCount(int &Count);

    QList<QWidget *> FRowWidgets;   // one per row of the option table
};
