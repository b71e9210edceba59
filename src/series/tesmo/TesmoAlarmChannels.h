#pragma once

#include "series/tesmo/TesmoValueConversion.h"

#include <QString>
#include <QStringList>

// The names of the alarm channels of the meters from "3.01" (TTesmoAlarmChannel 1..51), as the
// alarm records show them: 1 "Frequency" .. 51 "Reverse Phase Sequence". Channel 0 and every
// channel above 51 have no name.
constexpr int TesmoAlarmChannelCount = 52;   // 0..51
// The alarm items of the meters below "3.01" (TTesmoAlarmItem 0..34).
constexpr int TesmoAlarmItemCount = 35;

QString TesmoAlarmChannelName(TTesmoAlarmChannel Channel);

// The lists the Digital I/O settings pages offer for an alarm limit, each name followed by the
// unit its setpoint is typed in ("Frequency (Hz)", "Watt Total (kW)"; none for power factors
// and the phase sequence). The position of a caption is the code sent to the meter.
// From "3.01": the 52 channels, 0 "None" .. 51 "Reverse Phase Sequence".
QStringList TesmoAlarmChannelCaptions();
// Below "3.01": the 35 items, 0 "Frequency (Hz)" .. 34 "Dmd VA Total (kVA)".
QStringList TesmoAlarmItemCaptions();
