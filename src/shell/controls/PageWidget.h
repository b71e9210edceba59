#pragma once

#include <QVector>
#include <QWidget>

class TPageControls;

// What every page of a device window is to the controls it holds: a plain widget that paints
// nothing of its own (what lies behind a label on it is its parent's fill), and that may show the
// values of bar series.
class TPageWidget : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

    // The values of one of the page's bar series, by the series' name (bar k shows value k).
    // Pages with bar charts draw them; the others have none to draw.
    virtual void ShowBarValues(const QString &Series, const QVector<double> &Values);

private:
    friend class TPageControls;
    TPageControls *FControls = nullptr;   // its named controls, made with the first asked for
};
