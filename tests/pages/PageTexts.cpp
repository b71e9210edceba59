/*
 * Measures whether the texts of a laid-out widget page are drawn whole, and returns one line per
 * fault. Faults hands the page to a TJudge, whose Walk goes down through the visible child
 * widgets, compares places and overlaps, and passes each widget to the judge for its kind of
 * control. Those judges reckon a needed size and the room there is from fonts and the widget's
 * style, and Need or Fault appends a line headed by PathOf. Sizes are read as they stand, so the
 * page has to be shown and laid out before the call.
 */
#include "PageTexts.h"

#include "shell/charts/BarChart.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTableView>
#include <QTextDocument>
#include <QToolButton>
#include <QTreeView>
#include <QValueAxis>

#include <cmath>

namespace PageTexts {

namespace {

// Rows past this are not measured, which bounds the time spent on a long model: a text too wide in
// row 200, counted from 0, goes unreported.
const int MaxRowsLooked = 200;

// Gives sizes one form in the fault lines: 120 by 18 pixels becomes 120x18.
QString SizeText(QSize Size)
{
    return QStringLiteral("%1x%2").arg(Size.width()).arg(Size.height());
}

// Qt draws the insides of these itself; they are judged as one control.
bool IsComposite(const QWidget *Widget)
{
    // Walk stops below a widget for which this is true. Without the stop a spin box's inner line
    // edit would be judged twice, once through the spin box in JudgeTexts and once as a child.
    return qobject_cast<const QAbstractItemView *>(Widget)
        || qobject_cast<const QAbstractSpinBox *>(Widget) || qobject_cast<const QComboBox *>(Widget)
        || qobject_cast<const QChartView *>(Widget) || qobject_cast<const QTabBar *>(Widget)
        || qobject_cast<const QLineEdit *>(Widget);
}

// A control that shows a text, a value or a choice of its own; a picture or a bare frame does not.
bool ShowsText(const QWidget *Widget)
{
    // Both the overlap test in Walk and the font test in JudgeSize go by this answer, so a group
    // box without a title may be covered by a sibling and may have a smaller font.
    if (const auto *Group = qobject_cast<const QGroupBox *>(Widget))
        return !Group->title().isEmpty();
    return qobject_cast<const QLabel *>(Widget) || qobject_cast<const QAbstractButton *>(Widget)
        || qobject_cast<const QLineEdit *>(Widget) || qobject_cast<const QAbstractSpinBox *>(Widget)
        || qobject_cast<const QComboBox *>(Widget) || qobject_cast<const QAbstractItemView *>(Widget)
        || qobject_cast<const QChartView *>(Widget) || qobject_cast<const QTabBar *>(Widget);
}

// The content of a scroll area may be larger than its viewport: the user scrolls to it.
bool InViewport(const QWidget *Widget)
{
    const QWidget *Parent = Widget->parentWidget();
    // The content's parent is the viewport and its grandparent the scroll area. The comparison
    // with viewport() keeps out other widgets two levels below the area, such as its scroll bars,
    // which must still lie inside their parents.
    const auto *Area = Parent ? qobject_cast<const QAbstractScrollArea *>(Parent->parentWidget())
                              : nullptr;
    return Area && Area->viewport() == Parent;
}

// Serves one run over one page: Faults is appended to and not cleared, so a second Walk on the
// same object would add to the first one's lines.
class TJudge
{
public:
    // Keeps a bare pointer: the page must not be null, since its font is read during the walk, and
    // must outlive the judge.
    explicit TJudge(const QWidget *Page) : FPage(Page) {}

    // Recursive and depth first: the widget's own text comes first, then for each visible child
    // its place in the parent, its overlaps with later siblings, and all that lies below it.
    void Walk(const QWidget *Widget)
    {
        JudgeTexts(Widget);
        if (IsComposite(Widget))
            return;
        // Windows among the children, such as dialogs, have a place on the screen and not in the
        // parent, so comparing their geometry here would mean nothing. The list keeps the order of
        // children(), which is the stacking order the overlap test relies on.
        QList<const QWidget *> Shown;
        for (const QObject *Child : Widget->children()) {
            const auto *W = qobject_cast<const QWidget *>(Child);
            if (!W || W->isWindow() || !W->isVisible())
                continue;
            Shown << W;
        }
        for (int I = 0; I < Shown.size(); ++I) {
            const QWidget *W = Shown.at(I);
            // A child's geometry is in its parent's coordinates, as is the parent's rect(), so
            // they compare directly. In a parent 100 px wide, a child 20 px wide at x 90 ends at
            // pixel 109, past the last pixel 99, and is reported. A child of no size shows nothing
            // and is let through.
            if (!InViewport(W) && !Widget->rect().contains(W->geometry()) && !W->geometry().isEmpty())
                Fault(W, QStringLiteral("reaches outside its parent (%1 at %2,%3 in %4)")
                             .arg(SizeText(W->size()))
                             .arg(W->x())
                             .arg(W->y())
                             .arg(SizeText(Widget->size())));
            // A later sibling lies above an earlier one: it may cover a picture or a frame,
            // never a text.
            for (int J = I + 1; J < Shown.size(); ++J) {
                const QWidget *Other = Shown.at(J);
                // Pixels must be shared: a widget 50 px wide at x 0 and its neighbour at x 50 only
                // touch and pass. The fault is filed under the lower widget, whose text is
                // covered.
                if (W->geometry().intersects(Other->geometry()) && ShowsText(W))
                    Fault(W, QStringLiteral("overlaps %1").arg(PathOf(Other, FPage)));
            }
            Walk(W);
        }
    }

    // Read by the caller after Walk; the lines stand in the order in which the walk met the
    // faults.
    QStringList Faults;

private:
    void Fault(const QWidget *Widget, const QString &What)
    {
        Faults << PathOf(Widget, FPage) + QStringLiteral(": ") + What;
    }

    // Either dimension alone is enough for a fault, and an exact fit passes: 61x13 in 60x13 is
    // reported, 60x13 in 60x13 is not. The three texts go into one arg() call, so a percent sign
    // and digit inside a caption is not taken for a placeholder.
    void Need(const QWidget *Widget, const QString &Text, QSize Needed, QSize Room)
    {
        if (Needed.width() > Room.width() || Needed.height() > Room.height())
            Fault(Widget, QStringLiteral("\"%1\" needs %2, has %3")
                              .arg(Text, SizeText(Needed), SizeText(Room)));
    }

    // None of the classes tested here derives from another, so their order does not matter. A case
    // added for a subclass of one of them must come before it. A widget of any other kind gets no
    // more than the font test of JudgeSize.
    void JudgeTexts(const QWidget *Widget)
    {
        JudgeSize(Widget);
        if (const auto *Label = qobject_cast<const QLabel *>(Widget))
            JudgeLabel(Label);
        else if (const auto *Button = qobject_cast<const QPushButton *>(Widget))
            JudgeButton(Button, QStyle::SE_PushButtonContents);
        else if (const auto *Check = qobject_cast<const QCheckBox *>(Widget))
            JudgeButton(Check, QStyle::SE_CheckBoxContents);
        else if (const auto *Radio = qobject_cast<const QRadioButton *>(Widget))
            JudgeButton(Radio, QStyle::SE_RadioButtonContents);
        else if (const auto *Tool = qobject_cast<const QToolButton *>(Widget))
            JudgeToolButton(Tool);
        else if (const auto *Group = qobject_cast<const QGroupBox *>(Widget))
            JudgeGroup(Group);
        else if (const auto *Edit = qobject_cast<const QLineEdit *>(Widget))
            JudgeEdit(Edit, Edit->displayText());
        else if (const auto *Spin = qobject_cast<const QAbstractSpinBox *>(Widget))
            JudgeEdit(Spin->findChild<QLineEdit *>(), Spin->text());
        else if (const auto *Combo = qobject_cast<const QComboBox *>(Widget))
            JudgeCombo(Combo);
        else if (const auto *View = qobject_cast<const QAbstractItemView *>(Widget))
            JudgeItemView(View);
        else if (const auto *Bar = qobject_cast<const QTabBar *>(Widget))
            JudgeTabBar(Bar);
        else if (const auto *Chart = qobject_cast<const QChartView *>(Widget))
            JudgeChart(Chart);
    }

    // A text takes the page's text size (a control may have a larger font of its own).
    void JudgeSize(const QWidget *Widget)
    {
        // A header has a font of its own and lies inside a composite that Walk does not enter, so
        // it is added here by hand. A larger font than the page's passes; 8.25 points on a page of
        // 9 is a fault. A font set in pixels reports -1 points and counts as smaller than a page
        // set in points.
        QList<const QWidget *> Texts;
        if (ShowsText(Widget))
            Texts << Widget;
        if (const auto *Table = qobject_cast<const QTableView *>(Widget))
            Texts << Table->horizontalHeader();
        else if (const auto *Tree = qobject_cast<const QTreeView *>(Widget))
            Texts << Tree->header();
        for (const QWidget *Text : Texts) {
            if (Text->isVisible() && Text->font().pointSizeF() < FPage->font().pointSizeF())
                Fault(Widget, QStringLiteral("%1 points below the page's %2")
                                  .arg(Text->font().pointSizeF())
                                  .arg(FPage->font().pointSizeF()));
        }
    }

    void JudgeLabel(const QLabel *Label)
    {
        const QString Text = Label->text();
        if (Text.isEmpty() || !Label->pixmap().isNull())
            return;
        const int M = Label->margin();
        // The room is built up as QLabel lays out its text: frame and contents margins off first,
        // then the label's margin on all four sides, then the indent.
        QRect Room = Label->contentsRect().adjusted(M, M, -M, -M);
        const QFontMetrics Metrics(Label->font());
        int Indent = Label->indent();
        // With no indent set, a framed label moves its text in by half the width of an x: 3 px
        // where the x is 6 px wide. Without a frame the negative value stays and is counted as 0
        // below.
        if (Indent < 0 && Label->frameWidth() > 0)
            Indent = Metrics.horizontalAdvance(QLatin1Char('x')) / 2;
        Room.setWidth(Room.width() - std::max(Indent, 0));
        QSize Needed;
        // For AutoText, QLabel itself decides by mightBeRichText; another test here could measure
        // markup as if its tags were shown.
        const bool Rich = Label->textFormat() == Qt::RichText
                       || (Label->textFormat() == Qt::AutoText && Qt::mightBeRichText(Text));
        if (Rich) {
            QTextDocument Document;
            Document.setDefaultFont(Label->font());
            // A document's default margin would otherwise be added to the needed size.
            Document.setDocumentMargin(0);
            Document.setHtml(Text);
            if (Label->wordWrap())
                Document.setTextWidth(Room.width());
            // Wrapped rich text is given the room's own width as its need, so it can fail by
            // height alone; unwrapped text reports the width it would like. Fractions are rounded
            // up, as part of a pixel still takes a whole one.
            Needed = QSize(int(std::ceil(Label->wordWrap() ? Room.width() : Document.idealWidth())),
                           int(std::ceil(Document.size().height())));
        } else {
            const int Flags = Qt::TextShowMnemonic | Qt::TextExpandTabs
                            | (Label->wordWrap() ? Qt::TextWordWrap : 0);
            // The 100000 px stand for no limit. Wrapped text is bound to the room's width, so what
            // does not fit shows as more lines: three lines of 14 px come to 42 px and fail in a
            // label 30 px high. Unwrapped text breaks only at its own line ends.
            Needed = Metrics
                         .boundingRect(Label->wordWrap() ? QRect(0, 0, Room.width(), 100000)
                                                         : QRect(0, 0, 100000, 100000),
                                       Flags, Text)
                         .size();
        }
        Need(Label, Text, Needed, Room.size());
    }

    void JudgeButton(const QAbstractButton *Button, QStyle::SubElement Contents)
    {
        const QString Text = Button->text();
        if (Text.isEmpty())
            return;
        QStyleOptionButton Option;
        Option.initFrom(Button);
        Option.text = Text;
        Option.icon = Button->icon();
        Option.iconSize = Button->iconSize();
        // The style answers for its own look: it takes padding, or the box or circle of a check or
        // radio button, off the button's rect. An icon then costs its width and a gap of 4 px, so
        // 20 px for one of 16.
        QRect Room = Button->style()->subElementRect(Contents, &Option, Button);
        if (!Option.icon.isNull())
            Room.setWidth(Room.width() - Option.iconSize.width() - 4);
        const QFontMetrics Metrics(Button->font());
        // The ampersand that marks a shortcut letter takes no width: &Open is measured as Open.
        const QSize Line = Metrics.size(Qt::TextShowMnemonic, Text);
        // A push button's caption is centred over its padding: its line is whole when the button
        // is as high as it asks to be for it.
        if (Contents == QStyle::SE_PushButtonContents)
            Room.setHeight(Button->height() < Button->sizeHint().height() ? 0 : Line.height());
        // For a push button the height passes or fails as a whole. One 20 px high that asks for 23
        // gets a room height of 0 and is reported as having, say, 70x0; at 23 px or more the room
        // equals the line. Check and radio buttons keep the height the style gave.
        Need(Button, Text, Line, Room.size());
    }

    void JudgeToolButton(const QToolButton *Button)
    {
        // A caption padded with blanks is elided as a whole: the blanks must fit too.
        const QString Text = Button->text();
        if (Text.trimmed().isEmpty() || Button->toolButtonStyle() == Qt::ToolButtonIconOnly)
            return;
        const QFontMetrics Metrics(Button->font());
        // Under an icon the caption needs the larger of the two widths and the sum of the heights:
        // a 40x13 text below a 32x32 icon needs 40x45.
        QSize Needed = Metrics.size(Qt::TextShowMnemonic, Text);
        if (!Button->icon().isNull() && Button->toolButtonStyle() == Qt::ToolButtonTextUnderIcon)
            Needed = QSize(std::max(Needed.width(), Button->iconSize().width()),
                           Needed.height() + Button->iconSize().height());
        // The frame comes off on every side: with 2 px, a button of 60x30 leaves 56x26.
        const int Frame = Button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, Button);
        Need(Button, Text, Needed, Button->rect().adjusted(Frame, Frame, -Frame, -Frame).size());
    }

    void JudgeGroup(const QGroupBox *Group)
    {
        if (Group->title().isEmpty())
            return;
        // QGroupBox keeps its own initStyleOption protected, so the option is filled here.
        // Alignment and the check box move the title, and leaving them out would yield a rect in
        // the wrong place.
        QStyleOptionGroupBox Option;
        Option.initFrom(Group);
        Option.text = Group->title();
        Option.lineWidth = 1;
        Option.midLineWidth = 0;
        Option.textAlignment = Group->alignment();
        Option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        if (Group->isCheckable())
            Option.subControls |= QStyle::SC_GroupBoxCheckBox;
        // The style sizes the title's rect to the title; the group must not cut it.
        const QRect Label =
            Group->style()->subControlRect(QStyle::CC_GroupBox, &Option, QStyle::SC_GroupBoxLabel, Group);
        // The room is the part of the title's rect inside the group: a title 90 px wide starting
        // at x 8 in a group 80 px wide has 72 px.
        if (!Group->rect().contains(Label))
            Need(Group, Group->title(), Label.size(), Label.intersected(Group->rect()).size());
    }

    void JudgeEdit(const QLineEdit *Edit, const QString &Text)
    {
        // The edit is null when a spin box has no line edit to be found.
        if (!Edit || Text.isEmpty())
            return;
        QStyleOptionFrame Option;
        Option.initFrom(Edit);
        Option.lineWidth = Edit->hasFrame()
                             ? Edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &Option, Edit)
                             : 0;
        const QMargins Margins = Edit->textMargins();
        // Takes off the frame by the style, then the margins set on the edit, then 2 px left and
        // right and 1 px above and below: contents of 100x20 with no text margins leave 96x18. The
        // whole text has to fit there, though a line edit could scroll it.
        QRect Room = Edit->style()->subElementRect(QStyle::SE_LineEditContents, &Option, Edit);
        Room = Room.marginsRemoved(Margins).adjusted(2, 1, -2, -1);   // the edit's own margins
        const QFontMetrics Metrics(Edit->font());
        Need(Edit, Text, QSize(Metrics.horizontalAdvance(Text), Metrics.height()), Room.size());
    }

    // Each item needs what the style asks around the ink of its text, as the combo box itself
    // reckons its size.
    void JudgeCombo(const QComboBox *Combo)
    {
        QStyleOptionComboBox Option;
        Option.initFrom(Combo);
        Option.editable = Combo->isEditable();
        Option.frame = Combo->hasFrame();
        const QFontMetrics Metrics(Combo->font());
        // Goes through all items and not just the chosen one, so the page's result does not depend
        // on the current choice.
        for (int I = 0; I < Combo->count(); ++I) {
            const QString Text = Combo->itemText(I);
            // The style's answer includes the frame and the arrow, which is why it is held against
            // the whole combo box and not an inner rect. If it asks 75 px for a text of 50, a box
            // 70 px wide is too narrow.
            const QSize Needed = Combo->style()->sizeFromContents(
                QStyle::CT_ComboBox, &Option, QSize(Metrics.boundingRect(Text).width(), Metrics.height()), Combo);
            Need(Combo, Text, Needed, Combo->size());
        }
    }

    void JudgeItemView(const QAbstractItemView *View)
    {
        const QAbstractItemModel *Model = View->model();
        if (!Model)
            return;
        // Stays null for a hidden header, which skips the header texts alone: JudgeCells still
        // gets the header object, since it holds the column widths even when hidden. A view that
        // is neither tree nor table has no further check here.
        const QHeaderView *Header = nullptr;
        int Indent = 0;
        if (const auto *Tree = qobject_cast<const QTreeView *>(View)) {
            Header = Tree->isHeaderHidden() ? nullptr : Tree->header();
            // With a decorated root, top-level items start one indentation in, to leave place for
            // the branch sign.
            Indent = Tree->rootIsDecorated() ? Tree->indentation() : 0;
            JudgeCells(View, Tree->header(), Indent);
        } else if (const auto *Table = qobject_cast<const QTableView *>(View)) {
            Header = Table->horizontalHeader()->isVisible() ? Table->horizontalHeader() : nullptr;
            JudgeCells(View, Table->horizontalHeader(), 0);
        }
        if (!Header)
            return;
        for (int C = 0; C < Header->count(); ++C) {
            if (Header->isSectionHidden(C))
                continue;
            const QString Text = Model->headerData(C, Qt::Horizontal).toString();
            // The section's size hint is the header's own reckoning of text and margins. All these
            // calls take the logical index, so columns the user has moved still match their texts.
            if (!Text.isEmpty() && Header->sectionSize(C) < Header->sectionSizeHint(C))
                Fault(View, QStringLiteral("header \"%1\" needs %2, has %3")
                                .arg(Text)
                                .arg(Header->sectionSizeHint(C))
                                .arg(Header->sectionSize(C)));
        }
    }

    void JudgeCells(const QAbstractItemView *View, const QHeaderView *Columns, int Indent)
    {
        const QAbstractItemModel *Model = View->model();
        // Without a parent index, rowCount() gives the top-level rows, so the children of tree
        // items are not looked at.
        const int Rows = std::min(Model->rowCount(), MaxRowsLooked);
        for (int C = 0; C < Model->columnCount(); ++C) {
            if (Columns->isSectionHidden(C))
                continue;
            // The indentation narrows the first column alone: 100 px with an indentation of 20
            // leaves 80 px for the text.
            const int Room = Columns->sectionSize(C) - (C == 0 ? Indent : 0);
            for (int R = 0; R < Rows; ++R) {
                const QModelIndex Index = Model->index(R, C);
                const QString Text = Index.data(Qt::DisplayRole).toString();
                if (Text.isEmpty())
                    continue;
                const QSize Needed = View->sizeHintForIndex(Index);
                const QRect Cell = View->visualRect(Index);
                // The hint comes from the view for this very item and is compared with the
                // column's width, not the cell's. Height is judged only where the view gives the
                // item a rect; an empty one would make each such row a fault. In a column of 80
                // px, 85x20 fails by width, and 70x20 fails by height in a row of 17 px.
                if (Needed.width() > Room || (!Cell.isEmpty() && Needed.height() > Cell.height()))
                    Fault(View, QStringLiteral("cell %1,%2 \"%3\" needs %4, has %5x%6")
                                    .arg(R)
                                    .arg(C)
                                    .arg(Text, SizeText(Needed))
                                    .arg(Room)
                                    .arg(Cell.height()));
            }
        }
    }

    void JudgeTabBar(const QTabBar *Bar)
    {
        const QFontMetrics Metrics(Bar->font());
        for (int I = 0; I < Bar->count(); ++I) {
            const QString Text = Bar->tabText(I);
            // Compares the bare caption with the whole width of the tab; height is not judged.
            if (!Text.isEmpty() && Bar->tabRect(I).width() < Metrics.size(Qt::TextShowMnemonic, Text).width())
                Fault(Bar, QStringLiteral("tab \"%1\" is cut").arg(Text));
        }
    }

    // What the axes of a chart label: the categories, or the ticks of a value axis.
    static QStringList AxisLabels(const QAbstractAxis *Axis)
    {
        QStringList Labels;
        if (!Axis->isVisible() || !Axis->labelsVisible())
            return Labels;
        // QCategoryAxis derives from QValueAxis, so it must be tested first or its categories
        // would be taken for numeric ticks. The cast is needed because categoriesLabels() is not a
        // const method.
        if (const auto *Categories = qobject_cast<const QCategoryAxis *>(Axis))
            return const_cast<QCategoryAxis *>(Categories)->categoriesLabels();
        const auto *Values = qobject_cast<const QValueAxis *>(Axis);
        if (!Values)
            return Labels;
        const QByteArray Format = Values->labelFormat().toLatin1();
        // An integer conversion must be given an int, as a double there is undefined behaviour.
        // With %d a tick at 49.6 is rounded to 50; with %.1f it reads 49.6.
        const bool Whole = Format.contains('d') || Format.contains('i');
        const auto Text = [&](double V) {
            return Whole ? QString::asprintf(Format.constData(), int(std::lround(V)))
                         : QString::asprintf(Format.constData(), V);
        };
        if (Values->tickType() == QValueAxis::TicksDynamic && Values->tickInterval() > 0) {
            const double Step = Values->tickInterval();
            // The first tick at or above the minimum. With anchor 0, step 10 and a range of -25 to
            // 25, -2.5 is rounded up to -2, and the ticks run -20, -10, 0, 10, 20. The 1e-9 keeps
            // a tick lying on the minimum when rounding errors push the quotient just above a
            // whole number; the loop's end has the same allowance for the maximum.
            double V = Values->tickAnchor()
                     + std::ceil((Values->min() - Values->tickAnchor()) / Step - 1e-9) * Step;
            for (; V <= Values->max() + 1e-9; V += Step)
                Labels << Text(V);
        } else {
            // Fixed ticks share the range evenly, both ends included: 0 to 100 with 5 ticks gives
            // 0, 25, 50, 75, 100. QValueAxis has at least 2 ticks, so the divisor is not 0.
            const int Count = Values->tickCount();
            for (int I = 0; I < Count; ++I)
                Labels << Text(Values->min() + (Values->max() - Values->min()) * I / (Count - 1));
        }
        return Labels;
    }

    // A drawn text of a chart and where it is, without the margins a text item keeps round it.
    struct TChartText
    {
        QString Text;
        // In scene coordinates, so that boxes of different items can be compared with each other
        // and with the view.
        QRectF Box;
    };

    static QList<TChartText> ChartTexts(const QChart *Chart)
    {
        QList<TChartText> Texts;
        for (const QGraphicsItem *Item : Chart->scene()->items()) {
            if (!Item->isVisible())
                continue;
            if (const auto *Rich = dynamic_cast<const QGraphicsTextItem *>(Item)) {
                // A text item's bounding rect includes its document's margin, and neighbours would
                // seem to overlap by blank space. With a margin of 4 px a rect of 48x25 shrinks to
                // 40x17. A simple text item has no such margin.
                const qreal Margin = Rich->document()->documentMargin();
                Texts.append({Rich->toPlainText(),
                              Rich->mapRectToScene(Rich->boundingRect().adjusted(Margin, Margin, -Margin, -Margin))});
            } else if (const auto *Simple = dynamic_cast<const QGraphicsSimpleTextItem *>(Item)) {
                Texts.append({Simple->text(), Simple->sceneBoundingRect()});
            }
        }
        return Texts;
    }

    // The title, the labels of the axes and, on the spectrum's bar chart, every order: each
    // drawn once, whole, inside the chart and clear of the others.
    void JudgeChart(const QChartView *View)
    {
        // Works from two lists: the texts the chart should show, taken from its settings, and
        // those found in its scene. Comparing them finds labels that were shortened or left out,
        // which the scene alone would not tell.
        const QChart *Chart = View->chart();
        if (!Chart || !Chart->scene())
            return;
        QStringList Expected;
        if (!Chart->title().isEmpty())
            Expected << Chart->title();
        for (const QAbstractAxis *Axis : Chart->axes())
            Expected << AxisLabels(Axis);
        Expected.removeIf([](const QString &Label) { return Label.trimmed().isEmpty(); });
        if (const auto *Bars = qobject_cast<const TBarChart *>(View)) {
            for (int Order = Bars->FirstOrder(); Order <= Bars->LastOrder(); ++Order)
                Expected << QString::number(Order);
        }
        // The part of the scene the view shows now, in the coordinates of the text boxes.
        const QRectF Inside = View->mapToScene(View->viewport()->rect()).boundingRect();
        QList<TChartText> Drawn;
        // A rich text item shows runs of blanks as one.
        for (QString &Label : Expected)
            Label = Label.simplified();
        // Texts that are not expected are dropped here, so they cause no fault and take no part in
        // the overlap test.
        for (const TChartText &Text : ChartTexts(Chart)) {
            if (Expected.contains(Text.Text.simplified()) && !Text.Text.isEmpty())
                Drawn.append({Text.Text.simplified(), Text.Box});
        }
        for (const QString &Label : Expected) {
            const auto Found = std::find_if(Drawn.begin(), Drawn.end(),
                                            [&](const TChartText &T) { return T.Text == Label; });
            // A label shortened with dots no longer equals its expected text and ends up here,
            // like one not drawn at all.
            if (Found == Drawn.end())
                Fault(View, QStringLiteral("chart text \"%1\" is not drawn whole").arg(Label));
            else if (!Inside.contains(Found->Box))
                Fault(View, QStringLiteral("chart text \"%1\" is drawn outside the chart").arg(Label));
        }
        for (int I = 0; I < Drawn.size(); ++I)
            for (int J = I + 1; J < Drawn.size(); ++J)
                if (Drawn.at(I).Box.intersects(Drawn.at(J).Box))
                    Fault(View, QStringLiteral("chart texts \"%1\" and \"%2\" overlap")
                                    .arg(Drawn.at(I).Text, Drawn.at(J).Text));
    }

    // Not owned. It is the end point of the paths and the measure for font sizes.
    const QWidget *FPage;
};

}  // namespace

QString PathOf(const QWidget *Widget, const QWidget *Page)
{
    QStringList Parts;
    // Climbs from the widget and puts each name in front, so the outermost comes first and the
    // page itself is left out: an unnamed label Ua in a widget named Panel gives
    // Panel/QLabel("Ua"). For the page itself the path is empty; for a widget not below it the
    // climb goes on to the topmost parent.
    for (const QWidget *W = Widget; W && W != Page; W = W->parentWidget()) {
        QString Name = W->objectName();
        if (Name.isEmpty()) {
            Name = QString::fromLatin1(W->metaObject()->className());
            if (const auto *Label = qobject_cast<const QLabel *>(W))
                Name += QStringLiteral("(\"%1\")").arg(Label->text());
            else if (const auto *Button = qobject_cast<const QAbstractButton *>(W))
                Name += QStringLiteral("(\"%1\")").arg(Button->text());
        }
        Parts.prepend(Name);
    }
    return Parts.join(QLatin1Char('/'));
}

QStringList Faults(const QWidget *Page)
{
    // The page must not be null. Below a page that is not shown, isVisible() is false for the
    // children, so the walk would pass over them and return an almost or wholly empty list.
    TJudge Judge(Page);
    Judge.Walk(Page);
    return Judge.Faults;
}

}  // namespace PageTexts
