#pragma once

#include "shell/fit/PageFitter.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QVector>

#include <functional>

class QLabel;
class QRegion;
class TPageControls;
class QWidget;
class TTimer;

// The labels of a page that show polled values, written with every answer a meter gives.
// A text written through here
//  - is the label's at once (what the page shows to code and tests never lags), as plain text:
//    a label left to tell markup by itself shows its texts as they are; only the page of a window
//    minimised or wholly covered by others in the workspace keeps its new texts aside and
//    writes the latest into its labels when it is seen again, so that a meter nobody looks at
//    costs no widget work (TextOf reads them meanwhile);
//  - finds the label of a fixed size, taken from its font's metrics with room for the widest
//    text it has shown (it grows for a wider one and is measured again as soon as its font
//    changes, so no text is clipped at any text size): a new text then repaints the label alone
//    instead of laying the page out again; where the ground behind the label is one plain
//    colour (its own), the label fills it itself, so that the repaint stops at the label;
//  - is painted at once when the page's labels were last painted at least RefreshInterval ago
//    (with any texts still held), else with the first display after that or at the latest half
//    an interval later: a meter polled as fast as the link goes repaints its page once a
//    second, as a meter's own display does, one polled at the usual rate is painted as it
//    answers and never on a wake of its own, and the last paint always shows the latest texts.
//    A label out of sight (its window minimised, hidden or wholly covered by another window) is
//    painted when it is shown or uncovered again, with what it holds then, and asks for no
//    paint before.
// Labels outside a layout, and labels that wrap words, draw a frame or fill their background,
// keep the size and the look they have.
class TValueLabels : public QObject, public IPageFitter
{
    Q_OBJECT
public:
    TStage FitStage() const override { return TStage::Readings; }
    static constexpr int RefreshInterval = 1000;   // ms: a refresh a second at most
    // Texts a held label takes at once before the rest wait for the refresh (the latest only):
    // a meter answering up to this often in a refresh interval has each text set as it comes.
    static constexpr int HeldTextsAtOnce = 8;

    // Those of Page (made with its first text), for the texts of one display: painted at once
    // or with the refresh, all alike.
    static TValueLabels *ForDisplay(QWidget *Page);
    ~TValueLabels() override;

    // The text, and the text colour when Colour is valid.
    void Show(QLabel *Label, const QString &Text, const QColor &Colour);
    // Paints the labels whose texts wait for the refresh, now.
    void Refresh();
    // The window is being repainted for the traffic panels: labels of every page whose texts
    // have waited at least half of RefreshInterval are painted now, in the same paint, rather
    // than in a paint of their own a moment later.
    static void JoinRepaint();
    bool RefreshPending() const { return !FHeld.isEmpty(); }

    // The label's text: the one it waits to show, while its page is out of sight or its texts
    // come faster than it is painted. What code reads of a label a display writes.
    static QString TextOf(const QLabel *Label);

    // Numbers, signs and units look the same drawn without the complex shaping of text
    // (ligatures, kerning), a large part of a reading's paint: a label showing them is
    // drawn without it. Words would lose their kerning; labels of words are left alone. True
    // where this call made it so.
    static bool DrawUnshaped(QLabel *Label);

    // The page took another text size and gave its labels their designed sizes at it: each
    // label of a fixed size is measured anew from them, with the text it holds.
    void Refit() override;

protected:
    // A fixed label whose font changed is measured again at once, with the text it holds; a
    // held label whose parent paints over it is painted with it.
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    explicit TValueLabels(QWidget *Page);

    // The labels below are held bare: each label met here is followed by the page's table of
    // controls (which follows those it hands out anyway), and its going takes it out of every
    // table here at once (Forget), so that a text written with every answer costs no check of a
    // guard on the label and no look-up of its own.
    struct TFit
    {
        QLabel *Label = nullptr;
        bool Fixed = false;   // false: left as it is
        QFont Font;           // the font the room was measured in
        int Room = 0;         // the widest text width the label has room for
        int Extra = 0;        // the label's width beyond its text's
        QString Measured;     // a text known to fit (one line of plain text)
        bool TabularDigits = false;   // the font's digits all have one advance
        QSize DesignMinimum;  // the sizes the page gave it
        QSize DesignMaximum;
        bool Held = false;    // its repaint waits for the refresh or uncovering
        int HeldTexts = 0;    // texts it took while held, since it was last painted
        bool Watched = false; // its events pass through here
    };

    struct TWaiting
    {
        QLabel *Label = nullptr;   // null once the label is gone
        QString Text;
        QColor Colour;
    };

    bool PageInSight();
    void Follow(QLabel *Label);
    void Forget(const QObject *Label);
    void Wait(QLabel *Label, const QString &Text, const QColor &Colour);
    TWaiting *WaitingOf(const QLabel *Label);
    QVector<TWaiting> TakeWaiting();
    bool Waits(const QLabel *Label) const;
    void WriteWaiting();
    void WriteWaitingHeld();
    void WriteTaken(const std::function<void(QLabel *, const TWaiting &)> &Into);
    void Write(QLabel *Label, const QString &Text, const QColor &Colour, TFit *Known,
               bool NewText, bool Held);
    void PaintNow();
    void JoinPaint();
    TFit *FitOf(const QLabel *Label);
    bool Hold(QLabel *Label, TFit *Known);
    bool Release(const QLabel *Label);
    void Watch(QLabel *Label, TFit &Fit);
    void PaintedWhileHeld(QLabel *Label, const QRegion &Region);
    void Fit(QLabel *Label, const QString &Text, TFit *Known);
    void FixSize(TFit &Fit, const QString &Text, bool Grow);
    void RefitOne(TFit &Fit);
    void FillGround(TFit &Fit);
    void LaterForFixed(QLabel *Label, const std::function<void(TFit &)> &Then);

    QWidget *FPage;
    QPointer<TPageControls> FControls;   // the page's, which follows its labels
    QHash<const QObject *, TFit> FFits;
    QVector<QLabel *> FHeld;   // labels held for the refresh (TFit::Held)
    // Texts the page out of sight shows when seen, and the latest of labels whose texts come
    // faster than they are painted, which the refresh shows.
    // In the order the labels first waited, with the place of each (a label gone leaves its
    // place to one made at its address).
    QVector<TWaiting> FWaiting;
    QHash<const QObject *, qsizetype> FWaitingAt;
    QVector<TWaiting> *FWriting = nullptr;   // the texts being written out of FWaiting
    qsizetype FWaitingNext = 0;   // the place after the one written last
    bool FOutOfSight = false;   // the page's texts wait until it is seen
    TTimer *FRefresh;
    qint64 FPaintedAt;        // clock ticks of the last paint of new texts
    bool FPaintNow = false;   // the texts of this display are painted at once
    bool FJoined = false;     // the traffic panels joined this paint
};
