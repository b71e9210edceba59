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
    QPointer<QWidget> &Known = ControlsOf(Page)[Name];
    if (!Known || Known->objectName() != Name)
        Known = Page->findChild<QWidget *>(Name);
    return Known.data();
}
