/*
 * Runs a dialog that edits two name lists, categories and units, through one model per list. Every
 * user action follows the same path: the handler changes the model, then Show brings the controls
 * into line with it, so the model and not the widgets holds the state. FormCreate loads the models
 * from the shared lists, and only ButtonOkClick writes them back. The two groups are built alike
 * by BuildGroup and differ in names, captions and length limits.
 */
#include "shell/pages/frmAdvancedOptionsSettings.h"

#include "shell/device/DeviceWindowHost.h"
#include "shell/pages/InputNames.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// Loading and saving both choose their lists here, so OK writes to the same pair that FormCreate
// read.
TInputNameSection SectionOfMode(int Mode)
{
    return Mode == 1 ? TInputNameSection::AnalogInput : TInputNameSection::PulseInput;
}

}  // namespace

// The models start empty and are replaced in FormCreate. The flag given to each, false for
// categories and true for units, has to be the same in both places.
TFormAdvancedOptionsSettings::TFormAdvancedOptionsSettings(QWidget *Owner, int AMode)
    : QDialog(Owner), Mode(AMode), FCategories({}, false), FUnits({}, true)
{
    setObjectName(QStringLiteral("FormAdvancedOptionsSettings"));
    setWindowTitle(QStringLiteral("Advanced Options "));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto *Stack = new QVBoxLayout(this);
    auto *Groups = new QHBoxLayout;
    Stack->addLayout(Groups);
    GroupBoxCatagory = BuildGroup("GroupBoxCatagory", QStringLiteral("Category Definition"),
                                  "Category", 40, FCategoryControls);
    GroupBox1 = BuildGroup("GroupBox1", QStringLiteral("Unit Definition"), "Unit", 20, FUnitControls);
    Groups->addWidget(GroupBoxCatagory);
    Groups->addWidget(GroupBox1);
    // The public pointers are second names for the controls that BuildGroup has just put into the
    // structs, so they can be set only after both groups are built.
    EditAddCategory = FCategoryControls.Edit;
    ButtonAddCategory = FCategoryControls.Add;
    ListBoxCategory = FCategoryControls.List;
    ButtonDeleteCategory = FCategoryControls.Delete;
    EditAddUnit = FUnitControls.Edit;
    ButtonAddUnit = FUnitControls.Add;
    ListBoxUnit = FUnitControls.List;
    ButtonDeleteUnit = FUnitControls.Delete;

    auto *Buttons = new QHBoxLayout;
    Buttons->addStretch(1);
    ButtonOk = new QPushButton(QStringLiteral("OK"), this);
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    ButtonOk->setDefault(true);
    ButtonCancel = new QPushButton(QStringLiteral("Cancel"), this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    Buttons->addWidget(ButtonOk);
    Buttons->addWidget(ButtonCancel);
    Stack->addLayout(Buttons);

    connect(EditAddCategory, &QLineEdit::textChanged, this,
            &TFormAdvancedOptionsSettings::EditAddCategoryChange);
    connect(EditAddUnit, &QLineEdit::textChanged, this,
            &TFormAdvancedOptionsSettings::EditAddUnitChange);
    connect(ButtonAddCategory, &QPushButton::clicked, this,
            &TFormAdvancedOptionsSettings::ButtonAddCategoryClick);
    connect(ButtonAddUnit, &QPushButton::clicked, this, &TFormAdvancedOptionsSettings::ButtonAddUnitClick);
    // The row signal also covers moves made with the keyboard, which cause no click.
    connect(ListBoxCategory, &QListWidget::currentRowChanged, this,
            &TFormAdvancedOptionsSettings::ListBoxCategoryClick);
    connect(ListBoxUnit, &QListWidget::currentRowChanged, this,
            &TFormAdvancedOptionsSettings::ListBoxUnitClick);
    // A click on the item already selected puts it into the edit again.
    connect(ListBoxCategory, &QListWidget::itemClicked, this,
            &TFormAdvancedOptionsSettings::ListBoxCategoryClick);
    connect(ListBoxUnit, &QListWidget::itemClicked, this, &TFormAdvancedOptionsSettings::ListBoxUnitClick);
    connect(ButtonDeleteCategory, &QPushButton::clicked, this,
            &TFormAdvancedOptionsSettings::ButtonDeleteCategoryClick);
    connect(ButtonDeleteUnit, &QPushButton::clicked, this,
            &TFormAdvancedOptionsSettings::ButtonDeleteUnitClick);
    connect(ButtonOk, &QPushButton::clicked, this, &TFormAdvancedOptionsSettings::ButtonOkClick);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    // This comes last because Show needs every control to exist. The signals are already connected
    // by now, but Show blocks those of the edit and the list while it fills them.
    FormCreate();
}

// Creates one group and hands its four controls back through Controls. Stem ends their object
// names, so "Unit" gives EditAddUnit, ButtonAddUnit, ListBoxUnit and ButtonDeleteUnit.
QGroupBox *TFormAdvancedOptionsSettings::BuildGroup(const char *Name, const QString &Caption,
                                                    const char *Stem, int MaxLength,
                                                    TListControls &Controls)
{
    auto *Group = new QGroupBox(Caption, this);
    Group->setObjectName(QLatin1String(Name));
    auto *Grid = new QGridLayout(Group);
    const QString S = QLatin1String(Stem);
    Controls.Edit = new QLineEdit(Group);
    Controls.Edit->setObjectName(QStringLiteral("EditAdd") + S);
    Controls.Edit->setMaxLength(MaxLength);
    Controls.Add = new QPushButton(QStringLiteral("Add"), Group);
    Controls.Add->setObjectName(QStringLiteral("ButtonAdd") + S);
    // Push buttons in a dialog are auto-default unless told otherwise, and would take over the
    // Enter key from OK when focused.
    Controls.Add->setAutoDefault(false);
    Controls.List = new QListWidget(Group);
    Controls.List->setObjectName(QStringLiteral("ListBox") + S);
    Controls.List->setSelectionMode(QAbstractItemView::SingleSelection);
    Controls.Delete = new QPushButton(QStringLiteral("Delete"), Group);
    Controls.Delete->setObjectName(QStringLiteral("ButtonDelete") + S);
    Controls.Delete->setAutoDefault(false);
    Grid->addWidget(Controls.Edit, 0, 0);
    Grid->addWidget(Controls.Add, 0, 1);
    Grid->addWidget(Controls.List, 1, 0, 2, 1);
    Grid->addWidget(Controls.Delete, 1, 1, Qt::AlignTop);
    return Group;
}

void TFormAdvancedOptionsSettings::FormCreate()
{
    const TInputNameLists Lists = SharedInputNames(SectionOfMode(Mode));
    FCategories = TInputNameListModel(Lists.Categories, false);
    FUnits = TInputNameListModel(Lists.Units, true);
    Show(FCategories, FCategoryControls);
    Show(FUnits, FUnitControls);
}

// The controls follow the model; their own signals are held so that showing is no user's edit.
void TFormAdvancedOptionsSettings::Show(const TInputNameListModel &Model, const TListControls &Controls)
{
    // Without the blockers, clear() would report a changed row, and the handler would select that
    // row in the model and call Show again halfway through this one. They release the signals when
    // the method returns.
    const QSignalBlocker EditBlocker(Controls.Edit);
    const QSignalBlocker ListBlocker(Controls.List);
    QStringList Shown;
    for (int Row = 0; Row < Controls.List->count(); ++Row)
        Shown << Controls.List->item(Row)->text();
    // The list is rebuilt only when its texts differ from the model's. Typing or selecting
    // normally leaves them equal, so the list keeps its items and scroll position.
    if (Shown != Model.Items()) {
        Controls.List->clear();
        Controls.List->addItems(Model.Items());
    }
    Controls.List->setCurrentRow(Model.Selected());
    // The current row and the highlight are separate things in a list widget, so having no
    // selection clears the highlight too.
    if (Model.Selected() < 0)
        Controls.List->clearSelection();
    // Setting the text moves the cursor to the end, so equal text is left alone; otherwise typing
    // in the middle of a name would throw the cursor to its end after each character.
    if (Controls.Edit->text() != Model.EditText())
        Controls.Edit->setText(Model.EditText());
    Controls.Add->setEnabled(Model.AddEnabled());
    Controls.Delete->setEnabled(Model.DeleteEnabled());
}

void TFormAdvancedOptionsSettings::EditAddCategoryChange()
{
    FCategories.SetEditText(EditAddCategory->text());
    Show(FCategories, FCategoryControls);
}

void TFormAdvancedOptionsSettings::EditAddUnitChange()
{
    FUnits.SetEditText(EditAddUnit->text());
    Show(FUnits, FUnitControls);
}

// No text is passed because the model already has it: each change of the edit went there through
// EditAddCategoryChange.
void TFormAdvancedOptionsSettings::ButtonAddCategoryClick()
{
    FCategories.Add();
    Show(FCategories, FCategoryControls);
}

void TFormAdvancedOptionsSettings::ButtonAddUnitClick()
{
    FUnits.Add();
    Show(FUnits, FUnitControls);
}

// A click on another item gets here twice, first for the changed row and then for the click; the
// second call selects the same row again.
void TFormAdvancedOptionsSettings::ListBoxCategoryClick()
{
    FCategories.Select(ListBoxCategory->currentRow());
    Show(FCategories, FCategoryControls);
}

void TFormAdvancedOptionsSettings::ListBoxUnitClick()
{
    FUnits.Select(ListBoxUnit->currentRow());
    Show(FUnits, FUnitControls);
}

// The entry to remove is the one last given to Select, not one read from the list widget.
void TFormAdvancedOptionsSettings::ButtonDeleteCategoryClick()
{
    FCategories.Delete();
    Show(FCategories, FCategoryControls);
}

void TFormAdvancedOptionsSettings::ButtonDeleteUnitClick()
{
    FUnits.Delete();
    Show(FUnits, FUnitControls);
}

// Both lists are replaced before NotifySetUpChanged, so whoever reacts to it finds the new names
// in place. Lists is const, yet assigning to its members reaches the shared lists, because they
// refer to those lists instead of holding copies.
void TFormAdvancedOptionsSettings::ButtonOkClick()
{
    const TInputNameLists Lists = SharedInputNames(SectionOfMode(Mode));
    Lists.Categories = FCategories.Items();
    Lists.Units = FUnits.Items();
    NotifySetUpChanged();
    accept();
}
