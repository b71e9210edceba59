#pragma once

#include "logging/MonitorParaTexts.h"

#include <QDialog>
#include <QHash>
#include <QVector>

#include <array>
#include <functional>

class IDeviceWindow;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TUpDown;
class QTreeWidget;
class QTreeWidgetItem;
class TDataLogging;

// "Data Log Settings": one list row per device window and the logging settings of the selected
// one. The dialog edits working copies and gives them to the devices on OK; while logging runs
// it only shows them, with the time the selected device's files have run and can still run.
class TFormMonitorPara : public QDialog
{
    Q_OBJECT
public:
    explicit TFormMonitorPara(TDataLogging *ALogging, QWidget *parent = nullptr);
    ~TFormMonitorPara() override;

    // Chooses a folder (the folder browser); tests put their own chooser here.
    static std::function<QString(QWidget *Parent, const QString &Title)> FolderChooser;

    // The working copy of one row. RowTexts: interval, MonDays, file name, file path.
    enum TRowText { rtInterval, rtMonDays, rtFileName, rtFilePath };
    struct TRow
    {
        IDeviceWindow *Window = nullptr;
        bool Checked = false;
        std::array<bool, MonChoiceCount> RowItemFlags{};
        std::array<QString, 4> RowTexts;
        int Unit = 0;   // 0 minutes, 1 seconds
        bool DurationFlag = false;
        int Format = 0;
        int ColumnNaming = 1;
    };
    QVector<TRow> Rows;

    // Controls.
    QGroupBox *GroupMonItems;
    std::array<QCheckBox *, MonChoiceCount> ItemChecks;   // by TMonChoice
    QCheckBox *CheckBase, *CheckDemand, *CheckTHD, *CheckHD_U_I, *CheckRTEnergy, *CheckDI,
        *CheckPhase, *CheckPulseInput, *CheckAnalogInput, *CheckCurrentTou;
    QTreeWidget *ListViewMeters;
    QGroupBox *GroupMonPara;
    QLineEdit *EditRecordInterval;
    TUpDown *UpDownInterval;
    QComboBox *ComboIUnit;
    QRadioButton *RBLogFileFull, *RBLogFileDuration;
    QGroupBox *RadioGroupFileFormat;
    QButtonGroup *FileFormatButtons;
    QLabel *LabelUsingTime, *LabelRemainTime;
    QComboBox *ComboDays, *ComboPulse;
    QLineEdit *EditFilename, *EditFilePath;
    QPushButton *ButtonBrower, *ButtonDefault, *ButtonOk, *ButtonCancel;

    // Handlers.
    void FormShow();
    void ListViewMetersSelectItem(int Row, bool Selected);
    void ListViewMetersMouseDown();
    void ListViewMetersCustomDrawItem(int Row);
    void ItemCheckClick(int Choice);
    void RBLogFileFullClick();
    void RBLogFileDurationClick();
    void ComboDaysChange();
    void RadioGroupFileFormatClick();
    void ComboPulseChange();
    void EditFilenameChange();
    void EditFilePathChange();
    void EditFilenameExit(QLineEdit *Edit);
    void EditRecordIntervalChange();
    void EditRecordIntervalExit();
    void ButtonBrowerClick();
    void ButtonDefaultClick();
    void ButtonOkClick();

    void UpdateRowCaption(int Row);
    bool IsPellixMemberRow(int Row) const;
    void EnableItemChecks();
    void UpdateTimespan();
    QString BrowseForFolder(const QString &Title);

    int SelectedRow() const;

signals:
    // OK gave every row's settings to its device window (also when the dialog then stays open).
    void SettingsApplied();

protected:
    void showEvent(QShowEvent *Event) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    // Columns of the device list: the row caption, then the sub-items.
    enum TColumn {
        colCaption, colType, colConnection, colAddress, colDescription, colInterval,
        colDuration, colFormat, colPath, colName, colNaming, colCount
    };

    void BuildControls();
    QWidget *BuildItemGroup();
    QWidget *BuildOptionGroup();
    QWidget *BuildFileRows();
    void ConnectHandlers();
    void AddRow(IDeviceWindow *Window);
    void SetRowColumn(int Row, int Column, const QString &Text);
    void LoadSelectedRow(int Row);
    void EnableOptions(bool Enabled);
    bool RefusedKey(QObject *Edit, const QString &Text) const;
    static bool OtherWindowFocus(Qt::FocusReason Reason);
    void ApplyRow(const TRow &Row);
    bool Logging() const;

    TDataLogging *FLogging;
    bool FShown = false;
    bool FLoading = false;
    QHash<QLineEdit *, QString> FTextAtEntry;   // what an edit held before the user's change
};
