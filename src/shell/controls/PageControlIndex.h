#pragma once

#include <QString>

class QWidget;

// The control of Page named Name (the first found, as QObject::findChild finds it), or nullptr.
// Pages are asked for their controls by name with every answer a meter gives, so each page's
// controls are found once and kept: a control deleted or renamed since is looked for again,
// and a name the page lacks is looked for every time (a page may add the control later).
// For the window's thread only.
QWidget *FindPageControl(QWidget *Page, const QString &Name);
