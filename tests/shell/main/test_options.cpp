/*
 * Drives the options dialog through its real widgets, found by object name, and checks what ends
 * up in the option values it hands back. One table ties each check box to its caption and to the
 * option it edits, so the tests loop over that table instead of treating boxes one by one. A test
 * opens a dialog on given values, toggles boxes or types a window count, presses OK or Cancel,
 * then compares the dialog's values with the expected set. The flags for running logging and
 * missing templates are covered by comparing the boxes of the logging group with the rest.
 */
#include "ScriptedPrompt.h"

#include "shell/main/frmOptions.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

// One check box of the dialog. The pointer to member lets a single loop read, flip or compare the
// matching option in whichever TProgramOptions it is applied to.
struct TCheckCase
{
    const char *Name;
    const char *Caption;
    bool TProgramOptions::*Option;
    // True for the boxes that are greyed while logging runs and hidden when templates are missing.
    bool Logging;
};

// Top to bottom as the dialog shows them.
const TCheckCase Checks[] = {
    {"CheckBoxOnlyIdlePort", "Show only idle port in the drop-down list of the Com Port",
     &TProgramOptions::OnlyIdlePort, false},
    {"CheckBoxPasswordAlways", "Need to enter your password each time",
     &TProgramOptions::PasswordAlways, false},
    {"CheckBoxAutoTime", "Auto-correct device clock at 3:30 AM every day",
     &TProgramOptions::AutoTime, false},
    {"CheckBoxMultiwindowRefresh", "Multiple windows to refresh the data at the same time",
     &TProgramOptions::MultiwindowRefresh, false},
    {"CheckBoxDeviceAllSaved", "Remember all the windows before exiting progarm",
     &TProgramOptions::DeviceAllSaved, false},
    {"CheckBoxMonSumEnabled", "Enable Pellix funtion", &TProgramOptions::MonSumEnabled, true},
    {"CheckBoxInsertEmptyRow", "Insert an empty data row when there is no response from the device",
     &TProgramOptions::InsertEmptyRow, true},
    {"CheckBoxAppendEOFLine", "Append an \"EOF\" line at the end of the data log file",
     &TProgramOptions::AppendEOFLine, true},
    {"CheckBoxOnlyLogTHD", "Only log the total parameters of \"Harmonics (THD)\"",
     &TProgramOptions::OnlyLogTHD, true},
    {"CheckBoxNoWindowRefresh", "No windows to refresh the data when data logging in progress",
     &TProgramOptions::NoWindowRefresh, true},
};

// Every option the other way round from its default, and a window count of 7.
TProgramOptions Inverted()
{
    // Starts from the defaults and negates each option, so no default is spelled out here and a
    // changed one needs no edit.
    TProgramOptions Values;
    for (const TCheckCase &C : Checks)
        Values.*C.Option = !(Values.*C.Option);
    Values.MaxMDIChildCount = 7;
    return Values;
}

class Options : public ::testing::Test
{
protected:
    // The values and both flags are set before show(), so the dialog is filled from them as it
    // appears. Each call replaces the previous dialog and destroys it, so a control pointer
    // fetched earlier must not be used afterwards.
    TFormOptions &Open(const TProgramOptions &Values, bool Logging = false, bool NoTemplates = false)
    {
        Dialog = std::make_unique<TFormOptions>();
        Dialog->Values = Values;
        Dialog->LoggingActive = Logging;
        Dialog->TemplatesMissing = NoTemplates;
        Dialog->show();
        return *Dialog;
    }
    // Both the object name and the widget type must match. A miss is recorded with the name looked
    // for, and null is returned.
    template <class T> T *Control(const char *Name)
    {
        T *Found = Dialog->findChild<T *>(QString::fromLatin1(Name));
        EXPECT_NE(Found, nullptr) << Name;
        return Found;
    }
    QCheckBox *Box(const TCheckCase &C) { return Control<QCheckBox>(C.Name); }
    void SetCount(const QString &Text) { Control<QLineEdit>("EditMaxMDIChildCount")->setText(Text); }
    void ToggleAll()
    {
        for (const TCheckCase &C : Checks)
            Box(C)->toggle();
    }
    void ClickOk() { Control<QPushButton>("ButtonOk")->click(); }

    std::unique_ptr<TFormOptions> Dialog;
};

TEST_F(Options, Texts)
{
    Open(TProgramOptions());
    EXPECT_EQ(Dialog->windowTitle(), QStringLiteral("Options"));
    for (const TCheckCase &C : Checks) {
        SCOPED_TRACE(C.Name);
        EXPECT_EQ(Box(C)->text(), QString::fromUtf8(C.Caption));
    }
    const struct
    {
        const char *Name;
        const char *Text;
    } Labels[] = {
        {"LabelNotePassword",
         "Note: It needs to input device password when data or parameters related to meter\n"
         " are changed, such as Update Device, Modify Energy and Clear Demand and so on."},
        {"LabelNoteWindowCount",
         "Note: The maximum number of visible child window, but displays the window more,\n"
         " the software occupied the more system resources. The default value is 12."},
        {"LabelNotePellix",
         "Note:  In the Data Log Settings, you must ensure that each Logging Options and\n"
         " Log file folder location in the device list are the same."},
        {"LabelMaxMDIChildCount", "Number of visualization windows: "},
    };
    for (const auto &L : Labels) {
        SCOPED_TRACE(L.Name);
        EXPECT_EQ(Control<QLabel>(L.Name)->text(), QString::fromUtf8(L.Text));
    }
    EXPECT_EQ(Control<QLineEdit>("EditMaxMDIChildCount")->toolTip(), QStringLiteral("Range: 1~20"));
    EXPECT_EQ(Control<QPushButton>("ButtonOk")->text(), QStringLiteral("OK"));
    EXPECT_TRUE(Control<QPushButton>("ButtonOk")->isDefault());
    EXPECT_EQ(Control<QPushButton>("ButtonCancel")->text(), QStringLiteral("Cancel"));
}

TEST_F(Options, ShowsAndStoresEveryOption)
{
    // Starting once from the defaults and once from their opposites makes each box show, and
    // store, both on and off.
    for (const TProgramOptions &Start : {TProgramOptions(), Inverted()}) {
        Open(Start);
        for (const TCheckCase &C : Checks) {
            SCOPED_TRACE(C.Name);
            EXPECT_EQ(Box(C)->isChecked(), Start.*C.Option);
            EXPECT_TRUE(Box(C)->isEnabled());
        }
        EXPECT_EQ(Control<QLineEdit>("EditMaxMDIChildCount")->text(),
                  QString::number(Start.MaxMDIChildCount));

        ToggleAll();
        SetCount(QStringLiteral("9"));
        ClickOk();
        EXPECT_EQ(Dialog->result(), QDialog::Accepted);
        // Toggling all boxes turns either starting set into the other. The count is then set
        // apart, since it comes from the typed 9 and not from the 12 or 7 of those sets.
        TProgramOptions Expected = Start == TProgramOptions() ? Inverted() : TProgramOptions();
        Expected.MaxMDIChildCount = 9;
        EXPECT_EQ(Dialog->Values, Expected);
    }
}

TEST_F(Options, WindowCountKeptInRange)
{
    const struct
    {
        const char *Typed;
        int Stored;
    } Cases[] = {{"0", 1}, {"25", 20}, {"-3", 1}, {"1", 1}, {"20", 20}, {" 5", 5}, {"$0A", 10}};
    // A whole number outside 1 to 20 is accepted and moved to the nearer limit: 25 is stored as
    // 20, -3 as 1. A leading space is allowed, and "$" introduces hexadecimal, so "$0A" gives 10.
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.Typed);
        Open(TProgramOptions());
        SetCount(QString::fromLatin1(C.Typed));
        ClickOk();
        EXPECT_EQ(Dialog->result(), QDialog::Accepted);
        EXPECT_EQ(Dialog->Values.MaxMDIChildCount, C.Stored);
    }
}

TEST_F(Options, InvalidWindowCountStoresNothingAndNamesTheField)
{
    // Texts that are no integer are refused, not clamped. The last one is all digits but exceeds a
    // 32-bit int, so unlike 25 it does not become 20.
    for (const char *Typed : {"abc", "", "12.5", "3 windows", "99999999999"}) {
        SCOPED_TRACE(Typed);
        const TProgramOptions Start = Inverted();
        Open(Start);
        // With the boxes changed too, a dialog that stored them before checking the count would
        // fail the comparison with Start below.
        ToggleAll();
        SetCount(QString::fromLatin1(Typed));
        // The script must exist before OK is clicked, because the error prompt is raised and
        // answered inside that click.
        ScriptedPrompt Prompts;
        Prompts.reply(PromptOK);
        ClickOk();
        ASSERT_EQ(Prompts.asked().size(), 1);
        EXPECT_EQ(Prompts.asked().at(0).caption, QStringLiteral("Error"));
        EXPECT_EQ(Prompts.asked().at(0).icon, PromptIcon::Error);
        EXPECT_EQ(Prompts.asked().at(0).text,
                  QStringLiteral("Number of visualization windows: '%1' is not a valid integer "
                                 "value")
                      .arg(QString::fromLatin1(Typed)));
        EXPECT_EQ(Dialog->Values, Start);
        EXPECT_TRUE(Dialog->isVisible());   // open for a correction
        EXPECT_NE(Dialog->result(), QDialog::Accepted);

        SetCount(QStringLiteral("4"));      // corrected: now everything is stored
        ClickOk();
        // The start was the inverted set and its toggles survived the refusal, so the boxes now
        // give the defaults, with 4 as the count.
        TProgramOptions Expected;
        Expected.MaxMDIChildCount = 4;
        EXPECT_EQ(Dialog->Values, Expected);
    }
}

TEST_F(Options, CancelStoresNothing)
{
    const TProgramOptions Start = Inverted();
    Open(Start);
    ToggleAll();
    SetCount(QStringLiteral("3"));
    Control<QPushButton>("ButtonCancel")->click();
    EXPECT_EQ(Dialog->result(), QDialog::Rejected);
    EXPECT_FALSE(Dialog->isVisible());
    EXPECT_EQ(Dialog->Values, Start);
}

TEST_F(Options, LoggingOptionsGreyedWhileLoggingButShown)
{
    const TProgramOptions Start = Inverted();
    Open(Start, true);
    for (const TCheckCase &C : Checks) {
        SCOPED_TRACE(C.Name);
        EXPECT_EQ(Box(C)->isEnabled(), !C.Logging);
        EXPECT_TRUE(Box(C)->isVisible());
        EXPECT_EQ(Box(C)->isChecked(), Start.*C.Option);
    }
    // Nothing was toggled, and the start differs from the defaults in each option, so a greyed box
    // that was skipped or reset on OK would show up here.
    ClickOk();
    EXPECT_EQ(Dialog->Values, Start);   // greyed options come back as they went in
}

TEST_F(Options, LoggingGroupHiddenWithoutTemplates)
{
    Open(TProgramOptions());
    // Measured now because the next Open destroys this dialog; it is the height with the logging
    // group in place.
    const int FullHeight = Dialog->sizeHint().height();
    EXPECT_TRUE(Control<QFrame>("BevelLogging")->isVisible());

    Open(Inverted(), false, true);
    for (const TCheckCase &C : Checks) {
        SCOPED_TRACE(C.Name);
        EXPECT_EQ(Box(C)->isVisible(), !C.Logging);
    }
    EXPECT_FALSE(Control<QFrame>("BevelLogging")->isVisible());
    EXPECT_FALSE(Control<QLabel>("LabelNotePellix")->isVisible());
    EXPECT_TRUE(Control<QLabel>("LabelNoteWindowCount")->isVisible());
    // The hidden group must give up its space in the layout, not leave a gap.
    EXPECT_LT(Dialog->sizeHint().height(), FullHeight);
    ClickOk();
    EXPECT_EQ(Dialog->Values, Inverted());   // hidden options are kept as they were
}

}  // namespace
