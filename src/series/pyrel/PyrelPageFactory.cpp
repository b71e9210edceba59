#include "series/pyrel/PyrelPageFactory.h"

#include "series/pyrel/PyrelTypes.h"
#include "series/pyrel/frmQH_Base.h"
#include "series/pyrel/frmQH_RTEnergy.h"
#include "series/pyrel/frmQH_RTEnergyFreeze.h"
#include "series/pyrel/frmQH_Trend.h"
#include "series/pyrel/frmQH_Wave.h"

#include <array>

namespace {

const std::array<const char *, PyrelPageCount> PyrelPageClassTable = {
    "TFrameQH_Base",                    // qhRealTimeMetering
    "TFrameQH_DIDO",                    // qhDigitalIO
    "TFrameQH_Demand",                  // qhDemand
    "TFrameQH_THD_total",               // qhTHD
    "TFrameQH_THD_V",                   // qhVoltageSpectrum
    "TFrameQH_THD_I",                   // qhCurrentSpectrum
    "TFrameQH_PhaseSequence",           // qhSequenceComponent
    "TFrameQH_PhaseAngle",              // qhPhaseAngles
    "TFrameQH_RTEnergy",                // qhEnergyRealTime
    "TFrameQH_MonthTimeEnergy",         // qhCurrentMonthTOU
    "TFrameQH_MonthTimeEnergy_A",
    "TFrameQH_MonthTimeEnergy_B",
    "TFrameQH_MonthTimeEnergy_C",
    "TFrameQH_UltimoTimeEnergy",        // qhPriorMonthTOU
    "TFrameQH_UltimoTimeEnergy_A",
    "TFrameQH_UltimoTimeEnergy_B",
    "TFrameQH_UltimoTimeEnergy_C",
    "TFrameQH_SumTimeEnergy",           // qhCumulativeTOU
    "TFrameQH_SumTimeEnergy_A",
    "TFrameQH_SumTimeEnergy_B",
    "TFrameQH_SumTimeEnergy_C",
    "TFrameQH_RTEnergyFreeze",          // qhFrozenEnergyRealTime
    "TFrameQH_MonthTimeEnergyFreeze",   // qhFrozenCurrentMonthTOU
    "TFrameQH_MonthTimeEnergyFreeze_A",
    "TFrameQH_MonthTimeEnergyFreeze_B",
    "TFrameQH_MonthTimeEnergyFreeze_C",
    "TFrameQH_SumTimeEnergyFreeze",     // qhFrozenCumulativeTOU
    "TFrameQH_SumTimeEnergyFreeze_A",
    "TFrameQH_SumTimeEnergyFreeze_B",
    "TFrameQH_SumTimeEnergyFreeze_C",
    "TFrameQH_MaxMin",                  // qhMaxMinCurrent
    "TFrameQH_LastMaxMin",              // qhMaxMinPrior
    "TFrameQH_DayVEligibility",         // qhVoltageEligibilityDaily
    "TFrameQH_MonthVEligibility",
    "TFrameQH_YearVEligibility",
    "TFrameQH_SumVEligibility",
    "TFrameQH_VEligibilityFreeze",      // qhVoltageEligibilityFrozen
    "TFrameQH_SOE",                     // qhSOELog
    "TFrameQH_Alarm",                   // qhAlarmLog
    "TFrameQH_Wave",                    // qhWaveformLog
    "TFrameQH_Trend",                   // qhTrendingLog
    "TFrameQH_SystemStatus",            // qhSystemStatus
    "TFrameQH_MeterInfo",               // qhDeviceInformation
    "TFrameQH_BaseSettings",            // qhGeneralSettings
    "TFrameQH_OutputSettings",          // qhDigitalIOSettings
    "TFrameQH_DemandSettings",          // qhDemandSettings
    "TFrameQH_EnergySettings",          // qhEnergySettings
    "TFrameQH_TimeEnergyZone",          // qhTOUSchedules
    "TFrameQH_AlarmSettings",           // qhAlarmSettings
    "TFrameQH_VEligibilitySettings",    // qhVoltageEligibilitySettings
    "TFrameQH_OtherSettings",           // qhOtherSettings
};

const TPageClassRow PyrelPageClassRows[] = {
    {"TFrameQH_Base", &NewPage<TFrameQH_Base>},
    {"TFrameQH_RTEnergy", &NewPage<TFrameQH_RTEnergy>},
    {"TFrameQH_RTEnergyFreeze", &NewPage<TFrameQH_RTEnergyFreeze>},
    {"TFrameQH_Wave", &NewPage<TFrameQH_Wave>},
    {"TFrameQH_Trend", &NewPage<TFrameQH_Trend>},
};

}  // namespace

const char *PyrelPageClassName(int Page)
{
    if (Page < 0 || Page >= PyrelPageCount)
        return nullptr;
    return PyrelPageClassTable[std::size_t(Page)];
}

std::span<const TPageClassRow> PyrelPageClasses()
{
    return PyrelPageClassRows;
}

QWidget *CreatePyrelPage(TFormDeviceUI *View, int Page)
{
    const char *ClassName = PyrelPageClassName(Page);
    return ClassName ? CreatePageOfClass(PyrelPageClasses(), ClassName, View) : nullptr;
}
