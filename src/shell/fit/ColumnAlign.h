#pragma once

#include <QHash>
#include <QList>
#include "shell/fit/PageFitter.h"

#include <QObject>
#include <QPointer>

class QGridLayout;
class QWidget;

// Lines up the value columns of a page's panels of readings (grids of captions, values and
// buttons only, such as PageLayout's panels): panels of as many grid columns give each column
// the width the widest of them needs there, and their spare room goes to an empty column after
// the others, so that they start their columns at the same places whatever their captions, at
// every text size and as values grow. A panel of readings of its own kind keeps each column at
// least as wide as its items would like: a value label of a least width below its text is not
// squeezed below the text when the page is at its least width.
class TColumnAlign : public QObject, public IPageFitter
{
    Q_OBJECT
public:
    TStage FitStage() const override { return TStage::Columns; }
    // Aligns the page's panels now and whenever one of them asks for a new layout.
    static void Install(QWidget *Page);
    // Lines the panels up anew, in the fonts and spacing the page has now (another text size).
    void Refit() override;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    TColumnAlign(const QList<QWidget *> &Panels, QObject *Parent);
    void Align();
    int SpacingOf(QGridLayout *Grid);

    struct TSpacing
    {
        int Spacing;    // the grid's own spacing
        qreal Points;   // the panel's font then
    };

    QList<QPointer<QWidget>> FPanels;
    QHash<const QGridLayout *, TSpacing> FSpacings;
    bool FAligning = false;
};
