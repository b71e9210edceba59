#pragma once

#include "shell/pages/ImageSettingsPage.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QTimeEdit;
class TFormKelvonForm;

// The data-log settings of a Kelvon B: the channels logged (picked from the 13 a log can hold,
// each once), whether the log runs, the space they take, the logging mode with its start, end
// and scheduling times, and the interval. "Update Device" writes them; a change of anything but
// the enable switch clears the meter's log, which the writer asks about.
class TFrameQKB_DataLogSettings : public TImageSettingsPage
{
    Q_OBJECT
public:
    explicit TFrameQKB_DataLogSettings(TFormDeviceUI *AView);

    void LoadSettings() override;
    void StoreSettings() override;

    void ButtonAddClick();
    void ButtonDeleteClick();
    void ButtonDeleteAllClick();
    void ButtonUpdateClick();
    void ComboLoggingModeChange();

    // What Channels logged channels take of the log: records of 4 bytes a channel and 8 of
    // frame in 63 sectors of 64 KiB (an empty list counted as one channel), and the two
    // registers a channel of the 26 a log has.
    struct TSpaceAllocation
    {
        int MaxRecords;
        int RegistersUsed;
        int RegistersRemaining;
    };
    static TSpaceAllocation SpaceAllocation(int Channels);

    // Which pickers a logging mode uses: the start and end date and time ("Interval"), or the
    // scheduling time ("Scheduling"); "Continuous" (and no mode) none.
    struct TModePickers
    {
        bool StartEnd;
        bool Scheduling;
    };
    static TModePickers ModePickers(int Mode);

private:
    void BuildLists(QGridLayout *Grid);
    void BuildSpaceGroup(QGridLayout *Grid);
    void BuildTimeGroup(QGridLayout *Grid);
    void ShowSpaceAllocation();

    TFormKelvonForm *FForm;
    QListWidget *FSource = nullptr;
    QListWidget *FDest = nullptr;
    QCheckBox *FEnabled = nullptr;
    QLabel *FMaxRecords = nullptr;
    QLabel *FUsed = nullptr;
    QLabel *FRemaining = nullptr;
    QComboBox *FMode = nullptr;
    QLineEdit *FInterval = nullptr;
    QDateEdit *FStartDate = nullptr;
    QTimeEdit *FStartTime = nullptr;
    QDateEdit *FEndDate = nullptr;
    QTimeEdit *FEndTime = nullptr;
    QTimeEdit *FScheduling = nullptr;
};
