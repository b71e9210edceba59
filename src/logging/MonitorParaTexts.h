#pragma once

#include <QString>

#include <array>

// The item check boxes of the Data Log Settings dialog in the order of its working copies.
enum TMonChoice {
    mcRealTime,
    mcDemand,
    mcEnergy,
    mcEnergyTOU,
    mcPulseInput,
    mcCounter,
    mcAnalogInput,
    mcTHD,
    mcSpectrum,
    mcPhaseAngle,
};

constexpr int MonChoiceCount = mcPhaseAngle + 1;

// Whether a device offers an item: never, always, or while the box it depends on is ticked.
enum TChoiceOffer { coOff, coOn, coWithTHD, coWithPulseInput };

// What a device of the model (device type index 0..15) offers, per check box.
std::array<TChoiceOffer, MonChoiceCount> MonChoiceOffers(int DevTypeIndex);

// Texts of the list columns and combo boxes.
QString MonIntervalText(int Interval, bool Seconds);   // "15 min", "5 sec"
QString MonDaysText(int MonDays);                      // "1 Week", "1 Month", "1 Day", "2 Days"
QString LogFileFormatText(int Format);                 // "Text", "CSV", "Excel"
QString LogColumnNameText(int ColumnName);             // "Name", "Name(Unit)"
