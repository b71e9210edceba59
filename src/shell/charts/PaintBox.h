#pragma once

#include <QWidget>

#include <functional>

class QPainter;

// A box of a fixed size that its page draws on: every paint calls OnPaint with a painter on the
// box, over the parent's background.
class TPaintBox : public QWidget
{
    Q_OBJECT
public:
    TPaintBox(QWidget *Parent, const char *Name, int Width, int Height);

    std::function<void(QPainter &Canvas)> OnPaint;

protected:
    void paintEvent(QPaintEvent *Event) override;
};
