#include "shell/controls/StatusPanelTexts.h"

#include "platform/Clock.h"
#include "platform/Timer.h"
#include "shell/controls/ValueLabels.h"

#include <QLabel>

#include <algorithm>

namespace {

// What a panel shows of its text: the whole text, or as much as its width holds, elided, rather
// than glyphs cut at its edge.
QString ShownText(const QLabel *Label, const QString &Text)
{
    const int Room = Label->contentsRect().width() - 2 * std::max(Label->margin(), 0);
    return Label->fontMetrics().elidedText(Text, Qt::ElideRight, std::max(Room, 0));
}

// The bars of the program (one per main window).
QVector<TStatusPanelTexts *> &Bars()
{
    static QVector<TStatusPanelTexts *> All;
    return All;
}

}  // namespace

TStatusPanelTexts::TStatusPanelTexts(const QVector<QLabel *> &Labels, QObject *parent)
    : QObject(parent), FLabels(Labels), FTexts(Labels.size()), FRepaint(new TTimer(this)),
      FShownAt(Clock::current().ticks() - RepaintMs)
{
    FRepaint->setSingleShot(true);
    FRepaint->OnTimer = [this] { ShowNow(); };
    Bars().append(this);
}

TStatusPanelTexts::~TStatusPanelTexts()
{
    Bars().removeAll(this);
}

QString TStatusPanelTexts::Text(int Panel) const
{
    return Traffic(Panel).Text();
}

TTrafficText TStatusPanelTexts::Traffic(int Panel) const
{
    return Panel >= 0 && Panel < FTexts.size() ? FTexts.at(Panel) : TTrafficText{};
}

// The first change after a quiet spell shows at once, and so does the first change after
// RepaintMs; changes in between wait for it. While transactions keep coming the bar is thus
// repainted as it handles one, never on a wake of its own; a text that waits when they stop is
// shown by the timer, half an interval late at most.
void TStatusPanelTexts::SetText(int Panel, const TTrafficText &Text)
{
    if (!Keep(Panel, Text))
        return;
    // A clock that was replaced meanwhile may have jumped either way. A change in the moment
    // of a repaint joins it.
    const qint64 Since = Clock::current().ticks() - FShownAt;
    if (Since >= RepaintMs || Since <= 0)
        ShowNow();
    else
        WaitAtMost(RepaintMs + RepaintMs / 2 - Since);
}

// An answer comes within moments; the timer shows the request alone only when none came.
void TStatusPanelTexts::SetTextBeforeAnswer(int Panel, const TTrafficText &Text)
{
    if (!Keep(Panel, Text))
        return;
    const qint64 Since = std::max<qint64>(Clock::current().ticks() - FShownAt, 0);
    WaitAtMost(std::max<qint64>(RepaintMs + RepaintMs / 2 - Since, RepaintMs / 2));
}

// The latest text of a panel the bar has; false for no such panel.
bool TStatusPanelTexts::Keep(int Panel, const TTrafficText &Text)
{
    if (Panel < 0 || Panel >= FTexts.size())
        return false;
    FTexts[Panel] = Text;
    return true;
}

void TStatusPanelTexts::WaitAtMost(qint64 Ms)
{
    if (!FRepaint->isEnabled())
        FRepaint->start(int(Ms));
}

void TStatusPanelTexts::ShowNow()
{
    FRepaint->stop();
    FShownAt = Clock::current().ticks();
    ShowElided();
    TValueLabels::JoinRepaint();
}

void TStatusPanelTexts::ShowElided()
{
    for (int Panel = 0; Panel < FLabels.size(); ++Panel) {
        QLabel *Label = FLabels.at(Panel);
        if (!Label)
            continue;
        const QString Shown = ShownText(Label, FTexts.at(Panel).Text());
        if (Label->text() != Shown)
            Label->setText(Shown);
    }
}

void TStatusPanelTexts::JoinRepaint()
{
    for (TStatusPanelTexts *Bar : Bars())
        Bar->JoinOwnRepaint();
}

void TStatusPanelTexts::JoinOwnRepaint()
{
    const qint64 Since = Clock::current().ticks() - FShownAt;
    if (FRepaint->isEnabled() && (Since >= RepaintMs / 2 || Since < 0))
        ShowNow();
}
