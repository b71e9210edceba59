#pragma once

#include <QString>

// Models of the Varnik family; the value is the subtype within the family (device type - 8).
enum TVarnikModel : int {
    imUnknown = -1,   // only as the detected model: the meter reported no code we know
    imBase = 0,       // "Varnik"
    imA = 1,          // "Varnik A": data logs
    imB = 2,          // "Varnik B": data logs, time of use, holidays, tariff energy
    imC = 3,          // "Varnik C": data logs, waveform and event logs
};

constexpr int VarnikModelCount = 4;
constexpr int VarnikFirstDeviceType = 8;   // device type of imBase

// "Varnik", "Varnik A", "Varnik B", "Varnik C"; empty for any other value.
QString VarnikModelName(int Model);

// The pages the view creates and the scheduler polls for.
enum TVarnikPage : int {
    qbRealTimeMetering = 0,
    qbEnergyRealTime = 1,
    qbCurrentMonthTOU = 2,
    qbPriorMonthTOU = 3,
    qbTHD = 4,
    qbVoltageSpectrum = 5,
    qbCurrentSpectrum = 6,
    qbSequenceComponent = 7,
    qbPhaseAngles = 8,
    qbIOModules1 = 9,
    qbIOModules2 = 10,
    qbMaxAndMin = 11,
    qbSOELog = 12,
    qbAlarmLog = 13,
    qbDataLog = 14,
    qbSystemStatus = 15,
    qbDeviceInformation = 16,
    qbGeneralSettings = 17,
    qbIOModules1Settings = 18,
    qbIOModules2Settings = 19,
    qbAlarmSettings = 20,
    qbNetModuleSettings = 21,
    qbNetModule2Settings = 22,
    qbDataLog1Settings = 23,
    qbDataLog2Settings = 24,
    qbDataLog3Settings = 25,
    qbTOUSettings = 26,
    qbTenYearsHoliday = 27,
    qbPulseInputSettings = 28,
    qbAnalogInputSettings = 29,
    qbWaveformLog = 30,
    qbEventLog = 31,
    qbWaveformSettings = 32,
    qbBACnetModuleSettings = 33,
};

constexpr int VarnikPageCount = qbBACnetModuleSettings + 1;

// Tree path of a page's node, such as "Readings > Energy > Real-Time"; empty for no page.
QString VarnikPagePath(int Page);
