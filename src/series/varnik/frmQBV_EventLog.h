#pragma once

#include "shell/device/PageFrame.h"

class QComboBox;
class QLineEdit;
class QTreeWidget;
class TFormVarnikForm;

// Event Log: the meter's power-quality events. While the page shows, the newest ten are read
// again and again; "Read" reads the newest 50, or up to 1000 from a start record, in windows of
// ten with a progress bar and Stop. The reading is the state machine of VarnikEventLog.h, its
// state kept in the device; the page's controls follow it through the view's link state. Save
// exports the list; Clear Log empties the meter's event log.
class TFrameQBV_EventLog : public TPageFrame
{
    Q_OBJECT
public:
    explicit TFrameQBV_EventLog(TFormDeviceUI *AView);

    // What the page reads: the item of ComboDataCount as last changed (0 at creation).
    int CountMode() const;

    void ComboDataCountChange(int Index);
    void ButtonReadClick();
    void ButtonStopClick();
    void ButtonClearLogClick();
    void ButtonSaveClick();

private:
    void AddControls();
    void SetStartEditable(bool Editable);

    TFormVarnikForm *FForm;
    QComboBox *FCombo = nullptr;
    QLineEdit *FStart = nullptr;
    QTreeWidget *FList = nullptr;
};
