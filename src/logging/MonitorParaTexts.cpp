/*
 * Looks up which logging items a device type offers and turns setting codes into display texts.
 * The offers lie in constant tables reached through an array of pointers, so several types can
 * share one table. The text functions keep no state and give some text for every code, the last
 * case taking whatever the others do not.
 */
#include "logging/MonitorParaTexts.h"

namespace {

using TOffers = std::array<TChoiceOffer, MonChoiceCount>;

// Real-Time, Demand, Energy, Energy(TOU), PulseInput, Counter, AnalogInput, THD, spectrum,
// PhaseAngle.
const TOffers PyrelOffers = {coOn, coOn, coOn, coOff, coOff, coOff, coOff, coOn, coWithTHD, coOff};
const TOffers TesmoABOffers = {coOn, coOn, coOn, coOff, coOn, coWithPulseInput, coOff, coOn,
                               coWithTHD, coOn};
// Differs from TesmoABOffers only in its fourth entry, Energy(TOU), which is on here.
const TOffers TesmoCOffers = {coOn, coOn, coOn, coOn, coOn, coWithPulseInput, coOff, coOn,
                              coWithTHD, coOn};
const TOffers EnergyOnlyOffers = {coOn, coOff, coOn, coOff, coOff, coOff, coOff, coOff, coOff, coOff};
const TOffers VarnikOffers = {coOn, coOn, coOn, coOff, coOn, coWithPulseInput, coOn, coOn,
                              coWithTHD, coOn};
const TOffers VarnikBOffers = {coOn, coOn, coOn, coOn, coOn, coWithPulseInput, coOn, coOn,
                               coWithTHD, coOn};
const TOffers OstrelinOffers = PyrelOffers;

// By device type index: Pyrel 0-3, Tesmo A-D 4-7, Varnik, Varnik A-C 8-11, Ostrelin 12-13,
// Kelvon 14-15.
const std::array<const TOffers *, 16> OffersByType = {
    &PyrelOffers,    &PyrelOffers,    &PyrelOffers,   &PyrelOffers,
    &TesmoABOffers,  &TesmoABOffers,  &TesmoCOffers,  &EnergyOnlyOffers,
    &VarnikOffers,   &VarnikOffers,   &VarnikBOffers, &VarnikOffers,
    &OstrelinOffers, &OstrelinOffers, &EnergyOnlyOffers, &EnergyOnlyOffers,
};

}  // namespace

std::array<TChoiceOffer, MonChoiceCount> MonChoiceOffers(int DevTypeIndex)
{
    // The lookup below does no range check of its own. The empty braces give coOff throughout
    // because that enumerator has the value 0.
    if (DevTypeIndex < 0 || DevTypeIndex >= int(OffersByType.size()))
        return TOffers{};   // all off
    return *OffersByType[DevTypeIndex];
}

QString MonIntervalText(int Interval, bool Seconds)
{
    return QString::number(Interval) + (Seconds ? QStringLiteral(" sec") : QStringLiteral(" min"));
}

// The codes do not follow the length of the period; from 3 on a code is one more than its days, so
// 3 gives "2 Days" and 8 gives "7 Days".
QString MonDaysText(int MonDays)
{
    switch (MonDays) {
    case 0: return QStringLiteral("1 Week");
    case 1: return QStringLiteral("1 Month");
    case 2: return QStringLiteral("1 Day");
    default: return QString::number(MonDays - 1) + QStringLiteral(" Days");
    }
}

QString LogFileFormatText(int Format)
{
    switch (Format) {
    case 0: return QStringLiteral("Text");
    case 1: return QStringLiteral("CSV");
    default: return QStringLiteral("Excel");
    }
}

QString LogColumnNameText(int ColumnName)
{
    return ColumnName == 0 ? QStringLiteral("Name") : QStringLiteral("Name(Unit)");
}
