#pragma once

#include <QStringList>

class QWidget;

// What the eye gets of a page, judged from the widgets' geometry and font metrics: one line per
// fault, naming the widget by its path of object names below the page.
// - every visible text takes the page's text size and fits its widget's contents rect: labels,
//   button, radio and check captions, group titles, the texts of edits, spin boxes and combo
//   boxes (every item of a combo box, since the user may pick any), list headers and cells;
// - no visible widget reaches outside its parent, and no sibling covers a visible text;
// - every axis label and the title of a chart are drawn whole, inside the chart.
namespace PageTexts {

QStringList Faults(const QWidget *Page);

// The widget by the object names from the page down, unnamed ones by class and text.
QString PathOf(const QWidget *Widget, const QWidget *Page);

}  // namespace PageTexts
