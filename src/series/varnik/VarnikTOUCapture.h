#pragma once

#include "tou/TOUBlockMap.h"

#include <QVector>

class TFormVarnikForm;
class TTOUCapture;

// Where a Varnik meter keeps its time-of-use records.
extern const TTOUBlockMap &VarnikTOUBlocks;

// Captures of the tariff energies (logged as Energy(TOU)), the time-of-use settings, the
// ten-year holiday tables, the holiday codes (the shared time-of-use captures at the Varnik
// blocks) and the waveform trigger settings. Part of the Varnik device-logic form.
class TVarnikTOUCapture
{
public:
    void CaptureTariffEnergies(quint16 StartAddr, const QVector<quint16> &Values);   // 0x7200
    void CaptureDaylightSaving(quint16 StartAddr, const QVector<quint16> &Values);   // 0x7700
    void CaptureTOUGeneral(quint16 StartAddr, const QVector<quint16> &Values);       // 0x7800
    void CaptureSeasons(quint16 StartAddr, const QVector<quint16> &Values);          // 0x7820
    void CaptureDaySchedule(quint16 StartAddr, const QVector<quint16> &Values);      // 0x7844 + 42k
    void CaptureHolidays(quint16 StartAddr, const QVector<quint16> &Values);   // 0x7A90, 0x7ABD
    void CaptureHolidayRange(quint16 StartAddr, const QVector<quint16> &Values);     // 0x7AEA
    void CaptureYearHolidays(quint16 StartAddr, const QVector<quint16> &Values);     // 0x7B00 + 92k
    void CaptureHolidayDates(quint16 StartAddr, const QVector<quint16> &Values);     // 0xF700
    void CaptureHolidaySchedules(quint16 StartAddr, const QVector<quint16> &Values); // 0xF764
    void CaptureWaveformSettings(quint16 StartAddr, const QVector<quint16> &Values); // 0x8001

private:
    TFormVarnikForm &Form();
    TTOUCapture TOU();
};
