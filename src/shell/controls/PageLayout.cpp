/*
 * Builds pages in code: panels are stacked in the page's vertical layout, and each holds a grid of
 * captions, values and buttons. AddPanel comes first, as it makes the grid and notes its first
 * free row, which the other calls read back through GridOf and FirstRow. Value labels, buttons and
 * lists get object names, by which they can be looked up later. AddPanelButtom comes last, because
 * it shares out the spare height among what is stacked by then. The radio functions at the end set
 * and read a choice by position.
 */
#include "shell/controls/PageLayout.h"

#include "shell/controls/CellColourDelegate.h"
#include "shell/controls/ValueLabel.h"

#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace PageLayout {

namespace {

// Holds 1 for a panel with a caption and 0 for one without; a panel lacking the property also
// reads as 0.
const char *const FirstRowProperty = "PageLayoutFirstRow";

// Makes the layout with the first call and finds it again afterwards. The page must have no layout
// or a QVBoxLayout, since Qt does not replace a layout already set.
QVBoxLayout *StackOf(QWidget *Page)
{
    if (auto *Stack = qobject_cast<QVBoxLayout *>(Page->layout()))
        return Stack;
    auto *Stack = new QVBoxLayout(Page);
    Stack->setContentsMargins(4, 4, 4, 4);
    Stack->setSpacing(4);
    return Stack;
}

}  // namespace

void TReading::SetVisible(bool Visible) const
{
    Caption->setVisible(Visible);
    Value->setVisible(Visible);
}

QFrame *AddPanel(QWidget *Page, const char *Name, const QString &Caption)
{
    auto *Panel = new QFrame(Page);
    Panel->setObjectName(QLatin1String(Name));
    Panel->setFrameShape(QFrame::StyledPanel);
    auto *Grid = new QGridLayout(Panel);
    Grid->setHorizontalSpacing(12);
    int Row = 0;
    if (!Caption.isEmpty()) {
        auto *Title = new QLabel(Caption, Panel);
        QFont Bold;
        Bold.setBold(true);
        Title->setFont(Bold);
        // The span of -1 reaches to the grid's right edge, so a long title does not widen the
        // first caption column.
        Grid->addWidget(Title, Row++, 0, 1, -1);
    }
    Panel->setProperty(FirstRowProperty, Row);
    StackOf(Page)->addWidget(Panel);
    return Panel;
}

QGridLayout *GridOf(QWidget *Panel)
{
    // Gives nullptr for a panel without a grid; the Add functions use the result untested, so
    // their panel must come from AddPanel.
    return qobject_cast<QGridLayout *>(Panel->layout());
}

int FirstRow(QWidget *Panel)
{
    return Panel->property(FirstRowProperty).toInt();
}

TReading AddReading(QWidget *Panel, int Row, int Column, const QString &Caption, const char *Name)
{
    auto *Value = new TValueLabel(Panel);
    Value->setObjectName(QLatin1String(Name));
    return AddReading(Panel, Row, Column, Caption, Value);
}

TReading AddReading(QWidget *Panel, int Row, int Column, const QString &Caption, QLabel *Value)
{
    // The caption gets no object name, so hiding a reading by its name hides the value alone;
    // TReading::SetVisible hides both.
    auto *CaptionLabel = new QLabel(Caption, Panel);
    Value->setMinimumWidth(90);
    // Each reading takes two grid columns: Column 1 puts its caption in grid column 2 and its
    // value in 3. Adding the value to the grid also makes the panel its parent.
    GridOf(Panel)->addWidget(CaptionLabel, Row, 2 * Column);
    GridOf(Panel)->addWidget(Value, Row, 2 * Column + 1);
    return {CaptionLabel, Value};
}

QVector<TReading> AddReadings(QWidget *Panel, std::initializer_list<TReadingName> Items,
                              int RowsPerColumn)
{
    // The span only refers to the list's array, which lives until this call has returned.
    return AddReadings(Panel, std::span<const TReadingName>(Items.begin(), Items.size()),
                       RowsPerColumn);
}

QVector<TReading> AddReadings(QWidget *Panel, std::span<const TReadingName> Items,
                              int RowsPerColumn)
{
    QVector<TReading> Readings;
    const int First = FirstRow(Panel);
    int Index = 0;
    for (const TReadingName &Item : Items) {
        // With 4 rows per column and a captioned panel (First 1), item 5 goes to row 1 + 5 % 4 = 2
        // in column pair 5 / 4 = 1. RowsPerColumn must be above zero, as it divides.
        Readings << AddReading(Panel, First + Index % RowsPerColumn, Index / RowsPerColumn,
                               QLatin1String(Item.Caption), Item.Name);
        ++Index;
    }
    return Readings;
}

QLabel *AddValue(QWidget *Panel, int Row, int Column, const char *Name)
{
    auto *Value = new TValueLabel(Panel);
    Value->setObjectName(QLatin1String(Name));
    Value->setMinimumWidth(90);
    // Column is a plain grid column here, not a pair as in AddReading.
    GridOf(Panel)->addWidget(Value, Row, Column);
    return Value;
}

QPushButton *AddButton(QWidget *Panel, int Row, int Column, const char *Name, const QString &Caption)
{
    auto *Button = new QPushButton(Caption, Panel);
    Button->setObjectName(QLatin1String(Name));
    // Aligned left, the button keeps its own width instead of filling the cell.
    GridOf(Panel)->addWidget(Button, Row, Column, Qt::AlignLeft);
    return Button;
}

void ShowInBlue(QLabel *Value)
{
    QPalette Blue = Value->palette();
    Blue.setColor(QPalette::WindowText, Qt::blue);
    Value->setPalette(Blue);
}

QTreeWidget *NewReportList(QWidget *Parent, const char *Name,
                           std::initializer_list<std::pair<const char *, int>> Columns)
{
    auto *List = new QTreeWidget(Parent);
    List->setObjectName(QLatin1String(Name));
    List->setRootIsDecorated(false);
    // Lets Qt measure one row for all, so the rows must be of equal height.
    List->setUniformRowHeights(true);
    List->setSelectionBehavior(QAbstractItemView::SelectRows);
    List->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The grid lines are drawn by the cells' delegate: a style sheet would keep the list from
    // taking the page's text size and from showing its selected row.
    SetCellColours(List, nullptr);
    QStringList Captions;
    for (const auto &Column : Columns)
        Captions << QLatin1String(Column.first);
    // The columns must exist before the widths are set, for a width given to a column the list
    // lacks is lost.
    List->setColumnCount(int(Captions.size()));
    List->setHeaderLabels(Captions);
    int Index = 0;
    for (const auto &Column : Columns)
        List->setColumnWidth(Index++, Column.second);
    return List;
}

QTreeWidget *AddReportList(QWidget *Page, const char *Name,
                           std::initializer_list<std::pair<const char *, int>> Columns,
                           const QStringList &RowCaptions)
{
    QTreeWidget *List = NewReportList(Page, Name, Columns);
    for (const QString &Caption : RowCaptions) {
        // One empty text per column, the caption going into the first; Columns must therefore name
        // at least one when row captions are given.
        QStringList Texts(List->columnCount());
        Texts[0] = Caption;
        List->addTopLevelItem(new QTreeWidgetItem(Texts));
    }
    // The stretch of 1 claims the spare height, and AddPanelButtom then adds no stretch of its
    // own.
    StackOf(Page)->addWidget(List, 1);
    return List;
}

QStringList NumberedCaptions(int Count)
{
    QStringList Captions;
    for (int N = 1; N <= Count; ++N)
        Captions << QString::number(N);
    return Captions;
}

QLabel *AddGraphPanel(QWidget *Page, const char *CaptionName, QWidget *Graph)
{
    // The names Panel2 and Bevel1 are fixed, so a second graph panel on the same page could not be
    // told from the first by name.
    QFrame *Panel = AddPanel(Page, "Panel2");
    Panel->setFrameShape(QFrame::NoFrame);   // the bevel frames the graph
    QGridLayout *Grid = GridOf(Panel);
    const int Row = FirstRow(Panel);
    auto *Caption = new QLabel(Panel);
    Caption->setObjectName(QLatin1String(CaptionName));
    Grid->addWidget(Caption, Row, 0);
    auto *Bevel = new QFrame(Panel);
    Bevel->setObjectName(QStringLiteral("Bevel1"));
    Bevel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    auto *Inside = new QVBoxLayout(Bevel);
    Inside->setContentsMargins(2, 2, 2, 2);
    // The graph takes the height the page has left, and the width its panel may take.
    Graph->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    Inside->addWidget(Graph);
    Grid->addWidget(Bevel, Row + 1, 0);
    // Only the bevel's row stretches; the caption above keeps its height.
    Grid->setRowStretch(Row + 1, 1);
    StackOf(Page)->setStretchFactor(Panel, 1);
    return Caption;
}

QFrame *AddPanelButtom(QWidget *Page, int Width)
{
    auto *Bottom = new QFrame(Page);
    Bottom->setObjectName(QStringLiteral("PanelButtom"));
    // Of no height, the panel shows nothing and serves by its width alone.
    Bottom->setFixedSize(Width, 0);
    QVBoxLayout *Stack = StackOf(Page);
    Stack->addWidget(Bottom);
    // The height left goes to a list, grid or graph that takes it (a stretch of its own, or a
    // panel that asks to expand); a page without one keeps its panels at the top.
    bool Taken = false;
    for (int I = 0; I < Stack->count(); ++I) {
        QWidget *Item = Stack->itemAt(I)->widget();
        // ExpandFlag is set in Expanding and MinimumExpanding but not in Preferred, a plain
        // panel's policy. An item that already has a stretch keeps it, and entries without a
        // widget are passed over.
        if (Item && Stack->stretch(I) == 0 && (Item->sizePolicy().verticalPolicy() & QSizePolicy::ExpandFlag))
            Stack->setStretch(I, 1);
        // Read after the stretch may have been set above, so an item just given one counts too.
        Taken |= Stack->stretch(I) > 0;
    }
    if (!Taken)
        Stack->addStretch(1);
    return Bottom;
}

}  // namespace PageLayout

void UncheckRadio(QRadioButton *Radio)
{
    if (!Radio)
        return;
    // Qt refuses to uncheck the checked button of an exclusive group, so exclusivity is lifted for
    // the moment. This works among sibling radios; for those in a QButtonGroup the group decides.
    Radio->setAutoExclusive(false);
    Radio->setChecked(false);
    Radio->setAutoExclusive(true);
}

void CheckRadioAt(int Value, std::initializer_list<QRadioButton *> Radios)
{
    // Clearing all first makes a negative value mean no choice. The radio chosen before is cleared
    // as well, so choosing it again sends toggled twice.
    for (QRadioButton *Radio : Radios)
        UncheckRadio(Radio);
    // The test for an empty list also keeps size() - 1 below from wrapping round.
    if (Value < 0 || Radios.size() == 0)
        return;
    // Of 3 radios, value 1 picks the second and value 7 the last, as min(7, 2) = 2. A null entry
    // keeps its position, and picking it leaves none checked.
    QRadioButton *Chosen = *(Radios.begin() + std::min<size_t>(size_t(Value), Radios.size() - 1));
    if (Chosen)
        Chosen->setChecked(true);
}

int CheckedRadioAt(std::initializer_list<const QAbstractButton *> Radios)
{
    int At = 0;
    for (const QAbstractButton *Radio : Radios) {
        if (Radio && Radio->isChecked())
            return At;
        // Null entries are counted too, so the result matches the Value that CheckRadioAt takes
        // for the same list.
        ++At;
    }
    return -1;
}
