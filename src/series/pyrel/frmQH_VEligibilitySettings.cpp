/*
 * Edits the voltage eligibility limits and the modes for resetting and freezing the ratios. The
 * six limits go through the binding table, while the radio pair, date and time of each mode are
 * moved by hand, driven by a table with one entry for reset and one for freeze. LoadSettings fills
 * the controls from the form's settings image and StoreSettings writes them back; both replace an
 * unset date in the image. The update button has the form write this group, whereas the two start
 * buttons send fixed requests after a confirmation and read none of the controls.
 */
#include "series/pyrel/frmQH_VEligibilitySettings.h"

#include "platform/DateTime.h"
#include "series/pyrel/PyrelSettingsFields.h"
#include "series/pyrel/frmPyrelForm.h"
#include "shell/device/ConfirmedCommand.h"
#include "shell/settingsfile/MeterTextHelpers.h"
#include "shell/settingsfile/SettingsImage.h"
#include "shell/device/frmDeviceUI.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>

namespace {

// In the order of the first six bindings, high before low for each phase. The constructor pairs
// caption and control by index, so the two lists must change together.
const char *const PyrelEligibilityLimitCaptions[] = {"High Limit V A", "Low Limit V A",
                                                     "High Limit V B", "Low Limit V B",
                                                     "High Limit V C", "Low Limit V C"};

// The reset and the freeze group alike: a mode of two radio buttons, the assigned date and time,
// and the command that starts it at once.
struct TPyrelEligibilityMode
{
    const char *Group;
    const char *Name;   // "Clear" or "Freeze", as the controls spell it
    const char *Command;
    // The three fields are keys into the settings image, where the mode is an integer and date and
    // time are separate values.
    const char *ModeField;
    const char *DateField;
    const char *TimeField;
};
// The order sets the columns, reset on the left and freeze on the right. The second entry of each
// row goes into the control names, and the constructor looks up "ButtonVEligibilityClear" and
// "ButtonVEligibilityFreeze" literally, so it cannot be changed here alone.
const TPyrelEligibilityMode PyrelEligibilityModes[] = {
    {"Voltage Eligibility Ratio Reset Mode", "Clear", "Start Resetting TPVER",
     "VoltageEligibilityClearMode", "VoltageEligibilityClearAssignedDate",
     "VoltageEligibilityClearAssignedTime"},
    {"Voltage Eligibility Ratio Freeze Mode", "Freeze", "Start Freezing TPVER",
     "VoltageEligibilityFreezeMode", "VoltageEligibilityFreezeAssignedDate",
     "VoltageEligibilityFreezeAssignedTime"},
};

QString PyrelEligibilityKey(const char *Field)
{
    return QString::fromLatin1(Field);
}

// Builds the name that the constructor gives a control and by which load and store find it again:
// "RadioButton", the reset mode and "0" make "RadioButtonVEligibilityClearMode0".
QString PyrelEligibilityControl(const char *Kind, const TPyrelEligibilityMode &Mode, const char *End)
{
    return QLatin1String(Kind) + QStringLiteral("VEligibility") + QLatin1String(Mode.Name)
        + QStringLiteral("Mode") + QLatin1String(End);
}

// The same day that the date pickers start with in the constructor.
TDateTime PyrelEligibilityFirstDate()
{
    return DateTime::EncodeDate(2000, 1, 1);
}

void PyrelEligibilityDatesSet(TSettingsImage &Image)
{
    for (const TPyrelEligibilityMode &Mode : PyrelEligibilityModes) {
        // A date of 0 counts as not set and becomes 1 January 2000; other dates stay. This changes
        // the image itself, so merely loading the page can fill in a date.
        if (Image.Date(PyrelEligibilityKey(Mode.DateField)) == 0)
            Image.SetDate(PyrelEligibilityKey(Mode.DateField), PyrelEligibilityFirstDate());
    }
}

// Called for the base class argument, before Device() can be used on this page, so it reaches the
// form through the view's owner. The image is a member of the form and lives no longer than it. A
// null view or another kind of device gives null, on which load and store return at once.
TSettingsImage *PyrelEligibilityImageOf(TFormDeviceUI *View)
{
    auto *Form = View ? qobject_cast<TFormPyrelForm *>(View->Owner()) : nullptr;
    return Form ? &Form->Settings : nullptr;
}

template <class TControl>
TControl *PyrelEligibilityNamed(TControl *Control, const QString &Name)
{
    Control->setObjectName(Name);
    return Control;
}

}  // namespace

TFrameQH_VEligibilitySettings::TFrameQH_VEligibilitySettings(TFormDeviceUI *AView)
    : TImageSettingsPage(AView, PyrelEligibilityImageOf(AView)),
      FForm(qobject_cast<TFormPyrelForm *>(Device()))
{
    setObjectName(QStringLiteral("FrameQH_VEligibilitySettings"));
    QGridLayout *Content = AddContent("Panel1");
    QWidget *Panel = Content->parentWidget();
    auto *Range = new QGroupBox(QStringLiteral("Voltage Eligibility Range"), Panel);
    Range->setObjectName(QStringLiteral("GroupBoxVEligibilityRange"));
    auto *RangeGrid = new QGridLayout(Range);
    // Two limits to a row, each taking three columns for caption, edit and unit. Index 3, "Low
    // Limit V B", goes to row 1, columns 3 to 5.
    for (int I = 0; I < 6; ++I) {
        RangeGrid->addWidget(new QLabel(QLatin1String(PyrelEligibilityLimitCaptions[I]), Range), I / 2,
                             3 * (I % 2));
        // The edit takes its name from the binding of the same index, which is how the binding
        // finds it.
        auto *Edit = PyrelEligibilityNamed(new QLineEdit(Range),
                                           QLatin1String(Bindings()[I].Control));
        Edit->setToolTip(QStringLiteral("Please input primary voltage value!"));
        RangeGrid->addWidget(Edit, I / 2, 3 * (I % 2) + 1);
        RangeGrid->addWidget(new QLabel(QStringLiteral("V"), Range), I / 2, 3 * (I % 2) + 2);
    }
    Content->addWidget(Range, 0, 0, 1, 2);
    int Column = 0;
    for (const TPyrelEligibilityMode &Mode : PyrelEligibilityModes) {
        auto *Box = new QGroupBox(QLatin1String(Mode.Group), Panel);
        auto *Grid = new QGridLayout(Box);
        // Radio buttons with the same parent exclude each other. A box for each mode keeps the
        // reset choice independent of the freeze choice.
        Grid->addWidget(PyrelEligibilityNamed(new QRadioButton(QStringLiteral("At Once"), Box),
                                              PyrelEligibilityControl("RadioButton", Mode, "0")),
                        0, 0);
        Grid->addWidget(PyrelEligibilityNamed(new QRadioButton(QStringLiteral("Assign"), Box),
                                              PyrelEligibilityControl("RadioButton", Mode, "1")),
                        1, 0);
        auto *Date = PyrelEligibilityNamed(new QDateEdit(QDate(2000, 1, 1), Box),
                                           PyrelEligibilityControl("DatePicker", Mode, "1"));
        Date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        Grid->addWidget(Date, 1, 1);
        auto *Time = PyrelEligibilityNamed(new QTimeEdit(QTime(0, 0), Box),
                                           PyrelEligibilityControl("TimePicker", Mode, "1"));
        Time->setDisplayFormat(QStringLiteral("HH:mm:ss"));
        Grid->addWidget(Time, 1, 2);
        auto *Command = new QPushButton(QLatin1String(Mode.Command), Box);
        // The connections after the loop look the button up by this name.
        Command->setObjectName(QStringLiteral("ButtonVEligibility") + QLatin1String(Mode.Name));
        Grid->addWidget(Command, 2, 0, 1, 3);
        // The two boxes share the row below the limits, whose group spans both columns.
        Content->addWidget(Box, 1, Column++);
    }
    auto *Update = new QPushButton(QStringLiteral("Update Device"), Panel);
    Update->setObjectName(QStringLiteral("ButtonSetVEligibilitySettings"));
    Content->addWidget(Update, 2, 1, Qt::AlignRight);
    connect(Update, &QPushButton::clicked, this,
            &TFrameQH_VEligibilitySettings::ButtonSetVEligibilitySettingsClick);
    // Looked up by name because the loop keeps no pointers; the loop has to be finished first.
    connect(findChild<QPushButton *>(QStringLiteral("ButtonVEligibilityClear")), &QPushButton::clicked, this,
            &TFrameQH_VEligibilitySettings::ButtonVEligibilityClearClick);
    connect(findChild<QPushButton *>(QStringLiteral("ButtonVEligibilityFreeze")), &QPushButton::clicked, this,
            &TFrameQH_VEligibilitySettings::ButtonVEligibilityFreezeClick);
    FinishPage({"Panel1"});
    // Comes last, as loading needs every control in place under its name.
    LoadSettings();
}

// Covers the limits used by the constructor as well as by load and store; the modes, dates and
// times are handled apart from it.
std::span<const TFieldBinding> TFrameQH_VEligibilitySettings::Bindings()
{
    return PyrelGroupBindings(TPyrelGroup::VoltageEligibility);
}

void TFrameQH_VEligibilitySettings::LoadSettings()
{
    TSettingsImage *Settings = Image();
    if (!Settings)
        return;
    // Done before the pickers are filled, so that they do not receive a date of 0.
    PyrelEligibilityDatesSet(*Settings);
    LoadBindings(Bindings());
    for (const TPyrelEligibilityMode &Mode : PyrelEligibilityModes) {
        // The mode number picks the button: the pair can show only two states, so other values
        // have to share one.
        TMeterTextHelpers::SetRadioPair(Settings->Int(PyrelEligibilityKey(Mode.ModeField)),
                                        findChild<QRadioButton *>(PyrelEligibilityControl("RadioButton", Mode, "0")),
                                        findChild<QRadioButton *>(PyrelEligibilityControl("RadioButton", Mode, "1")));
        if (auto *Date = findChild<QDateEdit *>(PyrelEligibilityControl("DatePicker", Mode, "1")))
            Date->setDate(DateTime::ToQDate(Settings->Date(PyrelEligibilityKey(Mode.DateField))));
        // The stored time is widened to a date and time for the conversion, and only its time part
        // goes to the picker.
        if (auto *Time = findChild<QTimeEdit *>(PyrelEligibilityControl("TimePicker", Mode, "1")))
            Time->setTime(DateTime::ToQDateTime(Settings->Time(PyrelEligibilityKey(Mode.TimeField))).time());
    }
}

void TFrameQH_VEligibilitySettings::StoreSettings()
{
    TSettingsImage *Settings = Image();
    if (!Settings)
        return;
    // Writes the bound fields first; the loop then adds the mode, date and time of both entries.
    StoreBindings(Bindings());
    for (const TPyrelEligibilityMode &Mode : PyrelEligibilityModes) {
        // A mode the pair shows as it is stays as the meter has it (a 2 shows as "Assign").
        const QString ModeField = PyrelEligibilityKey(Mode.ModeField);
        Settings->SetInt(ModeField, TMeterTextHelpers::StoredRadioPair(
                                        Settings->Int(ModeField),
                                        findChild<QRadioButton *>(PyrelEligibilityControl("RadioButton", Mode, "0")),
                                        findChild<QRadioButton *>(PyrelEligibilityControl("RadioButton", Mode, "1"))));
        if (auto *Date = findChild<QDateEdit *>(PyrelEligibilityControl("DatePicker", Mode, "1")))
            Settings->SetDate(PyrelEligibilityKey(Mode.DateField), DateTime::FromQDate(Date->date()));
        if (auto *Time = findChild<QTimeEdit *>(PyrelEligibilityControl("TimePicker", Mode, "1"))) {
            const QTime Of = Time->time();
            // Encoded from its parts as a time alone, since the date has a key of its own.
            Settings->SetTime(PyrelEligibilityKey(Mode.TimeField),
                              DateTime::EncodeTime(Of.hour(), Of.minute(), Of.second(), Of.msec()));
        }
    }
    // Repeated after the pickers are stored, so that no date of 0 is left in the image, even where
    // a picker was not found.
    PyrelEligibilityDatesSet(*Settings);
}

void TFrameQH_VEligibilitySettings::ButtonSetVEligibilitySettingsClick()
{
    // The lambda captures the form and not the page, so the write itself does not depend on this
    // page. Without a Pyrel form the click does nothing.
    if (TFormPyrelForm *Form = FForm)
        UpdateDevice([Form] { return Form->WriteVoltageEligibilitySettings(); });
}

// Two requests in this order. The second is the same as in FreezeRequests; the first differs from
// its counterpart there only in the fourth byte, AE here and B6 there.
QStringList TFrameQH_VEligibilitySettings::ClearRequests()
{
    return {QStringLiteral("01,10,32,AE,00,02,04,00,00,00,01"), QStringLiteral("01,03,32,A8,00,16")};
}

// Shares its second request with ClearRequests, so a change to that one belongs in both lists.
QStringList TFrameQH_VEligibilitySettings::FreezeRequests()
{
    return {QStringLiteral("01,10,32,B6,00,02,04,00,00,00,01"), QStringLiteral("01,03,32,A8,00,16")};
}

void TFrameQH_VEligibilitySettings::ButtonVEligibilityClearClick()
{
    // Acts at once, whatever mode, date or time the page shows, and does not store unsaved edits.
    RunConfirmedCommand(
        FForm, QStringLiteral("Are you sure you want to reset all Voltage Eligibility Ratio registers?"),
        ClearRequests());
}

void TFrameQH_VEligibilitySettings::ButtonVEligibilityFreezeClick()
{
    // Like the reset, this passes only its question and its fixed requests; the assigned date and
    // time play no part.
    RunConfirmedCommand(
        FForm, QStringLiteral("Are you sure you want to start freezing Voltage Eligibility Ratio?"),
        FreezeRequests());
}
