#include "shell/fit/EditFit.h"

#include <QEvent>
#include <QLineEdit>

#include <algorithm>

namespace {

// The size hint of an edit holds this many average characters besides its frame and margins.
const int HintCharacters = 17;

}  // namespace

TEditFit::TEditFit(QLineEdit *Edit) : QObject(Edit), FEdit(Edit), FLeast(Edit->minimumWidth()) {}

void TEditFit::Install(QLineEdit *Edit)
{
    // The fitter is the edit's child, so an edit that has one is not fitted twice.
    if (!Edit || Edit->findChild<TEditFit *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    if (Edit->minimumWidth() == Edit->maximumWidth() || !(Edit->sizePolicy().horizontalPolicy() & QSizePolicy::ExpandFlag))
        return;   // a width of the page's own
    QSizePolicy Policy = Edit->sizePolicy();
    Policy.setHorizontalPolicy(QSizePolicy::Maximum);
    Edit->setSizePolicy(Policy);
    auto *Fit = new TEditFit(Edit);
    connect(Edit, &QLineEdit::textChanged, Fit, &TEditFit::Fit);
    Edit->installEventFilter(Fit);
    Fit->Fit();
}

// The text's advance and what the edit puts round a text (its frame and margins), as its size
// hint reckons them.
void TEditFit::Fit()
{
    const QFontMetrics Metrics = FEdit->fontMetrics();
    const int Padding = FEdit->sizeHint().width() - HintCharacters * Metrics.horizontalAdvance(QLatin1Char('x'));
    const int Needed = FEdit->displayText().isEmpty()
                         ? 0
                         : Metrics.horizontalAdvance(FEdit->displayText()) + std::max(Padding, 0) + 1;
    const int Width = std::max(FLeast, Needed);
    if (Width != FEdit->minimumWidth())
        FEdit->setMinimumWidth(Width);
}

void TEditFit::Refit()
{
    FLeast = FEdit->minimumWidth();
    Fit();
}

bool TEditFit::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == FEdit && (Event->type() == QEvent::FontChange || Event->type() == QEvent::StyleChange))
        Fit();
    return QObject::eventFilter(Watched, Event);
}
