#pragma once

#include "tou/TOUBlockMap.h"

#include <QVector>

class TSettingsImage;

// Captures of the time-of-use records from the meter's blocks into a settings image: the
// daylight-saving block, the general block, seasons, day schedules, holidays, the ten-year
// header and years, and the holiday codes. The blocks lie where the series' map says; a block
// that Capture does not know, or of another length than its read, is left alone.
class TTOUCapture
{
public:
    TTOUCapture(TSettingsImage &Image, const TTOUBlockMap &Map);

    // The block starting at StartAddr when it is one of the map's, at the length it is read
    // with; false for any other block.
    bool Capture(quint16 StartAddr, const QVector<quint16> &Values);

    void CaptureDaylightSaving(const QVector<quint16> &Values);               // 24
    void CaptureGeneral(const QVector<quint16> &Values);                      // 15
    void CaptureSeasons(const QVector<quint16> &Values);                      // 36
    void CaptureDaySchedule(quint16 StartAddr, const QVector<quint16> &Values);   // 42 or 43
    void CaptureHolidays(quint16 StartAddr, const QVector<quint16> &Values);      // 45 or 46
    void CaptureHolidayRange(const QVector<quint16> &Values);                 // 3
    void CaptureYearHolidays(quint16 StartAddr, const QVector<quint16> &Values);  // 92 or 93
    void CaptureHolidayDates(const QVector<quint16> &Values);                 // 100
    void CaptureHolidaySchedules(const QVector<quint16> &Values);             // 50

private:
    TSettingsImage &FImage;
    const TTOUBlockMap &FMap;
};
