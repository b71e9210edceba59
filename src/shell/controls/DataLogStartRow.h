#pragma once

#include "platform/DateTime.h"

class QDateEdit;
class QGridLayout;
class QLabel;
class QLineEdit;
class QTimeEdit;
class QWidget;

// The texts of a start row that differ between the data-log pages.
struct TDataLogStartNames {
    const char *Caption;   // the start record's caption
    const char *EditName;  // the start record edit's object name
    const char *Hint;      // the start record edit's hint
};

// The "start" row of a data-log reader page, at columns 2..6 of a panel row: a start record
// with its caption, and the "Start" caption with date and time pickers. Record modes show the
// record, time modes the pickers; a switch carries the start over by the log's interval from its
// first record.
class TDataLogStartRow
{
public:
    // Whether the pickers take the seconds of a time carried over.
    enum class TSeconds { Kept, Dropped };

    // Builds the row on Panel at Row of Grid: the record shown, not editable.
    TDataLogStartRow(QWidget *Panel, QGridLayout *Grid, int Row, const TDataLogStartNames &Names);

    QLineEdit *Edit() const { return FStart; }
    bool RecordShown() const;
    bool TimeShown() const;

    // Read-only and painted as a face while not editable.
    void SetStartEditable(bool Editable);
    // The pickers (Time) or the start record.
    void ShowStartTime(bool Time);

    // The date and time picked, to the second.
    TDateTime PickedTime() const;
    void SetPickedTime(TDateTime T, TSeconds Seconds);

    // The start record of the picked time into the edit.
    void CarryTimeToRecord(TDateTime First, int Interval, qint64 FirstRecordNo);
    // The time of start record Start into the pickers.
    void CarryRecordToTime(qint64 Start, TDateTime First, int Interval, qint64 FirstRecordNo, TSeconds Seconds);

private:
    QLabel *FStartCaption;
    QLineEdit *FStart;
    QLabel *FTimeCaption;
    QDateEdit *FStartDate;
    QTimeEdit *FStartTime;
};
