/*
 * Steps a number from two auto-repeating buttons, both of which end in Step(). The result is
 * stored as the position, written to the associated edit if there is one, and then signalled.
 */
#include "platform/UpDown.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

TUpDown::TUpDown(QWidget *parent) : QWidget(parent)
{
    auto *Layout = new QVBoxLayout(this);
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->setSpacing(0);
    FUp = new QToolButton(this);
    FUp->setObjectName(QStringLiteral("Up"));
    FUp->setArrowType(Qt::UpArrow);
    FUp->setAutoRepeat(true);
    FDown = new QToolButton(this);
    FDown->setObjectName(QStringLiteral("Down"));
    FDown->setArrowType(Qt::DownArrow);
    FDown->setAutoRepeat(true);
    for (QToolButton *Button : {FUp, FDown}) {
        Button->setFocusPolicy(Qt::NoFocus);
        Button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        Layout->addWidget(Button);
    }
    connect(FUp, &QToolButton::clicked, this, &TUpDown::stepUp);
    connect(FDown, &QToolButton::clicked, this, &TUpDown::stepDown);
}

void TUpDown::setRange(int Min, int Max)
{
    FMin = Min;
    FMax = Max < Min ? Min : Max;
    // The position is pulled into the new range silently: the edit keeps its text and changed() is
    // not emitted.
    FPosition = qBound(FMin, FPosition, FMax);
}

void TUpDown::Step(int Delta)
{
    int Current = FPosition;
    if (FAssociate) {
        bool Ok = false;
        const int Typed = FAssociate->text().trimmed().toInt(&Ok);
        if (Ok)
            Current = Typed;
    }
    // Added in 64 bits, so a step from the largest int cannot overflow. A typed 250 stepped down
    // with a maximum of 100 is still above it and lands on 100, or on the minimum when wrapping.
    long long Next = (long long)Current + Delta;
    if (Next > FMax)
        Next = FWrap ? FMin : FMax;
    else if (Next < FMin)
        Next = FWrap ? FMax : FMin;
    FPosition = int(Next);
    if (FAssociate)
        FAssociate->setText(QString::number(FPosition));
    emit changed(FPosition);
}
