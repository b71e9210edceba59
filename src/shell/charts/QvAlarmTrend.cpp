/*
 * Adapts the trend view to triggered captures: all three time parts checked, the information item
 * shown, the time axis built from the trigger.
 */
#include "shell/charts/QvAlarmTrend.h"

#include <QAction>
#include <QLabel>

TQvAlarmTrend::TQvAlarmTrend(QWidget *AOwner) : TQvCustomTrend(AOwner)
{
    LabelLeftTime->hide();
    LabelRightTime->hide();
    TimeFormat = 7;
    for (QAction *item : FormatItems)
        item->setChecked(true);
    N0111->setVisible(true);
    AlarmMode = true;
}

bool TQvAlarmTrend::BuildTimeAxis()
{
    return BuildTriggerTimeAxis(TriggerTime, TriggerIndex, SampleInterval, PixelsPerSample);
}
