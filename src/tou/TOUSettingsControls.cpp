/*
 * Builds the controls of the time-of-use page and the bindings between control names and image
 * fields from the same tables, so that a control and its binding agree on the name. The Build
 * functions create the widgets and set their object names; BuildBindings produces the same names
 * without touching a widget, and the page joins the two by name when it loads or stores. A name
 * changed on one side only would leave its field without a control. The daylight-saving names are
 * therefore made in one place, DSTField and DSTControl, which both sides call.
 */
#include "tou/TOUSettingsControls.h"

#include "shell/controls/PageLayout.h"
#include "shell/settingsfile/SettingsBindingList.h"
#include "shell/controls/SettingsLayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>

namespace TOUSettingsControls {

namespace {

using H = TFieldHold;
namespace L = SettingsLayout;

// The General group: three columns of caption and edit.
struct TCountEdit
{
    // The edit's object name, by which its binding finds it.
    const char *Control;
    const char *Field;
    const char *Caption;
    const char *Hint;   // nullptr: the read-only fault word
    int Row;
    // Counts pairs of caption and edit, not grid columns: pair 2 has its caption in grid column 4
    // and its edit in column 5.
    int Column;
};

// Drives both BuildGeneral and the first bindings. The ranges here are tooltips and restrict
// nothing that is typed; the bounds for an import are in TOUFileLimits and have to be kept in
// step.
const TCountEdit CountEdits[] = {
    {"EditYearTimeZoneNum", "YearTimeZoneNo.", "Season Setting", "Range:0~12", 0, 0},
    {"EditTariffNum", "TariffNo.", "Tariff Setting", "Range: 0~3", 0, 1},
    {"EditSpecialDayNum", "SpecialDayNo.", "Holiday Setting", "Range:0~30", 0, 2},
    {"EditDailyMeterNum", "DailyMeterNo.", "Schedule Setting", "Range: 0~14", 1, 0},
    {"EditDailyNum", "DailyNo.", "Segment Setting", "Range: 0~14", 1, 1},
    {"EditFaultStatusWord", "TOUFaultStatusWord", "Fault Status Word", nullptr, 1, 2},
    {"EditWeekend", "Weekend", "Weekend Setting", "Range: 0~127", 2, 0},
    {"EditWeekendNum", "WeekendNo.", "Weekend Schedule", "Range: 0~14", 2, 1},
};

// One control of a daylight-saving "DST Start" or "DST Ending" group: an edit of a text field
// ("Edit" + field) or a list of an index field ("CB" + field), with its caption and unit.
struct TDSTControl
{
    // A pattern whose %1 becomes the side; DSTField turns it into the image key.
    const char *Field;
    const char *Caption;
    const char *Hint;       // an edit's hint; nullptr for a list
    // Decides the kind of control: set, the row is a list bound by its index; nullptr, it is an
    // edit bound by its text.
    const char *Items;      // a list's items separated by blanks
    const char *Unit = "";
};

// The position in these lists is the value stored, so their order is part of the record: Mar is 2
// and Sun is 0. Their lengths of 12, 7 and 5 match the upper limits 11, 6 and 4 in TOUFileLimits.
const char *const Months = "Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec";
const char *const Weekdays = "Sun Mon Tue Wed Thu Fri Sat";
const char *const WeekNumbers = "1st 2nd 3rd 4th 5th";

// Format 1 and Format 2, start then end; "%1" is "Start" or "End".
const TDSTControl Format1[] = {
    {"DST%1Month1", "Month", nullptr, Months},
    {"DST%1Day1", "Day", "Range: 1~31", nullptr},
    {"DST%1Hour1", "Hour", "Range: 0~23", nullptr},
    {"DST%1Minute1", "Min", "Range: 0~59", nullptr},
    {"DST%1AjTime1", "Adjust Time", "Range: 1~120", nullptr, "Minutes"},
};
// The captions cross the field names: "Week" is the WeekNum2 field, 1st to 5th, and "Day" is the
// Week2 field, a weekday. Hour and minute are captioned "at" and ":" to read as one time.
const TDSTControl Format2[] = {
    {"DST%1Month2", "Month", nullptr, Months},
    {"DST%1WeekNum2", "Week", nullptr, WeekNumbers},
    {"DST%1Week2", "Day", nullptr, Weekdays},
    {"DST%1Hour2", "at", "Range: 0~23", nullptr},
    {"DST%1Minute2", ":", "Range: 0~59", nullptr},
    {"DST%1AjTime2", "Adjust Time", "Range: 1~120", nullptr, "Minutes"},
};

// The Format 1 start minute keeps the key "EditDSTStartMinute1" and so its edit's name.
QString DSTField(const char *Pattern, const char *Side)
{
    // DST%1Minute1 with Start gives DSTStartMinute1, which is replaced by the irregular key; with
    // End it gives DSTEndMinute1 and stays.
    const QString Field = QString::fromLatin1(Pattern).arg(QLatin1String(Side));
    return Field == QLatin1String("DSTStartMinute1") ? QStringLiteral("EditDSTStartMinute1") : Field;
}

// Gives CBDSTStartMonth1 for a list and EditDSTStartDay1 for an edit. A field that already begins
// with Edit is its own control name, so the prefix is not doubled.
QString DSTControl(const TDSTControl &Row, const QString &Field)
{
    if (Row.Items)
        return QStringLiteral("CB") + Field;
    return Field.startsWith(QLatin1String("Edit")) ? Field : QStringLiteral("Edit") + Field;
}

// Both patterns need a single %1 and get the same number: a count of 12 binds EditTimeZone1 to
// TimeZone1, up to 12.
void AddRun(TFieldBindingList &List, const QString &Control, const QString &Field, int Count)
{
    for (int N = 1; N <= Count; ++N)
        List.Add(Control.arg(N), Field.arg(N), H::Text);
}

const TFieldBindingList &BuildBindings()
{
    // The list outlives the call because Bindings hands out a view of it. Each call appends to it,
    // so it may be filled once only; Bindings sees to that with a static of its own.
    static TFieldBindingList List;
    // The fault word, the row without a hint, is passed over here because it is bound further
    // down, after the billing time.
    for (const TCountEdit &Edit : CountEdits)
        if (Edit.Hint)
            List.Add(QLatin1String(Edit.Control), QLatin1String(Edit.Field), H::Text);
    List.Add(QStringLiteral("CheckTOUEnable"), QStringLiteral("TOUEnable"), H::Checked);
    List.Add(QStringLiteral("CheckResetInitialization"), QStringLiteral("ResetInitialization"), H::Checked);
    List.Add(QStringLiteral("EditBalanceTime"), QStringLiteral("BalanceTime"), H::Text);
    List.Add(QStringLiteral("EditFaultStatusWord"), QStringLiteral("TOUFaultStatusWord"), H::Text);
    AddRun(List, QStringLiteral("EditTimeZone%1"), QStringLiteral("TimeZone%1"), 12);
    AddRun(List, QStringLiteral("EditOfficialHoliday%1"), QStringLiteral("OfficialHoliday%1"), 30);
    // The second arg puts a fresh %1 where the segment goes: for schedule 3 the pattern becomes
    // EditDayTime3_%1, which AddRun then numbers from 1 to 14.
    for (int S = 1; S <= 14; ++S)
        AddRun(List, QStringLiteral("EditDayTime%1_%2").arg(S).arg(QLatin1String("%1")),
               QStringLiteral("DayTime%1_%2").arg(S).arg(QLatin1String("%1")), 14);
    List.Add(QStringLiteral("CheckDSTEnable"), QStringLiteral("DSTEnable"), H::Checked);
    List.Add(QStringLiteral("CBDSTFormat"), QStringLiteral("DSTFormat"), H::ItemIndex);
    // The two tables have five and six rows and so different array types; the explicit spans give
    // the loop one type. The order is Format 1 start and end, then Format 2 start and end.
    for (std::span<const TDSTControl> Format : {std::span<const TDSTControl>(Format1),
                                                std::span<const TDSTControl>(Format2)})
        for (const char *Side : {"Start", "End"})
            for (const TDSTControl &Row : Format) {
                const QString Field = DSTField(Row.Field, Side);
                List.Add(DSTControl(Row, Field), Field, Row.Items ? H::ItemIndex : H::Text);
            }
    return List;
}

// Splits at every blank, so an item cannot contain one.
QStringList Items(const char *Blank)
{
    return QString::fromLatin1(Blank).split(QLatin1Char(' '));
}

void BuildGeneral(QGridLayout *Grid)
{
    // Spans both columns of the panel's grid; the billing row below uses them separately.
    QGroupBox *Group = L::AddGroup(Grid, "GroupBoxGeneral", QStringLiteral("General"), 0, 0, 1, 2);
    QGridLayout *Cells = PageLayout::GridOf(Group);
    for (const TCountEdit &Row : CountEdits) {
        L::AddLabel(Group, QLatin1String(Row.Caption), Row.Row, 2 * Row.Column);
        auto *Edit = new QLineEdit(Group);
        Edit->setObjectName(QLatin1String(Row.Control));
        if (Row.Hint) {
            Edit->setToolTip(QLatin1String(Row.Hint));
        } else {
            Edit->setReadOnly(true);
            QPalette Face = Edit->palette();
            // Gives the read-only edit the button colour as background, so that it looks different
            // from the edits that take input.
            Face.setColor(QPalette::Base, Face.color(QPalette::Button));
            Edit->setPalette(Face);
        }
        Cells->addWidget(Edit, Row.Row, 2 * Row.Column + 1);
    }
}

// The billing group, and beside it the enable box and the restore box and button. The button
// lies in a panel of its own that the view's link rule enables while the connection polls; the
// box enables the button itself, so it is usable only with both.
void BuildBilling(QGridLayout *Grid)
{
    QGroupBox *Group = L::AddGroup(Grid, "GroupBoxBalance", QStringLiteral("Monthly Billing Mode"), 1, 0);
    auto *EndOfMonth = new QRadioButton(QStringLiteral("End of Month"), Group);
    EndOfMonth->setObjectName(QStringLiteral("RadioButtonEndofMonth"));
    // Radio buttons with the same parent exclude each other, so checking Assign later clears this
    // one.
    EndOfMonth->setChecked(true);
    auto *Assign = new QRadioButton(QStringLiteral("Assign"), Group);
    Assign->setObjectName(QStringLiteral("RadioButtonSettingDay"));
    QGridLayout *Cells = PageLayout::GridOf(Group);
    Cells->addWidget(EndOfMonth, 0, 0, 1, 2);
    Cells->addWidget(Assign, 1, 0);
    L::AddLabel(Group, QStringLiteral("Time"), 1, 1);
    auto *Time = new QLineEdit(Group);
    Time->setObjectName(QStringLiteral("EditBalanceTime"));
    Time->setToolTip(QStringLiteral("Format: DD HH:MM:SS"));
    Cells->addWidget(Time, 1, 2);

    auto *Beside = new QWidget(Grid->parentWidget());
    auto *Column = new QGridLayout(Beside);
    Column->setContentsMargins(0, 0, 0, 0);
    Grid->addWidget(Beside, 1, 1);
    L::AddCheck(Beside, 0, 0, "CheckTOUEnable", QStringLiteral("Enable TOU"));
    L::AddCheck(Beside, 1, 0, "CheckResetInitialization", QStringLiteral("Restore to Defaults"));
    auto *Gate = new QWidget(Beside);
    // The button's enabled flag and the panel's are set by different owners. Qt reports a widget
    // as enabled only if its parents are too, so neither owner has to know the other's state.
    Gate->setObjectName(QStringLiteral("PanelResetInitiallization"));
    auto *GateLayout = new QGridLayout(Gate);
    GateLayout->setContentsMargins(0, 0, 0, 0);
    auto *Restore = new QPushButton(QStringLiteral("Restore to Defaults"), Gate);
    Restore->setObjectName(QStringLiteral("ButtonResetInitiallization"));
    // Matches the unticked box. The page's handler runs only when the box changes, so the starting
    // state has to be set here.
    Restore->setEnabled(false);
    GateLayout->addWidget(Restore, 0, 0);
    Column->addWidget(Gate, 2, 0);
}

QGroupBox *BuildDSTSide(QWidget *Format, std::span<const TDSTControl> Rows, const char *Side,
                        const QString &Caption, int Column)
{
    QGroupBox *Group = L::AddGroup(PageLayout::GridOf(Format), "", Caption, 0, Column);
    for (int I = 0; I < int(Rows.size()); ++I) {
        const TDSTControl &Row = Rows[I];
        const QString Field = DSTField(Row.Field, Side);
        // Keeps the bytes alive while the helpers below read them through constData.
        const QByteArray Name = DSTControl(Row, Field).toLatin1();
        if (Row.Items)
            L::AddCombo(Group, I, QLatin1String(Row.Caption), Name.constData(), Items(Row.Items),
                        QLatin1String(Row.Unit));
        else
            L::AddEdit(Group, I, QLatin1String(Row.Caption), Name.constData(), QLatin1String(Row.Hint),
                       QLatin1String(Row.Unit));
    }
    return Group;
}

void BuildDaylightSaving(QGridLayout *Grid)
{
    QGroupBox *Group = L::AddGroup(Grid, "GroupBoxDST", QStringLiteral("Daylight Saving Time"), 2, 0, 1, 2);
    L::AddCheck(Group, 0, 0, "CheckDSTEnable", QStringLiteral("DST Enable"));
    auto *Format = new QComboBox(Group);
    Format->setObjectName(QStringLiteral("CBDSTFormat"));
    Format->addItems({QStringLiteral("Format 1"), QStringLiteral("Format 2")});
    L::AddLabel(Group, QStringLiteral("DST Format"), 0, 1);
    PageLayout::GridOf(Group)->addWidget(Format, 0, 2);
    const std::pair<const char *, std::span<const TDSTControl>> Formats[] = {
        {"GBFormat1", Format1}, {"GBFormat2", Format2}};
    // Row 0 holds the enable box, the caption and the format list; the two format boxes take rows
    // 1 and 2 across all three columns.
    for (int F = 0; F < 2; ++F) {
        QGroupBox *Box = L::AddGroup(PageLayout::GridOf(Group), Formats[F].first,
                                     QStringLiteral("Format %1").arg(F + 1), 1 + F, 0, 1, 3);
        BuildDSTSide(Box, Formats[F].second, "Start", QStringLiteral("DST Start"), 0);
        BuildDSTSide(Box, Formats[F].second, "End", QStringLiteral("DST Ending"), 1);
    }
    // The search is recursive and finds the format list as well as those in the nested groups. It
    // has to come after both formats are built, or their lists would be missed.
    for (QComboBox *Combo : Group->findChildren<QComboBox *>())
        Combo->setCurrentIndex(0);
}

}  // namespace

// The panel's grid rows are shared out here and in the three helpers: General 0, billing 1,
// daylight saving 2, seasons 3, holidays 4. A group put in between means renumbering those after
// it.
void BuildPanel1(QGridLayout *Grid)
{
    BuildGeneral(Grid);
    BuildBilling(Grid);
    BuildDaylightSaving(Grid);
    QGroupBox *Seasons = L::AddGroup(Grid, "GroupBoxSeasons", QStringLiteral("TOU Seasons"), 3, 0, 1, 2);
    AddEntryRows(Seasons, QStringLiteral("EditTimeZone%1"), 12, 6, "Format: MM-DD ID");
    QGroupBox *Holidays = L::AddGroup(Grid, "GroupBoxHolidays", QStringLiteral("Holidays"), 4, 0, 1, 2);
    AddEntryRows(Holidays, QStringLiteral("EditOfficialHoliday%1"), 30, 6, "Format: MM-DD ID");
}

// One group to a grid row, each with its 14 segments in two rows of seven.
void BuildSchedules(QGridLayout *Grid)
{
    for (int S = 1; S <= 14; ++S) {
        const QByteArray Name = QStringLiteral("GroupBoxSchedule%1").arg(S).toLatin1();
        QGroupBox *Group = L::AddGroup(Grid, Name.constData(), QStringLiteral("TOU Schedule #%1").arg(S),
                                       S - 1, 0);
        AddEntryRows(Group, QStringLiteral("EditDayTime%1_%2").arg(S).arg(QLatin1String("%1")), 14, 7,
                     "Format: HH:MM ID");
    }
}

void AddEntryRows(QWidget *Group, const QString &Pattern, int Count, int PerRow, const char *Hint)
{
    QGridLayout *Cells = PageLayout::GridOf(Group);
    for (int N = 1; N <= Count; ++N) {
        // Turns the number counted from 1 into a cell: with seven to a row, 8 gives row 1, column
        // 0. Edits are shifted one to the right, since grid column 0 holds the left caption.
        const int Row = (N - 1) / PerRow;
        const int Column = (N - 1) % PerRow;
        if (Column == 0)
            L::AddLabel(Group, QString::number(N), Row, 0);
        auto *Edit = new QLineEdit(Group);
        Edit->setObjectName(Pattern.arg(N));
        Edit->setToolTip(QLatin1String(Hint));
        Cells->addWidget(Edit, Row, Column + 1);
        // The second test closes a last row that is not full. The caption stays in column PerRow +
        // 1 there too, in line with those above.
        if (Column == PerRow - 1 || N == Count)
            L::AddLabel(Group, QString::number(N), Row, PerRow + 1);
    }
}

std::span<const TFieldBinding> Bindings()
{
    // The static reference makes BuildBindings run once, at the first call; later calls return a
    // view of the same rows.
    static const TFieldBindingList &List = BuildBindings();
    return List.Rows();
}

}  // namespace TOUSettingsControls
