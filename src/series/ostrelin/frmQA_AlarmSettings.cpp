/*
 * Edits the alarm rules and the alarm delay held in the settings image of the device form. The
 * constructor makes one row of controls per rule, names each control by its rule number and then
 * loads the image into them. Loading and storing run the rule fields through a shared binding
 * table, while the delay is handled apart because its list is editable and the image holds a step
 * number, not milliseconds. Without an Ostrelin form behind the view, loading, storing and
 * updating do nothing.
 */
#include "series/ostrelin/frmQA_AlarmSettings.h"

#include "series/ostrelin/OstrelinAlarmItems.h"
#include "series/ostrelin/frmOstrelinForm.h"
#include "shell/controls/PageLayout.h"
#include "shell/settingsfile/SettingsBindings.h"
#include "shell/settingsfile/SettingsRefusal.h"
#include "shell/device/frmDeviceUI.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The field holds the position in the list, and the position times 300 is the delay in ms: step 0
// is 0 ms, step 10 is 3000 ms, step 255 is 76500 ms.
constexpr int OstrelinAlarmDelaySteps = 256;
constexpr int OstrelinAlarmDelayStep = 300;

// Rule 3 gives "CheckEnable3" and "CheckDO1_3"; the underscore in the latter keeps the output
// number apart from the rule number.
QByteArray OstrelinRuleControlName(const char *Control, int Rule)
{
    return QByteArray(Control) + QByteArray::number(Rule);
}

QWidget *OstrelinNamed(QWidget *Control, const QByteArray &Name)
{
    Control->setObjectName(QLatin1String(Name));
    return Control;
}

// Works from the view alone, because the base class takes the image before FForm is initialised.
// Gives null when there is no view or its owner is of another class.
TSettingsImage *OstrelinImageOf(TFormDeviceUI *View)
{
    auto *Form = View ? qobject_cast<TFormOstrelinForm *>(View->Owner()) : nullptr;
    return Form ? &Form->Settings : nullptr;
}

}  // namespace

TFrameQA_AlarmSettings::TFrameQA_AlarmSettings(TFormDeviceUI *AView)
    : TImageSettingsPage(AView, OstrelinImageOf(AView)), FForm(qobject_cast<TFormOstrelinForm *>(Device()))
{
    setObjectName(QStringLiteral("FrameQA_AlarmSettings"));
    QGridLayout *Grid = AddContent("PanelAlarmRules");
    QWidget *Panel = Grid->parentWidget();
    int Column = 0;
    // Row 0 takes the seven headings in columns 0 to 6 and row 1 the sub-headings under columns 0,
    // 5 and 6, so the rules start at row 2.
    for (const char *Heading : {"Limit", "Enable", "Alarm Channel", "Setting", "Setpoint", "==>>", ""})
        Grid->addWidget(new QLabel(QLatin1String(Heading), Panel), 0, Column++);
    Grid->addWidget(new QLabel(QStringLiteral("ID"), Panel), 1, 0);
    Grid->addWidget(new QLabel(QStringLiteral("DO1"), Panel), 1, 5);
    Grid->addWidget(new QLabel(QStringLiteral("DO2"), Panel), 1, 6);
    const QStringList Items = OstrelinAlarmItemCaptions();
    for (int Rule = 1; Rule <= OstrelinAlarmRuleCount; ++Rule) {
        const int Row = Rule + 1;
        Grid->addWidget(new QLabel(QStringLiteral("#%1").arg(Rule), Panel), Row, 0);
        Grid->addWidget(OstrelinNamed(new QCheckBox(Panel), OstrelinRuleControlName("CheckEnable", Rule)), Row, 1);
        auto *Item = new QComboBox(Panel);
        Item->addItems(Items);
        Grid->addWidget(OstrelinNamed(Item, OstrelinRuleControlName("ComboItem", Rule)), Row, 2);
        auto *Operator = new QComboBox(Panel);
        Operator->addItems({QStringLiteral("  <"), QStringLiteral("  >")});
        Grid->addWidget(OstrelinNamed(Operator, OstrelinRuleControlName("ComboOperator", Rule)), Row, 3);
        auto *Setpoint = new QLineEdit(Panel);
        Setpoint->setToolTip(QStringLiteral("Please input Setpoint value for the Alarm Channel!"));
        Grid->addWidget(OstrelinNamed(Setpoint, OstrelinRuleControlName("EditSetpoint", Rule)), Row, 4);
        Grid->addWidget(OstrelinNamed(new QCheckBox(Panel), OstrelinRuleControlName("CheckDO1_", Rule)), Row, 5);
        Grid->addWidget(OstrelinNamed(new QCheckBox(Panel), OstrelinRuleControlName("CheckDO2_", Rule)), Row, 6);
    }
    QGridLayout *Bottom = AddContent("PanelAlarmDelay");
    QWidget *BottomPanel = Bottom->parentWidget();
    Bottom->addWidget(new QLabel(QStringLiteral("Alarm Delay"), BottomPanel), 0, 0);
    auto *Delay = new QComboBox(BottomPanel);
    // Being editable, the box can hold text that matches no item, which AlarmDelayIndex reports as
    // -1.
    Delay->setEditable(true);
    Delay->addItems(AlarmDelayItems());
    Bottom->addWidget(OstrelinNamed(Delay, "ComboAlarmDelay"), 0, 1);
    Bottom->addWidget(new QLabel(QStringLiteral("ms"), BottomPanel), 0, 2);
    auto *Update = new QPushButton(QStringLiteral("Update Device"), BottomPanel);
    Update->setObjectName(QStringLiteral("ButtonSetAlarmSettings"));
    Bottom->addWidget(Update, 0, 3, Qt::AlignRight);
    FinishPage({"PanelAlarmRules", "PanelAlarmDelay"});
    // Comes after the controls are made and named, since the delay list is looked up by its object
    // name.
    LoadSettings();
    connect(Update, &QPushButton::clicked, this, &TFrameQA_AlarmSettings::ButtonSetAlarmSettingsClick);
}

std::span<const TFieldBinding> TFrameQA_AlarmSettings::Bindings()
{
    // Static because the returned span only points into the list; a local one would be gone when
    // the caller reads it. It is built once, on the first call.
    static const QVector<TFieldBinding> List =
        SettingsKeyRows::Bindings(OstrelinCodings(), OstrelinKeyRows(), {TOstrelinGroup::Alarm});
    return List;
}

QStringList TFrameQA_AlarmSettings::AlarmDelayItems()
{
    QStringList Items;
    for (int I = 0; I < OstrelinAlarmDelaySteps; ++I)
        Items << QString::number(I * OstrelinAlarmDelayStep);
    return Items;
}

int TFrameQA_AlarmSettings::AlarmDelayIndex(const QComboBox *Combo)
{
    // Looks up the text rather than asking for the current index, which need not follow what is
    // being typed. "3000" gives 10 and "3001" gives -1.
    return Combo ? Combo->findText(Combo->currentText(), Qt::MatchExactly) : -1;
}

void TFrameQA_AlarmSettings::LoadSettings()
{
    if (!FForm)
        return;
    LoadBindings(Bindings());
    if (auto *Delay = findChild<QComboBox *>(QStringLiteral("ComboAlarmDelay"))) {
        SettingsRefusal::TagField(Delay, QStringLiteral("AlarmDelay"));
        const int Index = FForm->Settings.Int(u"AlarmDelay");
        // The check keeps a code outside the list from selecting a wrong step: 255 shows "76500",
        // while 256 or a negative code clears the box.
        Delay->setCurrentIndex(Index >= 0 && Index < Delay->count() ? Index : -1);
    }
}

// A delay typed so that it selects no item stores -1, which the writer refuses. A delay code the
// list has no step for shows nothing and stays the meter's own.
void TFrameQA_AlarmSettings::StoreSettings()
{
    if (!FForm)
        return;
    StoreBindings(Bindings());
    const auto *Delay = findChild<const QComboBox *>(QStringLiteral("ComboAlarmDelay"));
    const int Held = FForm->Settings.Int(u"AlarmDelay");
    // An empty box has two meanings, and the held code tells them apart. With 300 held, the list
    // could not show it, so 300 is kept; with 10 held, the user emptied the box, so -1 is stored.
    if (Delay && Delay->currentText().isEmpty() && Held >= Delay->count())
        return;
    FForm->Settings.SetInt(u"AlarmDelay", AlarmDelayIndex(Delay));
}

void TFrameQA_AlarmSettings::ButtonSetAlarmSettingsClick()
{
    if (FForm)
        UpdateDevice([this] { return FForm->WriteAlarmSettings(); });
}
