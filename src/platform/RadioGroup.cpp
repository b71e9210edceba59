/*
 * Lays out one radio button per item in a grid and keeps the choice in an exclusive button group.
 * An item's index is its button's id in that group, so reading, setting and finding a button all
 * go through the group.
 */
#include "platform/RadioGroup.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

TRadioGroup::TRadioGroup(const QString &Caption, const QStringList &Items, QWidget *Parent,
                         int Columns)
    : QGroupBox(Caption, Parent), FButtons(new QButtonGroup(this))
{
    auto *Grid = new QGridLayout(this);
    // Rounded up: 7 items in 3 columns give 3 per column, filled downwards, so item 6 lands in row
    // 0 of column 2. Without items it is 0, and the loop that divides by it does not run.
    const int PerColumn = Columns > 1 ? (int(Items.size()) + Columns - 1) / Columns : int(Items.size());
    for (int I = 0; I < Items.size(); ++I) {
        auto *Radio = new QRadioButton(Items.at(I), this);
        FButtons->addButton(Radio, I);
        if (PerColumn > 0)
            Grid->addWidget(Radio, I % PerColumn, I / PerColumn);
    }
    // idClicked follows a click and not setChecked, so SetItemIndex does not emit Clicked.
    connect(FButtons, &QButtonGroup::idClicked, this, &TRadioGroup::Clicked);
}

int TRadioGroup::ItemIndex() const
{
    return FButtons->checkedId();
}

// An exclusive group keeps one button checked; unchecking the last needs it open for a moment.
void TRadioGroup::SetItemIndex(int Index)
{
    if (QAbstractButton *Radio = FButtons->button(Index)) {
        Radio->setChecked(true);
        return;
    }
    QAbstractButton *Checked = FButtons->checkedButton();
    if (!Checked)
        return;
    FButtons->setExclusive(false);
    Checked->setChecked(false);
    FButtons->setExclusive(true);
}

int TRadioGroup::Count() const
{
    return int(FButtons->buttons().size());
}

QRadioButton *TRadioGroup::Button(int Index) const
{
    return qobject_cast<QRadioButton *>(FButtons->button(Index));
}
