#include "shell/fit/TextSize.h"

#include "shell/fit/PageFitter.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QScrollArea>
#include <QTabBar>
#include <QTableView>
#include <QTreeView>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

struct TTextSize
{
    const char *Caption;
    int Points;
};

const int DesignPoints = 8;

const std::array<TTextSize, TextSizeCount> TextSizes = {{
    {"Normal", 8},
    {"Large 1", 10},
    {"Large 2", 12},
    {"Extra Large 1", 16},
    {"Extra Large 2", 20},
    {"Extra Large 3", 24},
}};



int Scaled(int Value, double Ratio)
{
    return int(std::lround(Value * Ratio));
}

int ScaledLimit(int Value, double Ratio)
{
    return Value >= QWIDGETSIZE_MAX ? Value : std::min(Scaled(Value, Ratio), QWIDGETSIZE_MAX);
}

QSize ScaledLimits(QSize Size, double Ratio)
{
    return QSize(ScaledLimit(Size.width(), Ratio), ScaledLimit(Size.height(), Ratio));
}

// Qt's own insides of a control are laid out by the control itself, and so are the parts of a
// widget that places them itself: given their designed places again, they would stay there
// until the widget is next resized.
bool IsComposite(const QWidget *Widget)
{
    return qobject_cast<const QAbstractScrollArea *>(Widget) || qobject_cast<const QComboBox *>(Widget)
        || qobject_cast<const QAbstractSpinBox *>(Widget) || qobject_cast<const QTabBar *>(Widget)
        || Widget->property(PlacesItsPartsProperty).toBool();
}

bool LayoutHolds(const QLayout *Layout, const QWidget *Widget)
{
    for (int i = 0; Layout && i < Layout->count(); ++i) {
        QLayoutItem *Item = Layout->itemAt(i);
        if (Item->widget() == Widget || LayoutHolds(Item->layout(), Widget))
            return true;
    }
    return false;
}

bool PlacedByLayout(const QWidget *Widget)
{
    const QWidget *Parent = Widget->parentWidget();
    return Parent && LayoutHolds(Parent->layout(), Widget);
}

QHeaderView *ColumnsOf(QWidget *Widget)
{
    if (auto *Tree = qobject_cast<QTreeView *>(Widget))
        return Tree->header();
    if (auto *Table = qobject_cast<QTableView *>(Widget))
        return Table->horizontalHeader();
    return nullptr;
}

}  // namespace

int TextSizePoints(int Size)
{
    return Size >= 1 && Size <= TextSizeCount ? TextSizes[Size - 1].Points : 0;
}

const char *TextSizeCaption(int Size)
{
    return Size >= 1 && Size <= TextSizeCount ? TextSizes[Size - 1].Caption : "";
}

void ApplyTextSizeTo(QWidget *Frame, int Size)
{
    TPageSizing::Apply(Frame, Size);
}

int AppliedTextSize(const QWidget *Frame)
{
    const TPageSizing *Sizing = TPageSizing::Of(Frame);
    return Sizing ? Sizing->Size() : 0;
}

TPageSizing::TPageSizing(QWidget *Page) : QObject(Page), FPage(Page)
{
    setObjectName(QStringLiteral("PageSizing"));
    Record(Page);
}

TPageSizing *TPageSizing::Of(const QWidget *Page)
{
    return Page ? Page->findChild<TPageSizing *>(QStringLiteral("PageSizing"), Qt::FindDirectChildrenOnly)
                : nullptr;
}

void TPageSizing::Apply(QWidget *Page, int Size)
{
    const int Points = TextSizePoints(Size);
    if (!Page || Points == 0)
        return;
    TPageSizing *Sizing = Of(Page);
    const bool InPlace = Sizing != nullptr;
    if (!InPlace)
        Sizing = new TPageSizing(Page);
    const double Ratio = double(Points) / DesignPoints;
    Sizing->FSize = Size;
    Sizing->SetFonts(Ratio, Points);
    // What the page sizes by its font follows its font before its designed sizes come back
    // (its charts may measure themselves meanwhile), and again after them. A page being made
    // does this itself once it is made.
    if (InPlace)
        emit Sizing->FontsApplied();
    Sizing->SetSizes(Ratio);
    Sizing->Refit();
    if (InPlace) {
        Sizing->WidenCombosToItems();
        emit Sizing->SizeApplied();
    }
}

bool TPageSizing::Limits(const QWidget *Widget, QSize &Minimum, QSize &Maximum) const
{
    const auto Found = FIndex.constFind(Widget);
    if (Found == FIndex.constEnd() || FSize == 0)
        return false;
    const double Ratio = double(TextSizePoints(FSize)) / DesignPoints;
    Minimum = ScaledLimits(FWidgets.at(*Found).Minimum, Ratio);
    Maximum = ScaledLimits(FWidgets.at(*Found).Maximum, Ratio);
    return true;
}

QSize TPageSizing::DesignedMinimum(const QWidget *Widget) const
{
    const auto Found = FIndex.constFind(Widget);
    return Found == FIndex.constEnd() ? QSize() : FWidgets.at(*Found).Minimum;
}

// The page as it was designed: what it made before it first took a size.
void TPageSizing::Record(QWidget *Widget)
{
    TWidgetDesign Design;
    Design.Widget = Widget;
    const QFont Font = Widget->font();
    if (Widget != FPage && !Widget->property(FontSetByParentProperty).toBool() && Widget->testAttribute(Qt::WA_SetFont)
        && (Font.resolveMask() & QFont::SizeResolved)) {
        Design.Points = std::max<qreal>(Font.pointSizeF(), 0);
        Design.Pixels = Font.pointSizeF() > 0 ? 0 : std::max(Font.pixelSize(), 0);
    }
    Design.Minimum = Widget->minimumSize();
    Design.Maximum = Widget->maximumSize();
    Design.Placed = !PlacedByLayout(Widget);
    Design.Geometry = Widget->geometry();
    FIndex.insert(Widget, int(FWidgets.size()));
    FWidgets << Design;
    if (QLayout *Layout = Widget->layout())
        RecordLayout(Layout);
    if (QHeaderView *Header = ColumnsOf(Widget); Header && Header->count() > 0) {
        THeaderDesign Columns{Header, {}};
        for (int C = 0; C < Header->count(); ++C)
            Columns.Sections << Header->sectionSize(C);
        FHeaders << Columns;
    }
    // A scroll box's content is the page's own, laid out as the rest of the page.
    if (auto *Scroll = qobject_cast<QScrollArea *>(Widget); Scroll && Scroll->widget())
        Record(Scroll->widget());
    if (IsComposite(Widget))
        return;
    for (QObject *Child : Widget->children())
        if (auto *ChildWidget = qobject_cast<QWidget *>(Child); ChildWidget && !ChildWidget->isWindow())
            Record(ChildWidget);
}

// The spacing a layout takes from the style is designed as much as one the page set.
void TPageSizing::RecordLayout(QLayout *Layout)
{
    TLayoutDesign Design{Layout, Layout->contentsMargins(), Layout->spacing(), -1, -1};
    if (auto *Grid = qobject_cast<QGridLayout *>(Layout)) {
        Design.Horizontal = Grid->horizontalSpacing();
        Design.Vertical = Grid->verticalSpacing();
    } else if (auto *Form = qobject_cast<QFormLayout *>(Layout)) {
        Design.Horizontal = Form->horizontalSpacing();
        Design.Vertical = Form->verticalSpacing();
    }
    FLayouts << Design;
    for (int i = 0; i < Layout->count(); ++i)
        if (QLayout *Inner = Layout->itemAt(i)->layout())
            RecordLayout(Inner);
}

// Fonts come first: a list measures its texts anew as its font changes, and is given its
// designed column widths after that.
void TPageSizing::SetFonts(double Ratio, int Points)
{
    for (const TWidgetDesign &Design : std::as_const(FWidgets)) {
        if (!Design.Widget || (Design.Points <= 0 && Design.Pixels <= 0))
            continue;
        QFont Font = Design.Widget->font();
        if (Design.Points > 0)
            Font.setPointSizeF(Design.Points * Ratio);
        else
            Font.setPixelSize(Scaled(Design.Pixels, Ratio));
        Design.Widget->setFont(Font);
    }
    QFont Font = FPage->font();
    Font.setPointSize(Points);
    FPage->setFont(Font);
    // A label never given a text keeps the size it first measured through a change of font;
    // setting its indent again has it measure anew, as a label made in this font does.
    for (QLabel *Label : FPage->findChildren<QLabel *>())
        Label->setIndent(Label->indent());
    // A combo box keeps the least size it first measured through a change of font (its size
    // hint follows the font, its least size does not), so a page built large and made smaller
    // would keep its combo boxes, and the rows they sit in, at the large height. A change of
    // style is what has it measure both anew.
    for (QComboBox *Combo : FPage->findChildren<QComboBox *>()) {
        QEvent StyleChanged(QEvent::StyleChange);
        QCoreApplication::sendEvent(Combo, &StyleChanged);
    }
}

void TPageSizing::SetSizes(double Ratio)
{
    for (const TWidgetDesign &Design : std::as_const(FWidgets)) {
        QWidget *Widget = Design.Widget;
        if (!Widget)
            continue;
        Widget->setMinimumSize(ScaledLimits(Design.Minimum, Ratio));
        Widget->setMaximumSize(ScaledLimits(Design.Maximum, Ratio));
        if (Design.Placed && !PlacedByLayout(Widget)) {
            const QRect &G = Design.Geometry;
            Widget->setGeometry(Scaled(G.x(), Ratio), Scaled(G.y(), Ratio), Scaled(G.width(), Ratio),
                                Scaled(G.height(), Ratio));
        }
    }
    for (const TLayoutDesign &Design : std::as_const(FLayouts)) {
        QLayout *Layout = Design.Layout;
        if (!Layout)
            continue;
        const QMargins &M = Design.Margins;
        Layout->setContentsMargins(Scaled(M.left(), Ratio), Scaled(M.top(), Ratio), Scaled(M.right(), Ratio),
                                   Scaled(M.bottom(), Ratio));
        if (auto *Grid = qobject_cast<QGridLayout *>(Layout)) {
            Grid->setHorizontalSpacing(Scaled(std::max(Design.Horizontal, 0), Ratio));
            Grid->setVerticalSpacing(Scaled(std::max(Design.Vertical, 0), Ratio));
        } else if (auto *Form = qobject_cast<QFormLayout *>(Layout)) {
            Form->setHorizontalSpacing(Scaled(std::max(Design.Horizontal, 0), Ratio));
            Form->setVerticalSpacing(Scaled(std::max(Design.Vertical, 0), Ratio));
        } else if (Design.Spacing > 0) {
            Layout->setSpacing(Scaled(Design.Spacing, Ratio));
        }
    }
    for (const THeaderDesign &Design : std::as_const(FHeaders)) {
        if (!Design.Header)
            continue;
        for (int C = 0; C < std::min<int>(Design.Sections.size(), Design.Header->count()); ++C)
            Design.Header->resizeSection(C, Scaled(Design.Sections.at(C), Ratio));
    }
}

// The fitters of the page measure it anew in its new fonts and designed sizes, in the order a
// page being made meets them: its edits, its readings, its lined-up columns, its capped panels.
void TPageSizing::Refit()
{
    QVector<IPageFitter *> Fitters;
    for (QObject *Child : FPage->findChildren<QObject *>())
        if (auto *Fitter = dynamic_cast<IPageFitter *>(Child))
            Fitters << Fitter;
    std::stable_sort(Fitters.begin(), Fitters.end(), [](const IPageFitter *A, const IPageFitter *B) {
        return A->FitStage() < B->FitStage();
    });
    for (IPageFitter *Fitter : Fitters)
        Fitter->Refit();
}

// A page that measured a combo box for its items when it was made did so in the font it had
// then; at another size the combo box is widened to hold its items in its font now.
void TPageSizing::WidenCombosToItems()
{
    for (QComboBox *Combo : FPage->findChildren<QComboBox *>()) {
        const int Needed = Combo->sizeHint().width();
        if (std::max(Combo->minimumWidth(), PlacedByLayout(Combo) ? 0 : Combo->width()) >= Needed)
            continue;
        Combo->setMinimumWidth(Needed);
        Combo->setMaximumWidth(std::max(Combo->maximumWidth(), Needed));
        if (!PlacedByLayout(Combo))
            Combo->resize(Needed, Combo->height());
    }
}
