#pragma once

#include "shell/controls/InputNameListModel.h"

#include <QDialog>

class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;

// "Advanced Options ": the category and unit lists that the input pages of every device window
// offer, edited as working copies. Mode 1 edits the analog-input lists, any other mode the
// pulse-input lists (shared by the Varnik and Tesmo pulse pages). OK writes both lists back to
// the main window; Cancel, or closing the window, changes nothing. The caller shows the dialog
// modally and frees it afterwards.
class TFormAdvancedOptionsSettings : public QDialog
{
    Q_OBJECT
public:
    TFormAdvancedOptionsSettings(QWidget *Owner, int AMode);

    const int Mode;

    QGroupBox *GroupBoxCatagory;
    QLineEdit *EditAddCategory;
    QPushButton *ButtonAddCategory;
    QListWidget *ListBoxCategory;
    QPushButton *ButtonDeleteCategory;
    QGroupBox *GroupBox1;
    QLineEdit *EditAddUnit;
    QPushButton *ButtonAddUnit;
    QListWidget *ListBoxUnit;
    QPushButton *ButtonDeleteUnit;
    QPushButton *ButtonOk;
    QPushButton *ButtonCancel;

    // The lists as they stand in the dialog.
    const TInputNameListModel &Categories() const { return FCategories; }
    const TInputNameListModel &Units() const { return FUnits; }

    void EditAddCategoryChange();
    void EditAddUnitChange();
    void ButtonAddCategoryClick();
    void ButtonAddUnitClick();
    void ListBoxCategoryClick();
    void ListBoxUnitClick();
    void ButtonDeleteCategoryClick();
    void ButtonDeleteUnitClick();
    void ButtonOkClick();

private:
    // One list's controls, and the model they show.
    struct TListControls
    {
        QLineEdit *Edit;
        QPushButton *Add;
        QListWidget *List;
        QPushButton *Delete;
    };
    QGroupBox *BuildGroup(const char *Name, const QString &Caption, const char *Stem, int MaxLength,
                          TListControls &Controls);
    void FormCreate();
    static void Show(const TInputNameListModel &Model, const TListControls &Controls);

    TInputNameListModel FCategories;
    TInputNameListModel FUnits;
    TListControls FCategoryControls{};
    TListControls FUnitControls{};
};
