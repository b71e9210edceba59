#pragma once

#include "shell/device/DeviceSettingsFileName.h"

#include "shell/device/DeviceModels.h"

#include <QDialog>
#include <QPointer>

class IDeviceWindow;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TConnectionList;
class TFormDeviceLogic;
class TUpDown;

// One device window's settings as the factory takes them: a saved device's settings-file
// section (FromIni), or a new device with the Add Device defaults below.
struct TDeviceWindowParams
{
    QString PortID;   // the connection's name
    int DevTypeIndex = DefaultDevTypeIndex;
    QString DevTypeName;
    int DevAddr = 1;   // a Modbus address: 1..247, others get no window
    QString DevMemo;
    bool MonEnabled = false;
    QString MonItems;
    bool FromIni = false;
    int MonIntervalMin = 15;
    bool MonUnitIsSec = false;
    bool LogFileDurationFlag = false;
    int MonDays = 1;
    int LogFileFormat = 0;
    int LogColumnName = 1;
    QString LogFileName;
    QString LogFilePath;
};

// The "Add Device" / "Device Properties" dialog, and the device factory with the model change.
// The caller creates the dialog, sets TargetWindow for Properties (nullptr: Add Device), shows
// it modally and releases it.
class TFormDevice : public QDialog
{
    Q_OBJECT
public:
    // The addresses a meter can have; 0 is the broadcast.
    static constexpr int MinAddress = 1;
    static constexpr int MaxAddress = 247;

    // Connections: those a device can be put on, as the dialog opens.
    explicit TFormDevice(const TConnectionList &Connections, QWidget *parent = nullptr);

    const TConnectionList &Connections;

    QLabel *LabelNote;
    QGroupBox *GroupDevice;
    QComboBox *ComboDevice;
    QLineEdit *EditDevAddr;
    TUpDown *UpDownAddr;
    QLineEdit *EditMemo;
    QComboBox *ComboConn;
    QPushButton *ButtonOk;
    QPushButton *ButtonCancel;

    QPointer<IDeviceWindow> TargetWindow;   // the window edited; nullptr for Add Device
    QString PrevTypeName;                   // the type name the description followed last
    QString OriginalConnection;             // the connection shown when Properties opened

    void FormShow();
    void ComboDeviceChange();
    void ButtonOkClick();
    void MoveToConnection();

    // The device factory: creates the window of the type, adds it to the main window's device
    // area, attaches it to the connection of Connections named PortID and sets it up. Returns the
    // window, or nullptr when no connection has that name, the type is unknown or its family has
    // no window class yet (the user is told why).
    static IDeviceWindow *CreateDeviceWindow(const TConnectionList &Connections,
                                             const TDeviceWindowParams &Params);
    static void SetupDeviceWindow(IDeviceWindow *Device, const TDeviceWindowParams &Params);

    // Switches the window to the meter's model and rebuilds its view; a model its family does not
    // have leaves the window without a view.
    static void ChangeDeviceModel(TFormDeviceLogic *Device, int NewSubType);

protected:
    void showEvent(QShowEvent *Event) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void BuildControls();
    void ShowProperties(IDeviceWindow *Device);
    void ShowAddProposal();
    bool EditMemoKeyPress(QChar Key);
};
