#pragma once

#include <QObject>

#include <functional>

class IDeviceWindow;

// Keeps a device window's own close (its title-bar button, Ctrl+F4, the close of its window
// menu) from deleting it: the close is refused where it is asked and handed on once the event
// is over, to be answered as the command that deletes a device window answers it. Windows the
// main window frees as the program ends are deleted, never closed, and pass untouched.
class TDeviceCloseGuard : public QObject
{
    Q_OBJECT
public:
    explicit TDeviceCloseGuard(QObject *parent = nullptr);

    // Watches the MDI sub-window that holds Device.
    void Watch(IDeviceWindow *Device);

    // Runs after the refused close event, with the window still there.
    std::function<void(IDeviceWindow *Device)> CloseAsked;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;
};
