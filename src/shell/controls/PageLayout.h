#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include <initializer_list>
#include <span>
#include <utility>

class QFrame;
class QGridLayout;
class QLabel;
class QPushButton;
class QAbstractButton;
class QRadioButton;
class QTreeWidget;
class QWidget;

// Building blocks of the reading pages: panels stacked from the top of the page, each holding
// a grid of captions and value labels and buttons, report lists, and the bottom panel whose
// width caps the others (TPageFrame::CapPanelWidths).
namespace PageLayout {

// A caption and its value label.
struct TReading
{
    QLabel *Caption;
    QLabel *Value;
    void SetVisible(bool Visible) const;
};

// A panel stacked below the page's earlier panels. A caption becomes the first row of its grid.
QFrame *AddPanel(QWidget *Page, const char *Name, const QString &Caption = QString());
// The grid of a panel made by AddPanel.
QGridLayout *GridOf(QWidget *Panel);
// The first grid row free for contents.
int FirstRow(QWidget *Panel);

// A caption and a value label named Name in grid row Row, at column pair Column.
TReading AddReading(QWidget *Panel, int Row, int Column, const QString &Caption, const char *Name);
// The same with a value label of the caller's making.
TReading AddReading(QWidget *Panel, int Row, int Column, const QString &Caption, QLabel *Value);

// Readings in columns of RowsPerColumn from the panel's first free row, down then across.
struct TReadingName
{
    const char *Caption;
    const char *Name;
};
QVector<TReading> AddReadings(QWidget *Panel, std::initializer_list<TReadingName> Items,
                              int RowsPerColumn);
// The same with a row list a page puts together.
QVector<TReading> AddReadings(QWidget *Panel, std::span<const TReadingName> Items,
                              int RowsPerColumn);
// A value label of its own at a grid cell.
QLabel *AddValue(QWidget *Panel, int Row, int Column, const char *Name);
QPushButton *AddButton(QWidget *Panel, int Row, int Column, const char *Name, const QString &Caption);
// A value drawn in blue by its palette (a style sheet would keep it from the page's text size).
void ShowInBlue(QLabel *Value);

// A report list (one row per item, grid lines, whole rows selected, read only) with its column
// captions and widths, in the parent's grid or layout.
QTreeWidget *NewReportList(QWidget *Parent, const char *Name,
                           std::initializer_list<std::pair<const char *, int>> Columns);

// A report list stacked below the page's earlier panels, taking the height left, with designed
// rows of the captions given (their sub-items empty).
QTreeWidget *AddReportList(QWidget *Page, const char *Name,
                           std::initializer_list<std::pair<const char *, int>> Columns,
                           const QStringList &RowCaptions = {});

// The row captions "1" .. Count of a record list.
QStringList NumberedCaptions(int Count);

// The bottom panel of the page, of the design width, and, unless a list or graph takes the
// height left, the stretch that keeps the panels at the top. Called after the last panel.
QFrame *AddPanelButtom(QWidget *Page, int Width = 765);
// "Panel2" of a log page: a caption label of that name above the graph in a sunken frame
// "Bevel1"; the graph takes the height the page has left. Gives the caption.
QLabel *AddGraphPanel(QWidget *Page, const char *CaptionName, QWidget *Graph);

}  // namespace PageLayout

// Leaves a radio button of an exclusive group unchecked (a group then shows no choice).
void UncheckRadio(QRadioButton *Radio);
// Checks the radio Value picks among Radios, in their order (a value past the last picks the
// last); a negative value leaves them all unchecked.
void CheckRadioAt(int Value, std::initializer_list<QRadioButton *> Radios);
// Where the first checked of Radios stands among them; -1 for none.
int CheckedRadioAt(std::initializer_list<const QAbstractButton *> Radios);
