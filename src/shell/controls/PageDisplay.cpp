/*
 * Collects what a page is to show as lists of entries that name their controls, and writes them
 * into the widgets in one pass. The setters only append, and the look-ups search from the back, so
 * the last entry given for a name counts. ApplyPageDisplay takes the entries kind by kind in a
 * fixed order: lists emptied, texts, visibility, enabling, choices, hints, cells, progress, bars,
 * repaints. The order of calls therefore matters within one kind, not between kinds. Widgets are
 * reached through the page's TPageControls, which remembers the names asked for.
 */
#include "shell/controls/PageDisplay.h"

#include "shell/controls/PageControlIndex.h"
#include "shell/controls/PageWidget.h"
#include "shell/controls/ValueLabels.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTreeWidget>

#include <algorithm>

void TPageDisplay::SetText(const QString &Control, const QString &Text, const QColor &Colour)
{
    // An answer of a reading page sets a few dozen texts: room for them at once, not by growing.
    if (Texts.isEmpty())
        Texts.reserve(ExpectedTexts);
    Texts.append({Control, Text, Colour});
}

void TPageDisplay::SetShown(const QString &Control, bool Visible)
{
    Shown.append({Control, Visible});
}

void TPageDisplay::SetEnabled(const QString &Control, bool IsEnabled)
{
    Enabled.append({Control, IsEnabled});
}

void TPageDisplay::Grey(const QString &Control)
{
    // The third value asks WriteEnabled to paint the face too. A later plain SetEnabled changes
    // the state alone and leaves the face grey.
    Enabled.append({Control, false, true});
}

void TPageDisplay::SetGreyed(const QString &Control, bool Greyed)
{
    // Greyed false gives {Control, true, true}: the last flag stays true so that the usual face is
    // painted back, not merely the control enabled.
    Enabled.append({Control, !Greyed, true});
}

void TPageDisplay::SetChoice(const QString &Control, int Index)
{
    Choices.append({Control, Index});
}

void TPageDisplay::SetHint(const QString &Control, const QString &Hint)
{
    Hints.append({Control, Hint});
}

void TPageDisplay::SetCell(const QString &List, int Row, int Column, const QString &Text)
{
    Cells.append({List, Row, Column, Text});
}

void TPageDisplay::SetRow(const QString &List, int Row, const QStringList &Texts)
{
    // A row shorter than the list leaves the columns past its end as they are.
    for (int Column = 0; Column < Texts.size(); ++Column)
        SetCell(List, Row, Column, Texts.at(Column));
}

void TPageDisplay::SetBars(const QString &Series, const QVector<double> &Values)
{
    Bars.append({Series, Values});
}

void TPageDisplay::SetProgress(const QString &Control, int Position)
{
    Progress.append({Control, Position});
}

void TPageDisplay::ClearList(const QString &List)
{
    ClearedLists.append(List);
}

void TPageDisplay::Repaint(const QString &Control)
{
    Repaints.append(Control);
}

bool TPageDisplay::IsEmpty() const
{
    return Texts.isEmpty() && Shown.isEmpty() && Enabled.isEmpty() && Choices.isEmpty()
        && Hints.isEmpty() && Cells.isEmpty() && Bars.isEmpty() && Progress.isEmpty()
        && ClearedLists.isEmpty() && Repaints.isEmpty();
}

namespace {

// Searching from the back makes the latest entry win: of {A, 1}, {B, 2}, {A, 3}, asking for A
// gives 3. The pointer leads into the vector itself, so it holds only until that vector is
// changed.
template <class T, class Match>
const T *LastOf(const QVector<T> &Entries, Match Matches)
{
    const auto Found = std::find_if(Entries.rbegin(), Entries.rend(), Matches);
    return Found == Entries.rend() ? nullptr : &*Found;
}

// A memo shown takes a new text only when it differs, so that its reader keeps the place and
// the selection; the line breaks of the text (CR LF) become the memo's.
void WriteMemoText(QPlainTextEdit *Memo, const QString &Text)
{
    // The text is converted before the compare, since toPlainText gives bare LF: with CR LF left
    // in, the two would differ each time and the reader's place would be lost.
    QString Lines = Text;
    Lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (!Memo->isHidden() && Memo->toPlainText() != Lines)
        Memo->setPlainText(Lines);
}

void WriteText(TPageControls &Controls, TValueLabels *Labels, const TPageText &Entry)
{
    // Labels are tried first; a name that is neither a label nor a memo is passed over. The colour
    // applies to labels only.
    if (QLabel *Label = Controls.FindLabel(Entry.Control))
        Labels->Show(Label, Entry.Text, Entry.Colour);
    else if (auto *Memo = qobject_cast<QPlainTextEdit *>(Controls.Find(Entry.Control)))
        WriteMemoText(Memo, Entry.Text);
}

// The dynamic property by which KeepRowSet leaves its mark for WriteCell.
const char *const RowSetProperty = "KeepRowSet";

void WriteCell(TPageControls &Controls, const TPageListCell &Cell)
{
    auto *List = qobject_cast<QTreeWidget *>(Controls.Find(Cell.List));
    if (!List || Cell.Row < 0 || Cell.Column < 0 || Cell.Column >= List->columnCount())
        return;
    if (Cell.Row >= List->topLevelItemCount() && List->property(RowSetProperty).toBool())
        return;
    // With 2 rows, a cell for row 4 grows the list to 5, and rows 2 and 3 stay empty until cells
    // name them.
    while (List->topLevelItemCount() <= Cell.Row)
        List->addTopLevelItem(new QTreeWidgetItem(List));
    QTreeWidgetItem *Item = List->topLevelItem(Cell.Row);
    if (Item->text(Cell.Column) != Cell.Text)
        Item->setText(Cell.Column, Cell.Text);
}

void WriteEnabled(TPageControls &Controls, const TPageEnabled &Entry)
{
    auto *Control = Controls.Find(Entry.Control);
    if (!Control)
        return;
    Control->setEnabled(Entry.Enabled);
    if (Entry.Greyed)
        PaintControlFace(Control, !Entry.Enabled);
}

void WriteChoice(TPageControls &Controls, const TPageChoice &Entry)
{
    // An index outside the list, such as 3 among 3 items, shows no item instead of leaving the
    // earlier choice standing.
    if (auto *Combo = qobject_cast<QComboBox *>(Controls.Find(Entry.Control)))
        Combo->setCurrentIndex(Entry.Index >= 0 && Entry.Index < Combo->count() ? Entry.Index : -1);
}

}  // namespace

void KeepRowSet(QTreeWidget *List)
{
    if (List)
        List->setProperty(RowSetProperty, true);
}

void PaintControlFace(QWidget *Control, bool ButtonFace)
{
    if (!Control)
        return;
    QPalette Palette = Control->palette();
    // The usual colours come from the application's palette for this widget, not from the
    // control's own, whose Base may still be the grey of an earlier call.
    const QPalette &Usual = QApplication::palette(Control);
    const QColor Colour = ButtonFace ? Usual.color(QPalette::Button) : Usual.color(QPalette::Base);
    // Set for all three groups, so that the face does not change with the window's activation or
    // the control's enabling. Only Base is touched; the other colours stay those of the control.
    for (QPalette::ColorGroup Group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        Palette.setColor(Group, QPalette::Base, Colour);
    Control->setPalette(Palette);
}

const TPageText *TPageDisplay::TextFor(const QString &Control) const
{
    return LastOf(Texts, [&](const TPageText &E) { return E.Control == Control; });
}

const TPageShown *TPageDisplay::ShownFor(const QString &Control) const
{
    return LastOf(Shown, [&](const TPageShown &E) { return E.Control == Control; });
}

const TPageEnabled *TPageDisplay::EnabledFor(const QString &Control) const
{
    return LastOf(Enabled, [&](const TPageEnabled &E) { return E.Control == Control; });
}

const TPageChoice *TPageDisplay::ChoiceFor(const QString &Control) const
{
    return LastOf(Choices, [&](const TPageChoice &E) { return E.Control == Control; });
}

const TPageHint *TPageDisplay::HintFor(const QString &Control) const
{
    return LastOf(Hints, [&](const TPageHint &E) { return E.Control == Control; });
}

const TPageListCell *TPageDisplay::CellFor(const QString &List, int Row, int Column) const
{
    // Row and column must match as well as the list, so the cells of a SetRow are found one at a
    // time.
    return LastOf(Cells, [&](const TPageListCell &E) {
        return E.List == List && E.Row == Row && E.Column == Column;
    });
}

const TPageBars *TPageDisplay::BarsFor(const QString &Series) const
{
    return LastOf(Bars, [&](const TPageBars &E) { return E.Series == Series; });
}

const TPageProgress *TPageDisplay::ProgressFor(const QString &Control) const
{
    return LastOf(Progress, [&](const TPageProgress &E) { return E.Control == Control; });
}

QString TPageDisplay::TextOf(const QString &Control) const
{
    // A label given an empty text and one given none both read as empty here; TextFor tells them
    // apart.
    const TPageText *Entry = TextFor(Control);
    return Entry ? Entry->Text : QString();
}

void ApplyPageDisplay(QWidget *Page, const TPageDisplay &Display)
{
    if (!Page)
        return;
    // Find gives nullptr for a name the page lacks and qobject_cast passes nullptr on, so the
    // single test in each block below covers both a missing control and one of another type.
    TPageControls &Controls = TPageControls::Of(Page);
    // Must come before the cells, or the new rows would be emptied again. A list marked by
    // KeepRowSet that is cleared here has no rows left, and its cells are then passed over.
    for (const QString &Name : Display.ClearedLists) {
        if (auto *List = qobject_cast<QTreeWidget *>(Controls.Find(Name)))
            List->clear();
    }
    if (!Display.Texts.isEmpty()) {
        TValueLabels *Labels = TValueLabels::ForDisplay(Page);
        for (const TPageText &Entry : Display.Texts)
            WriteText(Controls, Labels, Entry);
    }
    for (const TPageShown &Entry : Display.Shown) {
        if (auto *Control = Controls.Find(Entry.Control))
            Control->setVisible(Entry.Visible);
    }
    for (const TPageEnabled &Entry : Display.Enabled)
        WriteEnabled(Controls, Entry);
    for (const TPageChoice &Entry : Display.Choices)
        WriteChoice(Controls, Entry);
    for (const TPageHint &Entry : Display.Hints) {
        if (auto *Control = Controls.Find(Entry.Control))
            Control->setToolTip(Entry.Hint);
    }
    for (const TPageListCell &Cell : Display.Cells)
        WriteCell(Controls, Cell);
    for (const TPageProgress &Entry : Display.Progress) {
        // QProgressBar ignores a position outside its minimum and maximum, so the bar then keeps
        // its last value.
        if (auto *Bar = qobject_cast<QProgressBar *>(Controls.Find(Entry.Control)))
            Bar->setValue(Entry.Position);
    }
    // Bars belong to the page and not to a named control; a page that is no TPageWidget drops
    // them.
    if (auto *Frame = qobject_cast<TPageWidget *>(Page)) {
        for (const TPageBars &Entry : Display.Bars)
            Frame->ShowBarValues(Entry.Series, Entry.Values);
    }
    for (const QString &Name : Display.Repaints) {
        // update() only schedules the painting, so the widget is drawn after this pass, with the
        // state then current.
        if (auto *Control = Controls.Find(Name))
            Control->update();
    }
}
