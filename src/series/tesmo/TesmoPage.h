#pragma once

// The pages of the Tesmo view by index: the request scheduler reads the page on show by this
// index, and the view's page trees give each page its index.
enum TTesmoPage : int {
    lpRealTimeMetering = 0,     // Readings > Real-Time Metering
    lpDigitalIO = 1,            // Readings > Digital I/O
    lpEnergyRealTime = 2,       // Readings > Energy > Real-Time
    lpCurrentMonthTOU = 3,      // Readings > Energy > Current Month TOU
    lpPriorMonthTOU = 4,        // Readings > Energy > Prior Month TOU
    lpMaxAndMin = 5,            // Readings > Max and Min
    lpSOELog = 6,               // Readings > SOE Log
    lpDeviceInformation = 7,    // Readings > Device Information
    lpGeneralSettings = 8,      // Settings > General
    lpDigitalIOSettings = 9,    // Settings > Digital I/O
    lpTOUSettings = 10,         // Settings > TOU
    lpTOUHolidaySettings = 11,  // Settings > TOU Holiday
    lpPulseInputSettings = 12,  // Settings > Pulse Input
    lpEnergyAndHarmonics = 13,  // Readings > Energy and Harmonics
    lpVoltageSpectrum = 14,     // Readings > Harmonics > Voltage Spectrum
    lpCurrentSpectrum = 15,     // Readings > Harmonics > Current Spectrum
    lpNetModuleSettings = 16,   // Settings > Net Module
    lpNetModule2Settings = 17,  // Settings > Net Module 2
    lpMaximumDemand = 18,       // Readings > Energy > Maximum Demand
    lpTHD = 19,                 // Readings > Harmonics > THD
    lpAlarmLog = 20,            // Readings > Alarm Log
    lpPQEventLog = 21,          // Readings > PQ Event Log
    lpSequenceComponent = 22,   // Readings > Sequence Component
    lpPhaseAngles = 23,         // Readings > Phase Angles
};

constexpr int TesmoPageCount = lpPhaseAngles + 1;
