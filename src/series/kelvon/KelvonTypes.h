#pragma once

#include <QString>

// The two lines of the Kelvon family; the value is the subtype within the family (device
// type - 14).
enum TKelvonModel : int {
    kmUnknown = -1,   // only as the detected model: an identification code of neither line
    kmA = 0,          // "Kelvon A": the codes "GA", "GB", "GC" (AR, AM, AP)
    kmB = 1,          // "Kelvon B": the code "HF" with variant "1".."3" (BR, BM, BP)
};

constexpr int KelvonModelCount = 2;
constexpr int KelvonFirstDeviceType = 14;   // device type of kmA

// The firmware from which a Kelvon B has the clock, the maxima and minima, the counter inputs
// and the long data-log options.
constexpr const char *KelvonNewFirmware = "2.01";

// "Kelvon A", "Kelvon B"; empty for any other value.
QString KelvonModelName(int Model);

// The line an identification text names by its model code (characters 1-2) and variant digit
// (character 4).
TKelvonModel KelvonModelOfIdent(const QString &IdentText);

// The page index of the Kelvon view; the request scheduling reads by it as well.
enum TKelvonPage : int {
    qkRealTimeMetering = 0,
    qkDeviceInformation = 1,
    qkGeneralSettings = 2,
    qkDataLog = 3,
    qkDataLogSettings = 4,
};
