#include "shell/controls/PageControlIndex.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <array>

namespace {

using TControlsByName = QHash<QString, QPointer<QWidget>>;

// The controls of every page, and those of the page asked last: a display asks one page for
// all its controls in a row. The kept reference is dropped whenever the pages change (a
// QHash moves its values when it grows).
// A display names its controls with the same strings answer after answer (split once, or
// literals): a control found is also kept with the string itself, held so that its text cannot
// change nor its memory serve another string, and found again by the string's address before
// any hashing of its text.
struct TFoundByAddress
{
    const QWidget *Page = nullptr;
    QString Name;
    QPointer<QWidget> Control;
};

struct TKnownControls
{
    QHash<const QWidget *, TControlsByName> Pages;
    const QWidget *LastPage = nullptr;
    TControlsByName *Last = nullptr;
    std::array<TFoundByAddress, 256> ByAddress;

    TFoundByAddress &SlotOf(const QWidget *Page, const QString &Name)
    {
        const quintptr Key = quintptr(Name.constData()) ^ (quintptr(Page) >> 4);
        return ByAddress[(Key >> 4 ^ Key >> 12) % ByAddress.size()];
    }
    // What a page's going or a renaming leaves behind is forgotten here too.
    void ForgetAddresses() { ByAddress.fill({}); }
};

TKnownControls &KnownControls()
{
    // Never freed: a page may still go after the statics, at the program's end.
    static auto *Known = new TKnownControls;
    return *Known;
}

TControlsByName &ControlsOf(QWidget *Page)
{
    TKnownControls &Known = KnownControls();
    if (Page == Known.LastPage)
        return *Known.Last;
    auto Found = Known.Pages.find(Page);
    if (Found == Known.Pages.end()) {
        Found = Known.Pages.insert(Page, {});
        // A later page may be built at the same address: the kept controls go with the page.
        QObject::connect(Page, &QObject::destroyed, [Page] {
            TKnownControls &Known = KnownControls();
            Known.Pages.remove(Page);
            Known.LastPage = nullptr;
            Known.Last = nullptr;
            Known.ForgetAddresses();
        });
    }
    Known.LastPage = Page;
    Known.Last = &*Found;
    return *Found;
}

QWidget *FindByName(QWidget *Page, const QString &Name)
{
    TControlsByName &Controls = ControlsOf(Page);
    if (const auto Kept = Controls.constFind(Name); Kept != Controls.constEnd() && *Kept)
        return Kept->data();
    QPointer<QWidget> &Known = Controls[Name];
    if (!Known) {
        Known = Page->findChild<QWidget *>(Name);
        // A control renamed is looked for again under the name (asking each control its name
        // with every answer would cost what the index saves).
        if (Known)
            QObject::connect(Known, &QObject::objectNameChanged, Page, [Page, Name] {
                QHash<const QWidget *, TControlsByName> &Pages = KnownControls().Pages;
                if (auto Found = Pages.find(Page); Found != Pages.end())
                    Found->remove(Name);
                KnownControls().ForgetAddresses();
            }, Qt::SingleShotConnection);
    }
    return Known.data();
}

}  // namespace

QWidget *FindPageControl(QWidget *Page, const QString &Name)
{
    if (!Page)
        return nullptr;
    if (Name.isEmpty())
        return Page->findChild<QWidget *>(Name);
    TFoundByAddress &ByAddress = KnownControls().SlotOf(Page, Name);
    if (ByAddress.Page == Page && ByAddress.Name.constData() == Name.constData()
        && ByAddress.Name.size() == Name.size() && ByAddress.Control)
        return ByAddress.Control.data();
    QWidget *Found = FindByName(Page, Name);
    if (Found)
        ByAddress = {Page, Name, Found};
    return Found;
}
