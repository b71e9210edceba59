/*
 * Builds the options dialog from a single table and moves values between its controls and Values.
 * BuildControls makes one widget per row of OptionRows and records it in FRowWidgets; FormShow and
 * ButtonOkClick later walk both lists by the same index, reaching each option through the row's
 * member pointer. Values and the two flags are read when the dialog is shown, so changes made to
 * them while it is open don't reach the controls. The window count has no member pointer and
 * travels separately through its edit and ReadWindowCount.
 */
#include "shell/main/frmOptions.h"

#include "platform/Prompt.h"
#include "platform/TextConvert.h"
#include "platform/UpDown.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

enum class TRowKind { Check, WindowCount, Note, Bevel };

// The dialog top to bottom. The logging group is greyed while logging runs (its check boxes)
// and hidden when the templates are missing, since then nothing can be logged.
struct TOptionRow
{
    // Decides which widget is built, and also vouches for the cast to QCheckBox in FormShow and
    // ButtonOkClick: a Check row must be built as a QCheckBox.
    TRowKind Kind;
    // Becomes the widget's object name; LabelNotePellix is found again by it.
    const char *Name;
    const char *Text;
    // Set for Check rows and null for the other kinds, so Kind has to be tested before this is
    // dereferenced.
    bool TProgramOptions::*Option;
    // Puts the row in the logging group. Hiding applies to the whole group, greying to its check
    // boxes alone.
    bool Logging;
};

// Serves as the label and as the start of the error message, hence the trailing space: typing abc
// gives "Number of visualization windows: 'abc' is not a valid integer value".
const char WindowCountCaption[] = "Number of visualization windows: ";

// Table order is screen order. A new check box needs only a row here and a field in
// TProgramOptions; building, loading and storing follow from the table.
const TOptionRow OptionRows[] = {
    {TRowKind::Check, "CheckBoxOnlyIdlePort",
     "Show only idle port in the drop-down list of the Com Port", &TProgramOptions::OnlyIdlePort,
     false},
    {TRowKind::Check, "CheckBoxPasswordAlways", "Need to enter your password each time",
     &TProgramOptions::PasswordAlways, false},
    {TRowKind::Note, "LabelNotePassword",
     "Note: It needs to input device password when data or parameters related to meter\n"
     " are changed, such as Update Device, Modify Energy and Clear Demand and so on.",
     nullptr, false},
    {TRowKind::Check, "CheckBoxAutoTime", "Auto-correct device clock at 3:30 AM every day",
     &TProgramOptions::AutoTime, false},
    {TRowKind::WindowCount, "PanelMaxMDIChildCount", WindowCountCaption, nullptr, false},
    {TRowKind::Note, "LabelNoteWindowCount",
     "Note: The maximum number of visible child window, but displays the window more,\n"
     " the software occupied the more system resources. The default value is 12.",
     nullptr, false},
    {TRowKind::Check, "CheckBoxMultiwindowRefresh",
     "Multiple windows to refresh the data at the same time", &TProgramOptions::MultiwindowRefresh,
     false},
    {TRowKind::Check, "CheckBoxDeviceAllSaved", "Remember all the windows before exiting progarm",
     &TProgramOptions::DeviceAllSaved, false},
    {TRowKind::Bevel, "BevelLogging", "", nullptr, true},
    {TRowKind::Check, "CheckBoxMonSumEnabled", "Enable Pellix funtion",
     &TProgramOptions::MonSumEnabled, true},
    {TRowKind::Note, "LabelNotePellix",
     "Note:  In the Data Log Settings, you must ensure that each Logging Options and\n"
     " Log file folder location in the device list are the same.",
     nullptr, true},
    {TRowKind::Check, "CheckBoxInsertEmptyRow",
     "Insert an empty data row when there is no response from the device",
     &TProgramOptions::InsertEmptyRow, true},
    {TRowKind::Check, "CheckBoxAppendEOFLine",
     "Append an \"EOF\" line at the end of the data log file", &TProgramOptions::AppendEOFLine,
     true},
    {TRowKind::Check, "CheckBoxOnlyLogTHD",
     "Only log the total parameters of \"Harmonics (THD)\"", &TProgramOptions::OnlyLogTHD, true},
    {TRowKind::Check, "CheckBoxNoWindowRefresh",
     "No windows to refresh the data when data logging in progress",
     &TProgramOptions::NoWindowRefresh, true},
};

// Plain text, not derived from MinWindowCount and MaxWindowCount: a change to those has to be
// repeated here.
const QString WindowCountHint = QStringLiteral("Range: 1~20");

}  // namespace

TFormOptions::TFormOptions(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormOptions"));
    setWindowTitle(QStringLiteral("Options"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    BuildControls();
}

void TFormOptions::BuildControls()
{
    auto *Layout = new QVBoxLayout(this);
    for (const TOptionRow &Row : OptionRows) {
        const QString Text = QString::fromUtf8(Row.Text);
        // Each kind has to set this in the switch, because the lines after it use the pointer
        // without a test.
        QWidget *Widget = nullptr;
        switch (Row.Kind) {
        case TRowKind::Check:
            Widget = new QCheckBox(Text, this);
            break;
        case TRowKind::WindowCount:
            Widget = BuildWindowCount();
            break;
        case TRowKind::Note:
            Widget = new QLabel(Text, this);
            break;
        case TRowKind::Bevel: {
            auto *Line = new QFrame(this);
            Line->setFrameShape(QFrame::HLine);
            Line->setFrameShadow(QFrame::Sunken);
            // Holds one line only: with a second Bevel row, the later one would replace the first
            // here.
            BevelLogging = Line;
            Widget = Line;
            break;
        }
        }
        Widget->setObjectName(QString::fromLatin1(Row.Name));
        Layout->addWidget(Widget);
        // Runs for every row, whatever its kind. Skipping one would shift the later indexes, and
        // options would be loaded into the wrong boxes.
        FRowWidgets.append(Widget);
    }
    // Has to come after the loop, which creates the label and gives it this name. Renaming the
    // table row without this line would leave the pointer null.
    LabelNotePellix = findChild<QLabel *>(QStringLiteral("LabelNotePellix"));

    ButtonOk = new QPushButton(QStringLiteral("OK"), this);
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    // Enter pressed in the count field then acts as OK.
    ButtonOk->setDefault(true);
    ButtonCancel = new QPushButton(QStringLiteral("Cancel"), this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    auto *Buttons = new QHBoxLayout;
    Buttons->addStretch();
    Buttons->addWidget(ButtonOk);
    Buttons->addWidget(ButtonCancel);
    Layout->addLayout(Buttons);
    // Hidden rows give their room back: the dialog shrinks without the logging group.
    Layout->setSizeConstraint(QLayout::SetFixedSize);

    // OK doesn't go straight to accept, so a bad count can keep the dialog open. Cancel can go
    // straight to reject because edits stay in the controls until OK.
    connect(ButtonOk, &QPushButton::clicked, this, &TFormOptions::ButtonOkClick);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

QWidget *TFormOptions::BuildWindowCount()
{
    // One panel holds the label, edit and up-down, so the row still counts as a single widget in
    // FRowWidgets.
    auto *Panel = new QWidget(this);
    auto *Label = new QLabel(QString::fromUtf8(WindowCountCaption), Panel);
    Label->setObjectName(QStringLiteral("LabelMaxMDIChildCount"));
    EditMaxMDIChildCount = new QLineEdit(Panel);
    EditMaxMDIChildCount->setObjectName(QStringLiteral("EditMaxMDIChildCount"));
    EditMaxMDIChildCount->setToolTip(WindowCountHint);
    EditMaxMDIChildCount->setMaximumWidth(50);
    UpDownMaxMDIChildCount = new TUpDown(Panel);
    UpDownMaxMDIChildCount->setObjectName(QStringLiteral("UpDownMaxMDIChildCount"));
    UpDownMaxMDIChildCount->setToolTip(WindowCountHint);
    // The same two constants bound the typed number in ButtonOkClick, which keeps arrows and
    // typing to one range.
    UpDownMaxMDIChildCount->setRange(MinWindowCount, MaxWindowCount);
    UpDownMaxMDIChildCount->setAssociate(EditMaxMDIChildCount);
    auto *Row = new QHBoxLayout(Panel);
    Row->setContentsMargins(0, 0, 0, 0);
    Row->setSpacing(0);
    Row->addWidget(Label);
    Row->addWidget(EditMaxMDIChildCount);
    Row->addWidget(UpDownMaxMDIChildCount);
    Row->addStretch();
    return Panel;
}

void TFormOptions::showEvent(QShowEvent *Event)
{
    QDialog::showEvent(Event);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. Loading again then would throw away choices the user has not confirmed yet.
    if (!Event->spontaneous())
        FormShow();
}

void TFormOptions::FormShow()
{
    for (qsizetype i = 0; i < FRowWidgets.size(); ++i) {
        const TOptionRow &Row = OptionRows[i];
        QWidget *Widget = FRowWidgets.at(i);
        // Set both ways on each show, so a dialog object used again brings the group back once the
        // templates are present.
        if (Row.Logging)
            Widget->setVisible(!TemplatesMissing);
        if (Row.Kind != TRowKind::Check)
            continue;
        auto *Box = static_cast<QCheckBox *>(Widget);
        Box->setChecked(Values.*Row.Option);
        // A logging box is disabled only while logging runs: Logging true with LoggingActive true
        // gives false, and the other combinations give true. The box still shows its stored value.
        Box->setEnabled(!(Row.Logging && LoggingActive));
    }
    // Shown as stored, without bounding; the range is applied on OK.
    EditMaxMDIChildCount->setText(QString::number(Values.MaxMDIChildCount));
}

// All or nothing: a window count that is not a whole number stores no option and keeps the
// dialog open on the field, so the user can correct it without losing the other choices.
void TFormOptions::ButtonOkClick()
{
    int Count = 0;
    if (!ReadWindowCount(Count))
        return;
    // Edits are gathered in a copy that starts from Values, so a field without a row in the table
    // would keep its value.
    TProgramOptions Edited = Values;
    // Hidden and greyed boxes are read as well. They still hold what FormShow loaded, so their
    // options come back unchanged.
    for (qsizetype i = 0; i < FRowWidgets.size(); ++i)
        if (OptionRows[i].Kind == TRowKind::Check)
            Edited.*OptionRows[i].Option = static_cast<QCheckBox *>(FRowWidgets.at(i))->isChecked();
    // A whole number outside the range is moved to the nearest limit without a message: 0 becomes
    // 1, 35 becomes 20, and 12 stays 12.
    Edited.MaxMDIChildCount = qBound(MinWindowCount, Count, MaxWindowCount);
    Values = Edited;
    accept();
}

// Returns true with the number in Count, or reports the text and returns false; the caller uses
// Count only after true.
bool TFormOptions::ReadWindowCount(int &Count)
{
    const QString Text = EditMaxMDIChildCount->text();
    if (TextConvert::TryStrToInt(Text, Count))
        return true;
    // Both texts go into one arg call, which replaces the markers in a single pass. With chained
    // calls, a marker inside the first text would be replaced by the second.
    Prompt::message(QStringLiteral("Error"),
                    QStringLiteral("%1'%2' is not a valid integer value")
                        .arg(QString::fromUtf8(WindowCountCaption), Text),
                    PromptIcon::Error);
    // Focus and selection together let the next keystroke replace the rejected text.
    EditMaxMDIChildCount->setFocus();
    EditMaxMDIChildCount->selectAll();
    return false;
}
