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
    const QChar *Text = Name.constData();
    if (FNext < FAsked.size()) {
        const TAsked &Next = FAsked.at(FNext);
        if (Next.Name.constData() == Text && Next.Name.size() == Name.size()) {
            ++FNext;
            return &Next;
        }
    }
    if (const auto Known = FByAddress.constFind(Text); Known != FByAddress.constEnd()) {
        const TAsked &Entry = FAsked.at(*Known);
        if (Entry.Name.size() == Name.size()) {
            FNext = *Known + 1;
            return &Entry;
        }
    }
    // A name made anew for the answer (its text held by the display alone) is found by its
    // text: kept by its address, it would hold its text for nothing.
    if (Name.isEmpty() || Name.isDetached() || FAsked.size() >= MaxAsked)
        return nullptr;
    QWidget *Found = FindByText(Name, false);
    return Found ? Remember(Name, Found) : nullptr;
}

const TPageControls::TAsked *TPageControls::Remember(const QString &Name, QWidget *Found)
{
    Follow(Found);
    FByAddress.insert(Name.constData(), FAsked.size());
    FAsked.append({Name, Found, qobject_cast<QLabel *>(Found)});
    FNext = FAsked.size();
    return &FAsked.constLast();
}

void TPageControls::Follow(QWidget *Control)
{
    // One connection a control, however often it is asked for: no set of its own to tell.
    connect(Control, &QObject::destroyed, this, &TPageControls::Destroyed, Qt::UniqueConnection);
}

void TPageControls::Destroyed(QObject *Control)
{
    ForgetAsked();
    emit ControlGone(Control);
}

void TPageControls::ForgetAsked()
{
    FAsked.clear();
    FByAddress.clear();
    FNext = 0;
}

QWidget *TPageControls::FindByText(const QString &Name, bool KeepByText)
{
    if (const auto Kept = FByName.constFind(Name); Kept != FByName.constEnd() && *Kept)
        return Kept->data();
    QWidget *Found = FPage->findChild<QWidget *>(Name);
    if (Name.isEmpty())
        return Found;
    if (!Found) {
        FByName.remove(Name);
        return nullptr;
    }
    if (KeepByText)
        FByName.insert(Name, Found);
    // A control renamed is looked for again under the name (asking each control its name with
    // every answer would cost what the table saves).
    connect(Found, &QObject::objectNameChanged, this, [this, Name, Found] {
        if (const auto Kept = FByName.constFind(Name); Kept != FByName.constEnd() && *Kept == Found)
            FByName.erase(Kept);
        ForgetAsked();
    }, Qt::SingleShotConnection);
    return Found;
}

QWidget *FindPageControl(QWidget *Page, const QString &Name)
{
    return Page ? TPageControls::Of(Page).Find(Name) : nullptr;
}
