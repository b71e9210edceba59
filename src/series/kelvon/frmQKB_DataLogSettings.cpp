/*
 * Edits the data-log settings of a Kelvon B on a page that works on the form's settings image. The
 * constructor builds the lists, the space figures and the time pickers, connects them and then
 * loads them. LoadSettings and StoreSettings mirror each other: plain fields go through the
 * bindings, while the channel list and the dates and times are moved by hand. The list of logged
 * channels drives the space figures and the delete buttons, so code that changes it calls
 * ShowSpaceAllocation afterwards. Update Device hands the form's writer to the base page.
 */
#include "series/kelvon/frmQKB_DataLogSettings.h"

#include "platform/DateTime.h"
#include "platform/UpDown.h"
#include "series/kelvon/frmKelvonForm.h"
#include "shell/controls/ChannelLists.h"
#include "shell/controls/SettingsLayout.h"
#include "shell/device/frmDeviceUI.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

constexpr int KelvonSectorBytes = 65536;
constexpr int KelvonLogSectors = 63;
constexpr int KelvonRecordFrameBytes = 6 + 2;   // record number and time stamp, closing word
// At two registers a channel, 26 registers are used up by 13 channels.
constexpr int KelvonLogRegisters = 26;

// The page's bound controls, as the data-log rows name them.
std::span<const TFieldBinding> KelvonDataLogBindings()
{
    // Built on the first call and kept until the program ends, which is what lets the returned
    // span point into it; a span over an ordinary local vector would dangle.
    static const QVector<TFieldBinding> Bindings =
        SettingsKeyRows::Bindings(KelvonCodings(), KelvonKeyRows(kmB), {TKelvonGroup::DataLog});
    return Bindings;
}

// A free function because the constructor needs the image for its base class, before the page's
// own members exist. A view whose owner is not a Kelvon form gives null.
TSettingsImage *KelvonImageOf(TFormDeviceUI *View)
{
    auto *Form = qobject_cast<TFormKelvonForm *>(View->Owner());
    return Form ? &Form->Settings : nullptr;
}

const char *const KelvonZeroDateFields[] = {"LogStartTime.Date", "LogEndTime.Date"};

// Returns the control it names, so that creating, naming and storing fit in one expression. The
// constructor and ShowSpaceAllocation find their buttons by these names.
template <class T>
T *KelvonNamed(T *Control, const char *Name)
{
    Control->setObjectName(QLatin1String(Name));
    return Control;
}

// Serves QDateEdit and QTimeEdit alike, since both inherit setDateTime from QDateTimeEdit. Until
// it is loaded a picker stands at 2000-01-01 00:00, the date KelvonMendZeroDates also uses.
template <class T>
T *KelvonPicker(QWidget *Parent, const char *Name, const char *Format)
{
    auto *Picker = KelvonNamed(new T(Parent), Name);
    Picker->setDateTime(QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
    Picker->setDisplayFormat(QLatin1String(Format));
    return Picker;
}

QTime KelvonTimeOf(TDateTime Value)
{
    // DecodeTime also returns milliseconds; they are dropped, as no picker here shows anything
    // finer than seconds.
    int Hour = 0, Minute = 0, Second = 0, MSec = 0;
    DateTime::DecodeTime(Value, Hour, Minute, Second, MSec);
    return QTime(Hour, Minute, Second);
}

TDateTime KelvonTimeValue(const QTime &Time)
{
    return DateTime::EncodeTime(Time.hour(), Time.minute(), Time.second());
}

// A date the meter never had (day 0) is taken as 2000-01-01.
void KelvonMendZeroDates(TSettingsImage &Image)
{
    // Replaces a date of exactly 0 and leaves other dates and the time fields alone, so a second
    // run changes nothing more.
    for (const char *Field : KelvonZeroDateFields)
        if (Image.Date(QString::fromLatin1(Field)) == 0)
            Image.SetDate(QString::fromLatin1(Field), DateTime::EncodeDate(2000, 1, 1));
}

}  // namespace

TFrameQKB_DataLogSettings::TFrameQKB_DataLogSettings(TFormDeviceUI *AView)
    : TImageSettingsPage(AView, KelvonImageOf(AView)), FForm(qobject_cast<TFormKelvonForm *>(Device()))
{
    setObjectName(QStringLiteral("FrameQKB_DataLogSettings"));
    QGridLayout *Grid = AddContent("Panel21");
    BuildLists(Grid);
    BuildSpaceGroup(Grid);
    BuildTimeGroup(Grid);
    Grid->addWidget(KelvonNamed(new QPushButton(QStringLiteral("Update Device"), Grid->parentWidget()), "ButtonUpdate"),
                    3, 2, Qt::AlignRight);
    using P = TFrameQKB_DataLogSettings;
    // The names must match those given to the buttons when they were created, and the loop must
    // run after the last of them exists, because findChild returns null for a name it does not
    // find.
    const std::pair<const char *, void (P::*)()> Buttons[] = {
        {"ButtonAdd", &P::ButtonAddClick},
        {"ButtonDelete", &P::ButtonDeleteClick},
        {"ButtonDeleteAll", &P::ButtonDeleteAllClick},
        {"ButtonUpdate", &P::ButtonUpdateClick},
    };
    for (const auto &[Name, Click] : Buttons)
        connect(findChild<QPushButton *>(QLatin1String(Name)), &QPushButton::clicked, this, Click);
    connect(FMode, &QComboBox::currentIndexChanged, this, &P::ComboLoggingModeChange);
    FinishPage({"Panel21"});
    // Gives Add a channel to work on from the start; item(0) relies on BuildLists having filled
    // the list.
    if (FSource->selectedItems().isEmpty())
        FSource->item(0)->setSelected(true);
    // Comes last because it writes to the controls built above. From a constructor the virtual
    // call reaches this class's own version, not one in a derived class.
    LoadSettings();
}

void TFrameQKB_DataLogSettings::BuildLists(QGridLayout *Grid)
{
    QWidget *Panel = Grid->parentWidget();
    FSource = KelvonNamed(new QListWidget(Panel), "ListBoxLoggingSoure");
    // Rows are added in channel order, so the row number is the channel index. ButtonAddClick
    // turns a row back into a register on that basis, and sorting this list would break it.
    for (int Channel = 0; Channel < TKelvonChannels::ChannelCount; ++Channel)
        FSource->addItem(TKelvonChannels::ChannelName(TKelvonChannels::ChannelRegister(Channel)));
    FDest = KelvonNamed(new QListWidget(Panel), "ListBoxLoggingDest");
    for (QListWidget *List : {FSource, FDest})
        List->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto *Buttons = new QVBoxLayout;
    Buttons->addStretch();
    Buttons->addWidget(KelvonNamed(new QPushButton(QStringLiteral("Add >>"), Panel), "ButtonAdd"));
    Buttons->addWidget(KelvonNamed(new QPushButton(QStringLiteral("Delete"), Panel), "ButtonDelete"));
    Buttons->addWidget(KelvonNamed(new QPushButton(QStringLiteral("Delete All"), Panel), "ButtonDeleteAll"));
    Buttons->addStretch();
    Grid->addWidget(FSource, 0, 0);
    Grid->addLayout(Buttons, 0, 1);
    Grid->addWidget(FDest, 0, 2);
}

void TFrameQKB_DataLogSettings::BuildSpaceGroup(QGridLayout *Grid)
{
    QWidget *Panel = Grid->parentWidget();
    FEnabled = KelvonNamed(new QCheckBox(QStringLiteral("Enabled"), Panel), "CheckDataLogEnabled");
    Grid->addWidget(FEnabled, 1, 0);
    QGroupBox *Space = SettingsLayout::AddGroup(Grid, "GroupSpace", QStringLiteral("Space Allocation"), 1, 2);
    // The second half of a pair is the address of a member pointer, through which the loop stores
    // the label it creates.
    const std::pair<const char *, QLabel **> Rows[] = {{"Max Records", &FMaxRecords},
                                                      {"Registers Used", &FUsed},
                                                      {"Registers Remaining", &FRemaining}};
    // Runs parallel to Rows: the same index gives the caption and the object name, so both must
    // keep one order.
    const char *const Names[] = {"LabelMaxRecords", "LabelRegistersUsed", "LabelRegistersRemaining"};
    int Row = 0;
    for (const auto &[Caption, Label] : Rows) {
        SettingsLayout::AddLabel(Space, QLatin1String(Caption), Row, 0);
        *Label = SettingsLayout::AddLabel(Space, QString(), Row, 1, Names[Row]);
        ++Row;
    }
}

void TFrameQKB_DataLogSettings::BuildTimeGroup(QGridLayout *Grid)
{
    QGroupBox *Time = SettingsLayout::AddGroup(Grid, "GroupTimeSetting", QStringLiteral("Time Setting"), 2, 0, 1, 3);
    FMode = SettingsLayout::AddCombo(Time, 0, QStringLiteral("Logging Mode"), "ComboLoggingMode",
                                     {"Continuous", "Interval", "Scheduling"});
    FMode->setToolTip(QStringLiteral(
        "Continuous: Start logging immediately, No stop (first-in first-out)\n"
        "Interval: Start logging at hh:mm, No stop (first-in first-out)\n"
        "Scheduling: Start logging at yyyy-MM-dd hh:mm:ss, Stop at yyyy-MM-dd hh:mm:ss (or till memory is full)"));
    FInterval = SettingsLayout::AddSpinEdit(Time, 1, QStringLiteral("Logging Interval"), "EditLoggingInterval",
                                            "UpDown3", 1, 1440, QStringLiteral("Range: 1~1440"),
                                            QStringLiteral("min"));
    FStartDate = KelvonPicker<QDateEdit>(Time, "DatePickerStartTime", "yyyy-MM-dd");
    FStartTime = KelvonPicker<QTimeEdit>(Time, "TimePickerStartTime", "HH:mm:ss");
    FEndDate = KelvonPicker<QDateEdit>(Time, "DatePickerEndTime", "yyyy-MM-dd");
    FEndTime = KelvonPicker<QTimeEdit>(Time, "TimePickerEndTime", "HH:mm:ss");
    FScheduling = KelvonPicker<QTimeEdit>(Time, "TimePickerScheduling", "HH:mm");
    const struct
    {
        const char *Caption;
        QWidget *First;
        QWidget *Second;
    } Rows[] = {
        {"Start Time", FStartDate, FStartTime},
        {"End Time", FEndDate, FEndTime},
        {"Start Time", FScheduling, nullptr},
    };
    QGridLayout *TimeGrid = qobject_cast<QGridLayout *>(Time->layout());
    // The mode and the interval take grid rows 0 and 1, so the three picker lines land in rows 2,
    // 3 and 4.
    int Row = 2;
    for (const auto &Item : Rows) {
        SettingsLayout::AddLabel(Time, QLatin1String(Item.Caption), Row, 0);
        auto *Line = new QHBoxLayout;
        // A line with a single picker has null as its second entry, which is skipped.
        for (QWidget *Picker : {Item.First, Item.Second})
            if (Picker)
                Line->addWidget(Picker);
        Line->addStretch();
        TimeGrid->addLayout(Line, Row++, 1, 1, 3);
    }
}

TFrameQKB_DataLogSettings::TSpaceAllocation TFrameQKB_DataLogSettings::SpaceAllocation(int Channels)
{
    // Dividing first drops the remainder of a sector, so no record is counted across two sectors.
    // One channel gives 65536 / 12 = 5461 records a sector, times 63 = 344043; 13 channels give
    // 65536 / 60 = 1092, times 63 = 68796. The register figures use the real count, so an empty
    // list shows 0 used and 26 remaining.
    const int Counted = Channels > 0 ? Channels : 1;
    return {(KelvonSectorBytes / (4 * Counted + KelvonRecordFrameBytes)) * KelvonLogSectors, 2 * Channels,
            KelvonLogRegisters - 2 * Channels};
}

TFrameQKB_DataLogSettings::TModePickers TFrameQKB_DataLogSettings::ModePickers(int Mode)
{
    return {Mode == 1, Mode == 2};
}

// Must be called after a change to FDest, as no signal of the list is connected to it.
void TFrameQKB_DataLogSettings::ShowSpaceAllocation()
{
    const bool Any = FDest->count() > 0;
    for (const char *Name : {"ButtonDelete", "ButtonDeleteAll"})
        findChild<QPushButton *>(QLatin1String(Name))->setEnabled(Any);
    const TSpaceAllocation Space = SpaceAllocation(FDest->count());
    FMaxRecords->setText(QString::number(Space.MaxRecords));
    FUsed->setText(QString::number(Space.RegistersUsed));
    FRemaining->setText(QString::number(Space.RegistersRemaining));
}

// Pickers are greyed out but keep their values, and StoreSettings writes them whatever the mode.
void TFrameQKB_DataLogSettings::ComboLoggingModeChange()
{
    const TModePickers Pickers = ModePickers(FMode->currentIndex());
    for (QWidget *Picker : {static_cast<QWidget *>(FStartDate), static_cast<QWidget *>(FStartTime),
                            static_cast<QWidget *>(FEndDate), static_cast<QWidget *>(FEndTime)})
        Picker->setEnabled(Pickers.StartEnd);
    FScheduling->setEnabled(Pickers.Scheduling);
}

void TFrameQKB_DataLogSettings::ButtonAddClick()
{
    ChannelLists::TAddSteps Steps;
    // Makes the entry text for a source row. StoreSettings saves these texts as they are, so their
    // form is also the form of the stored setting.
    Steps.Entry = [](int Row) {
        return TKelvonChannels::ChannelListEntry(TKelvonChannels::ChannelRegister(Row));
    };
    ChannelLists::AddSelected(FSource, FDest, Steps);
    ShowSpaceAllocation();
}

void TFrameQKB_DataLogSettings::ButtonDeleteClick()
{
    ChannelLists::RemoveSelected(FDest);
    ShowSpaceAllocation();
}

void TFrameQKB_DataLogSettings::ButtonDeleteAllClick()
{
    FDest->clear();
    ShowSpaceAllocation();
}

void TFrameQKB_DataLogSettings::ButtonUpdateClick()
{
    // The lambda captures the form pointer rather than the page. Without a Kelvon form the click
    // does nothing.
    if (TFormKelvonForm *Form = FForm)
        UpdateDevice([Form] { return Form->WriteDataLogSettings(); });
}

void TFrameQKB_DataLogSettings::LoadSettings()
{
    if (!FForm)
        return;
    TKelvonSettings &S = FForm->Settings;
    // Runs before the pickers are filled, so that they are not handed day 0. It changes the image
    // itself, not just the display.
    KelvonMendZeroDates(S);
    LoadBindings(KelvonDataLogBindings());
    FDest->clear();
    // SkipEmptyParts keeps an empty setting from becoming one blank entry, which would be counted
    // as a logged channel.
    FDest->addItems(S.Str(u"LoggingDestSet").split(QLatin1Char(','), Qt::SkipEmptyParts));
    ShowSpaceAllocation();
    // Called directly because currentIndexChanged is not emitted when the loaded mode is the one
    // already selected.
    ComboLoggingModeChange();
    FStartDate->setDate(DateTime::ToQDate(S.Date(u"LogStartTime.Date")));
    FStartTime->setTime(KelvonTimeOf(S.Time(u"LogStartTime.Time")));
    FEndDate->setDate(DateTime::ToQDate(S.Date(u"LogEndTime.Date")));
    FEndTime->setTime(KelvonTimeOf(S.Time(u"LogEndTime.Time")));
    FScheduling->setTime(KelvonTimeOf(S.Time(u"LogScheduling.Time")));
}

// The texts as they stand: the writer converts and checks them.
void TFrameQKB_DataLogSettings::StoreSettings()
{
    if (!FForm)
        return;
    TKelvonSettings &S = FForm->Settings;
    StoreBindings(KelvonDataLogBindings());
    QStringList Entries;
    for (int E = 0; E < FDest->count(); ++E)
        Entries << FDest->item(E)->text();
    // LoadSettings splits at the comma again, so an entry must not contain one; the order of the
    // list is kept.
    S.SetStr(u"LoggingDestSet", Entries.join(QLatin1Char(',')));
    S.SetDate(u"LogStartTime.Date", DateTime::FromQDate(FStartDate->date()));
    S.SetTime(u"LogStartTime.Time", KelvonTimeValue(FStartTime->time()));
    S.SetDate(u"LogEndTime.Date", DateTime::FromQDate(FEndDate->date()));
    S.SetTime(u"LogEndTime.Time", KelvonTimeValue(FEndTime->time()));
    S.SetTime(u"LogScheduling.Time", KelvonTimeValue(FScheduling->time()));
    // Repeated after the pickers are stored, so that a zero date does not stay in the image.
    KelvonMendZeroDates(S);
}
