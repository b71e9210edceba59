#pragma once

#include <QString>

// The classic meters: the two models of the family, their identification codes and names, and
// the pages of the Ostrelin view that the request scheduling reads for.

// The model within the family (SubType, DetectedSubType).
enum TOstrelinModel { omUnknown = -1, omBasic = 0, omS = 1 };

constexpr int OstrelinFirstDeviceType = 12;   // "Ostrelin"; "Ostrelin S" follows

// The page index of the Ostrelin view.
enum TOstrelinPage {
    qaRealTimeMetering = 0,
    qaDigitalIO,
    qaEnergy,
    qaTHD,
    qaVoltageSpectrum,
    qaCurrentSpectrum,
    qaPhaseAngles,
    qaMaxAndMin,
    qaAlarmLog,
    qaDeviceInformation,
    qaGeneralSettings,
    qaAlarmSettings,
};

// The identification text: one character per register of the 9 at 0x0510 (the low byte of
// each of the first 8): firmware version (1-4), model code (5-6), current input (8).
constexpr quint16 OstrelinIdentRegister = 0x0510;
constexpr int OstrelinIdentRegisterCount = 9;
constexpr int OstrelinIdentTextLength = 8;

QString OstrelinIdentTextOf(const quint16 *Words, int Count);
// The model of the code in characters 5-6: "AB", "AD" omBasic; "AA", "AC" omS; else omUnknown.
TOstrelinModel OstrelinModelOfIdent(const QString &IdentText);
// Whether the text names a known model and its character 8 is '2' (a 1 A current input).
bool OstrelinOneAmpereInput(const QString &IdentText);
// "Ostrelin", "Ostrelin S"; empty for another model.
QString OstrelinModelName(int Model);
// The name the meter's code stands for: "Ostrelin", "Ostrelin-M", "Ostrelin S", "Ostrelin S-M";
// empty for an unknown code.
QString OstrelinShownName(const QString &IdentText);
