/*
 * Builds and runs a row that shows a log's start either as a record number or as a date and time.
 * ShowStartTime switches between the two sets of controls but converts nothing; the two Carry
 * methods do that through DataLogGrid. The page passes the log's first time, interval and first
 * record number with each call, as the row keeps none of them.
 */
#include "shell/controls/DataLogStartRow.h"

#include "shell/controls/DataLogGrid.h"
#include "shell/controls/PageDisplay.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimeEdit>

namespace {

template <class T>
T *DataLogStartNamed(T *Control, const char *Name)
{
    Control->setObjectName(QLatin1String(Name));
    return Control;
}

}  // namespace

// Panel owns the controls as their parent. The row holds plain pointers to them, so it must not be
// used once Panel is gone.
TDataLogStartRow::TDataLogStartRow(QWidget *Panel, QGridLayout *Grid, int Row, const TDataLogStartNames &Names)
    : FStartCaption(DataLogStartNamed(new QLabel(QLatin1String(Names.Caption), Panel), "Label31")),
      FStart(DataLogStartNamed(new QLineEdit(QStringLiteral("1"), Panel), Names.EditName)),
      FTimeCaption(DataLogStartNamed(new QLabel(QStringLiteral("Start"), Panel), "Label10")),
      FStartDate(DataLogStartNamed(new QDateEdit(QDate(2000, 1, 1), Panel), "DatePickerStartTime")),
      FStartTime(DataLogStartNamed(new QTimeEdit(QTime(0, 0), Panel), "TimePickerStartTime"))
{
    FStart->setToolTip(QLatin1String(Names.Hint));
    FStartDate->setCalendarPopup(true);
    FStartDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    FStartTime->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    Grid->addWidget(FStartCaption, Row, 2);
    Grid->addWidget(FStart, Row, 3);
    Grid->addWidget(FTimeCaption, Row, 4);
    Grid->addWidget(FStartDate, Row, 5);
    Grid->addWidget(FStartTime, Row, 6);
    ShowStartTime(false);
    SetStartEditable(false);
}

bool TDataLogStartRow::RecordShown() const
{
    // isHidden tells whether the control itself was hidden. isVisible would also be false while
    // the page around it is not on the screen, and the mode would be misread.
    return !FStart->isHidden();
}

bool TDataLogStartRow::TimeShown() const
{
    return !FStartDate->isHidden();
}

void TDataLogStartRow::SetStartEditable(bool Editable)
{
    FStart->setReadOnly(!Editable);
    PaintControlFace(FStart, !Editable);
}

void TDataLogStartRow::ShowStartTime(bool Time)
{
    FStartCaption->setVisible(!Time);
    FStart->setVisible(!Time);
    FTimeCaption->setVisible(Time);
    FStartDate->setVisible(Time);
    FStartTime->setVisible(Time);
}

TDateTime TDataLogStartRow::PickedTime() const
{
    const QTime Time = FStartTime->time();
    // The time is added as a fraction of a day: 06:00:00 adds 0.25 to the date.
    return DateTime::FromQDate(FStartDate->date()) + DateTime::EncodeTime(Time.hour(), Time.minute(), Time.second());
}

void TDataLogStartRow::SetPickedTime(TDateTime T, TSeconds Seconds)
{
    const QDateTime Picked = DateTime::ToQDateTime(T);
    const QTime Time = Picked.time();
    FStartDate->setDate(Picked.date());
    // 12:34:56 goes in as 12:34:56 when kept and as 12:34:00 when dropped; milliseconds are lost
    // either way.
    FStartTime->setTime(Seconds == TSeconds::Kept ? QTime(Time.hour(), Time.minute(), Time.second())
                                                  : QTime(Time.hour(), Time.minute()));
}

void TDataLogStartRow::CarryTimeToRecord(TDateTime First, int Interval, qint64 FirstRecordNo)
{
    // With records every 10 minutes from 00:00 and first record 1, a picked 00:35 gives record 4.
    // Carried back, that is 00:30, so a switch there and back may move the time to the record's
    // own.
    FStart->setText(QString::number(DataLogGrid::StartRecordOfTime(PickedTime(), First, Interval, FirstRecordNo)));
}

void TDataLogStartRow::CarryRecordToTime(qint64 Start, TDateTime First, int Interval, qint64 FirstRecordNo,
                                         TSeconds Seconds)
{
    SetPickedTime(DataLogGrid::TimeOfStartRecord(Start, First, Interval, FirstRecordNo), Seconds);
}
