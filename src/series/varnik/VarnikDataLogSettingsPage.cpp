/*
 * Builds the controls of one log's page in code, fills them from the form's settings image and
 * writes them back to it. Add, Remove and Clear All change the page's list at once and keep the
 * register total and free bytes on the form, while the form's own register list follows only in
 * StoreSettings. The displays depend on one another: Max Records is worked out from the texts of
 * the register and sector edits, so those are set first. Logs 2 and 3 also read the stored bar
 * position of the log before them as their lower bound.
 */
#include "series/varnik/VarnikDataLogSettingsPage.h"

#include "platform/DateTime.h"
#include "platform/Prompt.h"
#include "platform/TrackBar.h"
#include "platform/UpDown.h"
#include "series/varnik/VarnikSettingsFields.h"
#include "series/varnik/frmVarnikForm.h"
#include "shell/controls/ChannelLists.h"
#include "shell/settingsfile/MeterTextHelpers.h"
#include "shell/controls/PageDisplay.h"
#include "shell/controls/PageLayout.h"
#include "shell/settingsfile/SettingsImageFields.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

const int SectorBytes = 65536;
const int RecordFrameBytes = 12;   // record number, time stamp and the closing register

// The scale under the bar: below "3.01" 0..63, from it 0..100 in steps of 20.
const char *const ScaleNames[] = {"Label8", "Label9", "Label10", "Label11",
                                  "Label13", "Label14", "Label15", "Label16"};
const char *const ScaleTexts[] = {"0", "10", "20", "30", "40", "50", "60", "63"};
// Six texts for eight labels: ApplyFirmwareGate hides the two labels left over.
const char *const ScaleTexts301[] = {"0", "20", "40", "60", "80", "100"};

// The scheduled-mode row, hidden below "3.01".
const char *const ScheduledRow[] = {"RadioScheduledMode", "EditScheduledHour", "UpDown1",
                                    "Label91", "EditScheduledMinute", "UpDown2", "Label92"};

const QString FullText = QStringLiteral("Data Log Parameters are full.");
const QString TooManyText = QStringLiteral("Too many Data Log Parameters!");
const QString EraseNotice = QStringLiteral("Notice: Data Log 1, 2 and 3 will be erased!");

// Names a control and hands it back, so that creating and naming fit in one expression.
// ConnectHandlers and ApplyFirmwareGate find controls by these names, so a name changed in a
// builder must be changed there too.
template <class T>
T *Named(T *Control, const char *Name)
{
    Control->setObjectName(QLatin1String(Name));
    return Control;
}

QLabel *NewLabel(QWidget *Parent, const char *Name, const QString &Text)
{
    return Named(new QLabel(Text, Parent), Name);
}

// Read-only edits also get the painted control face; an edit without a hint gets an empty tool
// tip.
QLineEdit *NewEdit(QWidget *Parent, const char *Name, bool ReadOnly, const QString &Hint = QString())
{
    auto *Edit = Named(new QLineEdit(Parent), Name);
    Edit->setReadOnly(ReadOnly);
    if (ReadOnly)
        PaintControlFace(Edit, true);
    Edit->setToolTip(Hint);
    return Edit;
}

// An edit with an up-down of Min..Max that wraps, in a row of its own.
QLineEdit *AddSpinEdit(QHBoxLayout *Row, QWidget *Parent, const char *Name, const char *UpDownName,
                       int Max, const QString &Hint)
{
    QLineEdit *Edit = NewEdit(Parent, Name, false, Hint);
    Edit->setText(QStringLiteral("0"));
    Edit->setMaximumWidth(60);
    auto *UpDown = Named(new TUpDown(Parent), UpDownName);
    UpDown->setRange(0, Max);
    UpDown->setWrap(true);
    UpDown->setAssociate(Edit);
    Row->addWidget(Edit);
    Row->addWidget(UpDown);
    return Edit;
}

template <class T>
T *Picker(QWidget *Parent, const char *Name)
{
    auto *Edit = Named(new T(Parent), Name);
    // Date and time edits both inherit setDateTime, so one template serves the two. The date is
    // the one Year2000 puts in place of a missing stored date.
    Edit->setDateTime(QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
    return Edit;
}

QTime TimeOf(TDateTime Value)
{
    int Hour, Minute, Second, MSec;
    // Milliseconds are decoded but dropped: the pickers show whole seconds, and TimeValue encodes
    // no finer part on the way back.
    DateTime::DecodeTime(Value, Hour, Minute, Second, MSec);
    return QTime(Hour, Minute, Second);
}

TDateTime TimeValue(const QTime &Time)
{
    return DateTime::EncodeTime(Time.hour(), Time.minute(), Time.second());
}

TDateTime Year2000()
{
    return DateTime::EncodeDate(2000, 1, 1);
}

}  // namespace

// The builders run before ConnectHandlers, which looks the buttons up by name, and the handlers
// are connected before LoadSettings, whose bar change relies on TrackBarChange. On a device that
// is no Varnik form FForm is null: the page is still built, but loading, storing, adding, removing
// and updating return at once.
TVarnikDataLogSettingsPage::TVarnikDataLogSettingsPage(TFormDeviceUI *AView, int ALogIndex)
    : TSettingsPage(AView), FForm(qobject_cast<TFormVarnikForm *>(Device())), FLog(ALogIndex)
{
    auto *Stack = new QVBoxLayout(this);
    Stack->setContentsMargins(4, 4, 4, 4);
    auto *Panel21 = Named(new QFrame(this), "Panel21");
    auto *Grid = new QGridLayout(Panel21);
    Stack->addWidget(Panel21);
    auto *Title = NewLabel(Panel21, "Label7", QStringLiteral("  Data Log %1 Settings ").arg(FLog + 1));
    QFont Bold = Title->font();
    Bold.setBold(true);
    Title->setFont(Bold);
    Grid->addWidget(Title, 0, 0, 1, 3);
    BuildListPanel(Grid);
    BuildSectorGroup(Grid);
    BuildModeGroup(Grid);
    BuildOtherGroups(Grid);
    auto *Update = Named(new QPushButton(QStringLiteral("Update Device"), this), "ButtonUpdate");
    Stack->addWidget(Update, 0, Qt::AlignLeft);
    PageLayout::AddPanelButtom(this);
    ConnectHandlers();

    ApplyFirmwareGate();
    LoadSettings();   // after the gate: a stored end up to 100 shows as it stands
    // The combo took its first index before its signal was connected, so the quantity list is
    // filled here by hand.
    if (FForm)
        FForm->FillDataLogQuantityList(FDataType, FQuantities);
    FinishCreate({"Panel21"});
}

void TVarnikDataLogSettingsPage::BuildListPanel(QGridLayout *Grid)
{
    QWidget *Panel = Grid->parentWidget();
    FDataType = Named(new QComboBox(Panel), "ComboDataType");
    // Items go in by category number, so the combo's index can be passed on as the category in
    // ButtonAddClick.
    for (int C = 0; C < VarnikDataLogCategoryCount; ++C)
        FDataType->addItem(VarnikDataLogCategoryName(C));
    FDataType->setCurrentIndex(0);
    FQuantities = Named(new QListWidget(Panel), "ListDataLog");
    FLogSet = Named(new QListWidget(Panel), "ListDataLogSet");
    for (QListWidget *List : {FQuantities, FLogSet})
        List->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto *Buttons = new QVBoxLayout;
    Buttons->addStretch();
    Buttons->addWidget(Named(new QPushButton(QStringLiteral("Add >>"), Panel), "ButtonAdd"));
    Buttons->addWidget(Named(new QPushButton(QStringLiteral("<< Remove"), Panel), "ButtonRemove"));
    Buttons->addStretch();
    Grid->addWidget(FDataType, 1, 0);
    Grid->addWidget(FQuantities, 2, 0, 3, 1);
    Grid->addLayout(Buttons, 2, 1, 3, 1);
    Grid->addWidget(FLogSet, 1, 2, 4, 1);
}

void TVarnikDataLogSettingsPage::BuildSectorGroup(QGridLayout *Grid)
{
    auto *Group = Named(new QGroupBox(QStringLiteral("Registers and Sectors"), Grid->parentWidget()), "GroupBox1");
    auto *Layout = new QGridLayout(Group);
    Layout->addWidget(new QLabel(QStringLiteral("Registers"), Group), 0, 0);
    // Read-only because both figures are derived: the registers from the log's list, the sectors
    // from the bar.
    FRegisters = NewEdit(Group, "EditRegisters", true);
    Layout->addWidget(FRegisters, 0, 1);
    Layout->addWidget(new QLabel(QStringLiteral("Sectors"), Group), 0, 2);
    FSectors = NewEdit(Group, "EditSectors", true);
    // A starting text; TrackBarChange replaces it when the bar moves.
    FSectors->setText(QStringLiteral("10"));
    Layout->addWidget(FSectors, 0, 3);
    // The name differs by page, TrackBar1 to TrackBar3. The temporary Latin-1 text lives until the
    // end of the statement, and Named copies it into the object name before that.
    FBar = Named(new TTrackBar(Group), QStringLiteral("TrackBar%1").arg(FLog + 1).toLatin1().constData());
    // The range below "3.01"; ApplyFirmwareGate raises the maximum to 100 for later firmware.
    FBar->setRange(0, 63);
    FBar->setPageStep(5);
    FBar->setTickInterval(1);
    Layout->addWidget(FBar, 1, 0, 1, 4);
    auto *Scale = new QHBoxLayout;
    for (std::size_t I = 0; I < std::size(ScaleNames); ++I) {
        if (I > 0)
            Scale->addStretch();
        Scale->addWidget(NewLabel(Group, ScaleNames[I], QLatin1String(ScaleTexts[I])));
    }
    Layout->addLayout(Scale, 2, 0, 1, 4);
    Layout->addWidget(new QLabel(QStringLiteral("(Drag the bar to control)"), Group), 3, 0, 1, 4);
    Grid->addWidget(Group, 5, 0, 1, 3);
}

void TVarnikDataLogSettingsPage::BuildModeGroup(QGridLayout *Grid)
{
    auto *Group = Named(new QGroupBox(QStringLiteral("Logging Mode"), Grid->parentWidget()), "GroupBox2");
    auto *Rows = new QVBoxLayout(Group);
    // The three radio buttons have the group box as their common parent, so Qt keeps them
    // exclusive although they sit in separate row layouts.
    FContinuous = Named(new QRadioButton(QStringLiteral("Start Logging Immediately, No Stop (first-in first-out)"), Group),
                        "RadioContinuousMode");
    Rows->addWidget(FContinuous);

    auto *Scheduled = new QHBoxLayout;
    FScheduled = Named(new QRadioButton(QStringLiteral("Start Logging at"), Group), "RadioScheduledMode");
    Scheduled->addWidget(FScheduled);
    FHour = AddSpinEdit(Scheduled, Group, "EditScheduledHour", "UpDown1", 23, QStringLiteral("Range: 0~23"));
    Scheduled->addWidget(NewLabel(Group, "Label91", QStringLiteral("Hour")));
    FMinute = AddSpinEdit(Scheduled, Group, "EditScheduledMinute", "UpDown2", 59, QStringLiteral("Range: 0~59"));
    Scheduled->addWidget(NewLabel(Group, "Label92", QStringLiteral("Min, No Stop (first-in first-out)")));
    Scheduled->addStretch();
    Rows->addLayout(Scheduled);

    auto *Window = new QHBoxLayout;
    FWindow = Named(new QRadioButton(QStringLiteral("Start Logging at"), Group), "RadioIntervalMode");
    FStartDate = Picker<QDateEdit>(Group, "DatePickerStartTime");
    FStartTime = Picker<QTimeEdit>(Group, "TimePickerStartTime");
    Window->addWidget(FWindow);
    Window->addWidget(FStartDate);
    Window->addWidget(FStartTime);
    Window->addWidget(NewLabel(Group, "Label17", QStringLiteral(",")));
    Window->addStretch();
    Rows->addLayout(Window);

    auto *Stop = new QHBoxLayout;
    FEndDate = Picker<QDateEdit>(Group, "DatePickerEndTime");
    FEndTime = Picker<QTimeEdit>(Group, "TimePickerEndTime");
    Stop->addWidget(NewLabel(Group, "Label5", QStringLiteral("Stop at")));
    Stop->addWidget(FEndDate);
    Stop->addWidget(FEndTime);
    Stop->addWidget(NewLabel(Group, "Label2", QStringLiteral("(or till memory is full)")));
    Stop->addStretch();
    Rows->addLayout(Stop);
    for (QDateEdit *Date : {FStartDate, FEndDate}) {
        Date->setCalendarPopup(true);
        Date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    }
    for (QTimeEdit *Time : {FStartTime, FEndTime})
        Time->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    Grid->addWidget(Group, 6, 0, 1, 3);
}

void TVarnikDataLogSettingsPage::BuildOtherGroups(QGridLayout *Grid)
{
    QWidget *Panel = Grid->parentWidget();
    auto *Other = Named(new QGroupBox(QStringLiteral("Other"), Panel), "GroupBox3");
    auto *OtherRow = new QHBoxLayout(Other);
    OtherRow->addWidget(NewLabel(Other, "Label6", QStringLiteral("Logging Interval")));
    // The top of the range, 1440 minutes, is one day.
    FInterval = AddSpinEdit(OtherRow, Other, "EditInterval", "UpDown3", 1440, QStringLiteral("Range: 0~1440"));
    OtherRow->addWidget(NewLabel(Other, "Label411", QStringLiteral("min")));
    OtherRow->addStretch();
    Grid->addWidget(Other, 7, 0);

    auto *Space = Named(new QGroupBox(QStringLiteral("Space Allocation"), Panel), "GroupBox4");
    auto *SpaceGrid = new QGridLayout(Space);
    SpaceGrid->addWidget(NewLabel(Space, "Label1", QStringLiteral("Total Bytes Used")), 0, 0);
    FBytesUsed = NewEdit(Space, "EditBytesUsed", true);
    SpaceGrid->addWidget(FBytesUsed, 0, 1);
    SpaceGrid->addWidget(NewLabel(Space, "Label4", QStringLiteral("Bytes Remaining")), 1, 0);
    FBytesRemaining = NewEdit(Space, "EditBytesRemaining", true);
    SpaceGrid->addWidget(FBytesRemaining, 1, 1);
    SpaceGrid->addWidget(NewLabel(Space, "Label18", QStringLiteral("Max Records")), 2, 0);
    FMaxRecords = NewLabel(Space, "LabelMaxRecords", QString());
    QPalette Blue = FMaxRecords->palette();
    Blue.setColor(QPalette::WindowText, Qt::blue);
    FMaxRecords->setPalette(Blue);
    SpaceGrid->addWidget(FMaxRecords, 2, 1);
    Grid->addWidget(Space, 7, 1, 1, 2);
    Grid->addWidget(Named(new QPushButton(QStringLiteral("Clear All"), Panel), "ButtonClearAll"), 8, 2,
                    Qt::AlignRight);
}

void TVarnikDataLogSettingsPage::ConnectHandlers()
{
    using P = TVarnikDataLogSettingsPage;
    connect(FDataType, &QComboBox::currentIndexChanged, this, &P::ComboDataTypeChange);
    connect(FBar, &QSlider::valueChanged, this, &P::TrackBarChange);
    // Each name must be one given to a button by the builders: the findChild result goes to
    // connect without a null check.
    const std::pair<const char *, void (P::*)()> Buttons[] = {
        {"ButtonAdd", &P::ButtonAddClick},
        {"ButtonRemove", &P::ButtonRemoveClick},
        {"ButtonClearAll", &P::ButtonClearAllClick},
        {"ButtonUpdate", &P::ButtonUpdateClick},
    };
    for (const auto &[Name, Click] : Buttons)
        connect(findChild<QPushButton *>(QLatin1String(Name)), &QPushButton::clicked, this, Click);
}

// From "3.01" the meter has 100 sectors and starts a log at a time of day.
void TVarnikDataLogSettingsPage::ApplyFirmwareGate()
{
    // A page without a Varnik form is treated like firmware below "3.01": the scheduled row goes
    // and the bar stays at 0..63.
    if (!FForm || !FForm->FirmwareAtLeast("3.01")) {
        for (const char *Name : ScheduledRow)
            findChild<QWidget *>(QLatin1String(Name))->hide();
        return;
    }
    FBar->setMaximum(100);
    FBar->setTickInterval(5);
    // The first six labels take the new texts "0" to "100"; the last two have none and are hidden,
    // which leaves the scale ending at 100.
    for (std::size_t I = 0; I < std::size(ScaleNames); ++I) {
        auto *Label = findChild<QLabel *>(QLatin1String(ScaleNames[I]));
        if (I < std::size(ScaleTexts301))
            Label->setText(QLatin1String(ScaleTexts301[I]));
        else
            Label->hide();
    }
}

// Settings names count logs from 1 while FLog counts from 0: "TrackBar" on the first page gives
// "Log1_TrackBar".
QString TVarnikDataLogSettingsPage::Key(const char *Name) const
{
    return QStringLiteral("Log%1_%2").arg(FLog + 1).arg(QLatin1String(Name));
}

int TVarnikDataLogSettingsPage::LowerBound() const
{
    if (FLog == 0 || !FForm)
        return 0;
    // FLog, counted from 0, is also the previous log's number counted from 1: on Data Log 2 it is
    // 1 and reads "Log1_TrackBar". The value comes from the settings image, so a bar moved on the
    // other page counts here once that page has stored it.
    return FForm->Settings.Int(QStringLiteral("Log%1_TrackBar").arg(FLog));
}

QString TVarnikDataLogSettingsPage::MaxRecordsText(const QString &Registers, const QString &Sectors)
{
    bool Ok = false;
    int R = Registers.trimmed().toInt(&Ok);
    if (!Ok || R <= 0)
        R = 1;
    const qint64 S = Sectors.trimmed().toLongLong(&Ok);
    if (!Ok)
        return QString();
    // The division comes first because it counts whole records per sector, and the rest of each
    // sector is left out. For 20 registers and 10 sectors: 65536 / (2 x 20 + 12) = 1260, times 10
    // is 12600.
    return QString::number(S * (SectorBytes / (2 * R + RecordFrameBytes)));
}

// Add counts with this, by category; Remove counts with the form's DataLogRegisterCount, by
// address. The two must agree for a quantity, or the total drifts as entries are added and
// removed.
int TVarnikDataLogSettingsPage::RegistersOfCategory(int Category)
{
    switch (Category) {
    case dlcRealTimeMetering: case dlcDemand: case dlcEnergy: case dlcDICounter: case dlcAnalogValue:
        return 2;
    default:
        return 1;
    }
}

QString TVarnikDataLogSettingsPage::EntryName(const QString &Entry)
{
    const int Colon = Entry.indexOf(QLatin1Char(':'));
    if (Colon < 0)
        return QString();
    // Only the first colon separates, so "0010: A: B" gives "A: B". At most one blank is skipped,
    // and the size check covers an entry that ends in its colon.
    const int From = Colon + 1 < Entry.size() && Entry.at(Colon + 1) == QLatin1Char(' ') ? Colon + 2 : Colon + 1;
    return Entry.mid(From);
}

void TVarnikDataLogSettingsPage::ShowMaxRecords()
{
    FMaxRecords->setText(MaxRecordsText(FRegisters->text(), FSectors->text()));
}

// The register edit has to be filled before ShowMaxRecords, which reads its text and not the
// form's number. Without a form only Max Records is refreshed.
void TVarnikDataLogSettingsPage::ShowWorkingNumbers()
{
    if (FForm) {
        const int Registers = FForm->DataLogRegisterTotal[std::size_t(FLog)];
        FBytesUsed->setText(QString::number(2 * Registers));
        FBytesRemaining->setText(QString::number(FForm->DataLogBytesFree[std::size_t(FLog)]));
        FRegisters->setText(QString::number(Registers));
    }
    ShowMaxRecords();
}

// Sets both working numbers together so that they cannot disagree. FForm must not be null, which
// the callers check. The free bytes turn negative when the registers need more than
// DataLogRecordBytes, and ButtonUpdateClick refuses to write in that state.
void TVarnikDataLogSettingsPage::SetRegisterTotal(int Registers)
{
    FForm->DataLogRegisterTotal[std::size_t(FLog)] = Registers;
    FForm->DataLogBytesFree[std::size_t(FLog)] = FForm->DataLogRecordBytes - 2 * Registers;
}

void TVarnikDataLogSettingsPage::ComboDataTypeChange()
{
    if (FForm)
        FForm->FillDataLogQuantityList(FDataType, FQuantities);
}

// The bar shows the whole log memory; this log's share runs from the previous log's end to the
// position. Nothing keeps the end below the next log's start.
void TVarnikDataLogSettingsPage::TrackBarChange(int Position)
{
    const int Lower = LowerBound();
    // A position below the bound is moved up to it, and the nested call that follows does the
    // display work. A bound above the bar's maximum cannot be reached by moving the bar, so the
    // position is then left alone.
    if (Position < Lower && Lower <= FBar->maximum()) {
        FBar->setValue(Lower);   // runs these steps again at the bound
        return;
    }
    FBar->SetSelEnd(Position);
    // With the previous log ending at 20, position 35 gives 15 sectors. ShowMaxRecords reads this
    // text, so it is set first.
    FSectors->setText(QString::number(Position - Lower));
    ShowMaxRecords();
}

void TVarnikDataLogSettingsPage::ButtonAddClick()
{
    if (!FForm)
        return;
    // Category and register need are taken once and copied into the steps, so they hold for all
    // rows of one click.
    const int Category = FDataType->currentIndex();
    const int Need = RegistersOfCategory(Category);
    ChannelLists::TAddSteps Steps;
    Steps.Entry = [this, Category](int Row) {
        const quint16 Address = FForm->DataLogQuantityRegister(Category, Row);
        // The address goes in first and is raised to capitals before the name is inserted, so the
        // name keeps its own case: 0x4ab becomes "04AB: " and then the name. Remove reads the hex
        // part back, so this form must stay.
        return QStringLiteral("%1: %2")
            .arg(Address, 4, 16, QLatin1Char('0'))
            .toUpper()
            .arg(FForm->DataLogQuantityName(Address));
    };
    // An entry's key is its text without the address, a row's key is the row text as shown. They
    // can match only while the quantity list shows the same names as DataLogQuantityName gives.
    Steps.Key = &EntryName;
    Steps.RowKey = [this](int Row) { return FQuantities->item(Row)->text(); };
    Steps.Admit = [this, Need](int) {
        const int Total = FForm->DataLogRegisterTotal[std::size_t(FLog)];
        // The free bytes count only once their edit shows something; the register limit applies
        // regardless. At a total of 113 a two-register quantity would make 115 and is refused,
        // while a one-register quantity reaches exactly 114. With 114 registers a record takes 2 x
        // 114 + 12 = 240 bytes, the record part of one window.
        if ((!FBytesRemaining->text().isEmpty() && FForm->DataLogBytesFree[std::size_t(FLog)] <= 0)
            || Total + Need > MostRegisters) {
            Prompt::message(QStringLiteral("Confirm"), FullText, PromptIcon::Information);
            return false;
        }
        return true;
    };
    Steps.Added = [this, Need](int) {
        // Read from the form again and not from a captured copy, so that several rows added in one
        // click sum up.
        const int Total = FForm->DataLogRegisterTotal[std::size_t(FLog)];
        SetRegisterTotal(qMin(Total + Need, MostRegisters));
        ShowWorkingNumbers();
    };
    ChannelLists::AddSelected(FQuantities, FLogSet, Steps);
}

void TVarnikDataLogSettingsPage::ButtonRemoveClick()
{
    if (!FForm)
        return;
    int Total = FForm->DataLogRegisterTotal[std::size_t(FLog)];
    for (const QString &Entry : ChannelLists::RemoveSelected(FLogSet)) {
        // The address is the hex text before the first colon. Counting goes by address and not by
        // the combo's category, which may have changed since the entry was added.
        const quint16 Address = Entry.section(QLatin1Char(':'), 0, 0).trimmed().toUShort(nullptr, 16);
        Total -= FForm->DataLogRegisterCount(Address);
    }
    // The total stops at 0 even if the entries removed count for more than it held.
    SetRegisterTotal(qMax(Total, 0));
    ShowWorkingNumbers();
}

// Empties the page's list and the working numbers only; the form's register list and the settings
// image keep the old entries until StoreSettings.
void TVarnikDataLogSettingsPage::ButtonClearAllClick()
{
    FLogSet->clear();
    if (FForm)
        SetRegisterTotal(0);
    ShowWorkingNumbers();
}

void TVarnikDataLogSettingsPage::ButtonUpdateClick()
{
    if (!FForm)
        return;
    // Exactly 0 free bytes is a full record and may be written; only a negative number is refused.
    // An empty edit skips the test, as in ButtonAddClick.
    if (!FBytesRemaining->text().isEmpty() && FForm->DataLogBytesFree[std::size_t(FLog)] < 0) {
        Prompt::message(QStringLiteral("Prompt"), TooManyText, PromptIcon::Warning);
        return;
    }
    // Handed to UpdateDevice as a question of its own beside UpdateQuestion: only Yes counts as
    // agreement to the erasing.
    auto EraseAgreed = [] {
        return Prompt::message(QStringLiteral("Confirm"), EraseNotice, PromptIcon::Warning,
                               PromptYes | PromptNo, PromptNo)
            == PromptYes;
    };
    // The write step captures the form and the log number instead of the page, so it does not
    // depend on the page's members when it runs.
    TFormVarnikForm *Form = FForm;
    const int Log = FLog;
    UpdateDevice([Form, Log] { Form->WriteDataLogSettings(Log); }, UpdateQuestion(), EraseAgreed);
}

void TVarnikDataLogSettingsPage::UncheckModes()
{
    // Qt ignores setChecked(false) on the checked button of an exclusive group, so each button
    // goes through UncheckRadio.
    for (QRadioButton *Radio : {FContinuous, FScheduled, FWindow})
        UncheckRadio(Radio);
}

void TVarnikDataLogSettingsPage::LoadSettings()
{
    if (!FForm)
        return;
    TVarnikSettings &S = FForm->Settings;
    // Loading may change the settings image: a date of 0 is replaced there by 2000-01-01 before
    // the pickers read it.
    for (const char *Name : {"StartDate", "EndDate"})
        if (S.Date(Key(Name)) == 0)
            S.SetDate(Key(Name), Year2000());
    // The bindings come before the bar, so the sector text worked out by the bar's steps is the
    // one that stays when the bar moves.
    LoadFieldBindings(this, VarnikDataLogBindings(FLog), TSettingsImageFields(S));
    FBar->setValue(S.Int(Key("TrackBar")));   // a change runs the bar's steps
    FBar->SetSelStart(LowerBound());
    // Set by hand because a stored position equal to the current one sends no change signal. The
    // bar's own value is used, since its steps may have moved it up to the lower bound.
    FBar->SetSelEnd(FBar->value());
    const int Mode = S.Int(Key("LoggingTimer"));
    // Cleared first so that no choice from an earlier load remains when the stored mode is
    // applied.
    UncheckModes();
    TMeterTextHelpers::SetRadioPair(Mode, FContinuous, FWindow);
    FStartDate->setDate(DateTime::ToQDate(S.Date(Key("StartDate"))));
    FStartTime->setTime(TimeOf(S.Time(Key("StartTime"))));
    FEndDate->setDate(DateTime::ToQDate(S.Date(Key("EndDate"))));
    FEndTime->setTime(TimeOf(S.Time(Key("EndTime"))));
    // A scheduled start is stored as timer value 0 plus the ScheduledMode flag, and the radio pair
    // has no place for it. This check therefore follows SetRadioPair and overrides it; with any
    // other timer value the flag is ignored.
    if (Mode == 0 && S.Bool(Key("ScheduledMode")))
        FScheduled->setChecked(true);
    // The stored text goes into the form's list first, and the page's list is then filled from
    // that, after a clear so that a repeated load does not double the entries.
    FForm->SetDataLogRegisterList(FLog, S.Str(Key("DataLogSet")));
    FLogSet->clear();
    FLogSet->addItems(FForm->DataLogRegisterLists[std::size_t(FLog)]);
    // Needed again at the end, because an unmoved bar has not run its steps.
    ShowMaxRecords();
}

// The texts as they stand: the writer converts and checks them.
void TVarnikDataLogSettingsPage::StoreSettings()
{
    if (!FForm)
        return;
    TVarnikSettings &S = FForm->Settings;
    TSettingsImageFields Fields(S);
    StoreFieldBindings(this, VarnikDataLogBindings(FLog), Fields);
    S.SetInt(Key("TrackBar"), FBar->value());
    // The pair covers only the continuous and window buttons, so a scheduled start is written as 0
    // here and told apart by the ScheduledMode flag below. LoadSettings reads the two together, so
    // they must be stored together.
    S.SetInt(Key("LoggingTimer"),
             FScheduled->isChecked() ? 0 : TMeterTextHelpers::GetRadioPair(FContinuous, FWindow));
    S.SetDate(Key("StartDate"), DateTime::FromQDate(FStartDate->date()));
    S.SetTime(Key("StartTime"), TimeValue(FStartTime->time()));
    S.SetDate(Key("EndDate"), DateTime::FromQDate(FEndDate->date()));
    S.SetTime(Key("EndTime"), TimeValue(FEndTime->time()));
    S.SetBool(Key("ScheduledMode"), FScheduled->isChecked());
    // A reference: the form's own list is emptied and refilled in the order shown on the page,
    // then joined into the settings text that LoadSettings hands back to the form.
    QStringList &List = FForm->DataLogRegisterLists[std::size_t(FLog)];
    List.clear();
    for (int E = 0; E < FLogSet->count(); ++E)
        List << FLogSet->item(E)->text();
    S.SetStr(Key("DataLogSet"), FForm->JoinWithSemicolons(List));
    // The same replacement as in LoadSettings, so the image holds no date of 0 after storing
    // either.
    for (const char *Name : {"StartDate", "EndDate"})
        if (S.Date(Key(Name)) == 0)
            S.SetDate(Key(Name), Year2000());
}
