#pragma once

#include <QWidget>

#include <functional>

class QFrame;
class QLabel;

// The splash window shown while the program starts: borderless, on top of other windows,
// centred, a picture in a raised frame on black and one line of white text below it.
class TFormLogo : public QWidget
{
    Q_OBJECT
public:
    explicit TFormLogo(QWidget *parent = nullptr);

    QFrame *PanelPicture;
    QLabel *ImageLogo;
    QLabel *LabelVersion;

    // Runs Then once Ms milliseconds have passed on the program clock. The event loop keeps
    // running meanwhile, so the splash stays painted and the desktop responsive.
    void WaitMilliseconds(int Ms, std::function<void()> Then);
};
