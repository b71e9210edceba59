/*
 * Shows the holiday rules in a fixed grid and moves them between the controls, the series'
 * settings image, holiday-code files and the generator. One list of bindings pairs control names
 * with field keys, and loading, storing and comparing all go through it. FLoaded keeps the rules
 * as of the last load or store; a refresh compares it with the controls to learn whether it may
 * overwrite them. Generate works from the controls and the page's years, then stores the rules and
 * closes the dialog.
 */
#include "tou/HolidayCodeDialog.h"

#include "platform/Prompt.h"
#include "shell/settingsfile/SettingsBindingList.h"
#include "shell/settingsfile/SettingsImageFields.h"
#include "tou/HolidayCode.h"
#include "tou/HolidayCodeFile.h"
#include "tou/HolidayGenerator.h"
#include "tou/TOUBlockMap.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using Hold = TFieldHold;

constexpr int RuleCount = TOUBlocks::HolidayCodes;
constexpr int RulesPerColumn = 17;   // three columns: rules 1-17, 18-34, 35-50
constexpr int CellsPerRule = 4;      // number, date, code, schedule
constexpr int ScheduleCount = TOUBlocks::Schedules;

// The two-line headings over a column's number, date, code and schedule cells.
const char *const Headings[CellsPerRule] = {"Holiday \nSched #", "Actual Date\n(MM/DD/YYYY)",
                                            "Holiday \nCode", "Sched\nSetting"};

struct TDialogButton
{
    const char *Name;
    const char *Caption;
    const char *Hint;
    void (THolidayCodeDialog::*Click)();   // nullptr: Close, which ends the run with Cancel
};

const TDialogButton Buttons[] = {
    {"ButtonSave", "Save", "Save the Settings to a file", &THolidayCodeDialog::ButtonSaveClick},
    {"ButtonLoad", "Load", "Load a Settings from a file", &THolidayCodeDialog::ButtonLoadClick},
    {"ButtonSetTOUHolidayCodeDefSettings", "Generate", "Click to get holidays",
     &THolidayCodeDialog::ButtonSetTOUHolidayCodeDefSettingsClick},
    {"ButtonClose", "Close", "Click to close the window", nullptr},
};

// The controls of the fifty rules and their fields, the same keys in the settings image and in
// a holiday-code file.
const TFieldBindingList &BuildBindings()
{
    // Static because Bindings keeps a reference to the list and hands out a span over its rows.
    static TFieldBindingList List;
    for (int N = 1; N <= RuleCount; ++N)
        List.Add(QStringLiteral("EditActualDate%1").arg(N), QStringLiteral("ActualDate%1").arg(N), Hold::Text);
    for (int N = 1; N <= RuleCount; ++N)
        List.Add(QStringLiteral("CBHolidayCode%1").arg(N), QStringLiteral("HolidayCode%1").arg(N),
                 Hold::ItemIndex);
    for (int N = 1; N <= RuleCount; ++N)
        List.Add(QStringLiteral("CBSched%1").arg(N), QStringLiteral("Sched%1").arg(N), Hold::ItemIndex);
    return List;
}

std::span<const TFieldBinding> Bindings()
{
    // Keeping the reference static makes BuildBindings run once; another run would append the same
    // bindings to the list again.
    static const TFieldBindingList &List = BuildBindings();
    return List.Rows();
}

QStringList Numbers(int First, int Last)
{
    QStringList Items;
    for (int I = First; I <= Last; ++I)
        Items << QString::number(I);
    return Items;
}

void AddRule(QWidget *Group, QGridLayout *Grid, int N)
{
    const int Row = 1 + (N - 1) % RulesPerColumn;
    // A column takes five grid columns, four cells and an empty one as a gap; row 0 is left for
    // the headings. Rule 20 lands in row 1 + 19 % 17 = 3 and starts at grid column 19 / 17 * 5 =
    // 5.
    const int Column = (N - 1) / RulesPerColumn * (CellsPerRule + 1);
    Grid->addWidget(new QLabel(QStringLiteral("%1.").arg(N), Group), Row, Column);
    auto *Date = new QLineEdit(Group);
    // The bindings find the control by this name, so it has to match the one in BuildBindings; the
    // same holds for the two lists below.
    Date->setObjectName(QStringLiteral("EditActualDate%1").arg(N));
    Grid->addWidget(Date, Row, Column + 1);
    auto *Code = new QComboBox(Group);
    Code->setObjectName(QStringLiteral("CBHolidayCode%1").arg(N));
    // Starting at 0 makes the item index equal to the code, so the index can be stored as it is.
    Code->addItems(Numbers(0, HolidayCodeCount - 1));
    Grid->addWidget(Code, Row, Column + 2);
    auto *Schedule = new QComboBox(Group);
    Schedule->setObjectName(QStringLiteral("CBSched%1").arg(N));
    // The items start at 1 but the index is what gets stored: schedule 3 is kept as 2.
    Schedule->addItems(Numbers(1, ScheduleCount));
    Grid->addWidget(Schedule, Row, Column + 3);
}

void ShowError(const QString &Text)
{
    Prompt::message(QStringLiteral("Error"), Text, PromptIcon::Error);
}

void Confirm(const QString &Text)
{
    Prompt::message(QStringLiteral("Confirm"), Text, PromptIcon::Warning);
}

// A name the default extension was appended to can name a file the save dialog never asked
// about.
bool MayReplace(const QString &FileName)
{
    const QString Question = QStringLiteral("%1 already exists.\nDo you want to replace it?")
                                 .arg(QFileInfo(FileName).fileName());
    // Only an explicit Yes returns true; any other answer leaves the existing file alone.
    return Prompt::message(QStringLiteral("Confirm"), Question, PromptIcon::Warning, PromptYes | PromptNo,
                           PromptNo)
        == PromptYes;
}

}  // namespace

THolidayCodeDialog::THolidayCodeDialog(QWidget *Page, THolidayCodeSeries Series)
    : QDialog(Page, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), FSeries(std::move(Series)),
      FLoaded(HolidayCodeRules())
{
    setObjectName(QStringLiteral("FormTOUHolidayCodeDefination"));
    setWindowTitle(QStringLiteral("TOU Holiday Code Defination"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    BuildForm();
    // Must follow BuildForm: it fills the controls and looks up the Generate button by name,
    // without a test for null.
    FormCreate();
}

void THolidayCodeDialog::BuildForm()
{
    auto *Stack = new QVBoxLayout(this);
    // The layout must not impose its own size limits, because the window gets a fixed size at the
    // end of this method.
    Stack->setSizeConstraint(QLayout::SetNoConstraint);
    auto *Group = new QGroupBox(QStringLiteral("TOU Holiday Code Defination"), this);
    Group->setObjectName(QStringLiteral("GroupBoxHolidayCodeDefination"));
    auto *Grid = new QGridLayout(Group);
    Grid->setVerticalSpacing(2);
    for (int Column = 0; Column < 3; ++Column)
        for (int Cell = 0; Cell < CellsPerRule; ++Cell)
            Grid->addWidget(new QLabel(QLatin1String(Headings[Cell]), Group), 0,
                            Column * (CellsPerRule + 1) + Cell);
    for (int N = 1; N <= RuleCount; ++N)
        AddRule(Group, Grid, N);
    // The rules of a full column end in row 17, so the explanations start in row 18. A column span
    // of -1 stretches them to the right edge of the grid.
    int Row = RulesPerColumn + 1;
    Grid->addWidget(new QLabel(QStringLiteral("Holiday code explain:"), Group), Row++, 0, 1, -1);
    for (const QString &Caption : HolidayCodeCaptions())
        Grid->addWidget(new QLabel(Caption, Group), Row++, 0, 1, -1);
    Stack->addWidget(Group);

    auto *Row2 = new QHBoxLayout;
    for (const TDialogButton &B : Buttons) {
        auto *Button = new QPushButton(QLatin1String(B.Caption), this);
        Button->setObjectName(QLatin1String(B.Name));
        Button->setToolTip(QLatin1String(B.Hint));
        // Push buttons in a QDialog are auto-default, so without this Enter in a date edit would
        // click one of them.
        Button->setAutoDefault(false);
        if (B.Click)
            connect(Button, &QPushButton::clicked, this, B.Click);
        else
            connect(Button, &QPushButton::clicked, this, &QDialog::reject);
        Row2->addWidget(Button);
    }
    Stack->addLayout(Row2);
    setFixedSize(839, 622);
}

// The Generate button follows the page's "Update Device" as the dialog opens, not later.
void THolidayCodeDialog::FormCreate()
{
    LoadSettings();
    const auto *Update = Page() ? Page()->findChild<QPushButton *>(QStringLiteral("ButtonSetTOUHolidaySetting"))
                                : nullptr;
    // Without a page, or without its update button, Generate stays disabled.
    findChild<QPushButton *>(QStringLiteral("ButtonSetTOUHolidayCodeDefSettings"))
        ->setEnabled(Update && Update->isEnabled());
}

// FLoaded is deliberately not updated here: rules shown from a file count as a change, so
// RefreshSettings does not replace them before they are stored.
void THolidayCodeDialog::ShowRules(const TSettingsImage &Rules)
{
    TSettingsImage Shown = Rules;
    LoadFieldBindings(this, Bindings(), TSettingsImageFields(Shown));
}

// Reads the controls into a new image each time and touches neither the series' image nor FLoaded,
// so it can be called at any moment to compare, save or generate.
TSettingsImage THolidayCodeDialog::Rules() const
{
    TSettingsImage Result = HolidayCodeRules();
    TSettingsImageFields Fields(Result);
    StoreFieldBindings(this, Bindings(), Fields);
    return Result;
}

void THolidayCodeDialog::LoadSettings()
{
    if (FSeries.Image)
        LoadFieldBindings(this, Bindings(), TSettingsImageFields(*FSeries.Image));
    // The snapshot is taken from the controls, not from the image. A stored code of 9 has no list
    // item and reads back as -1; compared with the image itself, it would look like an edit nobody
    // made.
    FLoaded = Rules();
}

void THolidayCodeDialog::StoreSettings()
{
    if (FSeries.Image) {
        TSettingsImageFields Fields(*FSeries.Image);
        StoreFieldBindings(this, Bindings(), Fields);
    }
    // What the controls hold is now the reference, so the next refresh may load the table again.
    // This happens even when the series gave no image.
    FLoaded = Rules();
}

bool THolidayCodeDialog::ChangedSinceLoad() const
{
    // Values are compared, not keystrokes: a date that was changed and then typed back counts as
    // unchanged.
    return !(Rules() == FLoaded);
}

void THolidayCodeDialog::RefreshSettings()
{
    if (!ChangedSinceLoad())
        LoadSettings();
}

void THolidayCodeDialog::ButtonLoadClick()
{
    QString FileName;
    int FilterIndex = 1;
    if (!Prompt::openFile(QStringLiteral("Open"), HolidayCodeFile::Filter(), FileName, FilterIndex))
        return;
    // The name is tried as given first: "holidays" opens that very file if it exists, and
    // "holidays.pmt" otherwise.
    if (!QFileInfo(FileName).isFile())
        FileName = HolidayCodeFile::WithDefaultExtension(FileName);
    // The file is read into an image of its own, and the controls are filled only after Read has
    // succeeded.
    TSettingsImage Loaded = HolidayCodeRules();
    QString Error;
    if (!HolidayCodeFile::Read(FileName, Loaded, Error)) {
        ShowError(Error);
        return;
    }
    ShowRules(Loaded);
}

void THolidayCodeDialog::ButtonSaveClick()
{
    QString FileName;
    int FilterIndex = 1;
    if (!Prompt::saveFile(QStringLiteral("Save As"), HolidayCodeFile::Filter(), FileName, FilterIndex))
        return;
    const QString Target = HolidayCodeFile::WithDefaultExtension(FileName);
    if (Target != FileName && QFileInfo::exists(Target) && !MayReplace(Target))
        return;
    QString Error;
    if (!HolidayCodeFile::Write(Target, Rules(), Error))
        ShowError(Error);
}

// The rules and the page's years into the generator; the page takes the years only when they
// were generated. The user hears of missing codes, a range too wide and years that took thirty
// holidays; then the rules are stored and the dialog closes. A year or date that did not convert
// is shown last, in the standard error box, once the dialog has closed.
void THolidayCodeDialog::ButtonSetTOUHolidayCodeDefSettingsClick()
{
    // The rules come from the controls, so edits that were not yet stored take part.
    const THolidayGeneration Generation = GenerateHolidays(
        CollectRules(), PageText("EditHolidayStartYear"), PageText("EditHolidayEndYear"));
    switch (Generation.Outcome) {
    case THolidayGeneration::Generated: ApplyGeneratedHolidays(Page(), Generation); break;
    case THolidayGeneration::RulesMissing: Confirm(HolidayRulesMissingText()); break;
    case THolidayGeneration::TooManyYears: Confirm(HolidayRangeTooWideText()); break;
    case THolidayGeneration::ConversionError: break;
    }
    // Tested apart from the outcome: whenever the generator names full years, the user is told.
    if (!Generation.FullYears.isEmpty())
        Confirm(FSeries.FullYearsMessage.arg(Generation.FullYears));
    // Reached for every outcome, so the rules in the controls are stored even when no holidays
    // were generated.
    StoreSettings();
    // The result is the same as for Close, so it does not tell a caller that Generate ran.
    // Generation is a local object, which keeps its error text at hand for the box below.
    done(QDialog::Rejected);
    if (Generation.Outcome == THolidayGeneration::ConversionError)
        ShowError(Generation.ErrorText);
}

THolidayRules THolidayCodeDialog::CollectRules() const
{
    const TSettingsImage Shown = Rules();
    THolidayRules Result;
    for (int N = 1; N <= RuleCount; ++N) {
        // Rules are numbered from 1 but stored from 0: ActualDate1 goes to Result[0]. Code and
        // Schedule are item indexes, so the first schedule arrives as 0 and an empty selection as
        // -1.
        THolidayRule &Rule = Result[N - 1];
        Rule.Date = Shown.Str(QStringLiteral("ActualDate%1").arg(N));
        Rule.Code = Shown.Int(QStringLiteral("HolidayCode%1").arg(N));
        Rule.Schedule = Shown.Int(QStringLiteral("Sched%1").arg(N));
    }
    return Result;
}

QString THolidayCodeDialog::PageText(const char *Edit) const
{
    // A missing page or edit gives the same empty text as an edit left blank.
    const auto *Text = Page() ? Page()->findChild<QLineEdit *>(QLatin1String(Edit)) : nullptr;
    return Text ? Text->text() : QString();
}
