#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <QVector>

class QTreeWidget;
class QWidget;

// What a display decoder puts on the page on show, by object name: label texts (with a font
// colour, or keeping the one they have), controls shown or hidden, enabled or disabled (and
// greyed), the item a drop-down list shows, hints, cells of report lists, the values of bar
// series, progress bars, lists emptied, and the controls to repaint from a device's drawing
// state. Decoders fill it without touching a widget; ApplyPageDisplay writes it into the page.
struct TPageText
{
    QString Control;
    QString Text;
    QColor Colour;   // invalid: the label keeps its colour
};

struct TPageShown
{
    QString Control;
    bool Visible;
};

// Greyed: the control's face follows its state: the button-face colour while disabled (an
// input that does not apply), the usual colour again when enabled.
struct TPageEnabled
{
    QString Control;
    bool Enabled;
    bool Greyed = false;
};

// The item a drop-down list shows; -1: none.
struct TPageChoice
{
    QString Control;
    int Index;
};

struct TPageHint
{
    QString Control;
    QString Hint;
};

// Column 0 is the row's caption, column k its sub-item k - 1.
struct TPageListCell
{
    QString List;
    int Row;
    int Column;
    QString Text;
};

// The position of a progress bar.
struct TPageProgress
{
    QString Control;
    int Position;
};

// Bar k of the series has value k.
struct TPageBars
{
    QString Series;
    QVector<double> Values;
};

class TPageDisplay
{
public:
    static constexpr qsizetype ExpectedTexts = 48;
    QVector<TPageText> Texts;
    QVector<TPageShown> Shown;
    QVector<TPageEnabled> Enabled;
    QVector<TPageChoice> Choices;
    QVector<TPageHint> Hints;
    QVector<TPageListCell> Cells;
    QVector<TPageBars> Bars;
    QVector<TPageProgress> Progress;
    QStringList ClearedLists;   // emptied before any cell is written
    QStringList Repaints;

    void SetText(const QString &Control, const QString &Text, const QColor &Colour = QColor());
    void SetShown(const QString &Control, bool Visible);
    void SetEnabled(const QString &Control, bool IsEnabled);
    void Grey(const QString &Control);
    // Grey(Control) when Greyed; else enabled with its usual colour, as an input that applies
    // again.
    void SetGreyed(const QString &Control, bool Greyed);
    void SetChoice(const QString &Control, int Index);
    void SetHint(const QString &Control, const QString &Hint);
    void SetCell(const QString &List, int Row, int Column, const QString &Text);
    // A whole row from column 0 on.
    void SetRow(const QString &List, int Row, const QStringList &Texts);
    void SetBars(const QString &Series, const QVector<double> &Values);
    void SetProgress(const QString &Control, int Position);
    // Empties the list (all its rows) before the cells are written.
    void ClearList(const QString &List);
    void Repaint(const QString &Control);

    bool IsEmpty() const;

    // What was last given for a name: nullptr when nothing was.
    const TPageText *TextFor(const QString &Control) const;
    const TPageShown *ShownFor(const QString &Control) const;
    const TPageEnabled *EnabledFor(const QString &Control) const;
    const TPageChoice *ChoiceFor(const QString &Control) const;
    const TPageHint *HintFor(const QString &Control) const;
    const TPageListCell *CellFor(const QString &List, int Row, int Column) const;
    const TPageBars *BarsFor(const QString &Series) const;
    const TPageProgress *ProgressFor(const QString &Control) const;
    // The text last given for a label; a null QString when none was.
    QString TextOf(const QString &Control) const;
};

// Paints an input control's background in the button-face colour (an input that does not
// apply or cannot be edited) or, with ButtonFace false, in the usual window colour again.
void PaintControlFace(QWidget *Control, bool ButtonFace);

// Marks a list whose rows are a fixed set (one per designed channel): a cell of a row it does
// not have is passed over instead of growing the list.
void KeepRowSet(QTreeWidget *List);

// Writes the display into the page's controls of those names; names the page does not have
// are passed over, and so is everything without a page. Label texts go through the page's
// value labels (ValueLabels.h): the text at once, the repaint with the page's next refresh.
// Lists to empty are emptied first; a list grows by empty rows up to the row a cell names,
// unless its rows are a fixed set (KeepRowSet); a cell is written only when its text changes,
// so that a polled list does not flicker. Bars go to the page's ShowBarValues (PageFrame.h);
// repaints to the named widgets.
void ApplyPageDisplay(QWidget *Page, const TPageDisplay &Display);
