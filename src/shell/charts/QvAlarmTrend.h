#pragma once

#include "shell/charts/QvTrend.h"

// The view of captured waveforms: its time axis comes from the trigger time and the sample
// interval, the trigger sample is tagged, and the information box shows the trigger time.
class TQvAlarmTrend : public TQvCustomTrend
{
    Q_OBJECT

public:
    explicit TQvAlarmTrend(QWidget *AOwner = nullptr);

    TDateTime TriggerTime = 0;
    quint16 TriggerIndex = 0;       // samples before the trigger
    double SampleInterval = 0;      // day span between two samples
    quint16 PixelsPerSample = 0;

    bool BuildTimeAxis();
};
