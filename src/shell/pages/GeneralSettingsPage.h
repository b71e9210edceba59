#pragma once

#include "shell/device/SettingsPage.h"

#include <QStringList>

class QComboBox;
class QGridLayout;
class QGroupBox;
class QLineEdit;
class TRadioGroup;

// What the General settings pages of every series share (and the settings pages laid out like
// them): groups on the content panel "Panel165" (a grid), rows of captions, edits, lists and up-downs in them, radio groups, the
// "Security" group whose password row follows the connection type, the change-password dialog
// shown over the page, and CT2 shown by the meter's current input.
class TGeneralSettingsPage : public TSettingsPage
{
    Q_OBJECT
public:
    // How CT2 shows for the meter's current input: its unit, whether it can be edited, its hint.
    struct TCT2Face
    {
        const char *Unit;
        bool Editable;
        const char *Hint;
    };
    // 100 and 333: a voltage input fixed to its rated signal ("mV", read only); 200: "mA";
    // anything else an ordinary 1 A or 5 A input.
    static TCT2Face CT2FaceOf(int CurrentInputKind);

protected:
    explicit TGeneralSettingsPage(TFormDeviceUI *AView);

    QGridLayout *Groups() const { return FGroups; }

    // A group of the content panel at a cell of its grid.
    QGroupBox *AddGroup(const char *Name, const QString &Caption, int Row, int Column,
                        int RowSpan = 1, int ColumnSpan = 1);
    // A row of a group's grid: a caption, the control, a unit (none for an empty one).
    QLineEdit *AddEdit(QGroupBox *Group, int Row, const QString &Caption, const char *Name,
                       const QString &Hint, const QString &Unit = QString());
    QComboBox *AddCombo(QGroupBox *Group, int Row, const QString &Caption, const char *Name,
                        const QStringList &Items, const QString &Unit = QString());
    // An edit with an up-down of Min..Max that wraps, holding Min.
    QLineEdit *AddSpinEdit(QGroupBox *Group, int Row, const QString &Caption, const char *Name,
                           const char *UpDownName, int Min, int Max, const QString &Hint,
                           const QString &Unit = QString());
    TRadioGroup *AddRadioGroup(const char *Name, const QString &Caption, const QStringList &Items,
                               int Row, int Column, int Columns = 2, int ColumnSpan = 1);

    // "Security" ("GroupSecurity"): the caption "Password" (Label388) and the masked edit
    // EditPassword with Hint, and ButtonChangePassword in the same place.
    QGroupBox *AddSecurityGroup(int Row, int Column, const QString &Hint);
    // Over the network the meter's password is changed by the dialog; on a serial link (or with
    // no connection) it is typed into the page. The view repeats this after every page creation.
    void ShowPasswordRow();
    // Shows Dialog modally with ExecDialog and frees it afterwards. The dialog is the page's
    // child: a view rebuilt while it is open frees it with the page, and neither is touched then.
    void ShowOwnedDialog(QDialog *Dialog);
    // The unit label and the edit of a CT secondary, shown by the current input kind.
    void ShowCT2Face(const char *UnitLabel, const char *Edit, int CurrentInputKind);

private:
    QGridLayout *FGroups = nullptr;   // the grid of Panel165
};
