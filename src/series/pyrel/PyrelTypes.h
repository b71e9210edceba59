#pragma once

#include <QString>

// Models of the Pyrel family. The value is the model the window is made with: the device type
// index + 1 (Pyrel devices are the types 0..3).
enum TPyrelModel : int {
    xmA = 1,   // "Pyrel A"
    xmB = 2,   // "Pyrel B"
    xmC = 3,   // "Pyrel C"
    xmD = 4,   // "Pyrel D"
};

constexpr int PyrelModelCount = 4;
constexpr int PyrelFirstDeviceType = 0;   // device type of xmA

// "Pyrel A" .. "Pyrel D"; empty for any other value.
QString PyrelModelName(int Model);

// The pages of the Pyrel view: 0..42 reading pages, 43..50 settings pages. The device logic
// schedules its reads by the page on show.
enum TPyrelPage : int {
    qhRealTimeMetering = 0,
    qhDigitalIO = 1,
    qhDemand = 2,
    qhTHD = 3,
    qhVoltageSpectrum = 4,
    qhCurrentSpectrum = 5,
    qhSequenceComponent = 6,
    qhPhaseAngles = 7,
    qhEnergyRealTime = 8,
    qhCurrentMonthTOU = 9,
    qhCurrentMonthTOUA = 10,
    qhCurrentMonthTOUB = 11,
    qhCurrentMonthTOUC = 12,
    qhPriorMonthTOU = 13,
    qhPriorMonthTOUA = 14,
    qhPriorMonthTOUB = 15,
    qhPriorMonthTOUC = 16,
    qhCumulativeTOU = 17,
    qhCumulativeTOUA = 18,
    qhCumulativeTOUB = 19,
    qhCumulativeTOUC = 20,
    qhFrozenEnergyRealTime = 21,
    qhFrozenCurrentMonthTOU = 22,
    qhFrozenCurrentMonthTOUA = 23,
    qhFrozenCurrentMonthTOUB = 24,
    qhFrozenCurrentMonthTOUC = 25,
    qhFrozenCumulativeTOU = 26,
    qhFrozenCumulativeTOUA = 27,
    qhFrozenCumulativeTOUB = 28,
    qhFrozenCumulativeTOUC = 29,
    qhMaxMinCurrent = 30,
    qhMaxMinPrior = 31,
    qhVoltageEligibilityDaily = 32,
    qhVoltageEligibilityMonthly = 33,
    qhVoltageEligibilityYearly = 34,
    qhVoltageEligibilityCumulative = 35,
    qhVoltageEligibilityFrozen = 36,
    qhSOELog = 37,
    qhAlarmLog = 38,
    qhWaveformLog = 39,
    qhTrendingLog = 40,
    qhSystemStatus = 41,
    qhDeviceInformation = 42,
    qhGeneralSettings = 43,
    qhDigitalIOSettings = 44,
    qhDemandSettings = 45,
    qhEnergySettings = 46,
    qhTOUSchedules = 47,
    qhAlarmSettings = 48,
    qhVoltageEligibilitySettings = 49,
    qhOtherSettings = 50,
};

constexpr int PyrelPageCount = 51;
constexpr int PyrelFirstSettingsPage = qhGeneralSettings;
