#include "shell/controls/PageControlIndex.h"

#include "shell/controls/PageWidget.h"

#include <QLabel>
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

TPageControls::TPageControls(QWidget *Page) : QObject(Page), FPage(Page) {}

QWidget *TPageControls::Find(const QString &Name)
{
    if (const TAsked *Known = Asked(Name))
        return Known->Control;
    return FindByText(Name);
}

QLabel *TPageControls::FindLabel(const QString &Name)
{
    if (const TAsked *Known = Asked(Name))
        return Known->Label;
    return qobject_cast<QLabel *>(FindByText(Name));
}

// The string's entry, made when it is asked with the first time; nullptr for names not kept.
const TPageControls::TAsked *TPageControls::Asked(const QString &Name)
{
    if (const qsizetype At = KnownAt(Name); At >= 0) {
        FNext = At + 1;
        return &FAsked.at(At);
    }
    // A name made anew for the answer (its text held by the display alone) is found by its
    // text: kept by its address, it would hold its text for nothing.
    if (Name.isEmpty() || Name.isDetached() || FAsked.size() >= MaxAsked)
        return nullptr;
    QWidget *Found = FindByText(Name, false);
    return Found ? Remember(Name, Found) : nullptr;
}

// The place of the entry of the string itself, or -1: looked for from the one after the last
// asked on, where it mostly is, round to the last asked (a page's few dozen names are passed
// over by their addresses faster than a table of them would be asked, and cost no table).
qsizetype TPageControls::KnownAt(const QString &Name) const
{
    const QChar *Text = Name.constData();
    const qsizetype Count = FAsked.size();
    for (qsizetype Passed = 0, At = FNext; Passed < Count; ++Passed, ++At) {
        if (At >= Count)
            At = 0;
        const QString &Kept = FAsked.at(At).Name;
        if (Kept.constData() == Text && Kept.size() == Name.size())
            return At;
    }
    return -1;
}

const TPageControls::TAsked *TPageControls::Remember(const QString &Name, QWidget *Found)
{
    Keep(Found);
    FAsked.append({Name, Found, qobject_cast<QLabel *>(Found)});
    FNext = FAsked.size();
    return &FAsked.constLast();
}

void TPageControls::Follow(QWidget *Control)
{
    // One connection a control, however often it is asked for: no set of its own to tell. Made
    // by the slot's signature, so that a window's hundred controls cost no slot object each.
    connect(Control, SIGNAL(destroyed(QObject*)), this, SLOT(Destroyed(QObject*)), Qt::UniqueConnection);
}

// A control renamed is looked for again under the name (asking each control its name with
// every answer would cost what the table saves).
void TPageControls::Keep(QWidget *Control)
{
    Follow(Control);
    connect(Control, SIGNAL(objectNameChanged(QString)), this, SLOT(Renamed()), Qt::UniqueConnection);
}

void TPageControls::Destroyed(QObject *Control)
{
    Forget(Control);
    emit ControlGone(Control);
}

void TPageControls::Renamed()
{
    Forget(sender());
}

void TPageControls::Forget(const QObject *Control)
{
    ForgetAsked();
    FByName.removeIf([Control](const auto &Kept) { return Kept.value() == Control; });
}

void TPageControls::ForgetAsked()
{
    FAsked.clear();
    FNext = 0;
}

QWidget *TPageControls::FindByText(const QString &Name, bool KeepByText)
{
    if (const auto Kept = FByName.constFind(Name); Kept != FByName.constEnd())
        return *Kept;
    QWidget *Found = FPage->findChild<QWidget *>(Name);
    if (!Found || Name.isEmpty() || !KeepByText)
        return Found;
    Keep(Found);
    FByName.insert(Name, Found);
    return Found;
}

QWidget *FindPageControl(QWidget *Page, const QString &Name)
{
    return Page ? TPageControls::Of(Page).Find(Name) : nullptr;
}
