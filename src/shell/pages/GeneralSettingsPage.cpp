/*
 * Supplies the building blocks from which settings pages are put together, and adapts some of the
 * finished controls to the device. The constructor creates the panel and its grid, and the Add
 * methods fill that grid, most of them by passing on to SettingsLayout. ShowPasswordRow and
 * ShowCT2Face find their controls by object name and use the result untested, so a page must have
 * built those controls before calling them.
 */
#include "shell/pages/GeneralSettingsPage.h"

#include "comm/poller/frmPModbus.h"
#include "platform/RadioGroup.h"
#include "shell/controls/PageDisplay.h"
#include "shell/controls/PageLayout.h"
#include "shell/controls/SettingsLayout.h"
#include "shell/device/frmDeviceLogic.h"

#include <QDialog>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLayoutItem>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

TGeneralSettingsPage::TGeneralSettingsPage(TFormDeviceUI *AView) : TSettingsPage(AView)
{
    auto *Stack = new QVBoxLayout(this);
    Stack->setContentsMargins(4, 4, 4, 4);
    auto *Panel165 = new QFrame(this);
    Panel165->setObjectName(QStringLiteral("Panel165"));
    // Installs the grid on the panel, which is why AddRadioGroup can get the panel back through
    // parentWidget().
    FGroups = new QGridLayout(Panel165);
    Stack->addWidget(Panel165);
}

TGeneralSettingsPage::TCT2Face TGeneralSettingsPage::CT2FaceOf(int CurrentInputKind)
{
    // The returned pointers refer to string literals, so a face stays valid for as long as the
    // caller keeps it.
    switch (CurrentInputKind) {
    case 100:
    case 333: return {"mV", false, "Equivalent to 1 A"};
    case 200: return {"mA", true, "Equivalent to 1 A"};
    default: return {"A", true, "Range: 1 or 5"};
    }
}

QGroupBox *TGeneralSettingsPage::AddGroup(const char *Name, const QString &Caption, int Row,
                                          int Column, int RowSpan, int ColumnSpan)
{
    return SettingsLayout::AddGroup(FGroups, Name, Caption, Row, Column, RowSpan, ColumnSpan);
}

QLineEdit *TGeneralSettingsPage::AddEdit(QGroupBox *Group, int Row, const QString &Caption,
                                         const char *Name, const QString &Hint, const QString &Unit)
{
    return SettingsLayout::AddEdit(Group, Row, Caption, Name, Hint, Unit);
}

QComboBox *TGeneralSettingsPage::AddCombo(QGroupBox *Group, int Row, const QString &Caption,
                                          const char *Name, const QStringList &Items,
                                          const QString &Unit)
{
    return SettingsLayout::AddCombo(Group, Row, Caption, Name, Items, Unit);
}

QLineEdit *TGeneralSettingsPage::AddSpinEdit(QGroupBox *Group, int Row, const QString &Caption,
                                             const char *Name, const char *UpDownName, int Min,
                                             int Max, const QString &Hint, const QString &Unit)
{
    return SettingsLayout::AddSpinEdit(Group, Row, Caption, Name, UpDownName, Min, Max, Hint, Unit);
}

TRadioGroup *TGeneralSettingsPage::AddRadioGroup(const char *Name, const QString &Caption,
                                                 const QStringList &Items, int Row, int Column,
                                                 int Columns, int ColumnSpan)
{
    // Created on the panel that owns the grid, not on the page, so it sits beside the other
    // groups.
    auto *Group = new TRadioGroup(Caption, Items, FGroups->parentWidget(), Columns);
    Group->setObjectName(QLatin1String(Name));
    FGroups->addWidget(Group, Row, Column, 1, ColumnSpan);
    return Group;
}

QGroupBox *TGeneralSettingsPage::AddSecurityGroup(int Row, int Column, const QString &Hint)
{
    QGroupBox *Security = AddGroup("GroupSecurity", QStringLiteral("Security"), Row, Column);
    QLineEdit *Password = AddEdit(Security, 0, QStringLiteral("Password"), "EditPassword", Hint);
    Password->setEchoMode(QLineEdit::Password);
    // The caption at row 0, column 0 gets its name here, because ShowPasswordRow has to hide it
    // together with the edit. This relies on AddEdit placing the caption in that cell.
    PageLayout::GridOf(Security)->itemAtPosition(0, 0)->widget()->setObjectName(QStringLiteral("Label388"));
    auto *Change = new QPushButton(QStringLiteral("Change Password"), Security);
    Change->setObjectName(QStringLiteral("ButtonChangePassword"));
    // Placed in row 1 under the edit. ShowPasswordRow leaves just one of the two rows visible, so
    // they appear to share a place.
    PageLayout::GridOf(Security)->addWidget(Change, 1, 0, 1, 2);
    return Security;
}

void TGeneralSettingsPage::ShowPasswordRow()
{
    const TFormDeviceLogic *Logic = Device();
    // A missing device or connection counts as not TCP, so the typed password row is shown.
    const bool Tcp = Logic && Logic->Connection && Logic->Connection->IsTcp;
    findChild<QWidget *>(QStringLiteral("ButtonChangePassword"))->setVisible(Tcp);
    findChild<QWidget *>(QStringLiteral("Label388"))->setVisible(!Tcp);
    findChild<QWidget *>(QStringLiteral("EditPassword"))->setVisible(!Tcp);
}

void TGeneralSettingsPage::ShowOwnedDialog(QDialog *Dialog)
{
    // The callable is copied first, so the running call has its own copy even if the page goes
    // away while the dialog is open.
    const std::function<int(QDialog &)> Exec = ExecDialog;
    // Becomes null if the dialog is destroyed during Exec. The delete below then does nothing,
    // where a plain pointer would free the dialog twice.
    QPointer<QDialog> Shown = Dialog;
    Exec(*Dialog);
    delete Shown.data();
}

void TGeneralSettingsPage::ShowCT2Face(const char *UnitLabel, const char *Edit, int CurrentInputKind)
{
    const TCT2Face Face = CT2FaceOf(CurrentInputKind);
    findChild<QLabel *>(QLatin1String(UnitLabel))->setText(QLatin1String(Face.Unit));
    auto *CT2 = findChild<QLineEdit *>(QLatin1String(Edit));
    // Read-only rather than disabled, so the text can still be selected and copied. For kind 333
    // the edit is locked with unit mV; for 200 it is editable with mA. The value in it is not
    // changed here.
    CT2->setReadOnly(!Face.Editable);
    PaintControlFace(CT2, !Face.Editable);
    CT2->setToolTip(QLatin1String(Face.Hint));
}
