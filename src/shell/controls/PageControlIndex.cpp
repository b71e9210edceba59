#include "shell/controls/PageControlIndex.h"

#include "shell/controls/PageWidget.h"

#include <QSet>
#include <QWidget>

namespace {

// The tables of widgets that are not TPageWidgets (those keep their own): a dialog or a test's
// plain widget shown through a display.
QHash<const QWidget *, TPageControls *> &TablesOfOtherWidgets()
{
    // Never freed: a page may still go after the statics, at the program's end.
    static auto *Tables = new QHash<const QWidget *, TPageControls *>;
    return *Tables;
}

}  // namespace

TPageControls &TPageControls::Of(QWidget *Page)
{
    if (auto *Frame = qobject_cast<TPageWidget *>(Page)) {
        if (!Frame->FControls)
            Frame->FControls = new TPageControls(Page);
        return *Frame->FControls;
    }
    TPageControls *&Table = TablesOfOtherWidgets()[Page];
    if (!Table) {
        Table = new TPageControls(Page);
        QObject::connect(Table, &QObject::destroyed, [Page] { TablesOfOtherWidgets().remove(Page); });
    }
    return *Table;
}

TPageControls::TPageControls(QWidget *Page) : QObject(Page), FPage(Page)
{
    // All at once: a page's display names most of its controls with every answer.
    const QList<QWidget *> Controls = Page->findChildren<QWidget *>();
    FByName.reserve(Controls.size());
    QSet<QString> Twice;
    for (QWidget *Control : Controls) {
        const QString Name = Control->objectName();
        if (Name.isEmpty())
            continue;
        if (FByName.contains(Name))
            Twice.insert(Name);
        else
            Keep(Control, Name);
    }
    // findChildren goes depth first, findChild looks at the page's own children first: a name
    // given twice is the control findChild finds.
    for (const QString &Name : std::as_const(Twice))
        if (QWidget *First = Page->findChild<QWidget *>(Name); First && FByName.value(Name) != First) {
            FNameOf.remove(FByName.value(Name));
            Keep(First, Name);
        }
}

QWidget *TPageControls::Find(const QString &Name)
{
    const QChar *Text = Name.constData();
    if (const auto Asked = FByAddress.constFind(Text);
        Asked != FByAddress.constEnd() && Asked->Name.size() == Name.size())
        return Asked->Control;
    QWidget *Found = FindByText(Name);
    // Names made anew for each answer are not kept: the table stays within a few times the
    // page's controls.
    if (Found && FByAddress.size() < 2 * FByName.size() + 16)
        FByAddress.insert(Text, {Name, Found});
    return Found;
}

QWidget *TPageControls::FindByText(const QString &Name)
{
    if (const auto Kept = FByName.constFind(Name); Kept != FByName.constEnd())
        return *Kept;
    if (Name.isEmpty())
        return FPage->findChild<QWidget *>(Name);
    QWidget *Found = FPage->findChild<QWidget *>(Name);
    if (Found)
        Keep(Found, Name);
    return Found;
}

void TPageControls::Keep(QWidget *Control, const QString &Name)
{
    FByName.insert(Name, Control);
    if (!FNameOf.contains(Control))
        Track(Control);
    FNameOf.insert(Control, Name);
}

// A control is told of once, whatever names it is kept under in its life.
void TPageControls::Track(QWidget *Control)
{
    connect(Control, &QObject::destroyed, this, &TPageControls::Forget);
    connect(Control, &QObject::objectNameChanged, this,
            [this, Control](const QString &Name) { Renamed(Control, Name); });
}

void TPageControls::Forget(QObject *Control)
{
    FByAddress.clear();
    const auto Kept = FNameOf.constFind(Control);
    if (Kept == FNameOf.constEnd())
        return;
    if (const auto Named = FByName.constFind(*Kept);
        Named != FByName.constEnd() && static_cast<const QObject *>(*Named) == Control)
        FByName.erase(Named);
    FNameOf.erase(Kept);
}

void TPageControls::Renamed(QObject *Control, const QString &Name)
{
    auto *Widget = static_cast<QWidget *>(Control);
    Forget(Control);
    // Still told of: kept again under its new name when no other control holds it.
    FNameOf.insert(Control, Name);
    if (!Name.isEmpty() && !FByName.contains(Name))
        FByName.insert(Name, Widget);
}

QWidget *FindPageControl(QWidget *Page, const QString &Name)
{
    return Page ? TPageControls::Of(Page).Find(Name) : nullptr;
}
