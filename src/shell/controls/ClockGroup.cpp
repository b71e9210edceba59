/*
 * Builds the controls for choosing a clock time and answers which source is chosen and what the
 * pickers hold. The constructor creates and names the controls, then lays them out; the two
 * getters read the controls directly, so no copy of the choice can go stale.
 */
#include "shell/controls/ClockGroup.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>

namespace {

template <class T>
T *Named(T *Control, const char *Name)
{
    Control->setObjectName(QLatin1String(Name));
    return Control;
}

}  // namespace

TClockGroup::TClockGroup(QWidget *Parent, const QString &Name) : QGroupBox(Parent)
{
    setObjectName(Name);
    RadioButtonPCTime = Named(new QRadioButton(QStringLiteral("Use PC Time"), this), "RadioButtonPCTime");
    RadioButtonCustomTime = Named(new QRadioButton(this), "RadioButtonCustomTime");
    const QDateTime Start(QDate(2000, 1, 1), QTime(0, 0));
    DatePickerCustomTime = Named(new QDateEdit(Start.date(), this), "DatePickerCustomTime");
    DatePickerCustomTime->setCalendarPopup(true);
    DatePickerCustomTime->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    TimePickerCustomTime = Named(new QTimeEdit(Start.time(), this), "TimePickerCustomTime");
    TimePickerCustomTime->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    ButtonCaliClock = Named(new QPushButton(QStringLiteral("Set Device Clock"), this), "ButtonCaliClock");
    // Radio buttons with the same parent exclude each other, so checking this one is enough, and a
    // click on the other clears it.
    RadioButtonPCTime->setChecked(true);

    auto *Grid = new QGridLayout(this);
    Grid->addWidget(RadioButtonPCTime, 0, 0, 1, 3);
    Grid->addWidget(RadioButtonCustomTime, 1, 0);
    Grid->addWidget(DatePickerCustomTime, 1, 1);
    Grid->addWidget(TimePickerCustomTime, 1, 2);
    Grid->addWidget(ButtonCaliClock, 2, 0, 1, 3, Qt::AlignLeft);
}

bool TClockGroup::UsePCTime() const
{
    return RadioButtonPCTime->isChecked();
}

QDateTime TClockGroup::CustomTime() const
{
    // The pickers are read whichever radio button is checked, so the result counts only while
    // UsePCTime gives false.
    return QDateTime(DatePickerCustomTime->date(), TimePickerCustomTime->time());
}
