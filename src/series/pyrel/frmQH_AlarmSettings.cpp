/*
 * Builds the alarm settings page: a grid with one row per rule, a waveform column in that same
 * grid, and a second panel for the digital input triggers. Controls get object names made of a
 * fixed prefix and a rule, pair or input number. The constructor creates all of them before it
 * calls LoadSettings, and hides the waveform part last, on one model. Loading and storing go over
 * the same span from Bindings, and the button passes the alarm group's writer to UpdateGroup.
 */
#include "series/pyrel/frmQH_AlarmSettings.h"

#include "series/pyrel/PyrelAlarmQuantities.h"
#include "series/pyrel/PyrelSettingsFields.h"
#include "series/pyrel/PyrelTypes.h"
#include "shell/controls/PageLayout.h"
#include "shell/controls/SettingsLayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include <iterator>
#include <utility>

namespace {

// Grid columns of the rule panel.
enum TPyrelRuleColumn : int {
    // The values count up from 0 and are used directly as grid columns. The header loop also
    // relies on pcNumber to pcAnd being 0 to 6, so a column added among them needs its header at
    // the same place.
    pcNumber, pcEnable, pcQuantity, pcCondition, pcSetpoint, pcDelay, pcAnd, pcDO1, pcDO2, pcRO1, pcRO2,
    pcWave,
};
constexpr int PyrelRuleFirstRow = 2;   // rule n in row 2 + n: below the switches and two header rows

// Appends the rule number to the prefix: "ComboAlarmVar" and 3 give "ComboAlarmVar3". The output
// prefixes end in an underscore, which keeps two numbers apart: rule 3 on DO1 is
// "CheckEnabledAlarmOutputDO1_3".
QString PyrelRuleControlName(const char *Control, int Rule)
{
    return QLatin1String(Control) + QString::number(Rule);
}

// Pairs count from 1 and join neighbouring rules: pair 1 gives "CheckEnabledAlarm1And2", pair 2
// gives "CheckEnabledAlarm3And4".
QString PyrelPairControlName(int Pair)
{
    return QStringLiteral("CheckEnabledAlarm%1And%2").arg(2 * Pair - 1).arg(2 * Pair);
}

// Returns the control with its own type, so that a new control can be named and passed on within
// one expression.
template <class TControl>
TControl *PyrelAlarmNamed(TControl *Control, const QString &Name)
{
    Control->setObjectName(Name);
    return Control;
}

QCheckBox *PyrelRuleCheck(QWidget *Parent, const char *Control, int Rule)
{
    return PyrelAlarmNamed(new QCheckBox(Parent), PyrelRuleControlName(Control, Rule));
}

// Constructing the grid with the panel as parent also installs it as the panel's layout, so the
// pointer need not be kept; the constructor fetches it again with GridOf.
QFrame *NewPyrelAlarmPanel(QWidget *Parent, const char *Name)
{
    auto *Panel = new QFrame(Parent);
    Panel->setObjectName(QLatin1String(Name));
    new QGridLayout(Panel);
    return Panel;
}

}  // namespace

TFrameQH_AlarmSettings::TFrameQH_AlarmSettings(TFormDeviceUI *AView) : TPyrelSettingsPage(AView)
{
    setObjectName(QStringLiteral("FrameQH_AlarmSettings"));
    QGridLayout *Top = AddContent("PanelAlarmSet");
    QFrame *Rules = NewPyrelAlarmPanel(Top->parentWidget(), "PanelAlarmSetAlarm");
    Top->addWidget(Rules, 0, 0);
    AddRuleGrid(PageLayout::GridOf(Rules));
    // The waveform controls are kept in a list because they share the rule grid with the other
    // columns and cannot be hidden through a panel of their own.
    const QList<QWidget *> Wave = AddWaveColumn(PageLayout::GridOf(Rules));
    AddInputTriggers();
    FinishPage({"PanelAlarmSet", "PanelAlarmSetWave2"});
    LoadSettings();
    // Hidden controls remain children of the page, so the model without waveform capture still has
    // them for loading and storing.
    if (Model() == xmB) {
        for (QWidget *Control : Wave)
            Control->hide();
        findChild<QWidget *>(QStringLiteral("PanelAlarmSetWave2"))->hide();
    }
}

// The switches and "Update Device" along the top, the header rows, then a row per rule.
void TFrameQH_AlarmSettings::AddRuleGrid(QGridLayout *Grid)
{
    QWidget *Panel = Grid->parentWidget();
    // The switches and the button get a grid of their own, so that their widths do not set the
    // widths of the rule columns below.
    auto *Bar = new QWidget(Panel);
    auto *BarGrid = new QGridLayout(Bar);
    BarGrid->setContentsMargins(0, 0, 0, 0);
    SettingsLayout::AddCheck(Bar, 0, 0, "CheckEnabledAlarm", QStringLiteral("Enable Alarm"));
    SettingsLayout::AddCheck(Bar, 0, 1, "CheckEnabledAlarmFlashlight", QStringLiteral("Enable Backlight Flashing"));
    AddButton(BarGrid, "ButtonSetAlarmSettings", QStringLiteral("Update Device"), 0, 2,
              [this] { ButtonSetAlarmSettingsClick(); });
    // A column span of -1 reaches to the right edge of the grid, however many columns the rules
    // use.
    Grid->addWidget(Bar, 0, 0, 1, -1);
    // Each header is split over two labels, for grid rows 1 and 2. An entry's position is its
    // column, so the order has to match TPyrelRuleColumn.
    const std::pair<const char *, const char *> Headers[] = {
        {"Limit", "ID"}, {"Enable", ""}, {"Alarm Channel", ""}, {"Setting", ""}, {"Setpoint", ""},
        {"Delay (ms)", ""}, {"AND", ""}};
    for (int Column = 0; Column < int(std::size(Headers)); ++Column) {
        Grid->addWidget(new QLabel(QLatin1String(Headers[Column].first), Panel), 1, Column);
        Grid->addWidget(new QLabel(QLatin1String(Headers[Column].second), Panel), 2, Column);
    }
    // Output columns name their column explicitly, as they start after pcAnd and not at 0.
    const std::pair<int, const char *> Outputs[] = {{pcDO1, "DO1"}, {pcDO2, "DO2"}, {pcRO1, "RO1"}, {pcRO2, "RO2"}};
    for (const auto &[Column, Output] : Outputs) {
        Grid->addWidget(new QLabel(QStringLiteral("==>>"), Panel), 1, Column);
        Grid->addWidget(new QLabel(QLatin1String(Output), Panel), 2, Column);
    }
    // Built once before the loop, since the quantity box of each rule offers the same items.
    const QStringList Quantities = QuantityItems();
    for (int Rule = 1; Rule <= PyrelAlarmRuleCount; ++Rule) {
        const int Row = PyrelRuleFirstRow + Rule;
        Grid->addWidget(new QLabel(QStringLiteral("#%1").arg(Rule), Panel), Row, pcNumber);
        Grid->addWidget(PyrelRuleCheck(Panel, "CheckEnabledAlarmCh", Rule), Row, pcEnable);
        auto *Quantity = PyrelAlarmNamed(new QComboBox(Panel), PyrelRuleControlName("ComboAlarmVar", Rule));
        Quantity->addItems(Quantities);
        // Adding items to an empty combo box selects the first one; -1 clears that, so no quantity
        // looks chosen before the settings are loaded.
        Quantity->setCurrentIndex(-1);
        Grid->addWidget(Quantity, Row, pcQuantity);
        auto *Condition = PyrelAlarmNamed(new QComboBox(Panel), PyrelRuleControlName("ComboAlarmCondition", Rule));
        Condition->addItems({QStringLiteral("  >"), QStringLiteral("  ="), QStringLiteral("  <")});
        Condition->setCurrentIndex(-1);
        Grid->addWidget(Condition, Row, pcCondition);
        auto *Target = PyrelAlarmNamed(new QLineEdit(Panel), PyrelRuleControlName("EditAlarmTarget", Rule));
        Target->setToolTip(QStringLiteral("Please input Setpoint value for the Alarm Channel!"));
        Grid->addWidget(Target, Row, pcSetpoint);
        auto *Delay = PyrelAlarmNamed(new QLineEdit(Panel), PyrelRuleControlName("EditAlarmDelay", Rule));
        Delay->setToolTip(QStringLiteral("Range: 0~30000"));
        Grid->addWidget(Delay, Row, pcDelay);
        // Odd rules create the box that joins them to the next rule, and it spans both rows. Rule
        // 3 makes pair (3 + 1) / 2 = 2 in grid rows 5 and 6; rule 4 adds nothing in this column.
        if (Rule % 2 == 1)
            Grid->addWidget(PyrelAlarmNamed(new QCheckBox(Panel), PyrelPairControlName((Rule + 1) / 2)), Row, pcAnd,
                            2, 1, Qt::AlignCenter);
        Grid->addWidget(PyrelRuleCheck(Panel, "CheckEnabledAlarmOutputDO1_", Rule), Row, pcDO1);
        Grid->addWidget(PyrelRuleCheck(Panel, "CheckEnabledAlarmOutputDO2_", Rule), Row, pcDO2);
        Grid->addWidget(PyrelRuleCheck(Panel, "CheckEnabledAlarmOutputRO1_", Rule), Row, pcRO1);
        Grid->addWidget(PyrelRuleCheck(Panel, "CheckEnabledAlarmOutputRO2_", Rule), Row, pcRO2);
    }
}

// Each rule's waveform trigger box in the rule's own row of the rule grid, so that box and
// rule line up at any text size; "PanelAlarmSetWave1" lies under the column and goes with it.
QList<QWidget *> TFrameQH_AlarmSettings::AddWaveColumn(QGridLayout *Grid)
{
    QWidget *Panel = Grid->parentWidget();
    // The panel is created before the labels and boxes because later siblings are stacked on top;
    // created after them it would cover them.
    QList<QWidget *> Column{NewPyrelAlarmPanel(Panel, "PanelAlarmSetWave1")};
    // Starts at the first header row and spans two header rows plus one row per rule, so with 16
    // rules it covers rows 1 to 18.
    Grid->addWidget(Column.first(), 1, pcWave, PyrelAlarmRuleCount + 2, 1);
    Column << new QLabel(QStringLiteral("Waveform"), Panel) << new QLabel(QStringLiteral("Trigger"), Panel);
    // Index 0 is the background panel, so the two header labels are at 1 and 2.
    Grid->addWidget(Column.at(1), 1, pcWave);
    Grid->addWidget(Column.at(2), 2, pcWave);
    for (int Rule = 1; Rule <= PyrelAlarmRuleCount; ++Rule) {
        Column << PyrelRuleCheck(Panel, "CheckEnabledAlarmWave", Rule);
        Grid->addWidget(Column.last(), PyrelRuleFirstRow + Rule, pcWave);
    }
    return Column;
}

// Puts each input's label and combo box side by side in a single row: input 1 takes columns 0 and
// 1, input 2 takes columns 2 and 3. The boxes start with no selection.
void TFrameQH_AlarmSettings::AddInputTriggers()
{
    QGridLayout *Grid = AddContent("PanelAlarmSetWave2");
    QGroupBox *Group = SettingsLayout::AddGroup(Grid, "GroupBoxDIWave", QStringLiteral("DI Triggering Waveform Capture"), 0, 0);
    const QStringList Items = {"Disabled", "From OFF to ON", "From ON to OFF", "Any Change"};
    QGridLayout *Inputs = PageLayout::GridOf(Group);
    for (int Input = 1; Input <= PyrelDigitalInputCount; ++Input) {
        SettingsLayout::AddLabel(Group, QStringLiteral("DI %1:").arg(Input), 0, 2 * (Input - 1));
        auto *Combo = PyrelAlarmNamed(new QComboBox(Group), QStringLiteral("ComboDI%1Wave").arg(Input));
        Combo->addItems(Items);
        Combo->setCurrentIndex(-1);
        Inputs->addWidget(Combo, 0, 2 * Input - 1);
    }
}

// LoadSettings and StoreSettings both take their fields from here, which keeps the two directions
// in step.
std::span<const TFieldBinding> TFrameQH_AlarmSettings::Bindings()
{
    return PyrelGroupBindings(TPyrelGroup::Alarm);
}

// Appends the items in ascending order from 0, so an item's index in the combo box is the
// quantity's number. Skipping or sorting items would break that match.
QStringList TFrameQH_AlarmSettings::QuantityItems()
{
    QStringList Items;
    for (int Quantity = 0; Quantity < PyrelAlarmQuantityCount; ++Quantity) {
        const TPyrelAlarmQuantityRow *Row = PyrelAlarmQuantityRow(Quantity);
        Items << (Row->Unit.isEmpty() ? Row->Name : Row->Name + QStringLiteral(" (") + Row->Unit + QLatin1Char(')'));
    }
    return Items;
}

void TFrameQH_AlarmSettings::LoadSettings()
{
    LoadBindings(Bindings());
}

void TFrameQH_AlarmSettings::StoreSettings()
{
    StoreBindings(Bindings());
}

// Chooses the writer for the alarm group and leaves the update itself to UpdateGroup.
void TFrameQH_AlarmSettings::ButtonSetAlarmSettingsClick()
{
    UpdateGroup(&TPyrelSettingsWriters::WriteAlarmSettings);
}
