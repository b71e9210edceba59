#include "shell/PageControlIndex.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

namespace {

using TControlsByName = QHash<QString, QPointer<QWidget>>;

// The controls of every page, and those of the page asked last: a display asks one page for
// all its controls in a row. The kept reference is dropped whenever the pages change (a
// QHash moves its values when it grows).
struct TKnownControls
{
    QHash<const QWidget *, TControlsByName> Pages;
    const QWidget *LastPage = nullptr;
    TControlsByName *Last = nullptr;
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
        });
    }
    Known.LastPage = Page;
    Known.Last = &*Found;
    return *Found;
}

}  // namespace

QWidget *FindPageControl(QWidget *Page, const QString &Name)
{
    if (!Page)
        return nullptr;
    if (Name.isEmpty())
        return Page->findChild<QWidget *>(Name);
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
            }, Qt::SingleShotConnection);
    }
    return Known.data();
}
