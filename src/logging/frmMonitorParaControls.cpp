// The controls of the Data Log Settings dialog.
#include "logging/frmMonitorPara.h"

#include "platform/ListSizing.h"
#include "platform/UpDown.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Ties an item to its check box. Choice decides the slot in ItemChecks, while the position in the
// table decides only the place on screen, so entries can be reordered without changing what a box
// controls.
struct TCheckDef
{
    TMonChoice Choice;
    const char *Name;
    const char *Caption;
};

// In the order the group shows them.
const std::array<TCheckDef, MonChoiceCount> CheckDefs = {{
    {mcRealTime, "CheckBase", "Real-Time Metering"},
    {mcDemand, "CheckDemand", "Demand"},
    {mcTHD, "CheckTHD", "Harmonics (THD)"},
    {mcSpectrum, "CheckHD_U_I", "Harmonic Spectrum"},
    {mcEnergy, "CheckRTEnergy", "Energy (Real-Time)"},
    {mcCounter, "CheckDI", "DI Counter"},
    {mcPhaseAngle, "CheckPhase", "Phase Angles"},
    {mcPulseInput, "CheckPulseInput", "Pulse Input"},
    {mcAnalogInput, "CheckAnalogInput", "Analog Input"},
    {mcEnergyTOU, "CheckCurrentTou", "Energy (TOU)"},
}};

const int ListRowsShown = 6;   // rows the device list shows at the opening size

// Heading and opening width of one list column.
struct TColumnDef
{
    const char *Caption;
    int Width;
};

// The entries follow TColumn in the header, and AddRow lists its texts in the same order. A new
// column has to go into all three at the same position, or texts end up under the wrong heading.
const std::array<TColumnDef, 11> ListColumns = {{
    {"Enabled", 100},          {"Device Type", 160},        {"Connection", 160},
    {"Address", 64},           {"Description", 160},        {"Log Interval *", 100},
    {"Log file duration *", 100}, {"Log file format *", 100}, {"Log file path *", 320},
    {"Log file name", 220},    {"Column Display Name", 120},
}};

// Returns the pointer it was given with its own type, so a control can be created, named and
// assigned in one expression.
template <class T>
T *Named(T *Widget, const char *Name)
{
    Widget->setObjectName(QLatin1String(Name));
    return Widget;
}

}  // namespace

// The groups are built in the order they appear from top to bottom, and Qt's default tab order
// follows that creation order too. ConnectHandlers runs only after this method, so texts and
// states set while building reach no handler.
void TFormMonitorPara::BuildControls()
{
    setWindowTitle(QStringLiteral("Data Log Settings"));
    // setWindowFlags replaces the whole set, so the present flags are passed along with the new
    // ones.
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowSystemMenuHint);
    auto *Layout = new QVBoxLayout(this);
    Layout->addWidget(BuildItemGroup());

    ListViewMeters = Named(new QTreeWidget(this), "ListViewMeters");
    ListViewMeters->setRootIsDecorated(false);
    // SelectedRow looks at the first selected item only, so the list must not allow more than one.
    ListViewMeters->setSelectionMode(QAbstractItemView::SingleSelection);
    ListViewMeters->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Stops editing of the cell texts; the check box in the first column still reacts to clicks.
    ListViewMeters->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QStringList Captions;
    for (const TColumnDef &Column : ListColumns)
        Captions << QLatin1String(Column.Caption);
    // Setting the labels also creates the columns, so it comes before the widths.
    ListViewMeters->setHeaderLabels(Captions);
    QVector<int> Widths;
    for (const TColumnDef &Column : ListColumns)
        Widths << Column.Width;
    TListSizing::setColumnWidths(ListViewMeters, Widths);
    // The stretch of 1 gives the list the extra height when the dialog grows.
    Layout->addWidget(ListViewMeters, 1);

    Layout->addWidget(BuildOptionGroup());
    Layout->addWidget(BuildFileRows());

    auto *Buttons = new QHBoxLayout;
    Buttons->addStretch(1);
    ButtonOk = Named(new QPushButton(QStringLiteral("OK"), this), "ButtonOk");
    // Enter in one of the edits now acts like a click on OK.
    ButtonOk->setDefault(true);
    ButtonCancel = Named(new QPushButton(QStringLiteral("Cancel"), this), "ButtonCancel");
    Buttons->addWidget(ButtonOk);
    Buttons->addWidget(ButtonCancel);
    Layout->addLayout(Buttons);
    // Comes last, when the layout holds all the controls that take up room beside the list.
    TListSizing::fitWindow(this, ListViewMeters, ListRowsShown);
}

QWidget *TFormMonitorPara::BuildItemGroup()
{
    GroupMonItems = Named(new QGroupBox(QStringLiteral("Logging Items of Selection"), this),
                          "GroupMonItems");
    auto *Grid = new QGridLayout(GroupMonItems);
    for (int i = 0; i < int(CheckDefs.size()); ++i) {
        auto *Box = Named(new QCheckBox(QLatin1String(CheckDefs[i].Caption), GroupMonItems),
                          CheckDefs[i].Name);
        // Stored by choice and not by table position. ItemChecks starts with unset pointers, so
        // each choice must occur in CheckDefs once; ConnectHandlers goes through every slot.
        ItemChecks[CheckDefs[i].Choice] = Box;
        Grid->addWidget(Box, i / 5, i % 5);
    }
    // Second names for the same boxes, used where one particular item matters, as in the rules
    // that link THD with the spectrum and Pulse Input with DI Counter.
    CheckBase = ItemChecks[mcRealTime];
    CheckDemand = ItemChecks[mcDemand];
    CheckTHD = ItemChecks[mcTHD];
    CheckHD_U_I = ItemChecks[mcSpectrum];
    CheckRTEnergy = ItemChecks[mcEnergy];
    CheckDI = ItemChecks[mcCounter];
    CheckPhase = ItemChecks[mcPhaseAngle];
    CheckPulseInput = ItemChecks[mcPulseInput];
    CheckAnalogInput = ItemChecks[mcAnalogInput];
    CheckCurrentTou = ItemChecks[mcEnergyTOU];
    return GroupMonItems;
}

QWidget *TFormMonitorPara::BuildOptionGroup()
{
    GroupMonPara = Named(new QGroupBox(QStringLiteral("Logging Options"), this), "GroupMonPara");
    auto *Grid = new QGridLayout(GroupMonPara);

    auto *Interval = new QHBoxLayout;
    Interval->addWidget(new QLabel(QStringLiteral("Logging Data Interval:"), GroupMonPara));
    EditRecordInterval = Named(new QLineEdit(QStringLiteral("1"), GroupMonPara), "EditRecordInterval");
    EditRecordInterval->setToolTip(QStringLiteral("Range: 1~1440"));
    UpDownInterval = Named(new TUpDown(GroupMonPara), "UpDownInterval");
    // The limits match the tool tip here and the checks in EditRecordIntervalChange and
    // EditRecordIntervalExit; a new range has to be entered in all of them.
    UpDownInterval->setRange(1, 1440);
    UpDownInterval->setWrap(true);
    UpDownInterval->setAssociate(EditRecordInterval);
    // The edit takes "1440" and its arrows stand beside it, as high as the edit.
    EditRecordInterval->setMaximumWidth(EditRecordInterval->fontMetrics().horizontalAdvance(
                                            QStringLiteral("000000"))
                                        + 2 * EditRecordInterval->style()->pixelMetric(
                                            QStyle::PM_DefaultFrameWidth));
    UpDownInterval->setFixedHeight(EditRecordInterval->sizeHint().height());
    auto *Field = new QHBoxLayout;   // the edit and its arrows as one control
    Field->setSpacing(0);
    Field->addWidget(EditRecordInterval);
    Field->addWidget(UpDownInterval);
    Interval->addLayout(Field);
    ComboIUnit = Named(new QComboBox(GroupMonPara), "ComboIUnit");
    // The index is the row's Unit, 0 for minutes and 1 for seconds, so the order of the two texts
    // carries meaning.
    ComboIUnit->addItems({QStringLiteral("min"), QStringLiteral("sec")});
    Interval->addWidget(ComboIUnit);
    Interval->addStretch(1);
    Grid->addLayout(Interval, 0, 0);

    // The two radio buttons exclude each other because they have the same parent. The format
    // buttons further down sit in a group box of their own and so do not take part.
    RBLogFileFull = Named(new QRadioButton(QStringLiteral("Log data until file is full"), GroupMonPara),
                          "RBLogFileFull");
    RBLogFileDuration = Named(new QRadioButton(QStringLiteral("Specify log file duration"), GroupMonPara),
                              "RBLogFileDuration");
    Grid->addWidget(RBLogFileFull, 1, 0);
    Grid->addWidget(RBLogFileDuration, 2, 0);

    RadioGroupFileFormat = Named(new QGroupBox(QStringLiteral("Log file format"), GroupMonPara),
                                 "RadioGroupFileFormat");
    auto *Formats = new QHBoxLayout(RadioGroupFileFormat);
    // The button group is no widget and shows nothing; it keeps one format checked and translates
    // between buttons and ids.
    FileFormatButtons = new QButtonGroup(this);
    const QStringList FormatNames{QStringLiteral("Text"), QStringLiteral("CSV"), QStringLiteral("Excel")};
    for (int i = 0; i < int(FormatNames.size()); ++i) {
        auto *Button = new QRadioButton(FormatNames[i], RadioGroupFileFormat);
        Button->setObjectName(QStringLiteral("RadioGroupFileFormat%1").arg(i));
        // The id is the format number: 0 Text, 1 CSV, 2 Excel. It goes into the row's Format and
        // from there to the device window unchanged, so new formats belong at the end.
        FileFormatButtons->addButton(Button, i);
        Formats->addWidget(Button);
    }
    Grid->addWidget(RadioGroupFileFormat, 3, 0);

    auto *Full = new QGroupBox(QStringLiteral("Log data until file is full"), GroupMonPara);
    auto *FullGrid = new QGridLayout(Full);
    FullGrid->addWidget(new QLabel(QStringLiteral("Monitoring Time Used:"), Full), 0, 0);
    // Empty until a row is selected; UpdateTimespan fills this label and the one for the remaining
    // time.
    LabelUsingTime = Named(new QLabel(Full), "LabelUsingTime");
    FullGrid->addWidget(LabelUsingTime, 0, 1);
    FullGrid->addWidget(new QLabel(QStringLiteral("Remaining Available Timespan:"), Full), 1, 0);
    LabelRemainTime = Named(new QLabel(Full), "LabelRemainTime");
    FullGrid->addWidget(LabelRemainTime, 1, 1);
    Grid->addWidget(Full, 0, 1, 2, 1);

    auto *Duration = new QGroupBox(QStringLiteral("Specify log file duration"), GroupMonPara);
    auto *DurationRow = new QHBoxLayout(Duration);
    DurationRow->addWidget(new QLabel(QStringLiteral("Create a new file every "), Duration));
    ComboDays = Named(new QComboBox(Duration), "ComboDays");
    // Adds codes 0 to 46 without a gap, 47 entries, so that the index equals the code.
    // ComboDaysChange stores the index as MonDays, and skipping a code would shift all later ones.
    for (int Code = 0; Code <= 46; ++Code)
        ComboDays->addItem(MonDaysText(Code));
    DurationRow->addWidget(ComboDays);
    Grid->addWidget(Duration, 2, 1);

    auto *Naming = new QGroupBox(QStringLiteral("Column Display Name"), GroupMonPara);
    auto *NamingRow = new QHBoxLayout(Naming);
    ComboPulse = Named(new QComboBox(Naming), "ComboPulse");
    // The index is the row's ColumnNaming: 0 for the name alone, 1 for the name with its unit.
    ComboPulse->addItems({QStringLiteral("Name"), QStringLiteral("Name(Unit)")});
    // Starts disabled, as the choice is open only while Pulse Input or Analog Input is ticked.
    // ListViewMetersSelectItem and ItemCheckClick keep to that rule.
    ComboPulse->setEnabled(false);
    NamingRow->addWidget(ComboPulse);
    Grid->addWidget(Naming, 3, 1);
    return GroupMonPara;
}

// Each button stands in the line of the edit it fills, Default beside the name and Browse beside
// the folder. The panel owns these controls, and BuildControls puts the returned panel into the
// dialog's layout.
QWidget *TFormMonitorPara::BuildFileRows()
{
    auto *Panel = new QWidget(this);
    auto *Grid = new QGridLayout(Panel);
    Grid->addWidget(new QLabel(QStringLiteral("Log file name:"), Panel), 0, 0);
    EditFilename = Named(new QLineEdit(Panel), "EditFilename");
    Grid->addWidget(EditFilename, 0, 1);
    Grid->addWidget(new QLabel(QStringLiteral(".YYYYMMDD"), Panel), 0, 2);
    Grid->addWidget(new QLabel(QStringLiteral("Log file folder location:"), Panel), 1, 0);
    EditFilePath = Named(new QLineEdit(Panel), "EditFilePath");
    Grid->addWidget(EditFilePath, 1, 1);
    ButtonBrower = Named(new QPushButton(QStringLiteral("Browse"), Panel), "ButtonBrower");
    ButtonDefault = Named(new QPushButton(QStringLiteral("Default"), Panel), "ButtonDefault");
    Grid->addWidget(ButtonBrower, 1, 2);
    Grid->addWidget(ButtonDefault, 0, 3);
    return Panel;
}
