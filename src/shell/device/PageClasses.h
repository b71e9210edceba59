#pragma once

#include <QString>
#include <QStringList>

#include <span>

class QObject;
class QWidget;
class TFormDeviceUI;

// Page frames are told apart by their class, as the view's rules and decoders name them
// ("TFrameQB_Energy"): a page is of a class when its own class or one it derives from bears that
// name, namespaces aside.
bool PageIsOfClass(const QObject *Page, const char *ClassName);
// The same for a list of class names separated by blanks.
bool PageIsOfAnyClass(const QObject *Page, const char *ClassNames);
// The classes a page is of, its own first, namespaces aside; empty without a page. What a pure
// decoder gets to know of the page on show.
QStringList PageClassesOf(const QObject *Page);
// Whether one of Classes is among the names of the list ClassNames (separated by blanks).
bool ClassListNames(const char *ClassNames, const QStringList &Classes);

// One page class a view's factory can build: its name and how to make one with the view as
// owner (the page parents itself to the view's PageHost).
struct TPageClassRow
{
    const char *ClassName;
    QWidget *(*Create)(TFormDeviceUI *View);
};

template <class TPage>
QWidget *NewPage(TFormDeviceUI *View)
{
    return new TPage(View);
}

// A new page of the named class from the rows; nullptr when no row builds that class.
QWidget *CreatePageOfClass(std::span<const TPageClassRow> Rows, const char *ClassName,
                           TFormDeviceUI *View);
