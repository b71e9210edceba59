#pragma once

#include <QDialog>

class TFormDeviceLogic;

// The "Add Device" / "Device Properties" dialog and the device factory. For now only the model
// change that a device window makes when its meter reports another model of its family.
class TFormDevice : public QDialog
{
    Q_OBJECT
public:
    using QDialog::QDialog;

    // Switches the window to the meter's model and rebuilds its view; a model its family does not
    // have leaves the window without a view.
    static void ChangeDeviceModel(TFormDeviceLogic *Device, int NewSubType);
};
