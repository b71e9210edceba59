#include "shell/charts/BarChart.h"

#include "comm/protocol/glbMain.h"

#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QGraphicsLayout>
#include <QGraphicsSimpleTextItem>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace {

const QColor BarColour(Qt::red);
const int MarkArrowLength = 3;   // pixels between a bar's top and its mark
const double BarWidth = 0.7;     // of the room of one order
const int OrderLabelGap = 3;     // pixels between the plot area and the order labels
const int OrderLabelSpace = 4;   // the least room between two order labels
// A label as wide as the widest the value axis shows (its steps end at 400%), for the room the
// axis takes beside the plot area.
const char *const WidestValueLabel = "000.0%";
const QMargins ChartMargins(0, 4, 8, 0);

// Where a mark as large as Want goes: at Want when it covers no mark placed, else the nearest row
// up from there that covers none, else the nearest down, all inside Plot; at Want when every row
// would cover one (a plot too low for its marks).
QPointF FreeMarkPlace(const QVector<QRectF> &Placed, const QRectF &Want, const QRectF &Plot)
{
    const auto Free = [&Placed](const QRectF &Box) {
        return std::none_of(Placed.cbegin(), Placed.cend(), [&Box](const QRectF &Mark) { return Mark.intersects(Box); });
    };
    const double Row = Want.height();
    for (QRectF Box = Want; Box.top() >= Plot.top(); Box.translate(0, -Row))
        if (Free(Box))
            return Box.topLeft();
    for (QRectF Box = Want.translated(0, Row); Box.bottom() <= Plot.bottom(); Box.translate(0, Row))
        if (Free(Box))
            return Box.topLeft();
    return Want.topLeft();
}

}  // namespace

QString BarMarkText(double Value)
{
    const QString Text = FormatGrouped(Value, 1, 1);
    return Text == FormatGrouped(0, 1, 1) ? QString() : Text;
}

QString BarAxisLabel(double Value)
{
    return FormatGrouped(Value, 0, 3) + QLatin1Char('%');
}

double BarAxisStep(double Maximum, int MaxSteps)
{
    if (!(Maximum > 0) || !std::isfinite(Maximum) || MaxSteps < 1)
        return 1;
    const double Rough = Maximum / MaxSteps;
    const double Power = std::pow(10.0, std::floor(std::log10(Rough)));
    for (const double Factor : {1.0, 2.0, 5.0, 10.0}) {
        if (Factor * Power >= Rough * (1 - 1e-9))
            return Factor * Power;
    }
    return 10 * Power;
}

double BarScaleUp(double Maximum)
{
    if (Maximum < 20)
        return Maximum + 5;
    if (Maximum < 50)
        return Maximum + 10;
    if (Maximum < 400)
        return Maximum + 50;
    return Maximum;
}

double BarScaleDown(double Maximum)
{
    if (Maximum > 50)
        return Maximum - 50;
    if (Maximum > 20)
        return Maximum - 10;
    if (Maximum > 5)
        return Maximum - 5;
    return Maximum;
}

TBarChart::TBarChart(QWidget *Parent, const char *Name, const char *SeriesName,
                     const QString &Title, int First, int Last)
    : QChartView(Parent), FFirst(First), FLast(std::max(First, Last)), FSeries(new QBarSeries),
      FSet(new QBarSet(QString())), FOrderAxis(new QValueAxis), FValueAxis(new QCategoryAxis)
{
    setObjectName(QLatin1String(Name));
    FSeries->setObjectName(QLatin1String(SeriesName));
    FSet->setColor(BarColour);
    FSet->setBorderColor(BarColour.darker(150));
    FSeries->append(FSet);
    FSeries->setBarWidth(BarWidth);

    QChart *Chart = chart();
    Chart->setTitle(Title);
    Chart->legend()->hide();
    Chart->setBackgroundBrush(Qt::white);
    Chart->setBackgroundRoundness(0);
    Chart->setPlotAreaBackgroundVisible(false);
    Chart->setMargins(ChartMargins);
    Chart->addSeries(FSeries);
    SetUpAxes();
    for (int Order = FFirst; Order <= FLast; ++Order) {
        auto *Mark = new QGraphicsSimpleTextItem(Chart);
        Mark->setZValue(10);
        Mark->hide();
        FMarks.append(Mark);
        FOrderLabels.append(new QGraphicsSimpleTextItem(QString::number(Order), Chart));
    }
    setMinimumHeight(177);
    FitToLabels();
    connect(Chart, &QChart::plotAreaChanged, this, [this] { PlaceMarks(); });
}

void TBarChart::SetUpAxes()
{
    QChart *Chart = chart();
    FOrderAxis->setRange(FFirst - 0.5, FLast + 0.5);
    FOrderAxis->setTickType(QValueAxis::TicksDynamic);
    FOrderAxis->setTickAnchor(FFirst);
    FOrderAxis->setTickInterval(1);
    FOrderAxis->setMinorTickCount(0);
    FOrderAxis->setLineVisible(false);
    FOrderAxis->setGridLineVisible(false);
    // The axis would shorten labels it finds too wide for a tick ("…" for 10 to 31): it keeps
    // the row of its labels blank, and the chart draws the orders there itself, whole.
    FOrderAxis->setLabelFormat(QStringLiteral(" "));
    Chart->addAxis(FOrderAxis, Qt::AlignBottom);
    FSeries->attachAxis(FOrderAxis);

    FValueAxis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    FValueAxis->setRange(0, DesignedMaximum);
    Chart->addAxis(FValueAxis, Qt::AlignLeft);
    FSeries->attachAxis(FValueAxis);
    LabelValueAxis();
}

// Labels at the steps of BarAxisStep from 0 to the maximum.
void TBarChart::LabelValueAxis()
{
    for (const QString &Label : FValueAxis->categoriesLabels())
        FValueAxis->remove(Label);
    const double Max = FValueAxis->max();
    const double Step = BarAxisStep(Max);
    FValueAxis->setStartValue(0);
    for (int K = 0; K * Step <= Max * (1 + 1e-9); ++K) {
        const double Value = K * Step;
        FValueAxis->append(BarAxisLabel(Value), Value);
    }
}

QString TBarChart::SeriesName() const
{
    return FSeries->objectName();
}

void TBarChart::SetValues(const QVector<double> &Values)
{
    FSet->remove(0, FSet->count());
    QList<qreal> List;
    List.reserve(Values.size());
    for (const double Value : Values)
        List.append(Value);
    FSet->append(List);
    PlaceMarks();
}

QVector<double> TBarChart::Values() const
{
    QVector<double> Result;
    Result.reserve(FSet->count());
    for (int K = 0; K < FSet->count(); ++K)
        Result.append(FSet->at(K));
    return Result;
}

double TBarChart::Maximum() const
{
    return FValueAxis->max();
}

void TBarChart::SetMaximum(double Maximum)
{
    FValueAxis->setRange(0, Maximum);
    LabelValueAxis();
    PlaceMarks();
}

void TBarChart::ScaleUp()
{
    SetMaximum(BarScaleUp(Maximum()));
}

void TBarChart::ScaleDown()
{
    SetMaximum(BarScaleDown(Maximum()));
}

QString TBarChart::OrderLabel(int Order) const
{
    if (Order < FFirst || Order > FLast)
        return QString();
    const QGraphicsSimpleTextItem *Label = FOrderLabels.at(Order - FFirst);
    return Label->isVisible() ? Label->text() : QString();
}

QString TBarChart::MarkText(int Index) const
{
    if (Index < FFirst || Index > FLast)
        return QString();
    const QGraphicsSimpleTextItem *Mark = FMarks.at(Index - FFirst);
    return Mark->isVisible() ? Mark->text() : QString();
}

void TBarChart::SetFontSize(int Points)
{
    if (Points <= 0)
        return;
    QChart *Chart = chart();
    QFont Title = Chart->titleFont();
    Title.setPointSize(Points);
    Chart->setTitleFont(Title);
    for (QAbstractAxis *Axis : {static_cast<QAbstractAxis *>(FOrderAxis),
                                static_cast<QAbstractAxis *>(FValueAxis)}) {
        QFont Labels = Axis->labelsFont();
        Labels.setPointSize(Points);
        Axis->setLabelsFont(Labels);
    }
    // The view takes the chart's least size when it is resized, and only ever a larger one:
    // a chart that took a smaller font lays itself out now, so that its least size is that of
    // the font it has.
    if (QGraphicsLayout *Layout = Chart->layout())
        Layout->activate();
    FitToLabels();
}

QSize TBarChart::sizeHint() const
{
    return minimumSize();
}

// A least width that gives every order label its room and the title its length.
void TBarChart::FitToLabels()
{
    const QFont Font = FOrderAxis->labelsFont();
    const QFontMetrics Metrics(Font);
    int Widest = 0;
    for (QGraphicsSimpleTextItem *Label : FOrderLabels) {
        Label->setFont(Font);
        Label->setBrush(FOrderAxis->labelsBrush());
        Widest = std::max(Widest, Metrics.horizontalAdvance(Label->text()));
    }
    const QMargins Margins = ChartMargins;
    const int Orders = FLast - FFirst + 1;
    const int Axis = QFontMetrics(FValueAxis->labelsFont()).horizontalAdvance(QLatin1String(WidestValueLabel));
    const int Plot = Orders * (Widest + OrderLabelSpace);
    const int Title = QFontMetrics(chart()->titleFont()).horizontalAdvance(chart()->title());
    const int Frame = 2 * frameWidth() + Margins.left() + Margins.right() + 2 * OrderLabelSpace;
    // The title is centred over the chart: it clears the value labels on the left only when
    // it leaves as much room on either side.
    setMinimumWidth(std::max(Axis + Plot, Title + 2 * Axis) + Frame);
    PlaceOrderLabels();
}

// Each order label centred under its bar.
void TBarChart::PlaceOrderLabels()
{
    QChart *Chart = chart();
    const QRectF Plot = Chart->plotArea();
    for (int Order = FFirst; Order <= FLast; ++Order) {
        QGraphicsSimpleTextItem *Label = FOrderLabels.at(Order - FFirst);
        Label->setVisible(!Plot.isEmpty());
        if (Plot.isEmpty())
            continue;
        const QPointF Base = Chart->mapToPosition(QPointF(Order, 0), FSeries);
        Label->setPos(Base.x() - Label->boundingRect().width() / 2, Plot.bottom() + OrderLabelGap);
    }
}

// The chart view would widen its least size to the chart's at every resize and never narrow it
// again, so that a page back at a smaller text size kept the charts of the larger: the least
// size stays the one the page gives (and FitToLabels widens for the labels).
void TBarChart::resizeEvent(QResizeEvent *Event)
{
    const QSize Least = minimumSize();
    QChartView::resizeEvent(Event);
    setMinimumSize(Least);
    PlaceMarks();
}

// Each mark is centred above its bar inside the plot area: a bar at or beyond the top has its
// mark just inside the top, clear of the title, and a mark at either end stays clear of the axis.
// Marks wider than a bar's room would cover one another: one that would cover a mark placed
// before it takes another row, so that every mark is read whole. Bars beyond the values given
// have none.
void TBarChart::PlaceMarks()
{
    PlaceOrderLabels();
    QChart *Chart = chart();
    const QRectF Plot = Chart->plotArea();
    QVector<QRectF> Placed;
    for (int Order = FFirst; Order <= FLast; ++Order) {
        QGraphicsSimpleTextItem *Mark = FMarks.at(Order - FFirst);
        const QString Text = Order < FSet->count() ? BarMarkText(FSet->at(Order)) : QString();
        Mark->setText(Text);
        Mark->setVisible(!Text.isEmpty());
        if (Text.isEmpty() || Plot.isEmpty())
            continue;
        const double Value = std::clamp(FSet->at(Order), 0.0, Maximum());
        const QPointF Top = Chart->mapToPosition(QPointF(Order, Value), FSeries);
        const QSizeF Box = Mark->boundingRect().size();
        const double Left = std::clamp(Top.x() - Box.width() / 2, Plot.left(),
                                       std::max(Plot.left(), Plot.right() - Box.width()));
        const double Above = std::max(Top.y() - Box.height() - MarkArrowLength, Plot.top());
        const QPointF At = FreeMarkPlace(Placed, QRectF(QPointF(Left, Above), Box), Plot);
        Mark->setPos(At);
        Placed.append(QRectF(At, Box));
    }
}

QRectF TBarChart::MarkArea(int Index) const
{
    if (Index < FFirst || Index > FLast || !FMarks.at(Index - FFirst)->isVisible())
        return QRectF();
    const QGraphicsSimpleTextItem *Mark = FMarks.at(Index - FFirst);
    return QRectF(Mark->pos(), Mark->boundingRect().size());
}
