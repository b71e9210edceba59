#include "shell/StatusPanelTexts.h"

#include "platform/Clock.h"
#include "platform/Timer.h"

#include <QLabel>

#include <algorithm>

TStatusPanelTexts::TStatusPanelTexts(const QVector<QLabel *> &Labels, QObject *parent)
    : QObject(parent), FLabels(Labels), FTexts(Labels.size()), FRepaint(new TTimer(this)),
      FShownAt(Clock::current().ticks() - RepaintMs)
{
    FRepaint->setSingleShot(true);
    FRepaint->OnTimer = [this] { ShowNow(); };
}

QString TStatusPanelTexts::Text(int Panel) const
{
    return Panel >= 0 && Panel < FTexts.size() ? FTexts.at(Panel) : QString();
}

// The first change after a quiet spell shows at once; changes that follow within RepaintMs are
// gathered into one repaint at its end.
void TStatusPanelTexts::SetText(int Panel, const QString &Text)
{
    if (Panel < 0 || Panel >= FTexts.size())
        return;
    FTexts[Panel] = Text;
    if (FRepaint->isEnabled())
        return;
    // Clamped: a clock that was replaced meanwhile may have jumped either way.
    const qint64 Wait = std::clamp<qint64>(FShownAt + RepaintMs - Clock::current().ticks(), -1,
                                           RepaintMs);
    if (Wait <= 0)
        ShowNow();
    else
        FRepaint->start(int(Wait));
}

void TStatusPanelTexts::ShowNow()
{
    FRepaint->stop();
    FShownAt = Clock::current().ticks();
    for (int Panel = 0; Panel < FLabels.size(); ++Panel)
        if (FLabels.at(Panel) && FLabels.at(Panel)->text() != FTexts.at(Panel))
            FLabels.at(Panel)->setText(FTexts.at(Panel));
}
