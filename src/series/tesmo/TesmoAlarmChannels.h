#pragma once

#include "series/tesmo/TesmoValueConversion.h"

#include <QString>

// The names of the alarm channels of the meters from "3.01" (TTesmoAlarmChannel 1..51), as the
// alarm records show them: 1 "Frequency" .. 51 "Reverse Phase Sequence". Channel 0 and every
// channel above 51 have no name.
constexpr int TesmoAlarmChannelCount = 52;   // 0..51

QString TesmoAlarmChannelName(TTesmoAlarmChannel Channel);
