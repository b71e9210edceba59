/*
 * Turns a page index into a page widget in two steps, with the class name as the link between
 * them. The first table gives the class name at an index, and the second gives the creating
 * function for a class name. CreatePyrelPage joins the two by passing the name, the rows and the
 * view to CreatePageOfClass. Both tables are constant, and no page made is remembered here. A new
 * kind of page needs its include, its entry in the first table and its row in the second.
 */
#include "series/pyrel/PyrelPageFactory.h"

#include "series/pyrel/PyrelTypes.h"
#include "series/pyrel/frmQH_Base.h"
#include "series/pyrel/frmQH_RTEnergy.h"
#include "series/pyrel/frmQH_RTEnergyFreeze.h"
#include "series/pyrel/frmQH_Alarm.h"
#include "series/pyrel/frmQH_DIDO.h"
#include "series/pyrel/frmQH_Demand.h"
#include "series/pyrel/frmQH_LastMaxMin.h"
#include "series/pyrel/frmQH_MaxMin.h"
#include "series/pyrel/frmQH_MeterInfo.h"
#include "series/pyrel/frmQH_PhaseAngle.h"
#include "series/pyrel/frmQH_PhaseSequence.h"
#include "series/pyrel/frmQH_SOE.h"
#include "series/pyrel/frmQH_SystemStatus.h"
#include "series/pyrel/frmQH_THD_I.h"
#include "series/pyrel/frmQH_THD_V.h"
#include "series/pyrel/frmQH_THD_total.h"
#include "series/pyrel/frmQH_MonthTimeEnergy.h"
#include "series/pyrel/frmQH_MonthTimeEnergy_A.h"
#include "series/pyrel/frmQH_MonthTimeEnergy_B.h"
#include "series/pyrel/frmQH_MonthTimeEnergy_C.h"
#include "series/pyrel/frmQH_UltimoTimeEnergy.h"
#include "series/pyrel/frmQH_UltimoTimeEnergy_A.h"
#include "series/pyrel/frmQH_UltimoTimeEnergy_B.h"
#include "series/pyrel/frmQH_UltimoTimeEnergy_C.h"
#include "series/pyrel/frmQH_SumTimeEnergy.h"
#include "series/pyrel/frmQH_SumTimeEnergy_A.h"
#include "series/pyrel/frmQH_SumTimeEnergy_B.h"
#include "series/pyrel/frmQH_SumTimeEnergy_C.h"
#include "series/pyrel/frmQH_MonthTimeEnergyFreeze.h"
#include "series/pyrel/frmQH_MonthTimeEnergyFreeze_A.h"
#include "series/pyrel/frmQH_MonthTimeEnergyFreeze_B.h"
#include "series/pyrel/frmQH_MonthTimeEnergyFreeze_C.h"
#include "series/pyrel/frmQH_SumTimeEnergyFreeze.h"
#include "series/pyrel/frmQH_SumTimeEnergyFreeze_A.h"
#include "series/pyrel/frmQH_SumTimeEnergyFreeze_B.h"
#include "series/pyrel/frmQH_SumTimeEnergyFreeze_C.h"
#include "series/pyrel/frmQH_DayVEligibility.h"
#include "series/pyrel/frmQH_MonthVEligibility.h"
#include "series/pyrel/frmQH_YearVEligibility.h"
#include "series/pyrel/frmQH_SumVEligibility.h"
#include "series/pyrel/frmQH_VEligibilityFreeze.h"
#include "series/pyrel/frmQH_VEligibilitySettings.h"
#include "series/pyrel/frmQH_AlarmSettings.h"
#include "series/pyrel/frmQH_BaseSettings.h"
#include "series/pyrel/frmQH_DemandSettings.h"
#include "series/pyrel/frmQH_EnergySettings.h"
#include "series/pyrel/frmQH_OtherSettings.h"
#include "series/pyrel/frmQH_OutputSettings.h"
#include "series/pyrel/frmQH_TimeEnergyZone.h"
#include "series/pyrel/frmQH_Trend.h"
#include "series/pyrel/frmQH_Wave.h"

#include <array>

namespace {

// The position in this table is the page index, so the order must follow the page enumeration:
// TFrameQH_Base is 0, TFrameQH_RTEnergy is 8, TFrameQH_MonthTimeEnergy is 9 with its A, B and C
// forms at 10 to 12, and TFrameQH_OtherSettings is 50. A name inserted in the middle shifts all
// later pages by one. PyrelPageCount fixes the size: too many names do not compile, but with too
// few the last entries are silently nullptr and their indexes give no page.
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

// Rows are found by name and not by position: TFrameQH_RTEnergy is the second row here but index 8
// in the table above, so the order of the rows is free. The string must be spelled as in the index
// table, and the template argument must name the same class; the compiler checks neither, so a
// slip shows only when the page is asked for. The rows hold function pointers, so listing a class
// creates no page. All 51 names of the index table have a row here.
const TPageClassRow PyrelPageClassRows[] = {
    {"TFrameQH_Base", &NewPage<TFrameQH_Base>},
    {"TFrameQH_RTEnergy", &NewPage<TFrameQH_RTEnergy>},
    {"TFrameQH_RTEnergyFreeze", &NewPage<TFrameQH_RTEnergyFreeze>},
    {"TFrameQH_DIDO", &NewPage<TFrameQH_DIDO>},
    {"TFrameQH_Demand", &NewPage<TFrameQH_Demand>},
    {"TFrameQH_THD_total", &NewPage<TFrameQH_THD_total>},
    {"TFrameQH_THD_V", &NewPage<TFrameQH_THD_V>},
    {"TFrameQH_THD_I", &NewPage<TFrameQH_THD_I>},
    {"TFrameQH_PhaseSequence", &NewPage<TFrameQH_PhaseSequence>},
    {"TFrameQH_PhaseAngle", &NewPage<TFrameQH_PhaseAngle>},
    {"TFrameQH_MaxMin", &NewPage<TFrameQH_MaxMin>},
    {"TFrameQH_LastMaxMin", &NewPage<TFrameQH_LastMaxMin>},
    {"TFrameQH_SOE", &NewPage<TFrameQH_SOE>},
    {"TFrameQH_Alarm", &NewPage<TFrameQH_Alarm>},
    {"TFrameQH_SystemStatus", &NewPage<TFrameQH_SystemStatus>},
    {"TFrameQH_MeterInfo", &NewPage<TFrameQH_MeterInfo>},
    {"TFrameQH_MonthTimeEnergy", &NewPage<TFrameQH_MonthTimeEnergy>},
    {"TFrameQH_MonthTimeEnergy_A", &NewPage<TFrameQH_MonthTimeEnergy_A>},
    {"TFrameQH_MonthTimeEnergy_B", &NewPage<TFrameQH_MonthTimeEnergy_B>},
    {"TFrameQH_MonthTimeEnergy_C", &NewPage<TFrameQH_MonthTimeEnergy_C>},
    {"TFrameQH_UltimoTimeEnergy", &NewPage<TFrameQH_UltimoTimeEnergy>},
    {"TFrameQH_UltimoTimeEnergy_A", &NewPage<TFrameQH_UltimoTimeEnergy_A>},
    {"TFrameQH_UltimoTimeEnergy_B", &NewPage<TFrameQH_UltimoTimeEnergy_B>},
    {"TFrameQH_UltimoTimeEnergy_C", &NewPage<TFrameQH_UltimoTimeEnergy_C>},
    {"TFrameQH_SumTimeEnergy", &NewPage<TFrameQH_SumTimeEnergy>},
    {"TFrameQH_SumTimeEnergy_A", &NewPage<TFrameQH_SumTimeEnergy_A>},
    {"TFrameQH_SumTimeEnergy_B", &NewPage<TFrameQH_SumTimeEnergy_B>},
    {"TFrameQH_SumTimeEnergy_C", &NewPage<TFrameQH_SumTimeEnergy_C>},
    {"TFrameQH_MonthTimeEnergyFreeze", &NewPage<TFrameQH_MonthTimeEnergyFreeze>},
    {"TFrameQH_MonthTimeEnergyFreeze_A", &NewPage<TFrameQH_MonthTimeEnergyFreeze_A>},
    {"TFrameQH_MonthTimeEnergyFreeze_B", &NewPage<TFrameQH_MonthTimeEnergyFreeze_B>},
    {"TFrameQH_MonthTimeEnergyFreeze_C", &NewPage<TFrameQH_MonthTimeEnergyFreeze_C>},
    {"TFrameQH_SumTimeEnergyFreeze", &NewPage<TFrameQH_SumTimeEnergyFreeze>},
    {"TFrameQH_SumTimeEnergyFreeze_A", &NewPage<TFrameQH_SumTimeEnergyFreeze_A>},
    {"TFrameQH_SumTimeEnergyFreeze_B", &NewPage<TFrameQH_SumTimeEnergyFreeze_B>},
    {"TFrameQH_SumTimeEnergyFreeze_C", &NewPage<TFrameQH_SumTimeEnergyFreeze_C>},
    {"TFrameQH_DayVEligibility", &NewPage<TFrameQH_DayVEligibility>},
    {"TFrameQH_MonthVEligibility", &NewPage<TFrameQH_MonthVEligibility>},
    {"TFrameQH_YearVEligibility", &NewPage<TFrameQH_YearVEligibility>},
    {"TFrameQH_SumVEligibility", &NewPage<TFrameQH_SumVEligibility>},
    {"TFrameQH_VEligibilityFreeze", &NewPage<TFrameQH_VEligibilityFreeze>},
    {"TFrameQH_VEligibilitySettings", &NewPage<TFrameQH_VEligibilitySettings>},
    {"TFrameQH_BaseSettings", &NewPage<TFrameQH_BaseSettings>},
    {"TFrameQH_OutputSettings", &NewPage<TFrameQH_OutputSettings>},
    {"TFrameQH_DemandSettings", &NewPage<TFrameQH_DemandSettings>},
    {"TFrameQH_EnergySettings", &NewPage<TFrameQH_EnergySettings>},
    {"TFrameQH_TimeEnergyZone", &NewPage<TFrameQH_TimeEnergyZone>},
    {"TFrameQH_AlarmSettings", &NewPage<TFrameQH_AlarmSettings>},
    {"TFrameQH_OtherSettings", &NewPage<TFrameQH_OtherSettings>},
    {"TFrameQH_Wave", &NewPage<TFrameQH_Wave>},
    {"TFrameQH_Trend", &NewPage<TFrameQH_Trend>},
};

}  // namespace

// Holds the bounds check for the index table, so a caller may pass any int, negative ones
// included. The result points to a string literal: it stays valid for the whole run and must not
// be freed.
const char *PyrelPageClassName(int Page)
{
    if (Page < 0 || Page >= PyrelPageCount)
        return nullptr;
    // The cast is sound only after the check above, because a negative int turned into size_t
    // would become a huge index.
    return PyrelPageClassTable[std::size_t(Page)];
}

// The span is a view of the static table, so it can be kept without copying the rows. Its length
// comes from the array itself, and a row added there needs no change here.
std::span<const TPageClassRow> PyrelPageClasses()
{
    return PyrelPageClassRows;
}

// Index 9, for example, becomes TFrameQH_MonthTimeEnergy, whose row holds NewPage for that class.
// An index outside the table stops at the null name and gives nullptr, and CreatePageOfClass is
// not called with it. A caller has to test the result before using it.
QWidget *CreatePyrelPage(TFormDeviceUI *View, int Page)
{
    const char *ClassName = PyrelPageClassName(Page);
    return ClassName ? CreatePageOfClass(PyrelPageClasses(), ClassName, View) : nullptr;
}
