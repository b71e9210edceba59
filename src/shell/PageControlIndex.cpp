#include "shell/PageControlIndex.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

namespace {

using TControlsByName = QHash<QString, QPointer<QWidget>>;

QHash<const QWidget *, TControlsByName> &KnownControls()
{
    // Never freed: a page may still go after the statics, at the program's end.
    static auto *Known = new QHash<const QWidget *, TControlsByName>;
    return *Known;
}

TControlsByName &ControlsOf(QWidget *Page)
{
    auto Found = KnownControls().find(Page);
    if (Found == KnownControls().end()) {
        Found = KnownControls().insert(Page, {});
        // A later page may be built at the same address: the kept controls go with the page.
        QObject::connect(Page, &QObject::destroyed, [Page] { KnownControls().remove(Page); });
    }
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
    QPointer<QWidget> &Known = Controls[Name];
    if (!Known) {
        Known = Page->findChild<QWidget *>(Name);
        // A control renamed is looked for again under the name (asking each control its name
        // with every answer would cost what the index saves).
        if (Known)
            QObject::connect(Known, &QObject::objectNameChanged, Page, [Page, Name] {
                if (auto Found = KnownControls().find(Page); Found != KnownControls().end())
                    Found->remove(Name);
            }, Qt::SingleShotConnection);
    }
    return Known.data();
}
