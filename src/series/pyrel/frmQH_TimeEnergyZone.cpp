/*
 * Builds the time-of-use schedule settings as a two by two grid of groups and moves their values
 * to and from the settings through one table of bindings. Each control gets a composed name, made
 * of its kind, the schedule number and a tail for its place in the schedule. Those names are what
 * connects a control with its binding, so a change to the naming here has to be matched in the
 * table. The constructor therefore builds every group before it loads the settings.
 */
#include "series/pyrel/frmQH_TimeEnergyZone.h"

#include "series/pyrel/PyrelSettingsFields.h"
#include "shell/controls/PageLayout.h"
#include "shell/controls/SettingsLayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QTimeEdit>

namespace {

// The order fixes the index of each entry in the combo boxes, from Sharp at 0 to Normal at 3, so
// inserting or moving one shifts the others.
const QStringList PyrelZoneTariffs = {"Sharp", "Peak", "Valley", "Normal"};

// "TimePickerTimeEnergyZone2Per5Begin" of the schedule, the tail after it.
QString PyrelZoneName(const char *Head, int Schedule, const QString &Tail)
{
    return QLatin1String(Head) + QStringLiteral("TimeEnergyZone%1").arg(Schedule) + Tail;
}

// Returns the control with its own type, so that creating, naming and placing can be one
// expression.
template <class TControl>
TControl *PyrelZoneNamed(TControl *Control, const QString &Name)
{
    Control->setObjectName(Name);
    return Control;
}

// The month list, the day with its up-down and the time of one end of a schedule's period.
void AddPyrelZoneEnd(QGroupBox *Group, int Row, int Schedule, const char *Caption, const char *Side)
{
    QGridLayout *Grid = PageLayout::GridOf(Group);
    const QString Tail = QLatin1String(Side);
    SettingsLayout::AddLabel(Group, QLatin1String(Caption), Row, 0);
    auto *Month = PyrelZoneNamed(new QComboBox(Group), PyrelZoneName("Combo", Schedule, Tail + QStringLiteral("_M")));
    Month->addItems(TPyrelSettingsPage::MonthItems());
    // Filling an empty combo box selects its first item; -1 leaves it blank until a setting is
    // loaded.
    Month->setCurrentIndex(-1);
    Grid->addWidget(Month, Row, 1);
    // The day's parts get a widget and grid of their own so that together they take one cell of
    // the group.
    auto *Days = new QWidget(Group);
    new QGridLayout(Days);
    PageLayout::GridOf(Days)->setContentsMargins(0, 0, 0, 0);
    // constData() points into the array, so the array has to live until the call is done.
    const QByteArray Day = PyrelZoneName("Edit", Schedule, Tail + QStringLiteral("_D")).toLatin1();
    const QByteArray UpDown = PyrelZoneName("UpDown", Schedule, Tail + QStringLiteral("_D")).toLatin1();
    SettingsLayout::AddSpinEdit(Days, 0, QStringLiteral("Day"), Day.constData(), UpDown.constData(), 1, 31,
                                QStringLiteral("Range: 1~31"));
    Grid->addWidget(Days, Row, 2);
    const QByteArray Time = PyrelZoneName("TimePicker", Schedule, Tail).toLatin1();
    Grid->addWidget(TPyrelSettingsPage::NewTimePicker(Group, Time.constData()), Row, 3);
}

// The table of the eight sections: enable, start, end, tariff.
void AddPyrelZoneSections(QGroupBox *Group, int FirstRow, int Schedule)
{
    QGridLayout *Grid = PageLayout::GridOf(Group);
    int Column = 0;
    for (const char *Heading : {"Section", "Enable", "Start Time", "End Time", "Tariff"})
        Grid->addWidget(new QLabel(QLatin1String(Heading), Group), FirstRow, Column++);
    for (int M = 1; M <= PyrelSectorCount; ++M) {
        // The headings take FirstRow itself. With FirstRow 3, section 1 is on row 4 and section 8
        // on row 11.
        const int Row = FirstRow + M;
        const QString Per = QStringLiteral("Per%1").arg(M);
        Grid->addWidget(new QLabel(QStringLiteral("#%1").arg(M), Group), Row, 0);
        Grid->addWidget(PyrelZoneNamed(new QCheckBox(Group), PyrelZoneName("CheckEnabled", Schedule, Per)), Row, 1);
        for (int Side = 0; Side < 2; ++Side) {
            const QByteArray Name =
                PyrelZoneName("TimePicker", Schedule, Per + QLatin1String(Side == 0 ? "Begin" : "End")).toLatin1();
            // Side 0 is the begin time in column 2, side 1 the end time in column 3.
            Grid->addWidget(TPyrelSettingsPage::NewTimePicker(Group, Name.constData()), Row, 2 + Side);
        }
        auto *Tariff = PyrelZoneNamed(new QComboBox(Group), PyrelZoneName("Combo", Schedule, Per + QStringLiteral("Charge")));
        Tariff->addItems(PyrelZoneTariffs);
        Tariff->setCurrentIndex(-1);
        Grid->addWidget(Tariff, Row, 4);
    }
}

}  // namespace

TFrameQH_TimeEnergyZone::TFrameQH_TimeEnergyZone(TFormDeviceUI *AView) : TPyrelSettingsPage(AView)
{
    setObjectName(QStringLiteral("FrameQH_TimeEnergyZone"));
    QGridLayout *Grid = AddContent("PanelTimeEnergyZone");
    for (int S = 1; S <= PyrelSeasonCount; ++S)
        AddSchedule(Grid, S);
    // The four groups fill rows 0 and 1, which leaves row 2 for the button.
    AddButton(Grid, "ButtonSetTimeEnergyZone", QStringLiteral("Update Device"), 2, 1,
              [this] { ButtonSetTimeEnergyZoneClick(); });
    FinishPage({"PanelTimeEnergyZone"});
    LoadSettings();
}

// Adds 39 bound controls: the enable check, three for each end of the period and four for each of
// the eight sections, 1 + 2 * 3 + 8 * 4. Four schedules make 156, the up-downs not counted.
void TFrameQH_TimeEnergyZone::AddSchedule(QGridLayout *Grid, int Schedule)
{
    const QByteArray Name = "GroupBoxTimeEnergyZone" + QByteArray::number(Schedule);
    // Schedules count from 1, the grid from 0: schedule 3 goes to row 1, column 0.
    QGroupBox *Group = SettingsLayout::AddGroup(Grid, Name.constData(), QStringLiteral("TOU Schedule #%1").arg(Schedule),
                                                (Schedule - 1) / 2, (Schedule - 1) % 2);
    const QByteArray Enable = PyrelZoneName("CheckEnabled", Schedule, {}).toLatin1();
    SettingsLayout::AddCheck(Group, 0, 0, Enable.constData(), QStringLiteral("Enable"));
    AddPyrelZoneEnd(Group, 1, Schedule, "Start Time", "Begin");
    AddPyrelZoneEnd(Group, 2, Schedule, "End Time", "End");
    AddPyrelZoneSections(Group, 3, Schedule);
}

// Loading and storing share this table, so both cover the same fields.
std::span<const TFieldBinding> TFrameQH_TimeEnergyZone::Bindings()
{
    return PyrelGroupBindings(TPyrelGroup::TOU);
}

void TFrameQH_TimeEnergyZone::LoadSettings()
{
    LoadBindings(Bindings());
}

void TFrameQH_TimeEnergyZone::StoreSettings()
{
    StoreBindings(Bindings());
}

void TFrameQH_TimeEnergyZone::ButtonSetTimeEnergyZoneClick()
{
    // Names only the writer for this group; UpdateGroup decides about running it.
    UpdateGroup(&TPyrelSettingsWriters::WriteTOUSettings);
}
