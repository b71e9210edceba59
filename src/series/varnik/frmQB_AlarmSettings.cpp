/*
 * Builds the grid of alarm rules and keeps each rule's fields in step with the alarm channel
 * chosen for it. AlarmBindings is the one table through which values are loaded and stored, and
 * controls are found by object names composed from the rule number. ComboAlarmVarChange adapts a
 * rule's condition and setpoint; FLoading tells it whether the user picked the channel or a load
 * set it, so that loading does not overwrite values. The controls must all exist before the
 * constructor calls LoadSettings.
 */
#include "series/varnik/frmQB_AlarmSettings.h"

#include "series/varnik/VarnikAlarmItems.h"
#include "series/varnik/VarnikSettingsFields.h"
#include "series/varnik/frmVarnikForm.h"
#include "shell/controls/SettingsLayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// These are positions in the channel list from VarnikAlarmItemCaptions, so a change in the order
// of its captions must be carried over here. Both ends of the digital range count: 52 to 79 makes
// 28 inputs.
const int ReversePhaseSequence = 51;
const int FirstDigitalInput = 52;
const int LastDigitalInput = 79;

// Columns of the rule grid.
enum { ColId, ColEnable, ColItem, ColCondition, ColSetpoint, ColDelay, ColDO1, ColRO = ColDO1 + 4, ColAnd };
// Row 0 holds the global switches and row 1 the headings, so rule 1 is on row 2 and rule 5 on row
// 6.
const int FirstRuleRow = 2;

// One heading for each grid column in the order of the enum, from ColId at 0 to ColAnd at 11;
// BuildHeadings places them by counting.
const char *const Headings[] = {"Limit\nID", "Enable", "Alarm Channel", "Setting", "Setpoint",
                                "Delay (ms)", "==>>\nDO211", "==>>\nDO212", "==>>\nDO221",
                                "==>>\nDO222", "RO***", "AND"};

QStringList Conditions()
{
    // The order matters: ComboAlarmVarChange selects ">" as index 0 and "=" as index 1.
    return {QStringLiteral("  >"), QStringLiteral("  ="), QStringLiteral("  <")};
}

QStringList Relays()
{
    return {QString(), QStringLiteral("111"), QStringLiteral("112"), QStringLiteral("311"),
            QStringLiteral("312"), QStringLiteral("121"), QStringLiteral("122"),
            QStringLiteral("321"), QStringLiteral("322")};
}

QString Numbered(const char *Name, int N)
{
    return QLatin1String(Name) + QString::number(N);
}

// The AND box between rules First and First + 1.
QString AndBoxName(int First)
{
    // For First = 3 the name is "CheckEnabledAlarm3And4".
    return QStringLiteral("CheckEnabledAlarm%1And%2").arg(First).arg(First + 1);
}

QCheckBox *AddSpanningCheck(QGridLayout *Grid, const char *Name, const QString &Caption, int Column,
                            int Span)
{
    auto *Check = new QCheckBox(Caption, Grid->parentWidget());
    Check->setObjectName(QLatin1String(Name));
    Grid->addWidget(Check, 0, Column, 1, Span);
    return Check;
}

// Globals, then rule by rule, then the AND boxes: the order LoadSettings copies them in.
const QVector<TFieldBinding> &AlarmBindings()
{
    // Built once on first use and shared by all instances of the page.
    static const QVector<TFieldBinding> Bindings =
        SettingsKeyRows::Bindings(VarnikCodings(), VarnikAlarmRows(), {TVarnikGroup::Alarm});
    return Bindings;
}

}  // namespace

TFrameQB_AlarmSettings::TFrameQB_AlarmSettings(TFormDeviceUI *AView) : TVarnikSettingsPage(AView)
{
    setObjectName(QStringLiteral("FrameQB_AlarmSettings"));
    QGridLayout *Grid = AddContent("Panel37");
    auto *Panel = Grid->parentWidget();
    // Starts at column 0 and covers three columns; the next check box starts at column 3 and
    // covers four, so the two do not overlap.
    AddSpanningCheck(Grid, "CheckEnabledAlarm", QStringLiteral("Enable Alarm"), ColId, 3);
    AddSpanningCheck(Grid, "CheckEnabledAlarmFlashlight", QStringLiteral("Enable Backlight Flashing"),
                     ColCondition, 4);
    BuildHeadings(Grid);
    // The captions depend on the firmware text, so they are fetched for each page, once for all
    // its rules.
    const QStringList Items = VarnikAlarmItemCaptions(Form() ? Form()->FirmwareText : QString());
    for (int Rule = 1; Rule <= RuleCount; ++Rule)
        BuildRule(Grid, Rule, Items);
    auto *Update = new QPushButton(QStringLiteral("Update Device"), Panel);
    Update->setObjectName(QStringLiteral("ButtonSetAlarmSettings"));
    Grid->addWidget(Update, FirstRuleRow + RuleCount, ColDelay, 1, 4, Qt::AlignRight);
    connect(Update, &QPushButton::clicked, this, &TFrameQB_AlarmSettings::ButtonSetAlarmSettingsClick);
    FinishPage({"Panel37"});
    LoadSettings();
}

void TFrameQB_AlarmSettings::BuildHeadings(QGridLayout *Grid)
{
    int Column = 0;
    for (const char *Heading : Headings)
        SettingsLayout::AddLabel(Grid->parentWidget(), QLatin1String(Heading), 1, Column++);
}

void TFrameQB_AlarmSettings::BuildRule(QGridLayout *Grid, int Rule, const QStringList &Items)
{
    QWidget *Panel = Grid->parentWidget();
    const int Row = FirstRuleRow + Rule - 1;
    SettingsLayout::AddLabel(Panel, QStringLiteral("#%1").arg(Rule), Row, ColId);
    // The converted name is a temporary that lives until the end of this statement, so the pointer
    // may be used only during the call.
    SettingsLayout::AddCheck(Panel, Row, ColEnable, Numbered("CheckEnabledAlarmCh", Rule).toLatin1().constData(), QString());
    auto AddList = [&](const QString &Name, const QStringList &Entries, int Column) {
        auto *Combo = new QComboBox(Panel);
        Combo->setObjectName(Name);
        Combo->addItems(Entries);
        // Filling an empty box selects its first entry; -1 undoes that, so a rule shows no choice
        // before it is loaded.
        Combo->setCurrentIndex(-1);
        Grid->addWidget(Combo, Row, Column);
        return Combo;
    };
    QComboBox *Item = AddList(Numbered("ComboAlarmVar", Rule), Items, ColItem);
    AddList(Numbered("ComboAlarmCondition", Rule), Conditions(), ColCondition);
    auto AddText = [&](const QString &Name, const QString &Hint, int Column) {
        auto *Edit = new QLineEdit(Panel);
        Edit->setObjectName(Name);
        Edit->setToolTip(Hint);
        Grid->addWidget(Edit, Row, Column);
    };
    AddText(Numbered("EditAlarmTarget", Rule),
            QStringLiteral("Please input Setpoint value for the Alarm Channel!"), ColSetpoint);
    AddText(Numbered("EditAlarmDelay", Rule), QStringLiteral("Range: 0~30000"), ColDelay);
    // The four outputs take columns 6 to 9. Output 2 of rule 5 is in column 7 and is named
    // "CheckEnabledAlarmOutputDO2_5".
    for (int DO = 1; DO <= 4; ++DO)
        SettingsLayout::AddCheck(Panel, Row, ColDO1 + DO - 1,
                                 QStringLiteral("CheckEnabledAlarmOutputDO%1_%2").arg(DO).arg(Rule).toLatin1().constData(),
                                 QString());
    AddList(Numbered("ComboAlarmOutputRO_", Rule), Relays(), ColRO)->setMaxVisibleItems(9);
    // Rules are joined in pairs, 1 with 2 and 3 with 4. The odd rule creates the box, which spans
    // its own row and the next; rules 2 and 3 get none between them.
    if (Rule % 2 == 1) {
        auto *And = new QCheckBox(Panel);
        And->setObjectName(AndBoxName(Rule));
        Grid->addWidget(And, Row, ColAnd, 2, 1, Qt::AlignVCenter);
    }
    // Connected after the list is filled, so building the rule does not run the handler. FLoading
    // is read when the signal arrives, not when the connection is made.
    connect(Item, &QComboBox::currentIndexChanged, this, [this, Rule] { ComboAlarmVarChange(Rule, !FLoading); });
}

// Picking the reverse phase sequence or a digital input sets the condition (and the setpoint)
// it takes; a rule loaded from the meter keeps what the meter holds.
void TFrameQB_AlarmSettings::ComboAlarmVarChange(int Rule, bool Picked)
{
    auto *Item = findChild<QComboBox *>(Numbered("ComboAlarmVar", Rule));
    auto *Condition = findChild<QComboBox *>(Numbered("ComboAlarmCondition", Rule));
    auto *Setpoint = findChild<QLineEdit *>(Numbered("EditAlarmTarget", Rule));
    if (!Item || !Condition || !Setpoint)
        return;
    const int Index = Item->currentIndex();
    if (Index == ReversePhaseSequence) {
        // Hidden controls still hold values, so a picked channel also gets a definite condition
        // and setpoint. The early return leaves the enabled state alone; the next other channel
        // shows both controls again and sets it.
        Condition->setVisible(false);
        Setpoint->setVisible(false);
        if (Picked) {
            Condition->setCurrentIndex(0);
            Setpoint->setText(QStringLiteral("0"));
        }
        return;
    }
    Condition->setVisible(true);
    Setpoint->setVisible(true);
    // An empty selection has index -1 and counts as an ordinary channel, with its condition left
    // open to the user.
    const bool DigitalInput = Index >= FirstDigitalInput && Index <= LastDigitalInput;
    Condition->setEnabled(!DigitalInput);
    // Index 1 is "=". It is set even though the list is disabled, as disabling only blocks the
    // user.
    if (DigitalInput && Picked)
        Condition->setCurrentIndex(1);
}

void TFrameQB_AlarmSettings::LoadSettings()
{
    // The flag must cover the whole load, because each channel index that changes runs
    // ComboAlarmVarChange at once.
    FLoading = true;
    LoadBindings(AlarmBindings());
    FLoading = false;
    // A channel whose index did not change sent no signal, and one that did may have run before
    // the rule's other fields were loaded. This pass settles visibility and enabling for every
    // rule without changing its values.
    for (int Rule = 1; Rule <= RuleCount; ++Rule)
        ComboAlarmVarChange(Rule, false);
}

void TFrameQB_AlarmSettings::StoreSettings()
{
    StoreBindings(AlarmBindings());
}

void TFrameQB_AlarmSettings::ButtonSetAlarmSettingsClick()
{
    // Without a form the click does nothing; otherwise UpdateDevice receives the form's write
    // routine to run.
    if (TFormVarnikForm *F = Form())
        UpdateDevice([F] { return F->WriteAlarmSettings(); });
}
