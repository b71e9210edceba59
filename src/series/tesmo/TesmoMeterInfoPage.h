#pragma once

#include "shell/device/PageFrame.h"

#include <QHash>

#include <initializer_list>

class QLabel;
class TClockGroup;
class TFormTesmoForm;

// What the three Tesmo Device Information pages are built of: columns of captioned value labels
// (a run-time row with its reset button beside it), the device clock with the clock group, and
// hiding a row by the name of its value label, caption and all. The display decoder writes the
// values.
class TTesmoMeterInfoPage : public TPageFrame
{
    Q_OBJECT
public:
    explicit TTesmoMeterInfoPage(TFormDeviceUI *AView);

protected:
    struct TInfoRow
    {
        const char *Caption;
        const char *Name;
        const char *Button = nullptr;   // a reset beside the value
        const char *ButtonCaption = nullptr;
    };

    TFormTesmoForm *Form() const { return FForm; }

    // The rows down column pair Column of the panel, from its first free row.
    void AddRows(QWidget *Panel, int Column, std::initializer_list<TInfoRow> Rows);
    // "Device Clock" and the clock group below the panel's rows; "Set Device Clock" sends the
    // custom time as ClockHead (the write's function, start, count and byte count) followed by
    // year, month, day, hour, minute, second and, WithWeekday, the weekday (0 = Sunday).
    void AddClock(QWidget *Panel, const char *ClockHead, bool WithWeekday);
    // A caption of the page's own making that shows and hides with the control Name.
    void RegisterCaption(const QString &Name, QLabel *Caption) { FCaptions.insert(Name, Caption); }
    // Shows or hides the named value labels, buttons or groups with their captions.
    void SetShown(const char *Names, bool Shown);
    // The model of the window, lmUnknown without one.
    int Model() const;

private:
    TFormTesmoForm *FForm;
    QHash<QString, QLabel *> FCaptions;   // by the name of the value label
    QHash<QWidget *, int> FNextRow;       // per panel
};

// The custom-time write of the clock: Head, the date and time words and, WithWeekday, the
// weekday (0 = Sunday .. 6 = Saturday).
QString TesmoClockWrite(const char *Head, const TClockGroup &Group, bool WithWeekday);
