#pragma once

#include <QDateTime>
#include <QGroupBox>

class QDateEdit;
class QPushButton;
class QRadioButton;
class QTimeEdit;

// The clock group of the pages that set a meter's clock: "Use PC Time" (chosen at first), or a
// radio button without a caption followed by a date picker and a time picker (both at
// 2000-01-01 00:00 at first), and the button "Set Device Clock". What the button sends is the
// page's.
class TClockGroup : public QGroupBox
{
    Q_OBJECT
public:
    explicit TClockGroup(QWidget *Parent, const QString &Name = QString());

    QRadioButton *RadioButtonPCTime;
    QRadioButton *RadioButtonCustomTime;
    QDateEdit *DatePickerCustomTime;
    QTimeEdit *TimePickerCustomTime;
    QPushButton *ButtonCaliClock;

    bool UsePCTime() const;
    // The picked date at the picked time.
    QDateTime CustomTime() const;
};
