/*
 * Matches pages by class name through Qt's meta-objects, so that tables can name page classes as
 * plain text. The tests walk from the page's own class up through its bases, and namespaces are
 * cut off before names are compared. Lists of names are single strings split at blanks.
 */
#include "shell/PageClasses.h"

#include <QByteArray>
#include <QList>
#include <QMetaObject>
#include <QObject>

#include <cstring>

namespace {

// The class name without the namespaces around it.
const char *PlainClassName(const QMetaObject *Meta)
{
    // The result points into the meta-object's own string: "A::B::TPage" gives the part from
    // "TPage" on.
    const char *Name = Meta->className();
    for (const char *Colons = std::strstr(Name, "::"); Colons; Colons = std::strstr(Name, "::"))
        Name = Colons + 2;
    return Name;
}

}  // namespace

bool PageIsOfClass(const QObject *Page, const char *ClassName)
{
    if (!Page || !ClassName || !*ClassName)
        return false;
    for (const QMetaObject *Meta = Page->metaObject(); Meta; Meta = Meta->superClass()) {
        if (std::strcmp(PlainClassName(Meta), ClassName) == 0)
            return true;
    }
    return false;
}

bool PageIsOfAnyClass(const QObject *Page, const char *ClassNames)
{
    if (!ClassNames)
        return false;
    const QList<QByteArray> Names = QByteArray(ClassNames).split(' ');
    for (const QByteArray &Name : Names) {
        // Two blanks in a row give an empty name, which PageIsOfClass turns down.
        if (PageIsOfClass(Page, Name.constData()))
            return true;
    }
    return false;
}

QStringList PageClassesOf(const QObject *Page)
{
    QStringList Names;
    if (!Page)
        return Names;
    // The page's own class comes first and QObject last.
    for (const QMetaObject *Meta = Page->metaObject(); Meta; Meta = Meta->superClass())
        Names << QLatin1String(PlainClassName(Meta));
    return Names;
}

bool ClassListNames(const char *ClassNames, const QStringList &Classes)
{
    if (!ClassNames)
        return false;
    const QList<QByteArray> Names = QByteArray(ClassNames).split(' ');
    for (const QByteArray &Name : Names) {
        if (!Name.isEmpty() && Classes.contains(QLatin1String(Name)))
            return true;
    }
    return false;
}

QWidget *CreatePageOfClass(std::span<const TPageClassRow> Rows, const char *ClassName,
                           TFormDeviceUI *View)
{
    if (!ClassName)
        return nullptr;
    for (const TPageClassRow &Row : Rows) {
        // Bases are not considered here: the name must be the row's own, and rows without a
        // creator are passed over.
        if (Row.Create && std::strcmp(Row.ClassName, ClassName) == 0)
            return Row.Create(View);
    }
    return nullptr;
}
