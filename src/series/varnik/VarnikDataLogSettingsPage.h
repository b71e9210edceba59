#pragma once

#include "shell/device/SettingsPage.h"

class QComboBox;
class QDateEdit;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QTimeEdit;
class TFormVarnikForm;
class TTrackBar;

// The one design of the Data Log 1, 2 and 3 settings pages of a Varnik A, B or C: the log's
// register list picked from the data-log catalogue within 114 registers, its share of the log
// memory on a sector track bar (logs 2 and 3 start where the previous log ends), the logging
// mode, start and stop, and the interval; "Update Device" writes the whole log, which erases
// the meter's data logs. The page edits the settings image and the device's register list of
// its log; the register count and free bytes are the device's working numbers of the log
// (DataLogRegisterTotal, DataLogBytesFree), which Add, Remove and Clear All keep.
class TVarnikDataLogSettingsPage : public TSettingsPage
{
    Q_OBJECT
public:
    static constexpr int MostRegisters = 114;

    void LoadSettings() override;
    void StoreSettings() override;

    void ComboDataTypeChange();
    void TrackBarChange(int Position);
    void ButtonAddClick();
    void ButtonRemoveClick();
    void ButtonClearAllClick();
    void ButtonUpdateClick();

    int LogIndex() const { return FLog; }
    // The sector at which the previous log's share ends: 0 on Data Log 1.
    int LowerBound() const;

    // "Max Records": sectors x (65536 div (2 x registers + 12)), registers taken as 1 when not
    // above 0 or no number; empty when the sectors are no number.
    static QString MaxRecordsText(const QString &Registers, const QString &Sectors);
    // Registers a quantity of the category takes when added.
    static int RegistersOfCategory(int Category);
    // The quantity name of a register-list entry: its text after the first ":" and the blank
    // behind it.
    static QString EntryName(const QString &Entry);

protected:
    TVarnikDataLogSettingsPage(TFormDeviceUI *AView, int ALogIndex);

private:
    void BuildListPanel(QGridLayout *Grid);
    void BuildSectorGroup(QGridLayout *Grid);
    void BuildModeGroup(QGridLayout *Grid);
    void BuildOtherGroups(QGridLayout *Grid);
    void ApplyFirmwareGate();
    void ConnectHandlers();
    void ShowMaxRecords();
    // The working numbers of the log into the three edits, then Max Records.
    void ShowWorkingNumbers();
    void SetRegisterTotal(int Registers);
    void UncheckModes();
    QString Key(const char *Name) const;

    TFormVarnikForm *FForm;
    int FLog;
    QComboBox *FDataType = nullptr;
    QListWidget *FQuantities = nullptr;
    QListWidget *FLogSet = nullptr;
    QLineEdit *FRegisters = nullptr;
    QLineEdit *FSectors = nullptr;
    QLineEdit *FInterval = nullptr;
    QLineEdit *FBytesUsed = nullptr;
    QLineEdit *FBytesRemaining = nullptr;
    QLineEdit *FHour = nullptr;
    QLineEdit *FMinute = nullptr;
    QLabel *FMaxRecords = nullptr;
    TTrackBar *FBar = nullptr;
    QRadioButton *FContinuous = nullptr;
    QRadioButton *FScheduled = nullptr;
    QRadioButton *FWindow = nullptr;
    QDateEdit *FStartDate = nullptr;
    QTimeEdit *FStartTime = nullptr;
    QDateEdit *FEndDate = nullptr;
    QTimeEdit *FEndTime = nullptr;
};
