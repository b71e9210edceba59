/*
 * Trend view for an alarm record, with its times counted from the trigger.
 */
#include "shell/QvAlarmTrend.h"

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
    TimeSpan = Position * SampleInterval;
    TimePerPixel = SampleInterval / PixelsPerSample;
    // The sample at TriggerIndex gets TriggerTime: with interval 0.5, index 4 and time 100, sample
    // 2 gets 99.
    for (int i = 0; i <= Position && i < Capacity; ++i)
        SampleTimes[i] = (i - TriggerIndex) * SampleInterval + TriggerTime;
    InfoTime = TriggerTime;
    return TagTime(TriggerTime);
}
