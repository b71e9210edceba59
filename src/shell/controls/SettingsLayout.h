#pragma once

#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QWidget;
class TIPAddressEdit;

// Building blocks of the settings pages of every series: captioned groups at cells of a panel's
// grid, and rows in a group's grid of a caption (column 0), the control (column 1), an up-down
// (column 2) and a unit (column 3).
namespace SettingsLayout {

// A group with a grid of its own at a cell of Grid.
QGroupBox *AddGroup(QGridLayout *Grid, const char *Name, const QString &Caption, int Row,
                    int Column, int RowSpan = 1, int ColumnSpan = 1);
// A label at a cell of the group's grid.
QLabel *AddLabel(QWidget *Group, const QString &Text, int Row, int Column, const char *Name = nullptr);
// A caption, the control, a unit (none for an empty one).
QLineEdit *AddEdit(QWidget *Group, int Row, const QString &Caption, const char *Name,
                   const QString &Hint, const QString &Unit = QString());
// A drop-down list of the items, nothing selected.
QComboBox *AddCombo(QWidget *Group, int Row, const QString &Caption, const char *Name,
                    const QStringList &Items, const QString &Unit = QString());
// An edit with an up-down of Min..Max that wraps, holding Min.
QLineEdit *AddSpinEdit(QWidget *Group, int Row, const QString &Caption, const char *Name,
                       const char *UpDownName, int Min, int Max, const QString &Hint,
                       const QString &Unit = QString());
// An address edit, empty ("   .   .   .   ").
TIPAddressEdit *AddAddressEdit(QWidget *Group, int Row, const QString &Caption, const char *Name);
// The edit shows what is typed as "*" characters, as every password edit of the program does.
void MaskAsPassword(QLineEdit *Edit);
// A check box at a cell of the group's grid.
QCheckBox *AddCheck(QWidget *Group, int Row, int Column, const char *Name, const QString &Caption);

}  // namespace SettingsLayout
