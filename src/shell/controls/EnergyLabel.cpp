#include "shell/controls/EnergyLabel.h"

#include <QMouseEvent>

TEnergyLabel::TEnergyLabel(QWidget *Parent, const QString &Name, int ATag)
    : QLabel(Parent), Tag(ATag)
{
    setObjectName(Name);
    setCursor(Qt::PointingHandCursor);
    setToolTip(QStringLiteral("Click and modify it!"));
    QFont Underlined;   // only the underline is the label's own; size and face follow the page
    Underlined.setUnderline(true);
    setFont(Underlined);
    QPalette Palette = palette();
    Palette.setColor(QPalette::WindowText, QColor(Qt::blue));
    setPalette(Palette);
}

void TEnergyLabel::ShowValueOnly()
{
    unsetCursor();
    setToolTip(QString());
}

void TEnergyLabel::mousePressEvent(QMouseEvent *Event)
{
    FPressed = Event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(Event);
}

// A click is a press and a release of the left button over the label, while it is enabled.
void TEnergyLabel::mouseReleaseEvent(QMouseEvent *Event)
{
    const bool Click = FPressed && Event->button() == Qt::LeftButton
        && rect().contains(Event->position().toPoint()) && isEnabled();
    FPressed = false;
    QLabel::mouseReleaseEvent(Event);
    if (Click)
        emit Clicked(this);
}

// A press before the label was disabled does not make a click of a later release.
void TEnergyLabel::changeEvent(QEvent *Event)
{
    if (Event->type() == QEvent::EnabledChange && !isEnabled())
        FPressed = false;
    QLabel::changeEvent(Event);
}
