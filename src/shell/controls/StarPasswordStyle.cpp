/*
 * Overrides one style hint, the password character, and passes the others to the base style.
 */
#include "shell/controls/StarPasswordStyle.h"

#include <QApplication>
#include <QStyleFactory>

// The proxy takes ownership of its base style, so it gets a new instance, not the application's
// own.
TStarPasswordStyle::TStarPasswordStyle(QObject *Owner)
    : QProxyStyle(QStyleFactory::create(QApplication::style()->name()))
{
    setParent(Owner);
}

int TStarPasswordStyle::styleHint(StyleHint Hint, const QStyleOption *Option, const QWidget *Widget,
                                  QStyleHintReturn *ReturnData) const
{
    if (Hint == SH_LineEdit_PasswordCharacter)
        return '*';
    return QProxyStyle::styleHint(Hint, Option, Widget, ReturnData);
}
