#include "shell/TextSize.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHeaderView>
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

const std::array<TTextSize, TextSizeCount> TextSizes = {{
    {"Normal", 8},
    {"Large 1", 10},
    {"Large 2", 12},
    {"Extra Large 1", 16},
    {"Extra Large 2", 20},
    {"Extra Large 3", 24},
}};

const int BasePoints = 8;
const char *const AppliedProperty = "TextSizeApplied";

int Scaled(int Value, double Ratio)
{
    return int(std::lround(Value * Ratio));
}

int ScaledLimit(int Value, double Ratio)
{
    return Value >= QWIDGETSIZE_MAX ? Value : std::min(Scaled(Value, Ratio), QWIDGETSIZE_MAX);
}

// Qt's own insides of a control are laid out by the control itself.
bool IsComposite(const QWidget *Widget)
{
    return qobject_cast<const QAbstractScrollArea *>(Widget)
        || qobject_cast<const QComboBox *>(Widget)
        || qobject_cast<const QAbstractSpinBox *>(Widget)
        || qobject_cast<const QTabBar *>(Widget);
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

void ScaleFont(QWidget *Widget, double Ratio)
{
    if (Widget->property(FontSetByParentProperty).toBool())
        return;
    if (!Widget->testAttribute(Qt::WA_SetFont) || !(Widget->font().resolveMask() & QFont::SizeResolved))
        return;
    QFont Font = Widget->font();
    if (Font.pointSizeF() > 0)
        Font.setPointSizeF(Font.pointSizeF() * Ratio);
    else if (Font.pixelSize() > 0)
        Font.setPixelSize(Scaled(Font.pixelSize(), Ratio));
    Widget->setFont(Font);
}

void ScaleLimits(QWidget *Widget, double Ratio)
{
    const QSize Min = Widget->minimumSize();
    const QSize Max = Widget->maximumSize();
    Widget->setMinimumSize(Scaled(Min.width(), Ratio), Scaled(Min.height(), Ratio));
    Widget->setMaximumSize(ScaledLimit(Max.width(), Ratio), ScaledLimit(Max.height(), Ratio));
}

void ScaleGeometry(QWidget *Widget, double Ratio)
{
    const QRect Old = Widget->geometry();
    Widget->setGeometry(Scaled(Old.x(), Ratio), Scaled(Old.y(), Ratio),
                        Scaled(Old.width(), Ratio), Scaled(Old.height(), Ratio));
}

void ScaleLayout(QLayout *Layout, double Ratio)
{
    const QMargins M = Layout->contentsMargins();
    Layout->setContentsMargins(Scaled(M.left(), Ratio), Scaled(M.top(), Ratio),
                               Scaled(M.right(), Ratio), Scaled(M.bottom(), Ratio));
    if (auto *Grid = qobject_cast<QGridLayout *>(Layout)) {
        Grid->setHorizontalSpacing(Scaled(std::max(Grid->horizontalSpacing(), 0), Ratio));
        Grid->setVerticalSpacing(Scaled(std::max(Grid->verticalSpacing(), 0), Ratio));
    } else if (auto *Form = qobject_cast<QFormLayout *>(Layout)) {
        Form->setHorizontalSpacing(Scaled(std::max(Form->horizontalSpacing(), 0), Ratio));
        Form->setVerticalSpacing(Scaled(std::max(Form->verticalSpacing(), 0), Ratio));
    } else if (Layout->spacing() > 0) {
        Layout->setSpacing(Scaled(Layout->spacing(), Ratio));
    }
    for (int i = 0; i < Layout->count(); ++i)
        if (QLayout *Inner = Layout->itemAt(i)->layout())
            ScaleLayout(Inner, Ratio);
}

const char *const DesignColumnsProperty = "TextSizeDesignColumns";
// The ratio of the text size being applied to the designed one.
double DesignRatio = 1;

// The column widths a page gives its lists are sizes of its own, scaled as the others: from the
// widths the page gave them, kept when the list first takes a size (what the list widened them
// to since, and the stretch of its last column, are not scaled again).
void ScaleColumns(QWidget *Widget, double Ratio)
{
    QHeaderView *Header = nullptr;
    if (auto *Tree = qobject_cast<QTreeView *>(Widget))
        Header = Tree->header();
    else if (auto *Table = qobject_cast<QTableView *>(Widget))
        Header = Table->horizontalHeader();
    if (!Header)
        return;
    QVariantList Design = Header->property(DesignColumnsProperty).toList();
    if (Design.size() != Header->count()) {
        Design.clear();
        for (int C = 0; C < Header->count(); ++C)
            Design << int(std::lround(Header->sectionSize(C) / (DesignRatio / Ratio)));
        Header->setProperty(DesignColumnsProperty, Design);
    }
    for (int C = 0; C < Header->count(); ++C)
        Header->resizeSection(C, Scaled(Design.at(C).toInt(), DesignRatio));
}

// A combo box measures its items once; in another font it measures them again.
void RemeasureCombo(QWidget *Widget)
{
    auto *Combo = qobject_cast<QComboBox *>(Widget);
    if (!Combo)
        return;
    const QComboBox::SizeAdjustPolicy Policy = Combo->sizeAdjustPolicy();
    Combo->setSizeAdjustPolicy(Policy == QComboBox::AdjustToContents ? QComboBox::AdjustToMinimumContentsLengthWithIcon
                                                                     : QComboBox::AdjustToContents);
    Combo->setSizeAdjustPolicy(Policy);
}

// A combo box was measured (by its page, or by itself when first shown) in the font it was built
// in, and scaling that width misses a few pixels: a page that took another size in place widens
// its combo boxes to hold their items in the font they have now.
void WidenCombosToItems(QWidget *Frame)
{
    for (QComboBox *Combo : Frame->findChildren<QComboBox *>()) {
        const int Needed = Combo->sizeHint().width();
        if (std::max(Combo->minimumWidth(), PlacedByLayout(Combo) ? 0 : Combo->width()) >= Needed)
            continue;
        Combo->setMinimumWidth(Needed);
        Combo->setMaximumWidth(std::max(Combo->maximumWidth(), Needed));
        if (!PlacedByLayout(Combo))
            Combo->resize(Needed, Combo->height());
    }
}

void ScaleWidget(QWidget *Widget, double Ratio)
{
    ScaleFont(Widget, Ratio);
    ScaleLimits(Widget, Ratio);
    if (!PlacedByLayout(Widget))
        ScaleGeometry(Widget, Ratio);
    if (QLayout *Layout = Widget->layout())
        ScaleLayout(Layout, Ratio);
    ScaleColumns(Widget, Ratio);
    RemeasureCombo(Widget);
    // A scroll box's content is the page's own, laid out as the rest of the page.
    if (auto *Scroll = qobject_cast<QScrollArea *>(Widget); Scroll && Scroll->widget())
        ScaleWidget(Scroll->widget(), Ratio);
    if (IsComposite(Widget))
        return;
    for (QObject *Child : Widget->children())
        if (auto *ChildWidget = qobject_cast<QWidget *>(Child); ChildWidget && !ChildWidget->isWindow())
            ScaleWidget(ChildWidget, Ratio);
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
    const int Points = TextSizePoints(Size);
    if (!Frame || Points == 0)
        return;
    const int Before = TextSizePoints(AppliedTextSize(Frame));
    const int From = Before > 0 ? Before : BasePoints;
    DesignRatio = double(Points) / BasePoints;
    if (Points != From)
        ScaleWidget(Frame, double(Points) / From);
    QFont Font = Frame->font();
    Font.setPointSize(Points);
    Frame->setFont(Font);
    if (Before > 0)
        WidenCombosToItems(Frame);
    Frame->setProperty(AppliedProperty, Size);
}

int AppliedTextSize(const QWidget *Frame)
{
    return Frame ? Frame->property(AppliedProperty).toInt() : 0;
}
