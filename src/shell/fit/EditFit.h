#pragma once

#include "shell/fit/PageFitter.h"

#include <QObject>

class QLineEdit;

// Keeps an edit of a page at its designed width: it takes no more than its size hint (a grid
// column widened by its neighbours leaves it as it is), and no less than its text needs, so that
// a page squeezed to its least width scrolls rather than cut what an edit shows. The least
// width follows the text and the font.
class TEditFit : public QObject, public IPageFitter
{
    Q_OBJECT
public:
    TStage FitStage() const override { return TStage::Edits; }
    // Fits the edit now and from then on; an edit of a fixed width of the page's keeps it, and a
    // second call on the same edit does nothing.
    static void Install(QLineEdit *Edit);
    // The page gave the edit its least width anew (another text size): fits it from that.
    void Refit() override;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    explicit TEditFit(QLineEdit *Edit);
    void Fit();

    QLineEdit *FEdit;
    int FLeast;   // the least width the page gave the edit
};
