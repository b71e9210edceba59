#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>

#include <functional>

class IDeviceWindow;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TFormDevice;
class TListWidths;

// The "Device Manager": every device window of the main window's device area with its identity,
// logging switch, communication state and counters, the totals, Reset Counters, the Device
// Properties dialog for a row and bringing a row's window to the front. Rows stand in the
// stacking order of the windows, the topmost last. A row follows its device by itself: the
// window's DeviceRowChanged signal refreshes it after every request the device takes.
class TFormDeviceManager : public QDialog
{
    Q_OBJECT
public:
    explicit TFormDeviceManager(QWidget *parent = nullptr);

    // The totals: a caption label and a number label each.
    QLabel *LabelDevicesTotal;
    QLabel *LabelDevicesTotalNum;
    QLabel *LabelLogEnabledTotal;
    QLabel *LabelLogEnabledTotalNum;
    QLabel *LabelComNormalTotal;
    QLabel *LabelComNormalTotalNum;
    QLabel *LabelComFailureTotal;
    QLabel *LabelComFailureTotalNum;
    QLabel *LabelLogFailureTotal;
    QLabel *LabelLogFailureTotalNum;
    QPushButton *ButtonReset;
    QPushButton *ButtonClose;
    QPushButton *ButtonProperties;
    QPushButton *ButtonSelect;
    QTreeWidget *ListViewMeters;

    // Columns of ListViewMeters: the caption, then sub-items 0..9.
    enum TColumn {
        colDeviceType,
        colConnection,
        colAddress,
        colDescription,
        colLogEnabled,
        colComStatus,
        colSent,
        colErrors,
        colNoResponse,
        colLost,
        colLostLastLog,
        colLogError,   // why the log files cannot be written, with the rows waiting and lost
        ColumnCount
    };

    void FormShow();
    void UpdateTotals();
    void UpdateDeviceRow(IDeviceWindow *Device);
    void FillDeviceRow(int Index, IDeviceWindow *Device);
    IDeviceWindow *SelectedDevice() const;
    int RowOfDevice(const IDeviceWindow *Device) const;

    void ButtonResetClick();
    void ButtonPropertiesClick();
    void ListViewMetersDblClick();
    void ButtonSelectClick();
    void ListViewMetersSelectItem();

    // The window Select Window chose, which the main window brings to the front once the
    // dialog is gone.
    QPointer<IDeviceWindow> ChosenWindow;

    // Shows the Device Properties dialog modally; tests put a scripted stand-in here.
    std::function<int(TFormDevice &Dialog)> ExecDeviceDialog;

protected:
    void showEvent(QShowEvent *Event) override;

private:
    void BuildControls();
    void FillRows();
    void SetCell(QTreeWidgetItem *Row, int Column, const QString &Text);
    QList<IDeviceWindow *> RowDevices() const;

    QList<QPointer<IDeviceWindow>> FRowDevices;   // the window of each row
    QList<QMetaObject::Connection> FRowLinks;
    TListWidths *FColumnWidths = nullptr;   // of ListViewMeters
};
