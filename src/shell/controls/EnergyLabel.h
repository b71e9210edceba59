#pragma once

#include <QLabel>

class QMouseEvent;

// A value label the user clicks to preset the value it shows: blue, underlined, with a hand
// cursor and the hint "Click and modify it!". A disabled label takes no click. Tag carries what
// its page needs to know of the value (a register, or an offset within a block).
class TEnergyLabel : public QLabel
{
    Q_OBJECT
public:
    TEnergyLabel(QWidget *Parent, const QString &Name, int ATag = 0);

    int Tag = 0;

    // A label of the same look that only shows its value: the default cursor and no hint.
    void ShowValueOnly();

signals:
    void Clicked(TEnergyLabel *Label);

protected:
    void mousePressEvent(QMouseEvent *Event) override;
    void mouseReleaseEvent(QMouseEvent *Event) override;
    void changeEvent(QEvent *Event) override;

private:
    bool FPressed = false;
};
