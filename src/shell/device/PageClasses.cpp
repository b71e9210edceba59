#include "shell/device/PageClasses.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMetaObject>
#include <QObject>

#include <cstring>

namespace {

// The class name without the namespaces around it.
const char *PlainClassName(const QMetaObject *Meta)
{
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
        if (PageIsOfClass(Page, Name.constData()))
            return true;
    }
    return false;
}

// Asked for the shown page with every answer; the names depend on the class alone, so each
// class's list is built once (pages live on the window's thread only).
QStringList PageClassesOf(const QObject *Page)
{
    if (!Page)
        return {};
    static QHash<const QMetaObject *, QStringList> Known;
    const QMetaObject *Class = Page->metaObject();
    auto Found = Known.constFind(Class);
    if (Found == Known.constEnd()) {
        QStringList Names;
        for (const QMetaObject *Meta = Class; Meta; Meta = Meta->superClass())
            Names << QLatin1String(PlainClassName(Meta));
        Found = Known.insert(Class, Names);
    }
    return *Found;
}

bool ClassListNames(const char *ClassNames, const QStringList &Classes)
{
    if (!ClassNames)
        return false;
    // Asked for every row of a decoder's table with every answer: the names are looked at where
    // they stand, nothing is copied.
    const QLatin1StringView Names(ClassNames);
    for (qsizetype At = 0; At < Names.size();) {
        qsizetype End = Names.indexOf(QLatin1Char(' '), At);
        if (End < 0)
            End = Names.size();
        if (End > At && Classes.contains(Names.sliced(At, End - At)))
            return true;
        At = End + 1;
    }
    return false;
}

QWidget *CreatePageOfClass(std::span<const TPageClassRow> Rows, const char *ClassName,
                           TFormDeviceUI *View)
{
    if (!ClassName)
        return nullptr;
    for (const TPageClassRow &Row : Rows) {
        if (Row.Create && std::strcmp(Row.ClassName, ClassName) == 0)
            return Row.Create(View);
    }
    return nullptr;
}
