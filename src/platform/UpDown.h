#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

// A pair of arrow buttons that steps the number in an associated edit by one between Min and
// Max, wrapping around at either end. The edit's text is read at each step, so what the user
// typed counts; text that is not a number steps from the last position.
class TUpDown : public QWidget
{
    Q_OBJECT
public:
    explicit TUpDown(QWidget *parent = nullptr);

    void setAssociate(QLineEdit *Edit) { FAssociate = Edit; }
    void setRange(int Min, int Max);
    void setWrap(bool Wrap) { FWrap = Wrap; }
    int position() const { return FPosition; }

    void stepUp() { Step(+1); }
    void stepDown() { Step(-1); }

signals:
    void changed(int Position);

private:
    void Step(int Delta);

    QToolButton *FUp;
    QToolButton *FDown;
    QLineEdit *FAssociate = nullptr;
    int FMin = 0;
    int FMax = 100;
    int FPosition = 0;
    bool FWrap = false;
};
