#pragma once

#include <QString>
#include <QVector>

#include <array>
#include <limits>

// The thirteen log items in their fixed order: the order of the value arrays, valid flags and
// text buffers, of writing rows and saving files, and of visiting workbook sheets.
enum LogItem {
    liRealTime,
    liDemand,
    liEnergy,
    liEnergyTOU,
    liPulseInput,
    liCounter,
    liAnalogInput,
    liTHD,
    liVHS,
    liIHS,
    liVHS32,
    liIHS32,
    liPhaseAngle,
};

constexpr int LogItemCount = liPhaseAngle + 1;

// File-name part of a text or CSV log and worksheet name of a log workbook, per item.
extern const std::array<const char *, LogItemCount> LogItemNames;

QString LogItemName(LogItem Item);

// The device's item switches. LogSpectrum covers "VHS" and "IHS"; LogSpectrum32 (the 32-harmonic
// spectra) is set by the series before each cycle, never by the user.
struct TLogItemFlags
{
    bool LogRealTime = false;
    bool LogDemand = false;
    bool LogEnergy = false;
    bool LogEnergyTOU = false;
    bool LogPulseInput = false;
    bool LogCounter = false;
    bool LogAnalogInput = false;
    bool LogTHD = false;
    bool LogSpectrum = false;
    bool LogSpectrum32 = false;
    bool LogPhaseAngle = false;
};

// Whether the item is written: "VHS" and "IHS" follow LogSpectrum, "VHS32" and "IHS32" need
// LogSpectrum32 as well.
bool LogItemSwitchedOn(const TLogItemFlags &Flags, LogItem Item);

// One pulse input as the logger titles its column: only Name and Unit are used (either may be
// empty).
struct TPulseInputChannel
{
    QString Name;
    QString Category;
    QString Ratio;
    QString Unit;
};

struct TAnalogInputChannel
{
    QString Name;
    QString Category;
    QString Ratio;
    QString Unit;
    QString Offset;
};

template <class T>
using TLogItemArray = std::array<T, LogItemCount>;

// A value of an item that has no number (a reading the meter gave as NaN or infinity, or one
// that a ratio could not scale): the rest of the item is logged, and the row writers leave this
// value's cell empty.
constexpr double LogNoValue = std::numeric_limits<double>::quiet_NaN();


// The number a display text shows, read back as the page would (ValueTextToFloat, the unit
// dropped); LogNoValue when the text shows none or an infinite one.
double LoggedNumber(const QString &Text);
