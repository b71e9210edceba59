#pragma once

#include <QObject>

class QWidget;

// The mouse wheel turned to scroll a page passes over the combo boxes, spin boxes and sliders
// on its way, and must not change the settings they hold: such a control takes the keyboard
// focus only from a click or the Tab key, and without the focus it leaves the wheel to what
// holds it (the page scrolls). Once the user clicked into it, the wheel changes it as usual.
// Watches every widget of the application, so that every page and dialog behaves alike.
class TWheelGuard : public QObject
{
    Q_OBJECT
public:
    // Guards the application's widgets from now on; a second call does nothing.
    static void Install();
    // A control the guard keeps from the wheel while it has no focus.
    static bool Guarded(const QWidget *Widget);

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    using QObject::QObject;
};
