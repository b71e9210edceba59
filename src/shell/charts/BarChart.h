#pragma once

#include <QChartView>
#include <QRectF>
#include <QString>
#include <QVector>

class QBarSeries;
class QBarSet;
class QCategoryAxis;
class QGraphicsSimpleTextItem;
class QValueAxis;

// The bar chart of the harmonic spectrum pages: one red bar per harmonic order, the bar index
// being the order (the orders below the first one shown are there as zero bars, outside the
// axis), the order axis fixed from the first to the last order of the chart, the value axis
// from 0 to a maximum that the scale buttons step, its labels in percent, and a mark with the
// value above each bar, inside the plot area and clear of the other marks; a mark that would
// read 0.0 is left out. Every order is labelled under
// its bar, and the chart is never narrower than its order labels and its title need in the
// font they are drawn in.

// The mark of a bar of Value ("#,##0.0"), empty when it would read 0.0.
QString BarMarkText(double Value);
// A label of the value axis ("#,##0.###%").
QString BarAxisLabel(double Value);
// The step between the labels of a value axis from 0 to Maximum: 1, 2 or 5 times a power of
// ten, the smallest that gives at most MaxSteps steps.
double BarAxisStep(double Maximum, int MaxSteps = 5);

// The scale steps of the up and down buttons, each from the chart's own maximum.
// Up: below 20 by 5, below 50 by 10, below 400 by 50, from 400 on no more.
// Down: above 50 by 50, above 20 by 10, above 5 by 5, from 5 down no more.
double BarScaleUp(double Maximum);
double BarScaleDown(double Maximum);

class TBarChart : public QChartView
{
    Q_OBJECT
public:
    static constexpr double DesignedMaximum = 10;

    // A chart named Name whose series is named SeriesName, showing the orders First..Last.
    TBarChart(QWidget *Parent, const char *Name, const char *SeriesName, const QString &Title,
              int First, int Last);

    QString SeriesName() const;
    int FirstOrder() const { return FFirst; }
    int LastOrder() const { return FLast; }

    // Bar k shows Values[k]; the series is replaced as a whole.
    void SetValues(const QVector<double> &Values);
    QVector<double> Values() const;

    double Maximum() const;
    void SetMaximum(double Maximum);
    void ScaleUp();
    void ScaleDown();

    // The mark shown above bar Index: empty for a bar without a mark or outside the axis.
    QString MarkText(int Index) const;
    // Where that mark is drawn in the chart: empty for a bar without a mark.
    QRectF MarkArea(int Index) const;
    // The label drawn under the bar of Order: empty outside the axis.
    QString OrderLabel(int Order) const;
    // The title and the labels of both axes in the point size given.
    void SetFontSize(int Points);
    // The least size the page gives the chart (and its labels widen): a graphics view asks for
    // the size of its scene, which the chart view sets to the size it was last given, so that a
    // page back at a smaller text size would keep the room its charts had at the larger one.
    QSize sizeHint() const override;

    QBarSeries *Series() const { return FSeries; }
    QValueAxis *OrderAxis() const { return FOrderAxis; }
    QCategoryAxis *ValueAxis() const { return FValueAxis; }

protected:
    void resizeEvent(QResizeEvent *Event) override;

private:
    void SetUpAxes();
    void LabelValueAxis();
    void PlaceMarks();
    void PlaceOrderLabels();
    void FitToLabels();

    int FFirst;
    int FLast;
    QBarSeries *FSeries;
    QBarSet *FSet;
    QValueAxis *FOrderAxis;
    QCategoryAxis *FValueAxis;
    QVector<QGraphicsSimpleTextItem *> FMarks;          // one per order First..Last
    QVector<QGraphicsSimpleTextItem *> FOrderLabels;    // one per order First..Last
};
