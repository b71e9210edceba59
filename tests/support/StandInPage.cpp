/*
 * Builds pages out of plain widgets found by object name, and compares the names a view uses with
 * the widgets a page has. AddRuleControls gathers names from the rules that apply to a class, and
 * AddNamedControls turns them into child widgets. WrittenControlNames collects the names in a
 * display, which MissingControls can then look up on a page.
 */
#include "StandInPage.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace StandIn {

namespace {

QWidget *NewControl(const QString &Name, QWidget *Parent)
{
    QWidget *Control;
    if (Name.startsWith(QLatin1String("Button")) || Name.startsWith(QLatin1String("Speed")))
        Control = new QPushButton(Name, Parent);
    else if (Name.startsWith(QLatin1String("Panel")))
        Control = new QFrame(Parent);
    else if (Name.startsWith(QLatin1String("Combo")))
        Control = new QComboBox(Parent);
    else if (Name.startsWith(QLatin1String("Edit")))
        Control = new QLineEdit(Parent);
    else
        Control = new QLabel(Parent);
    Control->setObjectName(Name);
    return Control;
}

}  // namespace

bool NamesClass(const char *ClassNames, const char *ClassName)
{
    // Splitting compares whole names, so "TAb" is not found in a list holding only "TAbc"; a null
    // list names no class.
    return ClassNames && QByteArray(ClassNames).split(' ').contains(QByteArray(ClassName));
}

void AddRuleControls(QStringList &Names, std::span<const TPageControlRule> Rules,
                     const char *ClassName)
{
    for (const TPageControlRule &Row : Rules) {
        // Two rules may add the same name twice; AddNamedControls creates it once.
        if (NamesClass(Row.PageClasses, ClassName))
            Names << QString::fromLatin1(Row.Controls).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }
}

void TStandInPage::AddNamedControls(const QStringList &Names)
{
    // Made before the loop, so that "PanelButtom" in Names finds this frame instead of getting a
    // second one without the fixed size.
    auto *Bottom = new QFrame(this);
    Bottom->setObjectName(QStringLiteral("PanelButtom"));
    Bottom->setFixedSize(765, 0);
    for (const QString &Name : Names) {
        // The search covers nested children too, so a control already on the page is kept.
        if (!findChild<QWidget *>(Name))
            NewControl(Name, this);
    }
}

QStringList WrittenControlNames(const TPageDisplay &Display)
{
    QStringList Names;
    for (const TPageText &E : Display.Texts)
        Names << E.Control;
    for (const TPageShown &E : Display.Shown)
        Names << E.Control;
    for (const TPageEnabled &E : Display.Enabled)
        Names << E.Control;
    for (const TPageChoice &E : Display.Choices)
        Names << E.Control;
    for (const TPageHint &E : Display.Hints)
        Names << E.Control;
    for (const TPageListCell &E : Display.Cells)
        Names << E.List;
    for (const TPageProgress &E : Display.Progress)
        Names << E.Control;
    Names << Display.Repaints;
    Names.removeDuplicates();
    return Names;
}

QStringList MissingControls(const QWidget *Page, const QStringList &Names)
{
    QStringList Missing;
    for (const QString &Name : Names)
        if (!Page || (!Page->findChild<QWidget *>(Name) && Page->objectName() != Name))
            Missing << Name;
    Missing.removeDuplicates();
    return Missing;
}

}  // namespace StandIn
