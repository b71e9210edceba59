#pragma once

#include <QStringList>

class QScrollArea;
class QWidget;

// How a page sits in the area of its device window that shows it (a scroll area): one line per
// fault, naming the widget by its path of object names below the page.
// - at the designed text size the page is no wider than the area (no sideways scrolling);
// - every button the page shows lies inside the area's visible part, unless the page is wider
//   or higher than the area at a larger text size (then the user scrolls to it);
// - no list or grid cuts a column behind a scroll bar while the area has room beside it;
// - panels of readings of a page, as wide as each other and of as many columns, line their
//   columns up.
namespace PageFit {

QStringList Faults(const QScrollArea *Area, const QWidget *Page, bool DesignSize);

}  // namespace PageFit
