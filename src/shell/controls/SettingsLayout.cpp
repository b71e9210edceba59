/*
 * Builds the groups and rows of settings pages from Qt widgets. AddGroup comes first, because the
 * other Add functions place their widgets in the grid it gives the group. The edit, combo and
 * address rows all pass through AddRow, which sets caption, name, cell and unit, and their own
 * function then sets the starting content. Widgets are created with the group as parent, so they
 * are deleted with it, and the returned pointers are not for the caller to delete.
 */
#include "shell/controls/SettingsLayout.h"

#include "platform/UpDown.h"
#include "shell/controls/IPAddressEdit.h"
#include "shell/controls/PageLayout.h"
#include "shell/controls/StarPasswordStyle.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace SettingsLayout {

namespace {

// The caption in column 0, the control in column 1, the unit in column 3.
template <class TControl>
TControl *AddRow(QWidget *Group, int Row, const QString &Caption, TControl *Control,
                 const char *Name, const QString &Unit)
{
    AddLabel(Group, Caption, Row, 0);
    Control->setObjectName(QLatin1String(Name));
    PageLayout::GridOf(Group)->addWidget(Control, Row, 1);
    // Without a unit no label is made, and column 3 of the row stays empty.
    if (!Unit.isEmpty())
        AddLabel(Group, Unit, Row, 3);
    return Control;
}

}  // namespace

QGroupBox *AddGroup(QGridLayout *Grid, const char *Name, const QString &Caption, int Row,
                    int Column, int RowSpan, int ColumnSpan)
{
    // Grid should already be installed on its panel: parentWidget() is null before that, and the
    // group would start without a parent.
    auto *Group = new QGroupBox(Caption, Grid->parentWidget());
    Group->setObjectName(QLatin1String(Name));
    // Constructing the layout with Group installs it there; no pointer needs keeping, since the
    // group owns it.
    new QGridLayout(Group);
    Grid->addWidget(Group, Row, Column, RowSpan, ColumnSpan);
    return Group;
}

QLabel *AddLabel(QWidget *Group, const QString &Text, int Row, int Column, const char *Name)
{
    auto *Label = new QLabel(Text, Group);
    // An unnamed label cannot be looked up by name later, which suits captions and units that
    // never change their text.
    if (Name)
        Label->setObjectName(QLatin1String(Name));
    PageLayout::GridOf(Group)->addWidget(Label, Row, Column);
    return Label;
}

QLineEdit *AddEdit(QWidget *Group, int Row, const QString &Caption, const char *Name,
                   const QString &Hint, const QString &Unit)
{
    QLineEdit *Edit = AddRow(Group, Row, Caption, new QLineEdit(Group), Name, Unit);
    Edit->setToolTip(Hint);
    return Edit;
}

QComboBox *AddCombo(QWidget *Group, int Row, const QString &Caption, const char *Name,
                    const QStringList &Items, const QString &Unit)
{
    QComboBox *Combo = AddRow(Group, Row, Caption, new QComboBox(Group), Name, Unit);
    Combo->addItems(Items);
    // This must follow addItems: filling an empty combo box selects its first item, which would
    // look like a value already chosen. Callers must expect index -1 until something is selected.
    Combo->setCurrentIndex(-1);
    return Combo;
}

void MaskAsPassword(QLineEdit *Edit)
{
    // In this echo mode the edit asks its style which character to draw, and the style set next
    // answers that question.
    Edit->setEchoMode(QLineEdit::Password);
    // setStyle does not take ownership, so the edit is passed as the style's parent and deletes it
    // when it goes.
    Edit->setStyle(new TStarPasswordStyle(Edit));
}

QLineEdit *AddSpinEdit(QWidget *Group, int Row, const QString &Caption, const char *Name,
                       const char *UpDownName, int Min, int Max, const QString &Hint,
                       const QString &Unit)
{
    QLineEdit *Edit = AddEdit(Group, Row, Caption, Name, Hint, Unit);
    // With a range of 1 to 247 the edit starts at "1", and stepping up from 247 comes round to 1.
    Edit->setText(QString::number(Min));
    auto *UpDown = new TUpDown(Group);
    UpDown->setObjectName(QLatin1String(UpDownName));
    UpDown->setRange(Min, Max);
    UpDown->setWrap(true);
    UpDown->setAssociate(Edit);
    // AddEdit has already filled columns 0, 1 and, for a unit, 3; the up-down takes the gap left
    // at column 2.
    PageLayout::GridOf(Group)->addWidget(UpDown, Row, 2);
    return Edit;
}

TIPAddressEdit *AddAddressEdit(QWidget *Group, int Row, const QString &Caption, const char *Name)
{
    TIPAddressEdit *Edit = AddRow(Group, Row, Caption, new TIPAddressEdit(Group), Name, QString());
    // The starting text comes from the class itself, so it has the form the edit uses for an empty
    // address.
    Edit->SetIPText(TIPAddressEdit::EmptyIPText());
    return Edit;
}

QCheckBox *AddCheck(QWidget *Group, int Row, int Column, const char *Name, const QString &Caption)
{
    auto *Check = new QCheckBox(Caption, Group);
    Check->setObjectName(QLatin1String(Name));
    PageLayout::GridOf(Group)->addWidget(Check, Row, Column);
    return Check;
}

}  // namespace SettingsLayout
