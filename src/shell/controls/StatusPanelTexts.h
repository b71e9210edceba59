#pragma once

#include "comm/poller/TrafficText.h"

#include <QObject>
#include <QString>
#include <QVector>

class QLabel;
class TTimer;

// The texts of status-bar panels that change with every transaction (the traffic panels). The
// latest frame (or text) of each panel is kept at once and read back from here; the labels show
// it at most every RepaintMs, so a connection does not repaint the bar once per answer, and a
// frame is made into text only when it is shown. What a panel finally shows is always its latest
// text, at the latest RepaintMs * 1.5 after it was set.
class TStatusPanelTexts : public QObject
{
    Q_OBJECT
public:
    TStatusPanelTexts(const QVector<QLabel *> &Labels, QObject *parent = nullptr);
    ~TStatusPanelTexts() override;

    static constexpr int RepaintMs = 1000;

    QString Text(int Panel) const;
    TTrafficText Traffic(int Panel) const;
    // Shown at once when the bar was last repainted at least RepaintMs ago.
    void SetText(int Panel, const TTrafficText &Text);
    // The frame of a request whose answer follows: it waits to be shown with the answer's
    // (one repaint for the transaction, never a request beside the answer panel of no answer
    // yet), or, when no answer comes, by the timer.
    void SetTextBeforeAnswer(int Panel, const TTrafficText &Text);
    // A panel of plain text.
    void SetText(int Panel, const QString &Text) { SetText(Panel, TTrafficText{Text, {}, false}); }
    void SetTextBeforeAnswer(int Panel, const QString &Text)
    {
        SetTextBeforeAnswer(Panel, TTrafficText{Text, {}, false});
    }
    // Shows every latest text now; readings that have waited half their refresh come along.
    // A text wider than its panel is shown elided; Text still gives it whole.
    void ShowNow();
    // The texts shown again for the panels' widths (after the panels were resized).
    void ShowElided();
    // A window's readings are being repainted in sight: the texts of every bar that have waited
    // at least half of RepaintMs are shown now, in the same paint of the window, rather than
    // in a paint of their own a moment later.
    static void JoinRepaint();

private:
    void JoinOwnRepaint();
    bool Keep(int Panel, const TTrafficText &Text);
    void WaitAtMost(qint64 Ms);

    QVector<QLabel *> FLabels;
    QVector<TTrafficText> FTexts;
    TTimer *FRepaint;
    qint64 FShownAt;   // clock ticks of the last repaint
};
